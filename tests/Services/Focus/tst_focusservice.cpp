/*
 * Tests the focus timer service on a manual clock, checking the activity updates and toasts it
 * posts to the bus, the chimes it plays and the length settings it writes. Each test builds a Rig:
 * settings over in-memory fakes, a bus whose events are recorded in order, a manual scheduler and
 * a fake chime player, with the focus service built last from them. Tests drive the service with
 * start, toggle, select, adjust and reset and move the scheduler's clock. Some also step the wall
 * clock alone to mimic a stalled loop, a sleeping machine or a backward time change. Results are
 * read from the last posted FocusInfo or from the service's own info().
 */
#include "Core/EventBus.h"
#include "Core/StandardColors.h"
#include "Services/Focus/FocusService.h"
#include "Settings/SettingReactions.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeChimePlayer.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"

#include <QTest>
#include <limits>

namespace {

// A focus timer on a manual clock, with every event it posts kept in order.
struct Rig {
    InMemoryDefaultsBackend backend;
    FakeLoginItem login;
    FakeSystemLog log;
    // Members are built in declaration order, so the settings, bus, scheduler and chimes exist
    // before focus takes them.
    SettingsStore settings{backend, login, log};
    EventBus bus;
    ManualScheduler scheduler;
    FakeChimePlayer chimes;
    FocusService focus{bus, settings, scheduler, chimes};
    // Kept in post order; tests compare sizes before and after a call, and read from the end.
    QList<IslandEvent> events;

    Rig()
    {
        // Emitter and receiver are the same object on one thread, so each post is appended at
        // once, before the posting call returns.
        QObject::connect(&bus, &EventBus::events, &bus, [this](const IslandEvent &e) { events.append(e); });
    }

    // Only Notification events are kept, in post order, so last() is the newest toast.
    QList<TransientNotification> toasts() const
    {
        QList<TransientNotification> out;
        for (const IslandEvent &e : events)
            if (const auto *n = std::get_if<IslandEvent::Notification>(&e.value))
                out.append(n->toast);
        return out;
    }

    // The activity of the last start or update posted.
    Activity lastActivity() const
    {
        // Walks backward and skips toasts and ended events, so after a stop this still gives the
        // activity as last started or updated.
        for (auto it = events.crbegin(); it != events.crend(); ++it) {
            if (const auto *s = std::get_if<IslandEvent::ActivityStarted>(&it->value))
                return s->activity;
            if (const auto *u = std::get_if<IslandEvent::ActivityUpdated>(&it->value))
                return u->activity;
        }
        return {};
    }

    // std::get throws std::bad_variant_access if the last activity's payload is not a FocusInfo.
    FocusInfo posted() const { return std::get<FocusInfo>(lastActivity().payload); }

    // Starts the current phase and lets it run out.
    void runPhaseOut()
    {
        // Toggles only when paused, so a phase that is already running is not paused by this.
        if (!focus.info().isRunning)
            focus.toggle();
        // The extra 0.5 s lets the tick at or just past the end date run, e.g. 1500 s left
        // advances 1500.5 s.
        scheduler.advance(focus.info().remaining + 0.5);
    }
};

} // namespace

