/*
 * Unit tests for CalendarService: which store events make up upcoming() and in what order, which
 * priority the single "calendar.next" activity gets, when it is posted or ended, and how starts,
 * stops and late store answers interact. init() builds fresh objects for each test: an in-memory
 * SettingsStore with the calendar on, an EventBus recorded by PowerEventLog, a ManualScheduler
 * fixed at kNow, and a FakeCalendarStore that answers on that scheduler and can hold its answers
 * until release(). Time moves only through runDue and advance, so periodic reads happen at exact
 * CalendarService::kRefreshInterval steps. main sets TZ before anything runs because the
 * query-window test relies on Berlin's clock change.
 */
#include "Core/DebugTrace.h"
#include "Core/EventBus.h"
#include "Services/Calendar/CalendarActivityProvider.h"
#include "Services/Calendar/CalendarService.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeCalendarStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"
#include "fakes/PowerEventLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Fixed in UTC so every offset below is an exact number of seconds from it.
const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc());

// startIn and length are seconds from kNow; meeting("Sync", 1000) runs from 09:16:40 to 09:46:40
// UTC.
CalendarStoreEvent meeting(const QString &title, qint64 startIn, qint64 length = 1800,
                         bool allDay = false)
{
    CalendarStoreEvent e;
    e.title = title;
    e.start = kNow.addSecs(startIn);
    e.end = e.start.addSecs(length);
    e.isAllDay = allDay;
    return e;
}

// Gives the posted activity for an ActivityUpdated event and nullptr for anything else, such as an
// ended event.
const Activity *updated(const IslandEvent &e)
{
    const auto *u = std::get_if<IslandEvent::ActivityUpdated>(&e.value);
    return u ? &u->activity : nullptr;
}

} // namespace

Q_DECLARE_METATYPE(CalendarStore::Access)

class TestCalendarService : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    FakeLoginItem m_login;
    FakeSystemLog m_syslog;
    // Held by pointer so that init can rebuild each object for every test in dependency order.
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<EventBus> m_bus;
    std::unique_ptr<PowerEventLog> m_log;
    std::unique_ptr<ManualScheduler> m_scheduler;
    std::unique_ptr<FakeCalendarStore> m_store;
    std::unique_ptr<CalendarService> m_service;

    // Titles in the order upcoming() returns them, for comparing order as well as content.
    QStringList titles() const
    {
        QStringList out;
        for (const auto &info : m_service->upcoming())
            out.append(info.title);
        return out;
    }

    // Starts the service with access granted and lets the first read come in.
    void startWith(const QList<CalendarStoreEvent> &events)
    {
        m_store->events = events;
        m_service->start();
        // The fake store answers on the manual scheduler, so this delivers the access answer and
        // the first read.
        m_scheduler->runDue();
    }

