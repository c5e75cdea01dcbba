/*
 * Tests the activity engine through its event bus and a manual scheduler: events posted on the bus
 * reach the engine one turn of the event loop later, and each test checks the result through the
 * engine's activity list, its focus and its toast queue. Every test gets a fresh bus, scheduler
 * and started engine from init(), torn down in reverse by cleanup(), and all of them trace into
 * one temporary file set once. Time moves only when a test advances the scheduler, so toast
 * expiry, holds and releases are stepped exactly. Helpers sample the toast queue in 100 ms steps
 * to measure when each toast leaves or how long it stays at the front.
 */
#include "Core/ActivityEngine.h"
#include "Core/DebugTrace.h"
#include "Core/EventBus.h"
#include "fakes/ManualScheduler.h"

#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// Builds a custom activity with a generic payload, started startSecond seconds after midnight UTC
// on a fixed day. Start seconds must stay under 60 to keep the QTime valid, which holds for every
// caller here, up to 49 in the worker burst.
Activity act(const QString &id, ActivityPriority p, int startSecond)
{
    return Activity{id, ActivityKind::custom, p,
                    QDateTime(QDate(2026, 1, 1), QTime(0, 0, startSecond), QTimeZone::utc()),
                    GenericPayload{QStringLiteral("star"), id, std::nullopt, std::nullopt}};
}

// Wraps TransientNotification::make with no subtitle. The 2.5 s and bell defaults matter: the
// trace tests expect the symbol "bell", and several expiry checks count from 2.5 s.
TransientNotification toast(const QString &title, ActivityPriority p, double duration = 2.5,
                            const QString &icon = QStringLiteral("bell"))
{
    return TransientNotification::make(icon, title, std::nullopt, duration, p);
}

// Appends "name:start" or "name:stop" to a shared list, so providers() can check both the order
// and the number of calls the engine makes.
class RecordingProvider : public ActivityProvider {
public:
    RecordingProvider(QString name, QStringList *log) : m_name(std::move(name)), m_log(log) {}
    QString name() const override { return m_name; }
    void start() override { m_log->append(m_name + QStringLiteral(":start")); }
    void stop() override { m_log->append(m_name + QStringLiteral(":stop")); }

private:
    QString m_name;
    // Not owned. In providers() it points at a local list declared before the engine, so the list
    // outlives every call.
    QStringList *m_log;
};

} // namespace

// Events reach the engine only while the event loop turns. Helpers below therefore call
// processEvents themselves, and scheduler steps fire expiries synchronously.
class TestActivityEngine : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The three objects are rebuilt per test by init(). The engine keeps references to the bus and
    // the scheduler, so cleanup() must reset it first.
    std::unique_ptr<EventBus> m_bus;
    std::unique_ptr<ManualScheduler> m_scheduler;
    std::unique_ptr<ActivityEngine> m_engine;

    // Posts and lets the queued delivery run.
    void post(const IslandEvent &e)
    {
        m_bus->post(e);
        // One turn is enough here because the tests check only the engine, never a view model
        // further down.
        QCoreApplication::processEvents();
    }

    // Follows the engine's list order, which is start order with restarts moved to the end, not
    // focus order.
    QStringList ids() const
    {
        QStringList list;
        for (const auto &a : m_engine->activities())
            list.append(a.id);
        return list;
    }

    // An empty string when nothing is focused, so comparing it against a name fails plainly
    // instead of dereferencing an empty focus.
    QString focusedId() const { return m_engine->focused() ? m_engine->focused()->id : QString(); }

    // When each toast of the queue leaves, in ms from now, the clock stepped 100 ms at a time.
    QMap<QString, int> leavingTimes(int withinMs)
    {
        // The loop snapshots the titles before each 100 ms step and records any that are missing
        // after it. A leaving time is therefore rounded up to the step's end: a toast leaving at
        // 1.45 s reads 1500. Titles are the keys, so two toasts with the same title would share
        // one entry.
        QMap<QString, int> left;
        for (int ms = 100; ms <= withinMs && !m_engine->toastQueue().isEmpty(); ms += 100) {
            const QStringList before = queueTitles();
            m_scheduler->advance(0.1);
            // Compares against the snapshot taken before the step, so a toast that leaves from the
            // middle of the queue is caught as well as one leaving from the front.
            for (const QString &title : before) {
                if (!queueTitles().contains(title))
                    left.insert(title, ms);
            }
        }
        return left;
    }

    // Each toast that comes to the front of the queue and how long it stays there, in ms, the
    // clock stepped 100 ms at a time until the queue is empty.
    QList<std::pair<QString, int>> timesOnShow(int withinMs)
    {
        // A new entry opens only when the front title changes, and each step adds 100 ms to the
        // entry of whichever toast was in front before that step. A toast that comes back to the
        // front after another one gets a second entry.
        QList<std::pair<QString, int>> shown;
        for (int ms = 100; ms <= withinMs && !m_engine->toastQueue().isEmpty(); ms += 100) {
            // Safe because the loop condition has just checked that the queue is not empty.
            const QString front = m_engine->toastQueue().constFirst().title;
            if (shown.isEmpty() || shown.constLast().first != front)
                shown.append({front, 0});
            m_scheduler->advance(0.1);
            shown.last().second += 100;
        }
        return shown;
    }

    QStringList queueTitles() const
    {
        QStringList list;
        for (const auto &t : m_engine->toastQueue())
            list.append(t.title);
        return list;
    }

