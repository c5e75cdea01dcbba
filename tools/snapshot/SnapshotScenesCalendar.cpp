/*
 * Builds the calendar scenes. Every setup goes through `meetings`: it pins the calendar view's
 * clock to the rig's time, gives the calendar service a list of events, and posts an update for
 * the calendar activity carrying the first event of that list. Event times are built from the
 * scene clock's date by a day offset and a wall-clock time, so each list sits at the same place
 * relative to the rig's clock on every run. Scenes differ only in the event list, the island state
 * and the activity's priority.
 */
#include "SnapshotScenes.h"

#include "SnapshotRig.h"
#include "UI/Calendar/CalendarViewRules.h"

namespace {

using Setup = std::function<void(SnapshotRig &)>;

// Content is left empty, so the hover flag, style and compositing keep their defaults.
SnapshotScene scene(const QString &name, IslandState state, Setup setup)
{
    return SnapshotScene{name, state, std::move(setup), QString()};
}

// Only the date of the scene clock is used; the time comes from the arguments. For example,
// dayOffset -1 with 9 and 0 gives nine o'clock on the day before the scene's date.
QDateTime at(SnapshotRig &rig, int dayOffset, int hour, int minute)
{
    return QDateTime(rig.scheduler.now().date().addDays(dayOffset), QTime(hour, minute));
}

// Every optional field defaults to empty, so an event built with only a title and times has no
// link, provider or colour.
CalendarEventInfo event(const QString &title, QDateTime start, QDateTime end,
                        std::optional<QUrl> url = {}, std::optional<QString> provider = {},
                        std::optional<QColor> color = {})
{
    return CalendarEventInfo{title, std::move(start), std::move(end), std::move(url),
                             std::move(provider), std::move(color)};
}

// The service's list and the "calendar.next" activity for its first meeting, at the scene's
// time (Tuesday 10 March 2026, 10:30).
Setup meetings(std::function<QList<CalendarEventInfo>(SnapshotRig &)> make,
               ActivityPriority priority = ActivityPriority::normal)
{
    // The list maker is moved into the lambda and the priority copied, so the Setup can outlive
    // the call that made it.
    return [make = std::move(make), priority](SnapshotRig &rig) {
        // Set inside the setup, from the rig being set up, so the view rules read that rig's time
        // captured by value at the moment the scene runs.
        CalendarViewRules::setClock([now = rig.scheduler.now()] { return now; });
        const QList<CalendarEventInfo> upcoming = make(rig);
        rig.calendar.setUpcoming(upcoming);
        // upcoming.first() needs a non-empty list; every list in this file has at least one event.
        // The activity is posted with a start time of the scene clock itself (zero minutes ago).
        rig.post(IslandEvent::updated(activity(ActivityIds::calendar, ActivityKind::meeting,
                                               rig.minutesAgo(0), upcoming.first(), priority)));
    };
}

// The rig's clock reads 10:30, so the first meeting starts ten minutes ahead; four events fall
// today and the fifth tomorrow. The first has a link, a provider and a colour, and later events
// drop fields one by one.
QList<CalendarEventInfo> busyDay(SnapshotRig &rig)
{
    return {event("Design review: onboarding flow", at(rig, 0, 10, 40), at(rig, 0, 11, 30),
                  QUrl("https://zoom.us/j/987654321"), QStringLiteral("Zoom"), QColor(0x0A, 0x84, 0xFF)),
            event("Lunch with Sam", at(rig, 0, 12, 30), at(rig, 0, 13, 30), {}, {}, QColor(0x30, 0xD1, 0x58)),
            event("Quarterly numbers", at(rig, 0, 15, 0), at(rig, 0, 15, 45),
                  QUrl("https://intranet.example.com/q3"), {}, QColor(0xFF, 0x9F, 0x0A)),
            event("1:1 with Alex", at(rig, 0, 17, 0), at(rig, 0, 17, 30)),
            event("Planning", at(rig, 1, 9, 0), at(rig, 1, 10, 0))};
}

// One event fifteen minutes ahead with a link and provider but no colour, to show the card's
// fallback when no colour is set.
QList<CalendarEventInfo> noColour(SnapshotRig &rig)
{
    return {event("Weekly sync", at(rig, 0, 10, 45), at(rig, 0, 11, 0),
                  QUrl("https://meet.google.com/abc-defg-hij"), QStringLiteral("Meet"))};
}

// The first event began the day before and ends at 18:00, so it is in progress at 10:30 and is the
// one posted; the second starts one minute after the scene clock. These scenes use high priority.
QList<CalendarEventInfo> ongoing(SnapshotRig &rig)
{
    return {event("Offsite", at(rig, -1, 9, 0), at(rig, 0, 18, 0), {}, {}, QColor(0xFF, 0x37, 0x5F)),
            event("Standup", at(rig, 0, 10, 31), at(rig, 0, 10, 45),
                  QUrl("https://teams.microsoft.com/l/meetup-join/1"), QStringLiteral("Teams"))};
}

// Nothing falls on the scene's day: the first event is the next morning and the second two days
// out, for the empty-day layout at low priority.
QList<CalendarEventInfo> tomorrowOnly(SnapshotRig &rig)
{
    return {event("Planning", at(rig, 1, 9, 0), at(rig, 1, 10, 0), {}, {}, QColor(0x0A, 0x84, 0xFF)),
            event("Retro", at(rig, 2, 14, 30), at(rig, 2, 15, 30))};
}

// The calendar store's default pastel colours, and dark ones: the inks must read on both.
QList<CalendarEventInfo> pastelDay(SnapshotRig &rig)
{
    // The same three events as the dark list, with the same times and links, so the two scenes
    // differ only in colour.
    return {event("Design review: onboarding flow", at(rig, 0, 10, 40), at(rig, 0, 11, 30),
                  QUrl("https://zoom.us/j/987654321"), QStringLiteral("Zoom"), QColor(0xBE, 0xCE, 0xDD)),
            event("Lunch with Sam", at(rig, 0, 12, 30), at(rig, 0, 13, 30), QUrl("https://intranet.example.com/l"),
                  {}, QColor(0xF0, 0xE5, 0xA8)),
            event("Quarterly numbers", at(rig, 0, 15, 0), at(rig, 0, 15, 45),
                  QUrl("https://meet.google.com/abc-defg-hij"), QStringLiteral("Meet"), QColor(0xD6, 0xE9, 0xC6))};
}

QList<CalendarEventInfo> darkDay(SnapshotRig &rig)
{
    return {event("Design review: onboarding flow", at(rig, 0, 10, 40), at(rig, 0, 11, 30),
                  QUrl("https://zoom.us/j/987654321"), QStringLiteral("Zoom"), QColor(0x1A, 0x23, 0x7E)),
            event("Lunch with Sam", at(rig, 0, 12, 30), at(rig, 0, 13, 30), QUrl("https://intranet.example.com/l"),
                  {}, QColor(0x20, 0x20, 0x20)),
            event("Quarterly numbers", at(rig, 0, 15, 0), at(rig, 0, 15, 45),
                  QUrl("https://meet.google.com/abc-defg-hij"), QStringLiteral("Meet"), QColor(0xFF, 0xFF, 0x00))};
}

// A single event the next morning with a title long enough to test how the empty-day layout fits
// it.
QList<CalendarEventInfo> tomorrowLongTitle(SnapshotRig &rig)
{
    return {event("Quarterly planning with the whole product organisation and our guests", at(rig, 1, 9, 0),
                   at(rig, 1, 10, 0), {}, {}, QColor(0xBE, 0xCE, 0xDD))};
}

} // namespace