private Q_SLOTS:
    void init()
    {
        // Values stored by the previous test are cleared so settings start from defaults.
        m_backend.m_values.clear();
        m_settings = std::make_unique<SettingsStore>(m_backend, m_login, m_syslog);
        m_settings->setCalendarEnabled(true);
        m_bus = std::make_unique<EventBus>();
        m_log = std::make_unique<PowerEventLog>(*m_bus);
        m_scheduler = std::make_unique<ManualScheduler>(kNow);
        m_store = std::make_unique<FakeCalendarStore>(*m_scheduler);
        m_service = std::make_unique<CalendarService>(*m_store, *m_bus, *m_settings, *m_scheduler);
    }

    void cleanup()
    {
        // Destroys the service first, so it never outlives the settings, bus, scheduler or store
        // it refers to, which init replaces next.
        m_service.reset();
    }

    void refreshRules_data()
    {
        QTest::addColumn<QList<CalendarStoreEvent>>("events");
        QTest::addColumn<double>("leadMinutes");
        QTest::addColumn<QStringList>("upcoming");
        QTest::addColumn<int>("priority");  // -1: nothing posted

        using L = QList<CalendarStoreEvent>;
        QTest::newRow("all-day never listed, however near")
            << L{meeting("Holiday", -3600, 86400, true), meeting("Sync", 1000)} << 30.0
            << QStringList{"Sync"} << int(ActivityPriority::normal);
        // It ends exactly at kNow (-1800 + 1800 = 0), so it is dropped and nothing is posted.
        QTest::newRow("ending now is dropped") << L{meeting("Over", -1800, 1800)} << 30.0
                                               << QStringList{} << -1;
        // Ends one second after kNow: still running, so it is listed and posted as high.
        QTest::newRow("a second left is ongoing, high")
            << L{meeting("Almost", -1799, 1800)} << 30.0 << QStringList{"Almost"}
            << int(ActivityPriority::high);
        QTest::newRow("119 s ahead is high") << L{meeting("Soon", 119)} << 30.0 << QStringList{"Soon"}
                                             << int(ActivityPriority::high);
        // 119 s and 120 s ahead mark the edge between high and normal.
        QTest::newRow("120 s ahead is normal") << L{meeting("Soon", 120)} << 30.0
                                               << QStringList{"Soon"} << int(ActivityPriority::normal);
        // A start exactly the lead away (1800 s for 30 minutes) is low; normal needs to be nearer
        // than the lead.
        QTest::newRow("exactly the lead is low") << L{meeting("Later", 1800)} << 30.0
                                                 << QStringList{"Later"} << int(ActivityPriority::low);
        // With a 5-minute lead, 240 s is inside the lead (normal) and 360 s is outside it (low).
        QTest::newRow("lead 5: 4 minutes normal") << L{meeting("A", 240)} << 5.0 << QStringList{"A"}
                                                  << int(ActivityPriority::normal);
        QTest::newRow("lead 5: 6 minutes low") << L{meeting("A", 360)} << 5.0 << QStringList{"A"}
                                               << int(ActivityPriority::low);
        // Sorted by start and cut to six, wherever the event stands in the store's list.
        QTest::newRow("seven events keep the earliest six")
            << L{meeting("7", 7000), meeting("1", 1000), meeting("2", 2000), meeting("3", 3000),
                 meeting("4", 4000), meeting("5", 5000), meeting("6", 6000)}
            << 30.0 << QStringList{"1", "2", "3", "4", "5", "6"} << int(ActivityPriority::normal);
        // Equal starts keep the store's order, so the sort is stable.
        QTest::newRow("equal starts keep the store's order")
            << L{meeting("Later", 900), meeting("First", 600), meeting("Second", 600)} << 30.0
            << QStringList{"First", "Second", "Later"} << int(ActivityPriority::normal);
        // An empty title is shown as "Event".
        QTest::newRow("untitled") << L{meeting("", 600)} << 30.0 << QStringList{"Event"}
                                  << int(ActivityPriority::normal);
    }

    void refreshRules()
    {
        QFETCH(QList<CalendarStoreEvent>, events);
        QFETCH(double, leadMinutes);
        QFETCH(QStringList, upcoming);
        QFETCH(int, priority);

        // Set before the start so that the first read already uses this lead.
        m_settings->setCalendarLeadMinutes(leadMinutes);
        startWith(events);
        QCOMPARE(titles(), upcoming);
        if (priority < 0) {
            QVERIFY(m_log->events.isEmpty());
            return;
        }
        QCOMPARE(m_log->events.size(), 1);
        const Activity *posted = updated(m_log->events.first());
        QVERIFY(posted);
        QCOMPARE(posted->id, QStringLiteral("calendar.next"));
        QVERIFY(posted->kind == ActivityKind::meeting);
        QCOMPARE(int(posted->priority), priority);
        // The posted meeting is the first one in upcoming().
        QCOMPARE(std::get<CalendarEventInfo>(posted->payload).title, upcoming.first());
    }

    void firstReadPostsTheEarliestWithItsPriority()
    {
        CalendarStoreEvent zoom = meeting("Standup", 600);
        // The link sits in the notes; the expected join URL and the "Zoom" provider are taken from
        // it.
        zoom.notes = QStringLiteral("Join https://zoom.us/j/123");
        zoom.calendarColor = QColor(QStringLiteral("#becedd"));
        m_store->events = {meeting("Review", 7200), zoom};
        m_service->start();
        m_scheduler->runDue();

        QCOMPARE(m_log->events.size(), 1);
        const Activity *posted = updated(m_log->events.first());
        QVERIFY(posted);
        QVERIFY(posted->priority == ActivityPriority::normal);
        QCOMPARE(posted->startedAt, kNow);
        const auto &info = std::get<CalendarEventInfo>(posted->payload);
        QCOMPARE(info.title, QStringLiteral("Standup"));
        QCOMPARE(info.joinURL, std::optional<QUrl>(QUrl(QStringLiteral("https://zoom.us/j/123"))));
        QCOMPARE(info.provider, std::optional<QString>(QStringLiteral("Zoom")));
        QCOMPARE(info.color, std::optional<QColor>(QColor(0xbe, 0xce, 0xdd)));
        // 600 s ahead reads as "in 10m".
        QCOMPARE(info.countdown(kNow), QStringLiteral("in 10m"));
        QVERIFY(m_service->accessGranted());
    }

    // Every read posts the meeting again, updated in place: it keeps the date of its first post,
    // so the carousel does not move it to the end every 30 seconds.
    void priorityRisesAndEveryReadPosts()
    {
        m_settings->setCalendarLeadMinutes(5);
        startWith({meeting("Standup", 600)});
        // The first read sees the meeting 600 s ahead.
        QList<ActivityPriority> seen{updated(m_log->events.takeFirst())->priority};
        // Eighteen 30 s steps bring it from 570 s down to 60 s ahead, one read each, 19 priorities
        // in all.
        for (int i = 0; i < 18; ++i) {
            m_scheduler->advance(CalendarService::kRefreshInterval);
            QCOMPARE(m_log->events.size(), 1);  // posted on every read, changed or not
            const Activity posted = *updated(m_log->events.takeFirst());
            QCOMPARE(posted.startedAt, kNow);
            seen.append(posted.priority);
        }
        QCOMPARE(seen.count(ActivityPriority::low), 11);    // 600 s down to 300 s ahead
        QCOMPARE(seen.count(ActivityPriority::normal), 6);  // 270 s down to 120 s
        QCOMPARE(seen.count(ActivityPriority::high), 2);    // 90 s and 60 s
        // The priorities only rise, given the enum's order low, normal, high.
        QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()));
    }

    // Another meeting coming next is a new activity with its own date; so is the same meeting
    // posted again after the activity ended.
    void anotherMeetingOrANewPostTakesANewDate()
    {
        // The standup runs from 60 s to 180 s; the review starts an hour after kNow.
        startWith({meeting("Standup", 60, 120), meeting("Review", 3600)});
        QCOMPARE(updated(m_log->events.takeFirst())->startedAt, kNow);
        m_scheduler->advance(240);  // the standup ends at 180 s; reads at 180, 210 and 240 post the review
        QList<QDateTime> reviewDates;
        for (const IslandEvent &e : std::as_const(m_log->events)) {
            const Activity *posted = updated(e);
            if (posted && std::get<CalendarEventInfo>(posted->payload).title == QLatin1String("Review"))
                reviewDates.append(posted->startedAt);
        }
        // Three posts of the review, each dated 180 s, when it first came next, not when each read
        // ran.
        QCOMPARE(reviewDates, (QList<QDateTime>(3, kNow.addSecs(180))));

        m_service->stop();
        m_log->events.clear();
        m_service->start();
        m_scheduler->runDue();
        QVERIFY(!m_log->events.isEmpty() && updated(m_log->events.last()));
        // After stop and start the same meeting is a new post dated now (kNow + 240), not 180 s.
        QCOMPARE(updated(m_log->events.last())->startedAt, m_scheduler->now());
    }

    void windowIsFourHoursBackToFiveCalendarDaysAhead()
    {
        // Berlin (the zone of this test) moves its clocks on 29 March 2026: five calendar days
        // from the 27th at noon are an hour short of 5 × 24 h.
        const QDateTime noon(QDate(2026, 3, 27), QTime(11, 0), QTimeZone::utc());
        // The clock moves to the 27th before the start, so the single query is built from that
        // time.
        m_scheduler->setWallClock(noon);
        startWith({});
        QCOMPARE(m_store->queries.size(), 1);
        // The window opens 4 h before now.
        QCOMPARE(m_store->queries.first().from.secsTo(noon), 4 * 3600);
        // Five calendar days across the switch to summer time: 5 × 86400 − 3600 = 428400 s.
        QCOMPARE(noon.secsTo(m_store->queries.first().to), 5 * 86400 - 3600);
    }

    // Refused, or the calendar library missing: nothing runs either way, and the trace says
    // which it was.
    void deniedAccessLeavesNothingRunning_data()
    {
        QTest::addColumn<CalendarStore::Access>("access");
        QTest::addColumn<QString>("traced");
        QTest::addColumn<QString>("notTraced");
        QTest::newRow("denied") << CalendarStore::Access::denied << "Calendar: access denied"
                                << "Calendar: not installed";
        QTest::newRow("not installed") << CalendarStore::Access::notInstalled << "Calendar: not installed"
                                       << "Calendar: access denied";
    }

    void deniedAccessLeavesNothingRunning()
    {
        QFETCH(CalendarStore::Access, access);
        QFETCH(QString, traced);
        QFETCH(QString, notTraced);
        QTemporaryDir dir;
        const QString trace = dir.filePath(QStringLiteral("trace.log"));
        // Only the start is traced to the temporary file; the path is set back before the file is
        // read.
        DebugTrace::setPath(trace);
        m_store->access = access;
        startWith({meeting("Standup", 600)});
        DebugTrace::setPath(DebugTrace::defaultPath());
        QFile file(trace);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(traced) && !text.contains(notTraced), qPrintable(text));
        QCOMPARE(m_service->access(), access);
        QVERIFY(!m_service->accessGranted());
        QVERIFY(m_service->upcoming().isEmpty());
        QVERIFY(m_log->events.isEmpty());
        QVERIFY(!m_service->isRefreshing());
        QVERIFY(!m_store->isWatched());
        // Neither the periodic timer nor any deferred task is left scheduled.
        QCOMPARE(m_scheduler->pendingCount(), 0);
    }

    void stopBeforeTheAccessAnswerLeavesNoTimerOrWatch()
    {
        m_store->holdAnswers = true;
        m_store->events = {meeting("Standup", 600)};
        m_service->start();
        m_service->stop();
        m_service->start();  // switched off and on again before the store answered
        m_store->holdAnswers = false;
        m_store->release();  // both answers arrive; only the second session's counts
        m_scheduler->runDue();
        // Two starts, yet the watch was started once, by the session still running.
        QCOMPARE(m_store->watchStarts, 1);
        QCOMPARE(m_scheduler->pendingCount(), 1);  // one 30 s timer

        m_service->stop();
        QVERIFY(!m_store->isWatched());
        QCOMPARE(m_scheduler->pendingCount(), 0);
        // A second round with the store held: start and stop before the answer, then release and
        // let 60 s pass.
        m_store->holdAnswers = true;
        m_service->start();
        m_service->stop();
        m_store->release();
        m_scheduler->advance(60);
        QVERIFY(!m_store->isWatched());
        QCOMPARE(m_scheduler->pendingCount(), 0);
        // The late answer started no watch; the count is still that of the first round.
        QCOMPARE(m_store->watchStarts, 1);
    }

    void aReadAnsweredAfterStopPostsNothing()
    {
        startWith({meeting("Standup", 600)});
        m_store->holdAnswers = true;
        // This advance starts a periodic read whose answer the store holds.
        m_scheduler->advance(30);
        m_service->stop();
        // Drops what stop posted, so only the late answer could add events.
        m_log->take();
        m_store->release();
        // The held read's answer arrives after stop and posts nothing.
        QVERIFY(m_log->events.isEmpty());
    }

    void storeChangeReadsAgainAtOnce()
    {
        startWith({});
        QVERIFY(m_service->upcoming().isEmpty());
        m_log->take();
        m_store->events = {meeting("Added", 900)};
        m_store->change();
        m_store->change();  // two notifications in one turn: one read
        m_scheduler->runDue();
        // Two queries: the first read and one read for both changes.
        QCOMPARE(m_store->queries.size(), 2);
        QCOMPARE(titles(), QStringList{"Added"});
        QCOMPARE(m_log->take(), QStringList{"updated:calendar.next"});
    }

    void changesDuringAReadAreReadOnceMore()
    {
        // While a read is held, later changes do not start more reads, only one more after it.
        startWith({});
        m_store->holdAnswers = true;
        m_store->change();
        m_scheduler->runDue();
        m_store->change();
        m_scheduler->runDue();
        m_store->change();
        m_scheduler->runDue();
        QCOMPARE(m_store->queries.size(), 2);  // the first read and the one under way
        m_store->events = {meeting("Added", 900)};
        m_store->holdAnswers = false;
        m_store->release();
        m_scheduler->runDue();
        // Releasing the held read triggers exactly one more read for the changes made while it
        // waited.
        QCOMPARE(m_store->queries.size(), 3);
        QCOMPARE(titles(), QStringList{"Added"});
    }

    void endedOnceWhenNothingIsLeftOrTheFeatureIsOff()
    {
        // A one-minute standup 600 s ahead; it is then removed from the store.
        startWith({meeting("Standup", 600, 60)});
        m_log->take();
        m_store->events.clear();
        m_scheduler->advance(30);
        m_scheduler->advance(30);
        // Two empty reads give a single ended event.
        QCOMPARE(m_log->take(), QStringList{"ended:calendar.next"});

        m_store->events = {meeting("Standup", 900)};
        m_scheduler->advance(30);
        QCOMPARE(m_log->take(), QStringList{"updated:calendar.next"});
        // Turning the feature off ends the activity on the next read, once, without clearing
        // upcoming().
        m_settings->setCalendarEnabled(false);
        m_scheduler->advance(30);
        m_scheduler->advance(30);
        QCOMPARE(m_log->take(), QStringList{"ended:calendar.next"});
        QCOMPARE(titles(), QStringList{"Standup"});  // the list keeps its value
    }

    void stopAlwaysEndsTheActivity()
    {
        m_service->stop();
        // Stop ends the activity even when the service was never started.
        QCOMPARE(m_log->take(), QStringList{"ended:calendar.next"});
        startWith({meeting("Standup", 600)});
        QCOMPARE(m_log->take(), QStringList{"updated:calendar.next"});
        m_service->stop();
        QCOMPARE(m_log->take(), QStringList{"ended:calendar.next"});
        QCOMPARE(titles(), QStringList{"Standup"});
    }

    void providerStartsAndStopsOnALaterTurn()
    {
        CalendarActivityProvider provider(*m_service);
        QCOMPARE(provider.name(), QStringLiteral("Calendar"));
        m_store->events = {meeting("Standup", 600)};
        provider.start();
        // The provider defers start to a later event-loop turn, so no access has been asked yet.
        QCOMPARE(m_store->accessRequests, 0);
        QCoreApplication::processEvents();
        QCOMPARE(m_store->accessRequests, 1);
        m_scheduler->runDue();
        QVERIFY(m_store->isWatched());
        provider.stop();
        // Stop is deferred too; the watch is still running until the event loop turns.
        QVERIFY(m_store->isWatched());
        QCoreApplication::processEvents();
        QVERIFY(!m_store->isWatched());
        // The single post from the read, then the end from the deferred stop.
        QCOMPARE(m_log->take(), (QStringList{"updated:calendar.next", "ended:calendar.next"}));
    }

    void titlesAndLocationsNeverReachTheTrace()
    {
        QTemporaryDir dir;
        const QString trace = dir.filePath(QStringLiteral("trace.log"));
        DebugTrace::setPath(trace);
        CalendarStoreEvent secret = meeting("Layoffs briefing", 600);
        secret.location = QStringLiteral("Boardroom 7");
        startWith({secret});
        // 90 s covers three periodic reads, so refreshes are traced as well as the first read.
        m_scheduler->advance(90);
        m_service->stop();
        // A denied start is traced too, which also must not contain the title or location.
        m_store->access = CalendarStore::Access::denied;
        startWith({secret});
        DebugTrace::setPath(DebugTrace::defaultPath());
        QFile file(trace);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // A non-empty trace shows the checks below actually saw traced output.
        QVERIFY(!text.isEmpty());
        QVERIFY(!text.contains("Layoffs"));
        QVERIFY(!text.contains("Boardroom"));
    }
};

int main(int argc, char **argv)
{
    // The local zone is read once by Qt, so it is set before anything runs.
    qputenv("TZ", "Europe/Berlin");
    QCoreApplication app(argc, argv);
    TestCalendarService test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_calendarservice.moc"