class TestFocusService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startAndStop()
    {
        Rig rig;
        // Zero minutes is held to one, as the 60 s checked below shows.
        rig.settings.setFocusWorkMinutes(0);  // a phase is at least one minute
        rig.focus.start();
        // A start posts exactly one ActivityStarted and leaves the phase paused.
        QCOMPARE(rig.events.size(), 1);
        const auto &started = std::get<IslandEvent::ActivityStarted>(rig.events[0].value).activity;
        QCOMPARE(started.id, QStringLiteral("focus.session"));
        QVERIFY(started.kind == ActivityKind::timer);
        QVERIFY(started.priority == ActivityPriority::low);
        QCOMPARE(started.startedAt, rig.scheduler.now());
        const auto &info = std::get<FocusInfo>(started.payload);
        QCOMPARE(info.remaining, 60.0);
        QCOMPARE(info.total, 60.0);
        QVERIFY(!info.isRunning);
        QCOMPARE(info.completedSessions, 0);

        // Running raises the card to normal priority; paused it is low.
        rig.focus.toggle();
        QVERIFY(rig.lastActivity().priority == ActivityPriority::normal);
        rig.focus.stop();
        QCOMPARE(std::get<IslandEvent::ActivityEnded>(rig.events.last().value).id,
                 QStringLiteral("focus.session"));
        QVERIFY(!rig.focus.isTicking());
        // A stop leaves no tick scheduled on the clock.
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        QVERIFY(!rig.focus.info().isRunning);

        // With the card off, start must post nothing at all.
        rig.settings.setFocusCardEnabled(false);
        const auto before = rig.events.size();
        rig.focus.start();
        QCOMPARE(rig.events.size(), before);  // the card is off: nothing posted
    }

    void runningTicksFromTheEndDate()
    {
        Rig rig;
        rig.focus.start();
        rig.focus.toggle();
        QVERIFY(rig.focus.isTicking());
        // The default work length is 25 minutes, so the end date is now plus 1500 s.
        QCOMPARE(rig.focus.endsAt(), rig.scheduler.now().addSecs(25 * 60));
        rig.scheduler.advance(0.5);
        // Remaining comes from the end date less the clock: 1500 − 0.5 = 1499.5.
        QCOMPARE(rig.posted().remaining, 1499.5);
        QVERIFY(rig.posted().isRunning);
        // Two updates a second while running.
        const auto before = rig.events.size();
        rig.scheduler.advance(2.0);
        // 2 s at two ticks a second gives four updates.
        QCOMPARE(rig.events.size(), before + 4);

        // A stalled loop: the clock moves on while no tick runs; the next tick catches up.
        rig.scheduler.setWallClock(rig.scheduler.now().addSecs(100));
        rig.scheduler.advance(0.5);
        // 0.5 + 2.0 s ran before the jump, then 100 s passed untracked and 0.5 s more: 2.5 + 100 +
        // 0.5 = 103 s gone.
        QCOMPARE(rig.posted().remaining, 1500 - 103.0);
    }

    // The wall clock stepping back (a hand-set time, a bad time server) neither adds time to
    // the phase nor stalls it: the clock goes on counting down from where it was.
    void backwardClockStepsNeverAddTime_data()
    {
        // An invalid date marks a step of one hour back from the current clock, worked out at the
        // step.
        QTest::addColumn<QDateTime>("steppedTo");  // invalid: one hour back
        QTest::addColumn<bool>("clockShown");
        QTest::newRow("an hour back") << QDateTime() << true;
        QTest::newRow("to 1970") << QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()) << true;
        QTest::newRow("an hour back, unseen") << QDateTime() << false;
    }

    void backwardClockStepsNeverAddTime()
    {
        QFETCH(QDateTime, steppedTo);
        QFETCH(bool, clockShown);
        Rig rig;
        // Select(false) moves the paused, fresh work phase to the break due, a short one of 5
        // minutes, so 60 s running leaves 240 s.
        rig.settings.setFocusBreakMinutes(5);
        rig.focus.start();
        rig.focus.select(false);
        rig.focus.toggle();
        rig.scheduler.advance(60);
        QCOMPARE(rig.posted().remaining, 240.0);
        // When false, the step happens while the clock is out of sight; showing it again below
        // brings it up to date.
        rig.focus.setClockShown(clockShown);
        rig.scheduler.setWallClock(steppedTo.isValid() ? steppedTo : rig.scheduler.now().addSecs(-3600));
        rig.scheduler.advance(0.5);
        rig.focus.setClockShown(true);
        // 240 − 0.5: the backward step counts as no time, and the 0.5 s advance still counts.
        QCOMPARE(rig.focus.info().remaining, 239.5);
        QVERIFY(rig.focus.info().remaining <= rig.focus.info().total);
        QCOMPARE(rig.focus.info().total, 300.0);
        // The end date is moved onto the stepped clock, 239.5 s from its new now.
        QCOMPARE(rig.focus.endsAt(), rig.scheduler.now().addMSecs(239500));
        // The break still ends on time.
        rig.scheduler.advance(239.5);
        QVERIFY(rig.focus.info().phase == FocusPhase::work);
        QCOMPARE(rig.toasts().last().title, QStringLiteral("Break over"));
    }

    void pauseAndResume()
    {
        Rig rig;
        rig.focus.start();
        rig.focus.toggle();
        // Ticks fall every 0.5 s; pausing keeps 1500 − 60 = 1440, the value of the tick at 60.0 s,
        // not 1439.8.
        rig.scheduler.advance(60.2);  // the last tick was at 60.0 s
        rig.focus.toggle();
        QVERIFY(!rig.focus.isTicking());
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        QCOMPARE(rig.posted().remaining, 1440.0);
        QVERIFY(!rig.posted().isRunning);
        QVERIFY(rig.lastActivity().priority == ActivityPriority::low);

        // Nothing moves while paused.
        const auto before = rig.events.size();
        // A paused phase schedules nothing, so 600 s of clock posts no event.
        rig.scheduler.advance(600);
        QCOMPARE(rig.events.size(), before);

        rig.focus.toggle();
        // Resuming sets a new end date from now, with the 1440 s kept.
        QCOMPARE(rig.focus.info().remaining, 1440.0);
        QCOMPARE(rig.focus.info().total, 1500.0);
        QCOMPARE(rig.focus.endsAt(), rig.scheduler.now().addSecs(1440));

        // A length lowered below the time left keeps the time left, which becomes the total.
        rig.focus.toggle();
        // 10 minutes is 600 s, below the 1440 s left; on resume the total drops to 1440, so
        // remaining never exceeds total.
        rig.settings.setFocusWorkMinutes(10);
        rig.focus.toggle();
        QCOMPARE(rig.focus.info().remaining, 1440.0);
        QCOMPARE(rig.focus.info().total, 1440.0);
    }

    void lengthChangedInSettingsWaitsForTheNextPhase()
    {
        Rig rig;
        rig.focus.start();
        // The fresh phase keeps its 1500 s left, but the total shows the new 1800 s on the next
        // post.
        rig.settings.setFocusWorkMinutes(30);
        QCOMPARE(rig.focus.info().remaining, 1500.0);
        rig.focus.toggle();
        QCOMPARE(rig.focus.info().remaining, 1500.0);
        QCOMPARE(rig.focus.info().total, 1800.0);
        // Reset stops the ticks and posts the phase at its new full length, 30 × 60 = 1800 s.
        rig.focus.reset();
        QVERIFY(!rig.focus.isTicking());
        QCOMPARE(rig.posted().remaining, 1800.0);
        QCOMPARE(rig.posted().total, 1800.0);
        QVERIFY(!rig.posted().isRunning);
    }

    void cycleOfSessionsAndBreaks()
    {
        Rig rig;
        rig.settings.setFocusSessionsPerCycle(4);
        rig.settings.setFocusBreakMinutes(5);
        rig.settings.setFocusLongBreakMinutes(15);
        rig.focus.start();
        // Eight work phases and eight breaks; with four sessions a cycle, sessions 4 and 8 are
        // followed by a long break.
        for (int n = 1; n <= 8; ++n) {
            rig.runPhaseOut();  // work
            const bool longBreak = n % 4 == 0;
            QVERIFY(!rig.focus.isTicking());
            QCOMPARE(toString(rig.posted().phase), toString(longBreak ? FocusPhase::longBreak : FocusPhase::shortBreak));
            QCOMPARE(rig.posted().completedSessions, n);
            // A long break is 15 × 60 = 900 s, a short one 5 × 60 = 300 s.
            QCOMPARE(rig.posted().remaining, longBreak ? 900.0 : 300.0);
            QVERIFY(!rig.posted().isRunning);
            const TransientNotification done = rig.toasts().last();
            QCOMPARE(done.icon, QStringLiteral("checkmark.circle.fill"));
            // Singular only for the first session.
            QCOMPARE(done.title, n == 1 ? QStringLiteral("1 session done") : QStringLiteral("%1 sessions done").arg(n));
            QCOMPARE(*done.subtitle, longBreak ? QStringLiteral("Take a long break") : QStringLiteral("Take a break"));
            QCOMPARE(*done.tint, StandardColors::green());
            QCOMPARE(done.duration, 4.0);
            QVERIFY(done.priority == ActivityPriority::high);
            QVERIFY(!done.swatch && !done.thumbnail && !done.action);
            QCOMPARE(rig.chimes.plays.last().first, QStringLiteral("Glass"));
            // The toast comes before the card's update.
            QVERIFY(std::holds_alternative<IslandEvent::Notification>(rig.events[rig.events.size() - 2].value));

            rig.runPhaseOut();  // the break
            QCOMPARE(toString(rig.posted().phase), toString(FocusPhase::work));
            QCOMPARE(rig.posted().completedSessions, n);
            const TransientNotification over = rig.toasts().last();
            QCOMPARE(over.icon, QStringLiteral("arrow.clockwise.circle.fill"));
            QCOMPARE(over.title, QStringLiteral("Break over"));
            QCOMPARE(*over.subtitle, QStringLiteral("Back to it"));
            QCOMPARE(*over.tint, StandardColors::indigo());
            QCOMPARE(rig.chimes.plays.last().first, QStringLiteral("Ping"));
        }
        // One toast and one chime for each of the 16 phase ends.
        QCOMPARE(rig.toasts().size(), 16);
        QCOMPARE(rig.chimes.plays.size(), 16);
        // Each chime was loaded once.
        QCOMPARE(rig.chimes.loads, (QStringList{"Glass", "Ping"}));
    }

    void breakAfter_data()
    {
        QTest::addColumn<int>("perCycle");
        QTest::addColumn<int>("completed");
        QTest::addColumn<FocusPhase>("next");
        // No sessions yet, or a negative count, gives a short break, so -4 with a cycle of 4 is
        // not treated as a multiple.
        QTest::newRow("none yet") << 4 << 0 << FocusPhase::shortBreak;
        QTest::newRow("negative") << 4 << -4 << FocusPhase::shortBreak;
        QTest::newRow("third") << 4 << 3 << FocusPhase::shortBreak;
        QTest::newRow("fourth") << 4 << 4 << FocusPhase::longBreak;
        QTest::newRow("eighth") << 4 << 8 << FocusPhase::longBreak;
        // A cycle below one counts as one, so any positive count is due a long break.
        QTest::newRow("cycle of 0 counts as 1") << 0 << 1 << FocusPhase::longBreak;
        QTest::newRow("negative cycle counts as 1") << -3 << 5 << FocusPhase::longBreak;
    }

    void breakAfter()
    {
        QFETCH(int, perCycle);
        QFETCH(int, completed);
        QFETCH(FocusPhase, next);
        Rig rig;
        rig.settings.setFocusSessionsPerCycle(perCycle);
        QCOMPARE(toString(rig.focus.breakAfter(completed)), toString(next));
    }

    void autoAdvanceStartsTheNextPhase()
    {
        Rig rig;
        rig.settings.setFocusAutoAdvance(true);
        // One minute, so the tick at 60 s is on the end date.
        rig.settings.setFocusWorkMinutes(1);
        rig.focus.start();
        rig.focus.toggle();
        rig.scheduler.advance(60);  // the tick at the end date
        QVERIFY(rig.focus.isTicking());
        // Auto-advance leaves the next phase running with its one tick scheduled.
        QCOMPARE(rig.scheduler.pendingCount(), 1);
        QCOMPARE(toString(rig.posted().phase), toString(FocusPhase::shortBreak));
        QVERIFY(rig.posted().isRunning);
        // The break starts from its full default length of 300 s.
        QCOMPARE(rig.posted().remaining, 300.0);
        QVERIFY(rig.lastActivity().priority == ActivityPriority::normal);
        // Only the work phase's end was announced.
        QCOMPARE(rig.toasts().size(), 1);
    }

    void machineThatSleptAnnouncesOnce()
    {
        Rig rig;
        rig.focus.start();
        rig.focus.toggle();
        rig.scheduler.advance(10);
        // Asleep for two hours: the wall clock moves, no tick runs.
        rig.scheduler.setWallClock(rig.scheduler.now().addSecs(2 * 3600));
        rig.scheduler.advance(0.5);
        // However far past the end, the phase ends once, with one toast.
        QCOMPARE(rig.toasts().size(), 1);
        QCOMPARE(toString(rig.posted().phase), toString(FocusPhase::shortBreak));
        // The next phase waits, paused, at its full 300 s.
        QCOMPARE(rig.posted().remaining, 300.0);
        QVERIFY(!rig.focus.isTicking());
        rig.scheduler.advance(60);
        // A further 60 s posts no more toasts or chimes.
        QCOMPARE(rig.toasts().size(), 1);
        QCOMPARE(rig.chimes.plays.size(), 1);

        // The same with the next phase starting by itself: it runs from its full length.
        rig.settings.setFocusAutoAdvance(true);
        // Select(true) goes back to work from the paused break.
        rig.focus.select(true);
        rig.focus.toggle();
        // Five hours pass in one step while work runs with auto-advance on.
        rig.scheduler.setWallClock(rig.scheduler.now().addSecs(5 * 3600));
        rig.scheduler.advance(0.5);
        QCOMPARE(rig.toasts().size(), 2);
        // The auto-started break runs from now at its full 300 s, with none of the slept hours
        // taken off it.
        QCOMPARE(rig.focus.info().remaining, 300.0);
        QCOMPARE(rig.focus.endsAt(), rig.scheduler.now().addSecs(300));
    }

    void startWhileRunningLeavesNoTimerBehind()
    {
        Rig rig;
        // The last two entries start and stop the focus service; the others are empty.
        SettingReactions reactions(rig.settings, rig.bus, rig.scheduler,
                                   {{}, {}, [&] { rig.focus.start(); }, [&] { rig.focus.stop(); }});
        rig.focus.start();
        // One minute, made the running length by the reset, so the old end date is 60 s after the
        // toggle.
        rig.settings.setFocusWorkMinutes(1);
        rig.focus.reset();
        rig.focus.toggle();
        rig.scheduler.advance(20);

        // The card setting written on twice, as a settings page may do.
        rig.settings.setFocusCardEnabled(true);
        rig.settings.setFocusCardEnabled(true);
        // Lets any queued setting reaction run before the checks.
        QCoreApplication::processEvents();
        QVERIFY(!rig.focus.isTicking());
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        QVERIFY(!rig.focus.info().isRunning);
        // The session is back to a fresh, paused phase at the full 60 s, with no tick left.
        QCOMPARE(rig.focus.info().remaining, 60.0);

        // A start alone, while running, does the same.
        rig.focus.toggle();
        // Start called while running resets the same way, leaving nothing scheduled.
        rig.focus.start();
        QCOMPARE(rig.scheduler.pendingCount(), 0);

        // Past the old end date nothing ends: no phantom phase end.
        rig.scheduler.advance(120);
        // 120 s passes both old end dates; with no tick left nothing ends and no session is
        // counted.
        QVERIFY(rig.toasts().isEmpty());
        QCOMPARE(toString(rig.focus.info().phase), toString(FocusPhase::work));
        QCOMPARE(rig.focus.info().completedSessions, 0);
    }

    void selectingAPhase()
    {
        Rig rig;
        // Two per cycle: the second work phase to end is followed by a long break.
        rig.settings.setFocusSessionsPerCycle(2);
        rig.focus.start();
        rig.runPhaseOut();
        rig.runPhaseOut();
        // Three phases run out: work, short break, work.
        rig.runPhaseOut();  // work, a short break, work: two sessions done, a long break follows
        QCOMPARE(toString(rig.focus.info().phase), toString(FocusPhase::longBreak));
        // Select(true) switches the paused break to work and keeps the two sessions done.
        rig.focus.select(true);
        QCOMPARE(toString(rig.posted().phase), toString(FocusPhase::work));
        QCOMPARE(rig.posted().completedSessions, 2);

        // While running, no switch.
        rig.focus.toggle();
        const auto before = rig.events.size();
        // Select while running neither posts nor stops the tick.
        rig.focus.select(false);
        QCOMPARE(rig.events.size(), before);
        QVERIFY(rig.focus.isTicking());
        rig.focus.toggle();

        // The break that is due.
        rig.focus.select(false);
        QCOMPARE(toString(rig.posted().phase), toString(FocusPhase::longBreak));
        QVERIFY(!rig.focus.isTicking());

        // In a short break, asking for a break does nothing, even when a long one is due now.
        Rig other;
        other.settings.setFocusSessionsPerCycle(4);
        other.focus.start();
        other.runPhaseOut();
        QCOMPARE(toString(other.focus.info().phase), toString(FocusPhase::shortBreak));
        // With one per cycle a long break is now due, yet select(false) in a short break changes
        // nothing.
        other.settings.setFocusSessionsPerCycle(1);
        const auto count = other.events.size();
        other.focus.select(false);
        QCOMPARE(other.events.size(), count);
        QCOMPARE(toString(other.focus.info().phase), toString(FocusPhase::shortBreak));
    }

    void adjust_data()
    {
        QTest::addColumn<FocusPhase>("phase");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("written");  // 0: nothing written, nothing posted
        // Lengths stay within 1 to 120 minutes: 118 + 5 is held to 120.
        QTest::newRow("up to the top") << FocusPhase::work << 118 << 5 << 120;
        // Already at the limit, the step changes nothing, so nothing is written or posted.
        QTest::newRow("at the top") << FocusPhase::work << 120 << 5 << 0;
        QTest::newRow("down to the bottom") << FocusPhase::work << 3 << -5 << 1;
        QTest::newRow("at the bottom") << FocusPhase::work << 1 << -5 << 0;
        // -7 counts as 1, and 1 − 5 held to 1 is no change.
        QTest::newRow("below the bottom counts as 1") << FocusPhase::work << -7 << -5 << 0;
        // 500 + 5 is held to 120, which is written.
        QTest::newRow("above the top") << FocusPhase::work << 500 << 5 << 120;
        // 25 + INT_MIN does not overflow in int (it is -2147483623) and is held to 1.
        QTest::newRow("absurd step") << FocusPhase::work << 25 << std::numeric_limits<int>::min() << 1;
        QTest::newRow("short break") << FocusPhase::shortBreak << 5 << 5 << 10;
        // 117 + 5 = 122, held to 120.
        QTest::newRow("long break to the top") << FocusPhase::longBreak << 117 << 5 << 120;
    }

    void adjust()
    {
        QFETCH(FocusPhase, phase);
        QFETCH(int, minutes);
        QFETCH(int, step);
        QFETCH(int, written);
        Rig rig;
        // One session done: with one session per cycle the break is a long one.
        rig.settings.setFocusSessionsPerCycle(phase == FocusPhase::longBreak ? 1 : 4);
        rig.focus.start();
        // One work phase run out lands in the break under test.
        if (phase != FocusPhase::work)
            rig.runPhaseOut();
        QCOMPARE(toString(rig.focus.info().phase), toString(phase));
        auto setting = [&](int value) {
            if (phase == FocusPhase::work) rig.settings.setFocusWorkMinutes(value);
            else if (phase == FocusPhase::shortBreak) rig.settings.setFocusBreakMinutes(value);
            else rig.settings.setFocusLongBreakMinutes(value);
        };
        auto read = [&] {
            return phase == FocusPhase::work ? rig.settings.focusWorkMinutes()
                : phase == FocusPhase::shortBreak ? rig.settings.focusBreakMinutes()
                                                  : rig.settings.focusLongBreakMinutes();
        };
        // The phase is paused here, so the adjust takes effect.
        setting(minutes);
        const auto before = rig.events.size();
        rig.focus.adjust(step);
        if (written == 0) {
            QCOMPARE(read(), minutes);
            QCOMPARE(rig.events.size(), before);
            return;
        }
        QCOMPARE(read(), written);
        QCOMPARE(toString(rig.posted().phase), toString(phase));
        // A paused phase restarts at its new full length: written minutes × 60.
        QCOMPARE(rig.posted().remaining, written * 60.0);
        QCOMPARE(rig.posted().total, written * 60.0);
    }

    void adjustIsIgnoredWhileRunning()
    {
        Rig rig;
        rig.focus.start();
        rig.focus.toggle();
        // While running, adjust neither writes the setting nor stops the tick; 25 is the default.
        rig.focus.adjust(5);
        QCOMPARE(rig.settings.focusWorkMinutes(), 25);
        QVERIFY(rig.focus.isTicking());
        // A paused phase restarts at its new full length.
        rig.scheduler.advance(30);
        rig.focus.toggle();
        // Paused after 30 s, -5 writes 20 minutes and the phase restarts at 1200 s, not 1470.
        rig.focus.adjust(-5);
        QCOMPARE(rig.settings.focusWorkMinutes(), 20);
        QCOMPARE(rig.focus.info().remaining, 1200.0);
    }

    void chimes_data()
    {
        QTest::addColumn<bool>("chimeOn");
        QTest::addColumn<double>("volume");
        QTest::addColumn<double>("played");  // negative: no chime
        // The volume played is held within 0 to 1.
        QTest::newRow("default") << true << 1.0 << 1.0;
        QTest::newRow("half") << true << 0.5 << 0.5;
        QTest::newRow("too loud") << true << 1.5 << 1.0;
        QTest::newRow("below zero") << true << -0.2 << 0.0;
        // NaN and infinity both play at full volume.
        QTest::newRow("not a number") << true << std::numeric_limits<double>::quiet_NaN() << 1.0;
        QTest::newRow("infinite") << true << std::numeric_limits<double>::infinity() << 1.0;
        // -1 marks no chime: neither played nor loaded.
        QTest::newRow("chime off") << false << 1.0 << -1.0;
    }

    void chimes()
    {
        QFETCH(bool, chimeOn);
        QFETCH(double, volume);
        QFETCH(double, played);
        Rig rig;
        rig.settings.setFocusChime(chimeOn);
        rig.settings.setFocusChimeVolume(volume);
        rig.focus.start();
        // One work phase ends: one toast, whatever the chime settings.
        rig.runPhaseOut();
        QCOMPARE(rig.toasts().size(), 1);
        if (played < 0) {
            QVERIFY(rig.chimes.plays.isEmpty());
            QVERIFY(rig.chimes.loads.isEmpty());
            return;
        }
        QCOMPARE(rig.chimes.plays.size(), 1);
        // The second of the pair is the volume the chime was played at.
        QCOMPARE(rig.chimes.plays[0].second, played);
    }

    void missingChimeStillToastsAndIsNotLoadedAgain()
    {
        Rig rig;
        // Both chime names fail to load in the fake player.
        rig.chimes.missing = {"Glass", "Ping"};
        rig.focus.start();
        rig.runPhaseOut();
        rig.runPhaseOut();
        rig.runPhaseOut();
        // Three phase ends still give three toasts, though no chime plays.
        QCOMPARE(rig.toasts().size(), 3);
        QVERIFY(rig.chimes.plays.isEmpty());
        // Glass is used twice, yet each failed name is loaded once.
        QCOMPARE(rig.chimes.loads, (QStringList{"Glass", "Ping"}));
        // After a failed load there is no done chime, and playing it does nothing.
        QVERIFY(!rig.focus.doneChime());
        rig.focus.playDoneChime();
        QVERIFY(rig.chimes.plays.isEmpty());
    }

    void testChimePlaysTheWorkEndSound()
    {
        Rig rig;
        rig.settings.setFocusChimeVolume(0.3);
        // The test chime plays the work-end sound at the set volume and posts nothing on the bus.
        rig.focus.playDoneChime();
        QCOMPARE(rig.chimes.plays, (QList<QPair<QString, double>>{{"Glass", 0.3}}));
        QVERIFY(rig.events.isEmpty());
        // Playing the test chime has loaded the done chime.
        QVERIFY(rig.focus.doneChime());
    }

    // Out of sight a running phase posts nothing until its end, pauses at the time truly left
    // and, with auto-advance, runs the next phase the same way.
    void unseenPhaseWakesOnlyAtItsEnd()
    {
        Rig rig;
        rig.settings.setFocusAutoAdvance(true);
        rig.focus.start();
        rig.focus.setClockShown(false);
        rig.focus.toggle();
        // Out of sight, the only scheduled tick is the phase's end.
        QCOMPARE(rig.scheduler.pendingCount(), 1);
        auto before = rig.events.size();
        rig.scheduler.advance(600);
        QCOMPARE(rig.events.size(), before);

        rig.focus.toggle();  // pause
        // Pausing works out the time truly left: 1500 − 600 = 900 s.
        QCOMPARE(rig.posted().remaining, 900.0);
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        rig.focus.toggle();  // resume
        rig.scheduler.advance(899.9);
        QVERIFY(rig.toasts().isEmpty());
        // The last 0.1 s reaches the end date.
        rig.scheduler.advance(0.1);
        QCOMPARE(rig.toasts().size(), 1);
        QVERIFY(rig.posted().phase == FocusPhase::shortBreak);
        QVERIFY(rig.posted().isRunning);
        QCOMPARE(rig.scheduler.pendingCount(), 1);  // the break's end, nothing before it

        // In sight again: the clock is brought up to date at once, then ticks.
        rig.scheduler.advance(10);
        before = rig.events.size();
        rig.focus.setClockShown(true);
        QCOMPARE(rig.events.size(), before + 1);
        // Shown again after 10 s of the 300 s break, one update gives 290 s at once.
        QCOMPARE(rig.posted().remaining, 290.0);
        rig.scheduler.advance(1.0);
        // Then ticks resume at two a second: 1 s adds two updates.
        QCOMPARE(rig.events.size(), before + 3);
    }

    void infoNotifiesOnVisibleChangesOnly()
    {
        Rig rig;
        int notices = 0;
        connect(&rig.focus, &FocusService::infoChanged, this, [&] { ++notices; });
        rig.focus.start();
        // Start on a fresh work phase changes nothing shown, so no notice.
        QCOMPARE(notices, 0);  // already a fresh work phase
        rig.focus.toggle();
        QCOMPARE(notices, 1);
        rig.scheduler.advance(0.5);  // 1499.5 s shows as 25:00 still
        QCOMPARE(notices, 1);
        rig.scheduler.advance(0.5);
        // At 1.0 s, 1499 s left shows as 24:59, a visible change.
        QCOMPARE(notices, 2);
    }
};

// Creates a QCoreApplication without a GUI, which the processEvents call and the signal spies
// need.
QTEST_GUILESS_MAIN(TestFocusService)
#include "tst_focusservice.moc"
