// GLib's headers come before Qt's (gio has a member named `signals`, a macro in Qt).
#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

#include "Core/EventBus.h"
#include "Platform/Scheduler.h"
#include "Services/Calendar/CalendarService.h"
#include "Services/Calendar/Linux/EdsCalendarStore.h"
#include "Settings/SettingsStore.h"
#include "fakes/EdsTestServer.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QTimeZone>
#include <memory>

namespace {

QString stamp(const QDateTime &when)
{
    return when.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

QString vevent(const QString &uid, const QString &start, const QString &end, const QString &summary,
               const QString &extra = {})
{
    return QStringLiteral("BEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:20260101T000000Z\r\n%2\r\n%3\r\n"
                          "SUMMARY:%4\r\n%5END:VEVENT\r\n")
        .arg(uid, start, end, summary, extra);
}

// Adds one event to the local calendar through the store, as a calendar application would.
bool addEvent(const QString &vevent)
{
    GError *error = nullptr;
    ESourceRegistry *registry = e_source_registry_new_sync(nullptr, &error);
    if (!registry) {
        g_clear_error(&error);
        return false;
    }
    ESource *source = e_source_registry_ref_source(registry, "system-calendar");
    EClient *client = source ? e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS,
                                                         guint32(-1), nullptr, &error)
                             : nullptr;
    bool added = false;
    if (client) {
        ICalComponent *component = i_cal_component_new_from_string(vevent.toUtf8().constData());
        added = component
            && e_cal_client_create_object_sync(E_CAL_CLIENT(client), component,
                                               E_CAL_OPERATION_FLAG_NONE, nullptr, nullptr, &error);
        g_clear_object(&component);
        g_object_unref(client);
    }
    g_clear_error(&error);
    g_clear_object(&source);
    g_object_unref(registry);
    return added;
}

// The real clock and one-shot timers, but periodic timers that never fire: a change the
// service sees can only have come through the store's watch, however slow the machine.
class WatchOnlyScheduler : public Scheduler {
public:
    QDateTime now() const override { return Scheduler::system().now(); }
    qint64 monotonicMs() const override { return Scheduler::system().monotonicMs(); }
    TaskId schedule(double seconds, std::function<void()> task) override
    {
        return Scheduler::system().schedule(seconds, std::move(task));
    }
    TaskId repeat(double, double, std::function<void()>) override { return ++m_silent | kSilent; }
    void cancel(TaskId id) override
    {
        if (!(id & kSilent))
            Scheduler::system().cancel(id);
    }

private:
    static constexpr TaskId kSilent = TaskId(1) << 63;
    TaskId m_silent = 0;
};

// The threads of this process, by id.
QSet<QString> threadsOfProcess()
{
    const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(ids.cbegin(), ids.cend());
}

} // namespace

// The calendar service over the real store: Evolution Data Server on the test's private bus
// with a throwaway home whose local calendar holds a few meetings.
class TestDbusCalendarEds : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    FakeLoginItem m_login;
    FakeSystemLog m_syslog;
    std::unique_ptr<EdsTestServer> m_server;
    QDateTime m_t0;

