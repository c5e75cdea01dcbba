#include "Core/ActivityClockWatch.h"
#include "Core/IslandViewModel.h"
#include "Services/Focus/FocusService.h"
#include "fakes/FakeChimePlayer.h"

#include "IslandTestRig.h"

#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(IslandState)

namespace {

// The island over fakes with the focus timer wired to it as the application wires it.
struct Rig {
    IslandTestRig island;
    IslandViewModel viewModel{island.engine, island.settings, island.scheduler};
    FakeChimePlayer chimes;
    FocusService focus{island.bus, island.settings, island.scheduler, chimes};
    ActivityClockWatch watch{island.engine, viewModel, island.settings, ActivityIds::focus,
                             ActivityClockWatch::Compact::showsClock,
                             [this](bool shown) { focus.setClockShown(shown); }};
    int focusUpdates = 0;
    int toasts = 0;

    Rig()
    {
        IslandTestRig::turns();
        QObject::connect(&island.bus, &EventBus::events, &island.bus, [this](const IslandEvent &e) {
            if (const auto *u = std::get_if<IslandEvent::ActivityUpdated>(&e.value))
                focusUpdates += u->activity.id == ActivityIds::focus ? 1 : 0;
            toasts += std::holds_alternative<IslandEvent::Notification>(e.value) ? 1 : 0;
        });
    }

    FocusInfo inEngine() const
    {
        for (const Activity &a : island.engine.activities())
            if (a.id == ActivityIds::focus)
                return std::get<FocusInfo>(a.payload);
        return {};
    }
};

} // namespace

class TestActivityClockWatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rule_data()
    {
        QTest::addColumn<bool>("islandHidden");
        QTest::addColumn<IslandState>("state");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("inFront");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("compactClock");
        QTest::newRow("compact, in front") << false << IslandState::compact << true << true << true << true;
        QTest::newRow("compact, another in front") << false << IslandState::compact << true << false << false << true;
        QTest::newRow("compact, in front, no clock there") << false << IslandState::compact << true << true << false << false;
        QTest::newRow("medium, another in front") << false << IslandState::medium << true << false << true << true;
        QTest::newRow("medium, no clock in compact") << false << IslandState::medium << true << true << true << false;
        QTest::newRow("expanded") << false << IslandState::expanded << true << false << true << true;
        QTest::newRow("open, activity absent") << false << IslandState::expanded << false << false << false << true;
        QTest::newRow("island hidden by the setting") << true << IslandState::expanded << true << true << false << true;
        QTest::newRow("hidden state") << false << IslandState::hidden << true << true << false << true;
    }
    void rule()
    {
        QFETCH(bool, islandHidden);
        QFETCH(IslandState, state);
        QFETCH(bool, present);
        QFETCH(bool, inFront);
        QFETCH(bool, shown);
        QFETCH(bool, compactClock);
        const auto compact = compactClock ? ActivityClockWatch::Compact::showsClock
                                          : ActivityClockWatch::Compact::hidesClock;
        QCOMPARE(ActivityClockWatch::clockShown(islandHidden, state, present, inFront, compact), shown);
    }

    // A running phase out of sight wakes only at its end; in sight again, its clock catches up
    // at once and ticks on.
    void runningPhaseWakesOnlyWhenSomethingCanBeSeen()
    {
        Rig rig;
        QVERIFY(!rig.watch.isShown());  // nothing on the island yet
        rig.focus.start();
        IslandTestRig::turns();
        QVERIFY(rig.viewModel.state() == IslandState::compact);
        QVERIFY(rig.watch.isShown());
        rig.focus.toggle();
        IslandTestRig::turns();
        rig.island.advance(1.0);
        QCOMPARE(rig.focusUpdates, 1 + 2);  // the toggle's, then two ticks a second

        // Another activity takes the front of the compact island: the clock is out of sight.
        rig.island.start(QStringLiteral("other"), 1);
        QVERIFY(!rig.watch.isShown());
        QVERIFY(rig.focus.isTicking());  // only the wake at the phase's end
        const int before = rig.focusUpdates;
        rig.island.advance(600);
        QCOMPARE(rig.focusUpdates, before);

        // Opened, the island can show the focus row: the clock is up to date at once.
        rig.viewModel.request({IslandState::expanded, StateRequest::Mode::force, std::nullopt});
        IslandTestRig::turns();
        QVERIFY(rig.watch.isShown());
        QCOMPARE(rig.inEngine().remaining, 1500.0 - 601.0);
        rig.island.advance(1.0);
        QCOMPARE(rig.focusUpdates, before + 1 + 2);

        // Hidden by the setting: out of sight again, and the phase still ends on time.
        rig.island.settings.setIslandHidden(true);
        QVERIFY(!rig.watch.isShown());
        rig.island.advance(1500.0 - 602.0 - 0.1);
        QCOMPARE(rig.toasts, 0);
        QVERIFY(rig.inEngine().phase == FocusPhase::work);
        rig.island.advance(0.1);
        QCOMPARE(rig.toasts, 1);
        QVERIFY(rig.inEngine().phase == FocusPhase::shortBreak);
        QVERIFY(!rig.focus.isTicking());
    }
};

QTEST_GUILESS_MAIN(TestActivityClockWatch)
#include "tst_activityclockwatch.moc"
