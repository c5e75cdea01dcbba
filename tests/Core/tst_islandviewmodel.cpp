/*
 * Tests IslandViewModel, which picks the island's size from the engine's activities and toasts,
 * the settings, the pointer, clicks and scrolls, and schedules its own delayed changes. Each test
 * builds a fresh IslandTestRig and model in init and tears both down in cleanup, model first.
 * Tests drive the model by posting events and toasts through the rig, by hoverChanged,
 * toggleExpanded, activateToast, scroll and request, and move time with rig->advance in seconds.
 * Results are read as state names, the engine's focus and toast queue, and the rig's trace lines
 * that start with "viewmodel:".
 */
#include "Core/IslandViewModel.h"

#include "IslandTestRig.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

// Needed so IslandState can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(IslandState)

namespace {
// Prefix that selects the view model's lines from everything the rig traces.
const QString kTrace = QStringLiteral("viewmodel:");
}

class TestIslandViewModel : public QObject {
    Q_OBJECT

    std::unique_ptr<IslandTestRig> rig;
    // The model is built from the rig's engine, settings and scheduler, so cleanup resets it
    // before the rig.
    std::unique_ptr<IslandViewModel> vm;

    // States are compared as strings so a failing QCOMPARE prints their names.
    QString state() const { return toString(vm->state()); }
    static QString name(IslandState s) { return toString(s); }
    QString focusedId() const
    {
        // An empty string when nothing is focused, so it can be compared with the scrollGestures
        // focus column.
        return rig->engine.focused() ? rig->engine.focused()->id : QString();
    }
    QStringList trace() const { return rig->traceLines(kTrace); }

    // A compact island with one focused activity, trace cleared.
    void compactWithOne()
    {
        rig->start(QStringLiteral("a"), 1);
        QCOMPARE(state(), name(IslandState::compact));
        rig->clearTrace();
    }

private Q_SLOTS:
    void init()
    {
        rig = std::make_unique<IslandTestRig>();
        vm = std::make_unique<IslandViewModel>(rig->engine, rig->settings, rig->scheduler);
        IslandTestRig::turns();
    }

    void cleanup()
    {
        vm.reset();
        rig.reset();
    }

    void firstToastOnHiddenIslandTracesThenCollapses_data()
    {
        QTest::addColumn<bool>("withFocus");
        QTest::addColumn<IslandState>("collapsed");
        // Where the island settles after the toast: hidden with nothing focused, compact when an
        // activity is still focused.
        QTest::newRow("nothing focused") << false << IslandState::hidden;
        QTest::newRow("an activity focused") << true << IslandState::compact;
    }
    void firstToastOnHiddenIslandTracesThenCollapses()
    {
        QFETCH(bool, withFocus);
        QFETCH(IslandState, collapsed);
        if (withFocus) {
            // Focus it without growing the island: the pointer is over it when it ends ...
            rig->start(QStringLiteral("a"), 1);
            vm->hoverChanged(true);
            rig->settings.setHoverToExpand(false);
            // Force is used because it is the mode that requestModes shows shrinking even while
            // the pointer is over the island.
            vm->request({IslandState::hidden, StateRequest::Mode::force, std::nullopt});
            vm->hoverChanged(false);
        }
        QCOMPARE(state(), name(IslandState::hidden));
        rig->clearTrace();

        rig->toast(QStringLiteral("Copied"), 2.0);
        QCOMPARE(state(), name(IslandState::medium));
        // The toast is traced while the island is still hidden, before the transition to medium.
        QCOMPARE(trace(), (QStringList{QStringLiteral("viewmodel: toast sink bell, state=hidden"),
                                       QStringLiteral("viewmodel: transition hidden -> medium")}));
        // 1.99 s then 0.01 s: the collapse comes exactly at the toast's 2.0 s duration, not a
        // moment before.
        rig->advance(1.99);
        QCOMPARE(state(), name(IslandState::medium));
        rig->advance(0.01);
        QCOMPARE(state(), name(collapsed));
        QCOMPARE(trace().last(), QStringLiteral("viewmodel: transition medium -> ") + toString(collapsed));
    }

    void toastOnExpandedIslandIsIgnored()
    {
        compactWithOne();
        vm->toggleExpanded();
        QCOMPARE(state(), name(IslandState::expanded));
        rig->clearTrace();
        rig->toast(QStringLiteral("Unplugged"), 1.0);
        // Five seconds is well past the 1 s toast; the expanded island neither changes nor traces
        // anything.
        rig->advance(5);
        QCOMPARE(state(), name(IslandState::expanded));
        QVERIFY(trace().isEmpty());
    }