// Several lists are reused across states, so the same events can be compared in compact, medium
// and expanded form.
QList<SnapshotScene> calendarScenes()
{
    QList<SnapshotScene> scenes;
    scenes << scene(QStringLiteral("compact-calendar-soon"), IslandState::compact, meetings(busyDay))
           << scene(QStringLiteral("medium-calendar-join"), IslandState::medium, meetings(busyDay))
           << scene(QStringLiteral("medium-calendar-nocolor"), IslandState::medium, meetings(noColour))
           << scene(QStringLiteral("expanded-calendar-meetings"), IslandState::expanded, meetings(busyDay))
           << scene(QStringLiteral("expanded-calendar-ongoing"), IslandState::expanded,
                    meetings(ongoing, ActivityPriority::high))
           << scene(QStringLiteral("expanded-calendar-empty-day"), IslandState::expanded,
                    meetings(tomorrowOnly, ActivityPriority::low))
           << scene(QStringLiteral("medium-calendar-pastel"), IslandState::medium, meetings(pastelDay))
           << scene(QStringLiteral("expanded-calendar-pastel"), IslandState::expanded, meetings(pastelDay))
           << scene(QStringLiteral("expanded-calendar-dark"), IslandState::expanded, meetings(darkDay))
           << scene(QStringLiteral("expanded-calendar-empty-day-long-title"), IslandState::expanded,
                    meetings(tomorrowLongTitle, ActivityPriority::low));
    return scenes;
}
