#pragma once

#include "Activities/ActivityEnums.h"
#include "Activities/ActivityPayload.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

// One live activity. Activities have no equality of their own: the engine compares them by id.
struct Activity {
    QString id;
    ActivityKind kind = ActivityKind::custom;
    ActivityPriority priority = ActivityPriority::low;
    QDateTime startedAt;
    ActivityPayload payload = SystemStatsPayload{};
};

// The ids the services post under.
namespace ActivityIds {
inline const QString nowPlaying = QStringLiteral("nowplaying.system");
inline const QString battery = QStringLiteral("battery.system");
inline const QString devices = QStringLiteral("devices.connected");
inline const QString clipboard = QStringLiteral("clipboard.system");
inline const QString calendar = QStringLiteral("calendar.next");
inline const QString focus = QStringLiteral("focus.session");
inline const QString weather = QStringLiteral("weather.current");
inline const QString systemStats = QStringLiteral("system.stats");
} // namespace ActivityIds

Q_DECLARE_METATYPE(Activity)