    void toastGrowsCompactAndFocusNeverShrinksMedium()
    {
        compactWithOne();
        rig->toast(QStringLiteral("Charging"), 3.0);
        QCOMPARE(state(), name(IslandState::medium));
        // The higher-priority start moves focus to b, yet the medium island stays medium.
        rig->start(QStringLiteral("b"), 2, ActivityPriority::high);
        QCOMPARE(focusedId(), QStringLiteral("b"));
        QCOMPARE(state(), name(IslandState::medium));
        // At the toast's 3.0 s the island falls back to compact because an activity is still
        // focused.
        rig->advance(3.0);
        QCOMPARE(state(), name(IslandState::compact));
    }

    void nextToastReschedulesCollapseForItsDuration()
    {
        rig->toast(QStringLiteral("A"), 2.0, ActivityPriority::high);
        rig->advance(1.0);
        // The third argument is the toast's sink; the trace line below names the sink that comes
        // to the front.
        rig->toast(QStringLiteral("B"), 3.0, ActivityPriority::normal, QStringLiteral("b.circle"));  // behind A: collapse at 3
        rig->advance(1.0);  // A expires and B is first: the collapse moves to 2 + 3 s
        QCOMPARE(trace().count(QStringLiteral("viewmodel: toast sink b.circle, state=medium")), 1);
        // B reached the front at 2 s and lasts 3 s, so at 4.9 s the island is still medium and at
        // 5.0 s it hides, nothing being focused.
        rig->advance(2.9);
        QCOMPARE(state(), name(IslandState::medium));
        rig->advance(0.1);
        QCOMPARE(state(), name(IslandState::hidden));
    }

    // A click on the shown toast takes it out of the queue, then runs its action once; the
    // next toast takes its place. A toast that has gone (or an id that is none) does nothing.
    void clickOnToastRunsItsActionAndDismissesIt()
    {
        QStringList ran;
        TransientNotification shot = TransientNotification::make(
            QStringLiteral("camera.viewfinder"), QStringLiteral("Screenshot saved"),
            QStringLiteral("a.png"), 3.5, ActivityPriority::high);
        // The action sees its toast already gone.
        shot.action = [&] { ran.append(QString::number(rig->engine.toastQueue().size())); };
        rig->post(IslandEvent::toast(shot));
        // The plain toast queues behind the high-priority screenshot toast, so the queue holds
        // two.
        rig->toast(QStringLiteral("Copied"), 2.0);
        QCOMPARE(state(), name(IslandState::medium));
        const QString id = shot.id.toString(QUuid::WithoutBraces);
        QVERIFY(vm->activateToast(id));
        // The action recorded a queue of 1, proving the clicked toast was removed before its
        // action ran.
        QCOMPARE(ran, QStringList{QStringLiteral("1")});
        QCOMPARE(rig->engine.toastQueue().size(), 1);
        QCOMPARE(rig->engine.toastQueue().first().title, QStringLiteral("Copied"));
        // A second click on the same id finds nothing, returns false and does not run the action
        // again.
        QVERIFY(!vm->activateToast(id));
        QCOMPARE(ran.size(), 1);
        IslandTestRig::turns();
        QCOMPARE(state(), name(IslandState::medium));  // a click on a toast is not the island's

        // Without an action it only leaves.
        QVERIFY(vm->activateToast(rig->engine.toastQueue().first().id.toString()));
        QVERIFY(rig->engine.toastQueue().isEmpty());
        // An unparsable string and an empty one are both rejected without touching the queue.
        QVERIFY(!vm->activateToast(QStringLiteral("not an id")));
        QVERIFY(!vm->activateToast(QString()));
    }

    // With hover to expand on, pointing at a toast that offers an action leaves it on show, so
    // it can be clicked; a toast without one opens the island as any other medium island does.
    void hoverKeepsAToastWithAnActionOnShow()
    {
        compactWithOne();
        int ran = 0;
        // The helper's action counts into ran, as the checks after each click show.
        const TransientNotification shot = IslandTestRig::screenshotToast(ran);
        rig->post(IslandEvent::toast(shot));
        QCOMPARE(state(), name(IslandState::medium));
        vm->hoverChanged(true);
        // Hover-to-expand is on by default, yet the pointer over a toast with an action keeps the
        // island medium.
        QCOMPARE(state(), name(IslandState::medium));
        QVERIFY(vm->activateToast(shot.id.toString()));
        QCOMPARE(ran, 1);
        IslandTestRig::turns();
        QCOMPARE(state(), name(IslandState::medium));  // the pointer has not come anew
        vm->hoverChanged(false);
        // Half a second after the pointer leaves, the island drops to compact, an activity still
        // being focused.
        rig->advance(0.5);
        QCOMPARE(state(), name(IslandState::compact));

        rig->toast(QStringLiteral("Charging"), 2.0);
        QCOMPARE(state(), name(IslandState::medium));
        vm->hoverChanged(true);
        // The plain toast has no action, so the same hover grows the island to expanded.
        QCOMPARE(state(), name(IslandState::expanded));
    }

