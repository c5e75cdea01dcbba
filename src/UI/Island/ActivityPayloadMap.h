#pragma once

#include "Activities/Activity.h"

#include <QVariantMap>

// Activities and their payloads as QML sees them: plain maps whose "case" names the payload
// case, so each feature's view reads the fields of its own case. Optional fields are absent
// when they hold nothing (QML reads them as undefined); images are IslandImage values, which
// RoundedImage and ArtworkThumb take. Payloads that have the generic row carry its content
// under "genericRow".
namespace ActivityPayloadMap {

QVariantMap fromPayload(const ActivityPayload &payload);
// { id, kind, priority, startedAt, case, payload }
QVariantMap fromActivity(const Activity &activity);

} // namespace ActivityPayloadMap
