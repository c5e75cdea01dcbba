#include "SnapshotScenes.h"

#include "SnapshotRig.h"
#include "UI/Calendar/CalendarViewRules.h"

namespace {

using Setup = std::function<void(SnapshotRig &)>;

SnapshotScene scene(const QString &name, IslandState state, Setup setup)
{
    return SnapshotScene{name, state, std::move(setup), QString()};
}

QDateTime today(SnapshotRig &rig, int hour, int minute)
{
    return QDateTime(rig.scheduler.now().date(), QTime(hour, minute));
}

// The meeting views read the time from their rules: stop that clock at the scene's time.
void freezeClock(SnapshotRig &rig)
{
    CalendarViewRules::setClock([now = rig.scheduler.now()] { return now; });
}

Setup meetings(bool withLinkAndColour)
{
    return [withLinkAndColour](SnapshotRig &rig) {
        freezeClock(rig);
        CalendarEventInfo next{QStringLiteral("Design review: onboarding flow"), today(rig, 10, 45),
                               today(rig, 11, 30), {}, {}, {}};
        QList<CalendarEventInfo> upcoming{next};
        if (withLinkAndColour) {
            next.joinURL = QUrl(QStringLiteral("https://meet.example.org/abc-defg-hij"));
            next.provider = QStringLiteral("Meet");
            next.color = QColor(0x0A, 0x84, 0xFF);
            upcoming = {next,
                        {QStringLiteral("Lunch with Sam"), today(rig, 12, 30), today(rig, 13, 30), {}, {},
                         QColor(0x30, 0xD1, 0x58)},
                        {QStringLiteral("1:1 with Alex"), today(rig, 15, 0), today(rig, 15, 30), {}, {}, {}},
                        {QStringLiteral("Planning"), today(rig, 9, 0).addDays(1), today(rig, 10, 0).addDays(1),
                         {}, {}, {}}};
        }
        rig.calendar.setUpcoming(upcoming);
        rig.post(IslandEvent::started(activity(ActivityIds::calendar, ActivityKind::meeting,
                                               rig.minutesAgo(2), next, ActivityPriority::high)));
    };
}

Setup clipboard(ClipboardInfo info)
{
    return [info](SnapshotRig &rig) {
        rig.post(IslandEvent::updated(activity(ActivityIds::clipboard, ActivityKind::clipboard,
                                               rig.minutesAgo(1), info, ActivityPriority::low)));
    };
}

} // namespace

QList<SnapshotScene> calendarFocusClipboardScenes()
{
    const ClipboardInfo text{QStringLiteral("Bring the quarterly numbers to Thursday's review"),
                             QStringLiteral("48 characters"), 7, ClipboardKind::text, std::nullopt,
                             std::nullopt};
    const ClipboardInfo colour{QStringLiteral("#FF9F0A"), QStringLiteral("rgb(255, 159, 10)"), 3,
                               ClipboardKind::color, QColor(0xFF, 0x9F, 0x0A), std::nullopt};

    QList<SnapshotScene> scenes;
    scenes << scene(QStringLiteral("medium-calendar-join"), IslandState::medium, meetings(true))
           << scene(QStringLiteral("medium-calendar-nocolor"), IslandState::medium, meetings(false))
           << scene(QStringLiteral("expanded-calendar-join"), IslandState::expanded, meetings(true))
           << scene(QStringLiteral("expanded-calendar-nocolor"), IslandState::expanded, meetings(false))
           << scene(QStringLiteral("medium-clipboard-text"), IslandState::medium, clipboard(text))
           << scene(QStringLiteral("medium-clipboard-color"), IslandState::medium, clipboard(colour))
           << scene(QStringLiteral("expanded-clipboard-empty"), IslandState::expanded, clipboard(text));
    return scenes;
}
