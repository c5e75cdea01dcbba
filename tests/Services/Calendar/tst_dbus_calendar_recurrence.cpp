// Recurring events read from the real calendar store (Evolution Data Server on the test's
// private bus, with a throwaway home): one recurring every minute with a long description, and
// a daily one with an occurrence moved.

#include "Core/EventBus.h"
#include "Services/Calendar/CalendarService.h"
#include "Services/Calendar/Linux/EdsCalendarStore.h"
#include "Services/Calendar/Linux/EdsEventReader.h"
#include "Settings/SettingsStore.h"
#include "fakes/EdsTestServer.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"

#include <QTest>
#include <sys/resource.h>

namespace {

QString icsStamp(const QDateTime &when)
{
    return when.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

QString icsEvent(const QString &uid, const QString &lines)
{
    return QStringLiteral("BEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:20260101T000000Z\r\n%2END:VEVENT\r\n").arg(uid, lines);
}

// The most memory this process has held so far, in MiB.
qint64 peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) / 1024;
}

} // namespace

class TestDbusCalendarRecurrence : public QObject {
    Q_OBJECT

    std::unique_ptr<EdsTestServer> m_server;
    QDateTime m_t0;

    QList<CalendarStoreEvent> readWindow(EdsCalendarStore &store)
    {
        std::optional<QList<CalendarStoreEvent>> read;
        store.fetchEvents(m_t0.addSecs(-4 * 3600), m_t0.addDays(5), [&](QList<CalendarStoreEvent> events) {
            read = std::move(events);
        });
        if (!QTest::qWaitFor([&] { return read.has_value(); }, 60000))
            return {};
        return *read;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString reason = EdsTestServer::unavailableReason();
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
        m_t0 = QDateTime::currentDateTimeUtc();
        m_t0.setTime(QTime(m_t0.time().hour(), m_t0.time().minute()));
        // A minute-long meeting every minute for the last day and on, with 100 KB of notes and
        // its link at their top.
        const QString notes = QStringLiteral("Join https://zoom.us/j/42 ") + QString(100 * 1024, QLatin1Char('x'));
        const QDateTime daily = m_t0.addDays(-3).addSecs(3 * 3600);
        const QDateTime moved = m_t0.addDays(1).addSecs(3 * 3600);
        const QString events =
            icsEvent("ticker", "DTSTART:" + icsStamp(m_t0.addDays(-1)) + "\r\nDURATION:PT1M\r\nSUMMARY:Ticker\r\n"
                               "RRULE:FREQ=MINUTELY\r\nDESCRIPTION:" + notes + "\r\n")
            + icsEvent("daily", "DTSTART:" + icsStamp(daily) + "\r\nDTEND:" + icsStamp(daily.addSecs(1800))
                                    + "\r\nSUMMARY:Daily sync\r\nRRULE:FREQ=DAILY\r\n")
            + icsEvent("daily", "RECURRENCE-ID:" + icsStamp(moved) + "\r\nDTSTART:" + icsStamp(moved.addSecs(7200))
                                    + "\r\nDTEND:" + icsStamp(moved.addSecs(9000)) + "\r\nSUMMARY:Moved sync\r\n");
        m_server = std::make_unique<EdsTestServer>();
        QVERIFY2(m_server->start(events), qPrintable(m_server->output()));
    }

    void cleanupTestCase() { m_server.reset(); }

    // Thousands of occurrences of one event share its text, which is bounded, and are
    // bounded in number; memory stays small and the meeting in progress is among them.
    void anEventEveryMinuteWithLongNotes()
    {
        EdsCalendarStore store;
        bool granted = false;
        store.requestAccess([&](CalendarStore::Access answer) { granted = answer == CalendarStore::Access::granted; });
        QTRY_VERIFY_WITH_TIMEOUT(granted, 30000);
        const qint64 before = peakMiB();
        const QList<CalendarStoreEvent> events = readWindow(store);
        QList<CalendarStoreEvent> ticks;
        for (const CalendarStoreEvent &e : events) {
            if (e.title == QLatin1String("Ticker"))
                ticks.append(e);
        }
        QVERIFY(ticks.size() > 100);
        QVERIFY(ticks.size() <= EdsEventReader::kMaxOccurrencesPerEvent);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QVERIFY(std::any_of(ticks.begin(), ticks.end(), [&](const CalendarStoreEvent &e) {
            return e.start <= now && now <= e.end.addSecs(60);
        }));
        QVERIFY(ticks.first().notes.startsWith(QLatin1String("Join https://zoom.us/j/42 ")));
        QVERIFY(ticks.first().notes.size() <= EdsEventReader::kMaxNotesLength);
        for (const CalendarStoreEvent &e : ticks)
            QVERIFY(e.notes.constData() == ticks.first().notes.constData());  // one copy, shared
        QVERIFY2(peakMiB() - before < 200, qPrintable(QString::number(peakMiB() - before)));
    }

    // A moved occurrence replaces the one it moves; the others stay where the rule puts them.
    void aMovedOccurrenceReplacesItsSlot()
    {
        EdsCalendarStore store;
        bool granted = false;
        store.requestAccess([&](CalendarStore::Access answer) { granted = answer == CalendarStore::Access::granted; });
        QTRY_VERIFY_WITH_TIMEOUT(granted, 30000);
        QList<QDateTime> daily;
        QList<QDateTime> moved;
        for (const CalendarStoreEvent &e : readWindow(store)) {
            if (e.title == QLatin1String("Daily sync"))
                daily.append(e.start);
            else if (e.title == QLatin1String("Moved sync"))
                moved.append(e.start);
        }
        const QDateTime slot = m_t0.addDays(1).addSecs(3 * 3600);
        QVERIFY(daily.contains(m_t0.addSecs(3 * 3600)));
        QVERIFY(daily.contains(m_t0.addDays(2).addSecs(3 * 3600)));
        QVERIFY(!daily.contains(slot));
        QCOMPARE(moved, QList<QDateTime>{slot.addSecs(7200)});
    }

    // The calendar service over the store still shows the meeting.
    void theServiceShowsTheMeeting()
    {
        InMemoryDefaultsBackend backend;
        FakeLoginItem login;
        FakeSystemLog syslog;
        SettingsStore settings(backend, login, syslog);
        settings.setCalendarEnabled(true);
        EventBus bus;
        QList<Activity> posted;
        connect(&bus, &EventBus::events, this, [&](const IslandEvent &e) {
            if (const auto *u = std::get_if<IslandEvent::ActivityUpdated>(&e.value))
                posted.append(u->activity);
        });
        EdsCalendarStore store;
        ManualScheduler scheduler(QDateTime::currentDateTimeUtc());
        CalendarService service(store, bus, settings, scheduler);
        service.start();
        QTRY_VERIFY_WITH_TIMEOUT(!posted.isEmpty(), 60000);
        const auto &next = std::get<CalendarEventInfo>(posted.first().payload);
        QCOMPARE(next.title, QStringLiteral("Ticker"));
        QCOMPARE(next.provider, std::optional<QString>(QStringLiteral("Zoom")));
        service.stop();
    }
};

QTEST_GUILESS_MAIN(TestDbusCalendarRecurrence)
#include "tst_dbus_calendar_recurrence.moc"