private Q_SLOTS:
    void initTestCase()
    {
        const QString reason = EdsTestServer::unavailableReason();
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
        m_t0 = QDateTime::currentDateTimeUtc();
        m_t0.setTime(QTime(m_t0.time().hour(), m_t0.time().minute(), m_t0.time().second()));
        const QDateTime review = m_t0.addSecs(600);
        const QDateTime weekly = m_t0.addSecs(2 * 3600).addDays(-14);
        const QDateTime tokyo = m_t0.addDays(1);
        const QString tokyoLocal =
            tokyo.toTimeZone(QTimeZone("Asia/Tokyo")).toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyyMMdd"));

        const QString events =
            vevent("review", "DTSTART:" + stamp(review), "DTEND:" + stamp(review.addSecs(1800)),
                   "Design review", "DESCRIPTION:Join https://zoom.us/j/987654321\\nPasscode 1\r\n")
            + vevent("weekly", "DTSTART:" + stamp(weekly), "DTEND:" + stamp(weekly.addSecs(900)),
                     "Weekly sync", "RRULE:FREQ=WEEKLY\r\n")
            + vevent("holiday", "DTSTART;VALUE=DATE:" + today, "DTEND;VALUE=DATE:" + tomorrow,
                     "Company holiday")
            + vevent("tokyo", "DTSTART;TZID=Asia/Tokyo:" + tokyoLocal,
                     "DURATION:PT45M", "Tokyo call", "LOCATION:https://meet.google.com/abc-defg-hij\r\n")
            // A malformed event leaves the others shown.
            + vevent("broken", "DTSTART:tomorrow-ish", "DTEND:later", "Broken");
        m_server = std::make_unique<EdsTestServer>();
        QVERIFY2(m_server->start(events), qPrintable(m_server->output()));
    }

    void cleanupTestCase() { m_server.reset(); }

    // The reads' threads are kept between refreshes, so a refresh costs its read alone: reads
    // spaced further apart than Qt lets an idle pooled thread wait (30 s, shortened here to
    // keep the test short) start no thread once the first reads have started theirs.
    void readsKeepTheirThreads()
    {
        QThreadPool *global = QThreadPool::globalInstance();
        const int expiry = global->expiryTimeout();
        global->setExpiryTimeout(200);
        const auto restore = qScopeGuard([&] { global->setExpiryTimeout(expiry); });
        EdsCalendarStore store;
        bool granted = false;
        store.requestAccess([&](CalendarStore::Access answer) { granted = answer == CalendarStore::Access::granted; });
        QTRY_VERIFY_WITH_TIMEOUT(granted, 30000);
        const auto readOnce = [&] {
            std::optional<QList<CalendarStoreEvent>> read;
            store.fetchEvents(m_t0.addSecs(-3600), m_t0.addDays(3), [&](QList<CalendarStoreEvent> events) { read = events; });
            QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), 30000);
            QVERIFY(read->size() >= 3);
        };
        // The first read waits for the calendars to open; the second reads them all at once.
        readOnce();
        readOnce();
        const QSet<QString> before = threadsOfProcess();
        QSet<QString> started;
        for (int i = 0; i < 3; ++i) {
            QTest::qWait(1000);  // five times the idle expiry
            readOnce();
            started += threadsOfProcess() - before;
        }
        QVERIFY2(started.isEmpty(), qPrintable(QStringLiteral("reads at rest started %1 threads").arg(started.size())));
    }

    void aStoreThatStopsAnsweringIsNotWaitedOn()
    {
        EdsCalendarStore store;
        bool granted = false;
        store.requestAccess([&](CalendarStore::Access answer) { granted = answer == CalendarStore::Access::granted; });
        QTRY_VERIFY_WITH_TIMEOUT(granted, 30000);
        const QDateTime from = m_t0.addSecs(-3600);
        const QDateTime to = m_t0.addDays(3);
        std::optional<QList<CalendarStoreEvent>> read;
        store.fetchEvents(from, to, [&](QList<CalendarStoreEvent> events) { read = events; });
        QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), 30000);
        const qsizetype fresh = read->size();
        QVERIFY(fresh >= 3);

        m_server->freezeCalendars(true);
        read.reset();
        QElapsedTimer waited;
        waited.start();
        QElapsedTimer loop;
        qint64 longestTurn = 0;
        QTimer ticker;
        qint64 last = 0;
        loop.start();
        connect(&ticker, &QTimer::timeout, this, [&] {
            longestTurn = std::max(longestTurn, loop.elapsed() - last);
            last = loop.elapsed();
        });
        ticker.start(10);
        store.fetchEvents(from, to, [&](QList<CalendarStoreEvent> events) { read = events; });
        QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), EdsCalendarStore::kFetchTimeoutMs + 5000);
        m_server->freezeCalendars(false);
        QVERIFY(waited.elapsed() < EdsCalendarStore::kFetchTimeoutMs + 3000);
        QVERIFY2(longestTurn < 1000, "the main thread waited on the store");
        QCOMPARE(read->size(), fresh);  // shown as last read
    }

    void postsTheNextMeetingAndSeesAnAddedOne()
    {
        SettingsStore settings(m_backend, m_login, m_syslog);
        settings.setCalendarEnabled(true);
        EventBus bus;
        QList<Activity> posted;
        connect(&bus, &EventBus::events, this, [&](const IslandEvent &e) {
            if (const auto *u = std::get_if<IslandEvent::ActivityUpdated>(&e.value))
                posted.append(u->activity);
        });
        EdsCalendarStore store;
        WatchOnlyScheduler scheduler;
        CalendarService service(store, bus, settings, scheduler);
        service.start();
        QTRY_VERIFY_WITH_TIMEOUT(!posted.isEmpty(), 30000);
        QVERIFY(service.accessGranted());

        const Activity &first = posted.first();
        QCOMPARE(first.id, QStringLiteral("calendar.next"));
        QVERIFY(first.kind == ActivityKind::meeting);
        QVERIFY(first.priority == ActivityPriority::normal);  // ten minutes ahead, lead 30
        const auto &next = std::get<CalendarEventInfo>(first.payload);
        QCOMPARE(next.title, QStringLiteral("Design review"));
        QCOMPARE(next.start, m_t0.addSecs(600));
        const QString countdown = next.countdown(QDateTime::currentDateTimeUtc());
        QVERIFY2(countdown == QStringLiteral("in 9m") || countdown == QStringLiteral("in 10m"),
                 qPrintable(countdown));
        QCOMPARE(next.joinURL, std::optional<QUrl>(QUrl(QStringLiteral("https://zoom.us/j/987654321"))));
        QCOMPARE(next.provider, std::optional<QString>(QStringLiteral("Zoom")));
        QVERIFY(next.color.has_value());

        // The weekly meeting's occurrence today and the Tokyo call at its instant; never the
        // all-day holiday nor the malformed event.
        QStringList titles;
        for (const auto &info : service.upcoming())
            titles.append(info.title);
        QCOMPARE(titles, (QStringList{"Design review", "Weekly sync", "Tokyo call"}));
        QCOMPARE(service.upcoming().at(1).start, m_t0.addSecs(2 * 3600));
        QCOMPARE(service.upcoming().at(2).start, m_t0.addDays(1));
        QCOMPARE(service.upcoming().at(2).provider, std::optional<QString>(QStringLiteral("Meet")));

        // A meeting added a minute ahead is seen through the store's change watch (the
        // periodic refresh never runs here), and is high priority.
        const QDateTime soon = m_t0.secsTo(QDateTime::currentDateTimeUtc()) > 0
            ? QDateTime::currentDateTimeUtc().addSecs(60)
            : m_t0.addSecs(60);
        posted.clear();
        QVERIFY(addEvent(vevent("standup", "DTSTART:" + stamp(soon),
                                "DTEND:" + stamp(soon.addSecs(900)), "Standup")));
        QTRY_VERIFY_WITH_TIMEOUT(!posted.isEmpty()
                                     && std::get<CalendarEventInfo>(posted.last().payload).title
                                         == QStringLiteral("Standup"),
                                 60000);
        QVERIFY(posted.last().priority == ActivityPriority::high);
        service.stop();
    }
};

QTEST_GUILESS_MAIN(TestDbusCalendarEds)
#include "tst_dbus_calendar_eds.moc"