    // A toast that offers an action stays while the pointer rests on it, however long, in
    // either mode; once the pointer leaves it goes after a short grace, not its whole duration
    // again, and the island closes with it.
    void toastWithAnActionStaysWhileThePointerRestsOnIt_data()
    {
        QTest::addColumn<bool>("hoverToExpand");
        QTest::newRow("hover") << true;
        QTest::newRow("click") << false;
    }
    void toastWithAnActionStaysWhileThePointerRestsOnIt()
    {
        QFETCH(bool, hoverToExpand);
        rig->settings.setHoverToExpand(hoverToExpand);
        compactWithOne();
        int ran = 0;
        const TransientNotification shot = IslandTestRig::screenshotToast(ran);
        rig->post(IslandEvent::toast(shot));
        rig->advance(1.0);
        vm->hoverChanged(true);
        // Thirty seconds is far beyond the toast's duration; while the pointer rests, neither the
        // toast nor the island goes.
        rig->advance(30);
        QCOMPARE(state(), name(IslandState::medium));
        QCOMPARE(rig->engine.toastQueue().size(), 1);
        QCOMPARE(rig->engine.toastQueue().first().id, shot.id);

        vm->hoverChanged(false);
        // Still shown 0.9 s after the pointer left, so the grace is longer than that.
        rig->advance(0.9);
        QCOMPARE(state(), name(IslandState::medium));
        QCOMPARE(rig->engine.toastQueue().size(), 1);
        vm->hoverChanged(true);  // back before it goes: held again, and clicked
        rig->advance(10);
        QVERIFY(vm->activateToast(shot.id.toString()));
        QCOMPARE(ran, 1);
        IslandTestRig::turns();
        vm->hoverChanged(false);

        // Let go without a click: it goes a moment after the pointer left, and so does the
        // island.
        vm->request({IslandState::compact, StateRequest::Mode::force, std::nullopt});
        TransientNotification again = shot;
        // A fresh id makes it a different toast from the one already clicked away.
        again.id = QUuid::createUuid();
        rig->post(IslandEvent::toast(again));
        vm->hoverChanged(true);
        rig->advance(10);
        vm->hoverChanged(false);
        // 0.9 s after leaving it is still there and at 1.0 s both toast and medium island are
        // gone, so the grace is 1 s.
        rig->advance(0.9);
        QCOMPARE(state(), name(IslandState::medium));
        QCOMPARE(rig->engine.toastQueue().size(), 1);
        rig->advance(0.1);
        QVERIFY(rig->engine.toastQueue().isEmpty());
        QCOMPARE(state(), name(IslandState::compact));
        // The second toast was never clicked, so the count stays at the first click's 1.
        QCOMPARE(ran, 1);
    }

    // The pointer rests on "Screenshot saved" while a text is copied: the copy's toast waits
    // behind it, however long, and is on show for its own duration once the screenshot toast
    // is clicked away.
    void toastBehindAHeldToastShowsAfterIt_data()
    {
        QTest::addColumn<bool>("hoverToExpand");
        QTest::newRow("hover") << true;
        QTest::newRow("click") << false;
    }
    void toastBehindAHeldToastShowsAfterIt()
    {
        QFETCH(bool, hoverToExpand);
        rig->settings.setHoverToExpand(hoverToExpand);
        compactWithOne();
        int ran = 0;
        const TransientNotification shot = IslandTestRig::screenshotToast(ran);
        rig->post(IslandEvent::toast(shot));
        rig->advance(0.5);
        vm->hoverChanged(true);
        rig->advance(2.9);
        // Copied arrives at 3.4 s with low priority and queues behind the held screenshot toast.
        rig->toast(QStringLiteral("Copied"), 2.5, ActivityPriority::low, QStringLiteral("text.alignleft"));
        // By 8.0 s Copied's own 2.5 s has long passed, but it has not yet been shown, so both
        // toasts remain.
        rig->advance(4.6);
        QCOMPARE(state(), name(IslandState::medium));
        QCOMPARE(rig->engine.toastQueue().size(), 2);

        QVERIFY(vm->activateToast(shot.id.toString()));
        IslandTestRig::turns();
        QCOMPARE(state(), name(IslandState::medium));
        QCOMPARE(rig->engine.toastQueue().first().title, QStringLiteral("Copied"));
        // Copied now gets its full 2.5 s from the click: present at 2.4 s, gone at 2.5 s.
        rig->advance(2.4);
        QCOMPARE(rig->engine.toastQueue().size(), 1);
        rig->advance(0.1);
        QVERIFY(rig->engine.toastQueue().isEmpty());
        QCOMPARE(ran, 1);
    }

