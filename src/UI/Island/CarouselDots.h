#pragma once

#include "Activities/Activity.h"
#include "Core/IslandState.h"

#include <QList>
#include <QSizeF>
#include <QString>

// The row of dots under the medium and expanded island, one per live activity.
namespace CarouselDots {

struct Dot {
    QString id;
    QString tooltip;
    bool focused = false;
    bool operator==(const Dot &) const = default;
};

bool visible(bool showCarouselDots, qsizetype activityCount, IslandState state);
// The activities in the carousel's order: by start time, equal times in the engine's order.
QList<Activity> carouselOrder(QList<Activity> activities);
QList<Dot> dots(const QList<Activity> &activities, const QString &focusedId);

// Each word's first letter upper case and every other letter lower case: "nowPlaying" gives
// "Nowplaying".
QString capitalized(const QString &text);

QSizeF dotSize(bool focused);
double dotOpacity(bool focused);

} // namespace CarouselDots
