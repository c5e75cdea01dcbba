/*
 * Decides whether the carousel dots show and builds them. dots sorts the activities with
 * carouselOrder and marks the one whose id equals the focused id. Each tooltip is the activity
 * kind's name, passed through capitalized. dotSize and dotOpacity give the focused dot its wider,
 * brighter look.
 */
#include "UI/Island/CarouselDots.h"

#include <algorithm>

namespace CarouselDots {

bool visible(bool showCarouselDots, qsizetype activityCount, IslandState state)
{
    // Needs at least two activities, so a single activity or none shows no dots; any state other
    // than medium or expanded hides them too.
    return showCarouselDots && activityCount >= 2
        && (state == IslandState::medium || state == IslandState::expanded);
}

QList<Activity> carouselOrder(QList<Activity> activities)
{
    // stable_sort keeps activities with equal start times in their input order.
    std::stable_sort(activities.begin(), activities.end(),
                     [](const Activity &a, const Activity &b) { return a.startedAt < b.startedAt; });
    return activities;
}

QList<Dot> dots(const QList<Activity> &activities, const QString &focusedId)
{
    QList<Dot> out;
    for (const Activity &a : carouselOrder(activities))
        out.append({a.id, capitalized(toString(a.kind)), a.id == focusedId});
    return out;
}

QString capitalized(const QString &text)
{
    QString out = text.toLower();
    bool startOfWord = true;
    for (QChar &c : out) {
        if (c.isSpace()) {
            startOfWord = true;
        } else if (startOfWord) {
            c = c.toUpper();
            startOfWord = false;
        }
    }
    return out;
}

QSizeF dotSize(bool focused)
{
    return focused ? QSizeF(13, 4) : QSizeF(4, 4);
}

double dotOpacity(bool focused)
{
    return focused ? 0.9 : 0.3;
}

} // namespace CarouselDots