    // The pointer rests on "Screenshot saved" for a minute while five kinds of thing are
    // copied. Once it leaves, the toast is not on show for its whole time again, the copies
    // follow it briefly, and the island is back to compact within a few seconds, not before
    // the last of them has gone.
    void aLongHoldEndsInAShortTrail()
    {
        compactWithOne();
        int ran = 0;
        const TransientNotification shot = IslandTestRig::screenshotToast(ran);
        rig->post(IslandEvent::toast(shot));
        rig->advance(0.5);
        vm->hoverChanged(true);
        const QStringList kinds{QStringLiteral("text.alignleft"), QStringLiteral("link"), QStringLiteral("key"),
                                QStringLiteral("envelope"), QStringLiteral("phone")};
        for (const QString &icon : kinds) {
            // Copies arrive at 11.5, 22.5, 33.5, 44.5 and 55.5 s, each well past its 2.5 s
            // duration while the screenshot toast is held.
            rig->advance(11);
            rig->toast(icon, 2.5, ActivityPriority::normal, icon);
        }
        rig->advance(5);
        QCOMPARE(state(), name(IslandState::medium));
        QCOMPARE(rig->engine.toastQueue().size(), 1 + kinds.size());

        vm->hoverChanged(false);
        int shotGone = -1;
        int closed = -1;
        QStringList shown;
        // Steps of 50 ms for up to 30 s after the pointer leaves, stopping at the first step the
        // island is no longer medium.
        for (int ms = 50; ms <= 30000 && closed < 0; ms += 50) {
            rig->advance(0.05);
            const QList<TransientNotification> &queue = rig->engine.toastQueue();
            // Records the first step at which the screenshot toast is no longer at the front.
            if (shotGone < 0 && (queue.isEmpty() || queue.constFirst().id != shot.id))
                shotGone = ms;
            // Collects each distinct title in the order it reaches the front.
            if (!queue.isEmpty() && !shown.contains(queue.constFirst().title))
                shown.append(queue.constFirst().title);
            if (vm->state() != IslandState::medium) {
                closed = ms;
                // The island may leave medium only once no toast is queued.
                QVERIFY2(queue.isEmpty(), "the island closed on a toast");
            }
        }
        // The held toast must go within a second of the pointer leaving.
        QVERIFY2(shotGone > 0 && shotGone <= 1000,
                 qPrintable(QStringLiteral("the held toast went %1 ms after the pointer left").arg(shotGone)));
        // Everything must be over within 5.3 s; the message lists what was shown to help read a
        // failure.
        QVERIFY2(closed > 0 && closed <= 5300,
                 qPrintable(QStringLiteral("the island closed %1 ms after the pointer left, after %2")
                                .arg(closed)
                                .arg(shown.join(u", "))));
        QCOMPARE(state(), name(IslandState::compact));
        // Titles equal the icon names here; the two earliest copies never reach the front, the
        // last three do.
        QCOMPARE(shown, (QStringList{QStringLiteral("Screenshot saved"), QStringLiteral("key"),
                                     QStringLiteral("envelope"), QStringLiteral("phone")}));
        QCOMPARE(ran, 0);
    }

    // A toast's collapse that comes due while the pointer rests on the island is dropped; in
    // either mode the medium island still goes back once the pointer leaves, also after its
    // toast was clicked away. An island a click opened stays open.
    void mediumIslandGoesOnceThePointerLeaves_data()
    {
        QTest::addColumn<bool>("hoverToExpand");
        QTest::addColumn<bool>("screenshot");
        // Hover mode with a plain toast is not listed: hovering over such a toast expands the
        // island, as hoverKeepsAToastWithAnActionOnShow shows.
        QTest::newRow("click mode, toast clicked away") << false << true;
        QTest::newRow("click mode, plain toast") << false << false;
        QTest::newRow("hover mode, toast clicked away") << true << true;
    }
    void mediumIslandGoesOnceThePointerLeaves()
    {
        QFETCH(bool, hoverToExpand);
        QFETCH(bool, screenshot);
        rig->settings.setHoverToExpand(hoverToExpand);
        compactWithOne();
        int ran = 0;
        const TransientNotification shot = IslandTestRig::screenshotToast(ran);
        if (screenshot)
            rig->post(IslandEvent::toast(shot));
        else
            rig->toast(QStringLiteral("Charging"), 2.0);
        rig->advance(0.5);
        vm->hoverChanged(true);
        // Five seconds is past the toast's 2 s, so its collapse comes due while the pointer is
        // over the island and is dropped.
        rig->advance(5);
        if (screenshot)
            QVERIFY(vm->activateToast(shot.id.toString()));
        IslandTestRig::turns();
        rig->advance(5);
        QCOMPARE(state(), name(IslandState::medium));
        vm->hoverChanged(false);
        // 0.49 s then 0.01 s: the medium island goes back exactly 0.5 s after the pointer leaves.
        rig->advance(0.49);
        QCOMPARE(state(), name(IslandState::medium));
        rig->advance(0.01);
        QCOMPARE(state(), name(IslandState::compact));

        // The rest needs click mode: with hover-to-expand on, hovering alone would change the
        // island.
        if (hoverToExpand)
            return;
        rig->toast(QStringLiteral("Charging"), 2.0);
        vm->hoverChanged(true);
        vm->toggleExpanded();
        rig->advance(5);
        vm->hoverChanged(false);
        rig->advance(5);
        // The island opened by the click stays expanded after the pointer left and the toast's
        // time passed.
        QCOMPARE(state(), name(IslandState::expanded));
    }