private Q_SLOTS:
    // Runs once for the whole class, so every engine, including the locals in providers() and
    // eventsBeforeStartAreLost(), traces into this file. The trace tests delete it first so they
    // read only their own lines.
    void initTestCase() { DebugTrace::setPath(m_dir.filePath(QStringLiteral("trace.log"))); }

    void init()
    {
        // providers() and eventsBeforeStartAreLost() build extra engines on this same bus next to
        // the started m_engine.
        m_bus = std::make_unique<EventBus>();
        m_scheduler = std::make_unique<ManualScheduler>();
        m_engine = std::make_unique<ActivityEngine>(*m_bus, *m_scheduler);
        m_engine->start();
    }

    void cleanup()
    {
        // Reverse order of creation, because the engine still refers to the bus and the scheduler.
        m_engine.reset();
        m_scheduler.reset();
        m_bus.reset();
    }

    void deliveryIsOneTurnLater()
    {
        // post() has returned, yet the engine has not seen the event. Only the processEvents call
        // below delivers it.
        m_bus->post(IslandEvent::started(act(QStringLiteral("a"), ActivityPriority::low, 1)));
        QVERIFY(m_engine->activities().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(ids(), QStringList{QStringLiteral("a")});
    }

    // A worker's burst costs one hop: handled on the first turn, in posting order.
    void workerBurstIsHandledOnTheFirstTurnInOrder()
    {
        // Posts from another thread. After wait() nothing has reached the engine, and a single
        // turn delivers all 50 in posting order, ids "0" to "49".
        QThread *worker = QThread::create([this] {
            for (int i = 0; i < 50; ++i)
                m_bus->post(IslandEvent::started(act(QString::number(i), ActivityPriority::low, i)));
        });
        worker->start();
        worker->wait();
        // QThread::create hands back a thread nobody owns. It is deleted only after wait(),
        // because Qt aborts when a running QThread is destroyed.
        delete worker;
        QVERIFY(m_engine->activities().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(ids().size(), 50);
        QCOMPARE(ids().first(), QStringLiteral("0"));
        QCOMPARE(ids().last(), QStringLiteral("49"));
    }

    void startReplacesAndChoosesFocus()
    {
        post(IslandEvent::started(act(QStringLiteral("a"), ActivityPriority::normal, 1)));
        // b has the same priority as a and a later start, so it takes the focus.
        post(IslandEvent::started(act(QStringLiteral("b"), ActivityPriority::normal, 2)));
        QCOMPARE(focusedId(), QStringLiteral("b"));  // equal priority takes the focus

        // Restarting the known id "a" drops its old entry and appends the new one, so the list
        // becomes b, a, and a takes the focus again with the latest start, second 3.
        post(IslandEvent::started(act(QStringLiteral("a"), ActivityPriority::normal, 3)));
        QCOMPARE(ids(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
        QCOMPARE(focusedId(), QStringLiteral("a"));

        // A lower-priority start refocuses the best: normal with the latest start.
        m_engine->focus(QStringLiteral("b"));
        // The low start makes the engine choose again, overriding the manual focus on b: a
        // (normal, second 3) beats b (normal, second 2) and c (low).
        post(IslandEvent::started(act(QStringLiteral("c"), ActivityPriority::low, 4)));
        QCOMPARE(focusedId(), QStringLiteral("a"));
        QCOMPARE(m_engine->activities().size(), 3);
    }

    void updateNeverMovesFocus()
    {
        post(IslandEvent::started(act(QStringLiteral("a"), ActivityPriority::normal, 1)));
        post(IslandEvent::started(act(QStringLiteral("b"), ActivityPriority::low, 2)));
        QCOMPARE(focusedId(), QStringLiteral("a"));

        // The update replaces b in place, still at index 1, and leaves the focus alone even though
        // b now outranks everything.
        post(IslandEvent::updated(act(QStringLiteral("b"), ActivityPriority::critical, 2)));
        QCOMPARE(focusedId(), QStringLiteral("a"));
        QCOMPARE(m_engine->activities().at(1).priority, ActivityPriority::critical);

        post(IslandEvent::updated(act(QStringLiteral("a"), ActivityPriority::low, 1)));
        QCOMPARE(focusedId(), QStringLiteral("a"));
        QCOMPARE(m_engine->focused()->priority, ActivityPriority::low);

        // An update of an unknown id is a start.
        post(IslandEvent::updated(act(QStringLiteral("z"), ActivityPriority::critical, 3)));
        QCOMPARE(ids().last(), QStringLiteral("z"));
        QCOMPARE(focusedId(), QStringLiteral("z"));
    }

    void endRefocusesOnlyWhenFocusedEnds()
    {
        post(IslandEvent::started(act(QStringLiteral("a"), ActivityPriority::normal, 1)));
        post(IslandEvent::started(act(QStringLiteral("b"), ActivityPriority::low, 2)));
        post(IslandEvent::started(act(QStringLiteral("c"), ActivityPriority::low, 3)));
        m_engine->focus(QStringLiteral("b"));
        // Ending an activity that is not focused leaves the focus where it is. Ending the focused
        // b makes the engine choose again, and normal a beats nothing lower.
        post(IslandEvent::ended(QStringLiteral("c")));
        QCOMPARE(focusedId(), QStringLiteral("b"));
        post(IslandEvent::ended(QStringLiteral("b")));
        QCOMPARE(focusedId(), QStringLiteral("a"));
        // An unknown id changes nothing. Ending the last activity clears both the focus and the
        // list.
        post(IslandEvent::ended(QStringLiteral("nope")));
        QCOMPARE(focusedId(), QStringLiteral("a"));
        post(IslandEvent::ended(QStringLiteral("a")));
        QVERIFY(!m_engine->focused());
        QVERIFY(m_engine->activities().isEmpty());
    }

    void tiesGoToEarlierInList()
    {
        // a and b tie on priority and start second. Once c ends, the new choice falls to a, the
        // earlier of the two in the list.
        post(IslandEvent::started(act(QStringLiteral("a"), ActivityPriority::normal, 5)));
        post(IslandEvent::started(act(QStringLiteral("b"), ActivityPriority::normal, 5)));
        post(IslandEvent::started(act(QStringLiteral("c"), ActivityPriority::normal, 7)));
        post(IslandEvent::ended(QStringLiteral("c")));
        QCOMPARE(focusedId(), QStringLiteral("a"));
    }

    void everyRefocusNotifies()
    {
        post(IslandEvent::started(act(QStringLiteral("a"), ActivityPriority::high, 1)));
        // The spy is attached after a's start. b's lower-priority start makes the engine choose a
        // again, and that choice still emits once although the focused id does not change.
        QSignalSpy spy(m_engine.get(), &ActivityEngine::focusedChanged);
        post(IslandEvent::started(act(QStringLiteral("b"), ActivityPriority::low, 2)));
        QCOMPARE(focusedId(), QStringLiteral("a"));
        QCOMPARE(spy.count(), 1);
    }

    void focusNextWrapsByStartOrder()
    {
        // Posted out of start order on purpose: the start times order them early (1), mid (5),
        // late (9), while the list holds late, early, mid.
        post(IslandEvent::started(act(QStringLiteral("late"), ActivityPriority::low, 9)));
        post(IslandEvent::started(act(QStringLiteral("early"), ActivityPriority::low, 1)));
        post(IslandEvent::started(act(QStringLiteral("mid"), ActivityPriority::low, 5)));
        m_engine->focus(QStringLiteral("late"));
        // Steps by start time, not list order: +1 from late wraps to early, -1 from early wraps to
        // late, and -1 from late reaches mid.
        m_engine->focusNext(+1);
        QCOMPARE(focusedId(), QStringLiteral("early"));
        m_engine->focusNext(-1);
        QCOMPARE(focusedId(), QStringLiteral("late"));
        m_engine->focusNext(-1);
        QCOMPARE(focusedId(), QStringLiteral("mid"));
        // Focusing an absent id keeps the current focus.
        m_engine->focus(QStringLiteral("absent"));
        QCOMPARE(focusedId(), QStringLiteral("mid"));
    }

    void focusNextEdgeCases()
    {
        // With no activities, focusNext leaves the focus empty. With one, stepping wraps back onto
        // that same activity.
        m_engine->focusNext(1);  // empty: nothing
        QVERIFY(!m_engine->focused());
        post(IslandEvent::started(act(QStringLiteral("only"), ActivityPriority::low, 1)));
        m_engine->focusNext(1);
        QCOMPARE(focusedId(), QStringLiteral("only"));
    }

    void toastOrderAndExpiry()
    {
        post(IslandEvent::toast(toast(QStringLiteral("n1"), ActivityPriority::normal)));
        post(IslandEvent::toast(toast(QStringLiteral("h"), ActivityPriority::high)));
        post(IslandEvent::toast(toast(QStringLiteral("n2"), ActivityPriority::normal)));
        // Ordered by priority, arrival order within a priority: h goes in front of n1 although it
        // came second.
        QCOMPARE(queueTitles(), (QStringList{QStringLiteral("h"), QStringLiteral("n1"),
                                             QStringLiteral("n2")}));
        // Each toast's time runs from when it was queued, not from when it reaches the front.
        m_scheduler->advance(2.4);
        QCOMPARE(m_engine->toastQueue().size(), 3);
        m_scheduler->advance(0.1);
        QVERIFY(m_engine->toastQueue().isEmpty());

        post(IslandEvent::toast(toast(QStringLiteral("long"), ActivityPriority::high, 10)));
        post(IslandEvent::toast(toast(QStringLiteral("short"), ActivityPriority::normal, 1)));
        // short (1 s) leaves from behind long (10 s) once its own second is up.
        m_scheduler->advance(1);
        QCOMPARE(queueTitles(), QStringList{QStringLiteral("long")});
    }

    // A dismissed toast leaves at once, the queue's order kept, its expiry dropped with it;
    // one no longer queued is not found again.
    void dismissToastById()
    {
        post(IslandEvent::toast(toast(QStringLiteral("n"), ActivityPriority::normal)));
        const TransientNotification high = toast(QStringLiteral("h"), ActivityPriority::high);
        post(IslandEvent::toast(high));
        post(IslandEvent::toast(toast(QStringLiteral("l"), ActivityPriority::low)));
        // The three queued toasts share one pending scheduler task.
        QCOMPARE(m_scheduler->pendingCount(), 1);  // one timer for the whole queue
        QSignalSpy changed(m_engine.get(), &ActivityEngine::toastQueueChanged);
        // Returns the removed toast and emits toastQueueChanged once. The later misses, by a stale
        // id and by a new random id, return empty and emit nothing.
        const auto taken = m_engine->dismissToast(high.id);
        QVERIFY(taken);
        QCOMPARE(taken->title, QStringLiteral("h"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(queueTitles(), (QStringList{QStringLiteral("n"), QStringLiteral("l")}));
        QVERIFY(!m_engine->dismissToast(high.id));
        QVERIFY(!m_engine->dismissToast(QUuid::createUuid()));
        QCOMPARE(changed.size(), 1);
        // The remaining toasts still leave 2.5 s after queueing, so the shared timer survives the
        // removal.
        m_scheduler->advance(2.5);
        QVERIFY(m_engine->toastQueue().isEmpty());
    }

    // While a toast is held, the toasts behind it keep their time, also one queued before the
    // hold; they show after it, one after another, whether it is clicked away or let go, sharing
    // a short trail. A toast in front of the held one keeps its own time.
    void toastsBehindAHeldToastWaitForIt_data()
    {
        // Leaving times are in ms after the hold ends, rounded up to 100 ms steps. Clicked, shot
        // is gone at once and early leaves at 1500, then copied 2000 ms later at 3500. Let go,
        // shot stays its returned 1.0 s, then early at 2500 and copied at 4500, the same 1.5 s and
        // 2 s on show as in the clicked row.
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QList<int>>("leaving");
        QTest::newRow("clicked") << true << QStringList{QStringLiteral("early"), QStringLiteral("copied")}
                                 << QList<int>{1500, 3500};
        QTest::newRow("let go") << false
                                << QStringList{QStringLiteral("shot"), QStringLiteral("early"), QStringLiteral("copied")}
                                << QList<int>{1000, 2500, 4500};
    }
    void toastsBehindAHeldToastWaitForIt()
    {
        QFETCH(bool, clicked);
        QFETCH(QStringList, order);
        QFETCH(QList<int>, leaving);
        const TransientNotification shot = toast(QStringLiteral("shot"), ActivityPriority::high, 3.5,
                                                 QStringLiteral("camera.viewfinder"));
        post(IslandEvent::toast(shot));
        post(IslandEvent::toast(toast(QStringLiteral("early"), ActivityPriority::normal)));
        m_scheduler->advance(1);
        // A second hold of the same toast is refused.
        QVERIFY(m_engine->holdToast(shot.id));
        QVERIFY(!m_engine->holdToast(shot.id));
        m_scheduler->advance(1);
        // Queued during the hold, the critical 1 s toast still leaves in its own second, by t = 3
        // s, as the comment below checks.
        post(IslandEvent::toast(toast(QStringLiteral("urgent"), ActivityPriority::critical, 1,
                                      QStringLiteral("battery.0"))));
        m_scheduler->advance(1);
        QCOMPARE(queueTitles().constFirst(), QStringLiteral("shot"));  // the urgent one went in its time
        m_scheduler->advance(0.4);
        post(IslandEvent::toast(toast(QStringLiteral("copied"), ActivityPriority::low, 2.5,
                                      QStringLiteral("text.alignleft"))));
        // Ten minutes pass during the hold, and early (queued before it) and copied (queued during
        // it) are both still waiting.
        m_scheduler->advance(600);
        QCOMPARE(queueTitles(), (QStringList{QStringLiteral("shot"), QStringLiteral("early"),
                                             QStringLiteral("copied")}));

        if (clicked)
            QVERIFY(m_engine->dismissToast(shot.id));
        else
            QCOMPARE(m_engine->releaseToast(shot.id), std::optional<double>(1.0));
        // Once the toast is released or dismissed, releasing it again returns empty.
        QVERIFY(!m_engine->releaseToast(shot.id));
        const QMap<QString, int> left = leavingTimes(20000);
        QCOMPARE(left.size(), order.size());
        for (qsizetype i = 0; i < order.size(); ++i)
            QCOMPARE(left.value(order.at(i)), leaving.at(i));
    }

    // A flood behind a held toast stays bounded: a toast takes the place of a waiting one with
    // its symbol, and past the cap the oldest of the lowest priority gives way. None of those
    // kept expires while the hold lasts; the most important and newest of them show after it.
    void waitingToastsAreFoldedAndCapped()
    {
        const TransientNotification shot = toast(QStringLiteral("shot"), ActivityPriority::high, 3.5,
                                                 QStringLiteral("camera.viewfinder"));
        // Each loop pass posts a normal toast with one of ten symbols, k0 to k9, and advances 0.6
        // s, so the hold lasts about 600 s.
        post(IslandEvent::toast(shot));
        QVERIFY(m_engine->holdToast(shot.id));
        post(IslandEvent::toast(toast(QStringLiteral("code"), ActivityPriority::high, 4, QStringLiteral("key"))));
        for (int i = 0; i < 1000; ++i) {
            post(IslandEvent::toast(toast(QStringLiteral("c%1").arg(i), ActivityPriority::normal, 2.5,
                                          QStringLiteral("k%1").arg(i % 10))));
            m_scheduler->advance(0.6);
            // The queue stays bounded on every pass, not only at the end.
            QVERIFY(m_engine->toastQueue().size() <= 1 + ToastQueue::maxWaiting);
        }
        // The high-priority code toast outranks the flood and stays. Of the normals, only c995 to
        // c999 remain, one each for the symbols k5 to k9, so the cap has pushed out older ones
        // even though their symbols differ.
        const QStringList kept{QStringLiteral("shot"), QStringLiteral("code"), QStringLiteral("c995"),
                               QStringLiteral("c996"), QStringLiteral("c997"), QStringLiteral("c998"),
                               QStringLiteral("c999")};
        QCOMPARE(queueTitles(), kept);
        // A newer toast of a waiting kind stands for it, in arrival order.
        post(IslandEvent::toast(toast(QStringLiteral("c1000"), ActivityPriority::normal, 2.5, QStringLiteral("k6"))));
        QCOMPARE(queueTitles().mid(2), (QStringList{QStringLiteral("c995"), QStringLiteral("c997"),
                                                    QStringLiteral("c998"), QStringLiteral("c999"),
                                                    QStringLiteral("c1000")}));

        // Releasing trims the waiting toasts down to code and the two newest normals. Then shot
        // leaves 1000 ms later and c1000 5000 ms after the release.
        QVERIFY(m_engine->releaseToast(shot.id));
        QCOMPARE(queueTitles(), (QStringList{QStringLiteral("shot"), QStringLiteral("code"),
                                             QStringLiteral("c999"), QStringLiteral("c1000")}));
        const QMap<QString, int> left = leavingTimes(30000);
        QCOMPARE(left.value(QStringLiteral("shot")), 1000);
        QCOMPARE(left.value(QStringLiteral("c1000")), 5000);
        QVERIFY(m_engine->toastQueue().isEmpty());
    }

    // A toast the pointer only crossed keeps the time it had left, and a toast that waited
    // behind it for that moment keeps its own.
    void aBriefHoldKeepsTheTimesLeft()
    {
        const TransientNotification shot = toast(QStringLiteral("shot"), ActivityPriority::high, 3.5,
                                                 QStringLiteral("camera.viewfinder"));
        post(IslandEvent::toast(shot));
        // shot has 2.5 s left when held at t = 1 s. Released at 1.5 s, it reports 2.0 s left, its
        // 3.5 s counted from when it was queued.
        m_scheduler->advance(1);
        QVERIFY(m_engine->holdToast(shot.id));
        post(IslandEvent::toast(toast(QStringLiteral("copied"), ActivityPriority::normal, 2.5,
                                      QStringLiteral("text.alignleft"))));
        m_scheduler->advance(0.5);
        QCOMPARE(m_engine->releaseToast(shot.id), std::optional<double>(2.0));
        const QMap<QString, int> left = leavingTimes(10000);
        // copied, queued during the brief hold, starts its own 2.5 s only when shot leaves, 2000 +
        // 2500 = 4500 ms after the release.
        QCOMPARE(left.value(QStringLiteral("shot")), 2000);
        QCOMPARE(left.value(QStringLiteral("copied")), 4500);
    }

    // The pointer rests on a toast for a minute while things are copied. Once the hold ends,
    // let go or clicked away, the held toast goes after a short grace rather than its whole
    // time again, and what waited follows as a short trail: the most important and the newest
    // kept, each on show for a moment, all of it over within a few seconds.
    void aLongHoldEndsInAShortTrail_data()
    {
        QTest::addColumn<bool>("clicked");
        QTest::newRow("let go") << false;
        QTest::newRow("clicked") << true;
    }
    void aLongHoldEndsInAShortTrail()
    {
        QFETCH(bool, clicked);
        const TransientNotification shot = toast(QStringLiteral("shot"), ActivityPriority::high, 3.5,
                                                 QStringLiteral("camera.viewfinder"));
        post(IslandEvent::toast(shot));
        m_scheduler->advance(1);
        QVERIFY(m_engine->holdToast(shot.id));
        struct Copy {
            // An absolute second on the scheduler clock, counted from shot's queueing at 0.
            int second;
            QString title;
            QString icon;
            ActivityPriority priority;
        };
        const QList<Copy> copies{
            {3, QStringLiteral("text"), QStringLiteral("text.alignleft"), ActivityPriority::normal},
            {10, QStringLiteral("link"), QStringLiteral("link"), ActivityPriority::normal},
            {20, QStringLiteral("code"), QStringLiteral("key"), ActivityPriority::high},
            {30, QStringLiteral("later text"), QStringLiteral("text.alignleft"), ActivityPriority::normal},
            {40, QStringLiteral("mail"), QStringLiteral("envelope"), ActivityPriority::low},
            {50, QStringLiteral("phone"), QStringLiteral("phone"), ActivityPriority::normal},
            {57, QStringLiteral("colour"), QStringLiteral("paintpalette"), ActivityPriority::normal},
        };
        // Steps the clock by the gap between one copy and the next, then on to 61 s, so the hold
        // lasts a minute.
        int second = 1;
        for (const Copy &copy : copies) {
            m_scheduler->advance(copy.second - second);
            second = copy.second;
            post(IslandEvent::toast(toast(copy.title, copy.priority, 2.5, copy.icon)));
        }
        m_scheduler->advance(61 - second);
        // "later text" has replaced "text", the same symbol, in its own arrival slot after "link".
        // code (high) goes first and mail (low) last.
        QCOMPARE(queueTitles(), (QStringList{QStringLiteral("shot"), QStringLiteral("code"),
                                             QStringLiteral("link"), QStringLiteral("later text"),
                                             QStringLiteral("phone"), QStringLiteral("colour"),
                                             QStringLiteral("mail")}));

        if (clicked)
            QVERIFY(m_engine->dismissToast(shot.id));
        else
            QVERIFY(m_engine->releaseToast(shot.id));
        const QList<std::pair<QString, int>> shown = timesOnShow(60000);
        QVERIFY(m_engine->toastQueue().isEmpty());
        QStringList order;
        int trail = 0;
        for (const auto &[title, ms] : shown) {
            order.append(QStringLiteral("%1 %2 ms").arg(title).arg(ms));
            trail += ms;
        }
        // Adds up every entry's time on show, held toast included, and prints the whole sequence
        // on failure.
        QVERIFY2(trail <= 5000, qPrintable(QStringLiteral("a trail of %1 ms: %2").arg(trail).arg(order.join(u", "))));
        if (!clicked) {
            QCOMPARE(shown.constFirst().first, QStringLiteral("shot"));
            QVERIFY2(shown.constFirst().second <= 1000, qPrintable(order.join(u", ")));
        }
        // Skips shot's own entry when it was let go, since a clicked toast never shows again.
        const QList<std::pair<QString, int>> waited = shown.mid(clicked ? 0 : 1);
        QStringList titles;
        for (const auto &[title, ms] : waited) {
            titles.append(title);
            // Each toast that waited gets at least 1.2 s on show. Only code, phone and colour
            // show, so link, later text and mail are dropped when the hold ends.
            QVERIFY2(ms >= 1200, qPrintable(order.join(u", ")));
        }
        QCOMPARE(titles, (QStringList{QStringLiteral("code"), QStringLiteral("phone"), QStringLiteral("colour")}));
    }

    // A burst of toasts, however long, holds one timer; they leave in their own time, from the
    // front or from the middle of the queue, and the last one leaves no timer behind.
    void toastBurstExpiresOnOneTimer()
    {
        for (int i = 0; i < 200; ++i) {
            // t_i lasts 1 + 0.01·i s, so the expiry times are all different and run from 1.00 s to
            // 2.99 s.
            post(IslandEvent::toast(toast(QStringLiteral("t%1").arg(i), ActivityPriority::normal, 1 + i * 0.01)));
            if (i == 100)  // queued behind 100 others but expiring first of all
                post(IslandEvent::toast(toast(QStringLiteral("quick"), ActivityPriority::low, 0.5)));
        }
        QCOMPARE(m_engine->toastQueue().size(), 201);
        // 201 toasts, still a single pending task.
        QCOMPARE(m_scheduler->pendingCount(), 1);
        QSignalSpy changed(m_engine.get(), &ActivityEngine::toastQueueChanged);
        m_scheduler->advance(0.5);
        QCOMPARE(m_engine->toastQueue().size(), 200);
        QVERIFY(!queueTitles().contains(QStringLiteral("quick")));
        m_scheduler->advance(0.5);  // t0 at 1 s
        QCOMPARE(queueTitles().constFirst(), QStringLiteral("t1"));
        // The clock reaches 1.995 s: t99 (1.99 s) has gone, while t100 (2.00 s) is now in front.
        m_scheduler->advance(0.995);  // t1 … t99 by 1.99 s
        QCOMPARE(queueTitles().constFirst(), QStringLiteral("t100"));
        QCOMPARE(m_scheduler->pendingCount(), 1);
        // t199 expires at 2.99 s, so by 3.995 s the queue is empty and no task is left pending.
        m_scheduler->advance(2);
        QVERIFY(m_engine->toastQueue().isEmpty());
        QCOMPARE(m_scheduler->pendingCount(), 0);
        // quick plus the 200 t toasts make 201 different expiry times, hence exactly 201 change
        // signals.
        QCOMPARE(changed.size(), 201);  // one change per expiry time, not per timer left over
    }

    // A burst writes no trace line per toast: one a second, counting those in between.
    void toastBurstTracesOnceASecond()
    {
        QFile::remove(DebugTrace::path());
        // 50 toasts at one instant write only the first line. The 51st toast, a second later,
        // writes a line that counts the 49 it skipped, b1 to b49.
        for (int i = 0; i < 50; ++i)
            post(IslandEvent::toast(toast(QStringLiteral("b%1").arg(i), ActivityPriority::normal, 5)));
        m_scheduler->advance(1);
        post(IslandEvent::toast(toast(QStringLiteral("after"), ActivityPriority::normal, 5)));
        QFile f(DebugTrace::path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).endsWith("engine: toast enqueued bell queue=1"));
        QVERIFY(lines.at(1).endsWith("engine: toast enqueued bell queue=51 (49 more since the last line)"));
    }

    void absurdToastDurations()
    {
        // Non-finite and negative durations are clamped rather than trusted.
        post(IslandEvent::toast(toast(QStringLiteral("nan"), ActivityPriority::normal,
                                      std::numeric_limits<double>::quiet_NaN())));
        post(IslandEvent::toast(toast(QStringLiteral("neg"), ActivityPriority::normal, -5)));
        post(IslandEvent::toast(toast(QStringLiteral("inf"), ActivityPriority::normal,
                                      std::numeric_limits<double>::infinity())));
        // NaN and negative durations leave at once, on the tasks already due, without the clock
        // moving. The infinite one stays, yet is gone within a day.
        m_scheduler->runDue();
        QCOMPARE(queueTitles(), QStringList{QStringLiteral("inf")});
        m_scheduler->advance(86400);
        QVERIFY(m_engine->toastQueue().isEmpty());
    }

    // A toast is traced by its symbol: its title may be a track's title or a device's name,
    // which the trace never receives.
    void toastTraceLine()
    {
        QFile::remove(DebugTrace::path());
        const TransientNotification track = TransientNotification::make(
            QStringLiteral("music.note"), QStringLiteral("Secret Track Title"), QStringLiteral("Artist"),
            2.0, ActivityPriority::normal);
        const TransientNotification device = TransientNotification::make(
            QStringLiteral("headphones"), QStringLiteral("Alice's AirPods connected"), std::nullopt, 2.5,
            ActivityPriority::normal);
        post(IslandEvent::toast(track));
        // Without this second, the next enqueue would be folded into the once-a-second count and
        // write no line of its own.
        m_scheduler->advance(1);  // a burst writes one line a second
        post(IslandEvent::toast(device));
        QVERIFY(m_engine->dismissToast(device.id));
        QFile f(DebugTrace::path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray trace = f.readAll();
        QVERIFY(trace.contains("engine: toast enqueued music.note queue=1\n"));
        QVERIFY(trace.contains("engine: toast enqueued headphones queue=2\n"));
        // A dismissal always writes its own line, naming the symbol and the queue size left.
        QVERIFY(trace.endsWith("engine: toast dismissed headphones queue=1\n"));
        QVERIFY(!trace.contains("Secret Track Title"));
        QVERIFY(!trace.contains("Alice"));
    }

    void providers()
    {
        QStringList log;
        // A separate engine on the shared bus, so its start() behaviour can be watched from the
        // beginning.
        ActivityEngine engine(*m_bus, *m_scheduler);
        auto a = std::make_shared<RecordingProvider>(QStringLiteral("A"), &log);
        engine.registerProvider(a);
        // Registering twice keeps both entries, as providerNames() shows at the end, and starts
        // nothing.
        engine.registerProvider(a);
        QVERIFY(log.isEmpty());  // registering does not start
        engine.activate(std::make_shared<RecordingProvider>(QStringLiteral("B"), &log));
        // Activating before start() starts B at once. A second B by the same name adds no start.
        engine.activate(std::make_shared<RecordingProvider>(QStringLiteral("B"), &log));
        QCOMPARE(log, QStringList{QStringLiteral("B:start")});  // before start(), once
        engine.start();
        // Together, the two start() calls add A:start twice and then B:start once.
        engine.start();
        QCOMPARE(log, (QStringList{QStringLiteral("B:start"), QStringLiteral("A:start"),
                                   QStringLiteral("A:start"), QStringLiteral("B:start")}));
        log.clear();
        // An unknown name stops nothing. Deactivating B stops it once and takes it out of
        // providerNames(), while both A entries stay.
        engine.deactivate(QStringLiteral("nope"));
        engine.deactivate(QStringLiteral("B"));
        QCOMPARE(log, QStringList{QStringLiteral("B:stop")});
        QCOMPARE(engine.providerNames(), (QStringList{QStringLiteral("A"), QStringLiteral("A")}));
    }

    void eventsBeforeStartAreLost()
    {
        ActivityEngine engine(*m_bus, *m_scheduler);
        // The event is queued before this engine's start() and delivered on the next turn after
        // it, yet this engine never records it.
        m_bus->post(IslandEvent::started(act(QStringLiteral("early"), ActivityPriority::low, 1)));
        engine.start();
        QCoreApplication::processEvents();
        QVERIFY(engine.activities().isEmpty());
    }
};

// A QCoreApplication without a GUI, which every processEvents call in these tests needs.
QTEST_GUILESS_MAIN(TestActivityEngine)
#include "tst_activityengine.moc"