    void pointerOverIslandDropsCollapse()
    {
        vm->hoverChanged(true);
        rig->toast(QStringLiteral("Copied"), 1.0);
        rig->advance(1.0);
        QCOMPARE(state(), name(IslandState::medium));  // dropped, not postponed
        rig->advance(10);
        QCOMPARE(state(), name(IslandState::medium));
        // Nothing is focused here, so after the 0.5 s delay the island goes to hidden rather than
        // compact.
        vm->hoverChanged(false);  // hoverToExpand is on by default
        rig->advance(0.49);
        QCOMPARE(state(), name(IslandState::medium));
        rig->advance(0.01);
        QCOMPARE(state(), name(IslandState::hidden));
    }

    void clickOpenedIslandStaysWithoutHoverToExpand()
    {
        rig->settings.setHoverToExpand(false);
        compactWithOne();
        vm->hoverChanged(true);
        // With hover-to-expand off, the pointer alone leaves the island compact.
        QCOMPARE(state(), name(IslandState::compact));
        vm->toggleExpanded();
        vm->hoverChanged(false);
        // Ten seconds after the pointer left, the island the click opened is still expanded; only
        // another click closes it.
        rig->advance(10);
        QCOMPARE(state(), name(IslandState::expanded));
        vm->toggleExpanded();
        QCOMPARE(state(), name(IslandState::compact));
    }

    void hoverNeedsFocusButClickDoesNot()
    {
        compactWithOne();
        vm->hoverChanged(true);
        QCOMPARE(state(), name(IslandState::expanded));
        // Closing by click first, so the activity ends on a compact island.
        vm->toggleExpanded();
        // The activity ends under the pointer: the island keeps its size.
        rig->post(IslandEvent::ended(QStringLiteral("a")));
        QVERIFY(!rig->engine.focused());
        QCOMPARE(state(), name(IslandState::compact));
        // Leaving and coming back does not open the island now: hover needs a focused activity,
        // while a click still works.
        vm->hoverChanged(false);
        vm->hoverChanged(true);
        QCOMPARE(state(), name(IslandState::compact));
        vm->toggleExpanded();
        QCOMPARE(state(), name(IslandState::expanded));
        vm->toggleExpanded();
        QCOMPARE(state(), name(IslandState::compact));
    }

    void clickClosedIslandStaysClosedUntilPointerComesBack()
    {
        compactWithOne();
        vm->hoverChanged(true);
        QCOMPARE(state(), name(IslandState::expanded));
        vm->toggleExpanded();
        QCOMPARE(state(), name(IslandState::compact));
        // The same pointer reported again (a fresh enter without a leave) does not reopen it.
        vm->hoverChanged(true);
        QCOMPARE(state(), name(IslandState::compact));
        rig->advance(5);
        QCOMPARE(state(), name(IslandState::compact));
        // Left and back: hover opens it as usual.
        vm->hoverChanged(false);
        vm->hoverChanged(true);
        QCOMPARE(state(), name(IslandState::expanded));
        // A click that opens the island changes nothing for hover.
        vm->toggleExpanded();
        vm->toggleExpanded();
        // Two clicks from expanded close and then reopen it.
        QCOMPARE(state(), name(IslandState::expanded));
        vm->toggleExpanded();
        // After a click closes it, leaving and returning lets hover open it again.
        vm->hoverChanged(false);
        vm->hoverChanged(true);
        QCOMPARE(state(), name(IslandState::expanded));
    }

    void focusLostAwayFromPointerHides()
    {
        compactWithOne();
        rig->post(IslandEvent::ended(QStringLiteral("a")));
        // Unlike the end under the pointer in hoverNeedsFocusButClickDoesNot, with the pointer
        // away the island hides.
        QCOMPARE(state(), name(IslandState::hidden));
    }

    void requestModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("hovering");
        QTest::addColumn<IslandState>("target");
        QTest::addColumn<IslandState>("expected");
        // The mode goes in an int column because only IslandState is declared as a metatype here.
        const auto M = [](StateRequest::Mode m) { return int(m); };
        QTest::newRow("force shrinks") << M(StateRequest::Mode::force) << true << IslandState::compact << IslandState::compact;
        QTest::newRow("promote grows") << M(StateRequest::Mode::promote) << false << IslandState::expanded << IslandState::expanded;
        QTest::newRow("promote never shrinks") << M(StateRequest::Mode::promote) << false << IslandState::compact << IslandState::medium;
        QTest::newRow("polite away") << M(StateRequest::Mode::polite) << false << IslandState::compact << IslandState::compact;
        QTest::newRow("polite under pointer") << M(StateRequest::Mode::polite) << true << IslandState::compact << IslandState::medium;
        QTest::newRow("ambient under pointer") << M(StateRequest::Mode::ambient) << true << IslandState::hidden << IslandState::medium;
    }
    void requestModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, hovering);
        QFETCH(IslandState, target);
        QFETCH(IslandState, expected);
        // With hover-to-expand off, setting the pointer inside does not itself change the state,
        // so only the request decides.
        rig->settings.setHoverToExpand(false);
        // Every row starts from medium, so promote towards compact is held at medium and ambient
        // or polite under the pointer keep it there.
        vm->request({IslandState::medium, StateRequest::Mode::force, std::nullopt});
        vm->hoverChanged(hovering);
        vm->request({target, StateRequest::Mode(mode), std::nullopt});
        QCOMPARE(state(), name(expected));
    }

    void sameStateWritesNothing()
    {
        QSignalSpy changed(vm.get(), &IslandViewModel::stateChanged);
        // The island starts hidden, so requesting hidden changes nothing, and toggling a hidden
        // island does nothing either.
        vm->request({IslandState::hidden, StateRequest::Mode::force, std::nullopt});
        vm->toggleExpanded();  // hidden: nothing
        QCOMPARE(changed.count(), 0);
        QVERIFY(trace().isEmpty());
    }

    // Each step: seconds to wait first, then the deltas.
    void scrollGestures_data()
    {
        QTest::addColumn<IslandState>("from");
        QTest::addColumn<QList<double>>("waits");
        QTest::addColumn<QList<QPointF>>("deltas");
        QTest::addColumn<IslandState>("expected");
        QTest::addColumn<QString>("focus");
        const QPointF down(0, 10);
        // Three 10-point steps 0.1 s apart add to 30 and expand; two steps add only to 20 and do
        // not.
        QTest::newRow("three quick steps expand")
            << IslandState::compact << QList<double>{0, 0.1, 0.1} << QList<QPointF>{down, down, down}
            << IslandState::expanded << "a";
        QTest::newRow("two steps do not") << IslandState::compact << QList<double>{0, 0.1}
                                         << QList<QPointF>{down, down} << IslandState::compact << "a";
        QTest::newRow("a 0.35 s pause resets the sums")
            << IslandState::compact << QList<double>{0, 0.1, 0.35} << QList<QPointF>{down, down, down}
            << IslandState::compact << "a";
        // With |x| equal to |y| the scroll is vertical; an upward 30 shrinks the expanded island
        // to compact.
        QTest::newRow("a tie counts as vertical")
            << IslandState::expanded << QList<double>{0} << QList<QPointF>{{30, -30}}
            << IslandState::compact << "a";
        // The first 30 down expands; the upward 30 at 0.4 s falls in the dead time and is dropped,
        // while at 0.41 s it acts and shrinks the island back.
        QTest::newRow("dead time drops the next event")
            << IslandState::compact << QList<double>{0, 0.4} << QList<QPointF>{{0, 30}, {0, -30}}
            << IslandState::expanded << "a";
        QTest::newRow("after the dead time it acts")
            << IslandState::compact << QList<double>{0, 0.41} << QList<QPointF>{{0, 30}, {0, -30}}
            << IslandState::compact << "a";
        // The upward scroll starts the dead time, so the first 20 is dropped; the second then
        // stands alone at 20, which does not expand, where a sum of 40 would.
        QTest::newRow("dead-time drops are not summed")
            << IslandState::compact << QList<double>{0, 0.2, 0.3} << QList<QPointF>{{0, -30}, {0, 20}, {0, 20}}
            << IslandState::compact << "a";
        // The sideways scroll starts the dead time, so the 30 down at 0.2 s is dropped.
        QTest::newRow("sideways starts the dead time")
            << IslandState::compact << QList<double>{0, 0.2} << QList<QPointF>{{30, 0}, {0, 30}}
            << IslandState::compact << "a";
        // The NaN step is ignored and the later 30 down expands.
        QTest::newRow("not finite is ignored")
            << IslandState::compact << QList<double>{0, 0.1} << QList<QPointF>{{0, qQNaN()}, {0, 30}}
            << IslandState::expanded << "a";
    }
    void scrollGestures()
    {
        QFETCH(IslandState, from);
        QFETCH(QList<double>, waits);
        QFETCH(QList<QPointF>, deltas);
        QFETCH(IslandState, expected);
        QFETCH(QString, focus);
        compactWithOne();
        if (from == IslandState::expanded)
            vm->toggleExpanded();
        for (qsizetype i = 0; i < deltas.size(); ++i) {
            rig->advance(waits[i]);
            vm->scroll(deltas[i].x(), deltas[i].y());
            // Lets queued work settle between steps so each scroll sees the previous one's result.
            IslandTestRig::turns();
        }
        QCOMPARE(state(), name(expected));
        // Vertical scrolls never move focus; it stays on a in every row.
        QCOMPARE(focusedId(), focus);
    }

    void scrollUpWithNothingFocusedHides()
    {
        vm->request({IslandState::expanded, StateRequest::Mode::force, std::nullopt});
        vm->scroll(0, -25);
        // With nothing focused, scrolling up from expanded goes all the way to hidden.
        QCOMPARE(state(), name(IslandState::hidden));
    }

    void carouselStepsAndSwipeFlag()
    {
        rig->start(QStringLiteral("a"), 1);
        rig->start(QStringLiteral("b"), 2);
        rig->start(QStringLiteral("c"), 3);
        // The last activity started has focus.
        QCOMPARE(focusedId(), QStringLiteral("c"));
        QCOMPARE(vm->slideEdgeName(), QStringLiteral("trailing"));

        // x is larger than y, so the scroll is horizontal and steps the carousel.
        vm->scroll(25.5, 3);  // forward: wraps to the first, slides in from the leading edge
        QCOMPARE(focusedId(), QStringLiteral("a"));
        QCOMPARE(vm->slideEdgeName(), QStringLiteral("leading"));
        QVERIFY(vm->isCarouselSwipe());
        QCOMPARE(vm->springName(), QStringLiteral("carousel"));

        rig->advance(0.45);
        vm->scroll(-26, 0);  // back: from the trailing edge
        QCOMPARE(focusedId(), QStringLiteral("c"));
        QCOMPARE(vm->slideEdgeName(), QStringLiteral("trailing"));
        // The flag clears 0.5 s after the first change, not the second.
        rig->advance(0.04);
        QVERIFY(vm->isCarouselSwipe());
        rig->advance(0.01);
        QVERIFY(!vm->isCarouselSwipe());
        rig->advance(1);
        QVERIFY(!vm->isCarouselSwipe());
        // Carousel scrolls never change the island's size.
        QCOMPARE(state(), name(IslandState::compact));
    }

    void carouselDots()
    {
        rig->start(QStringLiteral("a"), 1);
        rig->start(QStringLiteral("b"), 2);
        rig->start(QStringLiteral("c"), 3);
        vm->focusActivity(QStringLiteral("c"));  // the focused one's dot
        // Neither the already focused id nor an unknown one starts a swipe.
        vm->focusActivity(QStringLiteral("zzz"));
        QVERIFY(!vm->isCarouselSwipe());

        vm->focusActivity(QStringLiteral("a"));  // back in the order
        IslandTestRig::turns();
        QCOMPARE(focusedId(), QStringLiteral("a"));
        QCOMPARE(vm->slideEdgeName(), QStringLiteral("trailing"));
        vm->focusActivity(QStringLiteral("b"));  // forward
        QCOMPARE(focusedId(), QStringLiteral("b"));
        QCOMPARE(vm->slideEdgeName(), QStringLiteral("leading"));
    }

    void carouselNeedsTwoActivities()
    {
        compactWithOne();
        // With one activity, neither focusActivity nor a sideways scroll moves the carousel.
        vm->focusActivity(QStringLiteral("a"));
        vm->scroll(40, 0);
        QVERIFY(!vm->isCarouselSwipe());
        QCOMPARE(vm->slideEdgeName(), QStringLiteral("trailing"));
    }

    void menuBarSpan_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("physical");
        QTest::addColumn<IslandState>("state");
        QTest::addColumn<bool>("yielding");
        QTest::addColumn<double>("span");
        QTest::newRow("virtual hidden") << 180.0 << false << IslandState::hidden << false << 180.0;
        // Compact adds 96 to the width in both kinds: 180 to 276, and 200 to 296.
        QTest::newRow("virtual compact") << 180.0 << false << IslandState::compact << false << 276.0;
        QTest::newRow("virtual compact yielding") << 180.0 << false << IslandState::compact << true << 276.0;
        QTest::newRow("virtual medium") << 180.0 << false << IslandState::medium << false << 380.0;
        QTest::newRow("virtual expanded") << 180.0 << false << IslandState::expanded << false << 430.0;
        QTest::newRow("virtual hud") << 180.0 << false << IslandState::hud << false << 560.0;
        QTest::newRow("wide virtual medium") << 240.0 << false << IslandState::medium << false << 430.0;
        QTest::newRow("wide virtual expanded") << 240.0 << false << IslandState::expanded << false << 450.0;
        QTest::newRow("physical compact") << 200.0 << true << IslandState::compact << false << 296.0;
        // Yielding shrinks only the physical compact span back to the notch width; the virtual one
        // keeps 276.
        QTest::newRow("physical compact yielding") << 200.0 << true << IslandState::compact << true << 200.0;
        // A physical notch's medium span stays at the notch width, 200.
        QTest::newRow("physical medium") << 200.0 << true << IslandState::medium << false << 200.0;
    }
    void menuBarSpan()
    {
        QFETCH(double, width);
        QFETCH(bool, physical);
        QFETCH(IslandState, state);
        QFETCH(bool, yielding);
        QFETCH(double, span);
        QCOMPARE(IslandViewModel::menuBarSpan({width, 32, physical}, state, yielding), span);
    }

    void yieldingShrinksAndFreezesHover()
    {
        compactWithOne();
        // A physical notch 200 wide, so compact spans 296 as in menuBarSpan_data.
        vm->setNotchGeometry({200, 38, true});
        QCOMPARE(vm->menuBarSpan(), 296.0);
        QSignalSpy span(vm.get(), &IslandViewModel::menuBarSpanChanged);
        vm->menuBarYield(true);
        QCOMPARE(vm->menuBarSpan(), 200.0);
        // The shrink to 200 emits menuBarSpanChanged once.
        QCOMPARE(span.count(), 1);
        vm->menuBarYield(false);

        vm->toggleExpanded();
        rig->clearTrace();
        vm->menuBarYield(true);
        QVERIFY(vm->isYieldingMenuBar());
        QCOMPARE(state(), name(IslandState::compact));
        // Starting to yield while expanded shrinks to compact with exactly one traced transition.
        QCOMPARE(trace(), QStringList{QStringLiteral("viewmodel: transition expanded -> compact")});

        vm->hoverChanged(true);
        // The pointer is still tracked while yielding, but hover does not expand.
        QVERIFY(vm->isHovering());
        QCOMPARE(state(), name(IslandState::compact));
        vm->toggleExpanded();
        vm->hoverChanged(false);
        QVERIFY(!vm->isHovering());
        rig->advance(2);
        // A click still expands, and leaving no longer collapses the island while it yields.
        QCOMPARE(state(), name(IslandState::expanded));  // no hover collapse while yielding

        QSignalSpy yielding(vm.get(), &IslandViewModel::isYieldingMenuBarChanged);
        vm->menuBarYield(true);
        // Repeating the current yield value emits nothing; only the real change back emits once.
        QCOMPARE(yielding.count(), 0);
        vm->menuBarYield(false);
        QCOMPARE(yielding.count(), 1);
        QCOMPARE(vm->springName(), QStringLiteral("micro"));
    }

    void springFollowsDirectionAndTarget_data()
    {
        QTest::addColumn<IslandState>("from");
        QTest::addColumn<IslandState>("to");
        QTest::addColumn<double>("response");
        QTest::addColumn<double>("damping");
        // Every shrink uses 0.34 and 0.94 whatever its target; a grow's values depend on the state
        // it grows to.
        QTest::newRow("shrink to hidden") << IslandState::expanded << IslandState::hidden << 0.34 << 0.94;
        QTest::newRow("shrink to medium") << IslandState::hud << IslandState::medium << 0.34 << 0.94;
        QTest::newRow("grow to compact") << IslandState::hidden << IslandState::compact << 0.38 << 0.80;
        QTest::newRow("grow to medium") << IslandState::compact << IslandState::medium << 0.42 << 0.72;
        QTest::newRow("grow to expanded") << IslandState::hidden << IslandState::expanded << 0.52 << 0.68;
        QTest::newRow("grow to hud") << IslandState::expanded << IslandState::hud << 0.55 << 0.72;
    }
    void springFollowsDirectionAndTarget()
    {
        QFETCH(IslandState, from);
        QFETCH(IslandState, to);
        QFETCH(double, response);
        QFETCH(double, damping);
        vm->request({from, StateRequest::Mode::force, std::nullopt});
        // A view reacting to the state change must already see its spring.
        double seen = 0;
        // Connected after the first request so only the second change is seen, and read inside the
        // signal to prove the spring is set before stateChanged is emitted.
        connect(vm.get(), &IslandViewModel::stateChanged, this,
                [&] { seen = vm->springResponse(); });
        vm->request({to, StateRequest::Mode::force, std::nullopt});
        QCOMPARE(seen, response);
        QCOMPARE(vm->springDampingFraction(), damping);
    }

    void pendingTasksDieWithTheModel()
    {
        rig->start(QStringLiteral("a"), 1);
        rig->start(QStringLiteral("b"), 2);
        // The sideways scroll, the forced request and the toast each leave delayed work with the
        // scheduler.
        vm->scroll(30, 0);
        vm->request({IslandState::medium, StateRequest::Mode::force, 1.0});
        rig->toast(QStringLiteral("late"), 1.0);
        vm.reset();
        // Five seconds is past the toast and the carousel flag delays, so any task that survived
        // the model would be pending or would have run.
        rig->advance(5);  // nothing left behind may touch the gone model
        QCOMPARE(rig->scheduler.pendingCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestIslandViewModel)
#include "tst_islandviewmodel.moc"
