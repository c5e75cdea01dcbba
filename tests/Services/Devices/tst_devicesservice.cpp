/*
 * Drives DevicesService through a fake source set and a manually stepped scheduler, and checks
 * what it posts to an EventBus as recorded by PowerEventLog. init builds fresh objects for each
 * test. A test starts the service, then either waits for scanFinished or steps time so the next
 * poll runs. The fake's holdReport flag and gate let a test hold a report scan while it is
 * running. The expected counts assume the report runs on polls 1, 4 and 7, counted over the
 * service's whole life.
 */
#include "Core/EventBus.h"
#include "Services/Devices/DevicesActivityProvider.h"
#include "Services/Devices/DevicesService.h"
#include "fakes/DevicesSourcesFake.h"
#include "fakes/ManualScheduler.h"
#include "fakes/PowerEventLog.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// The address is derived from the name, so "iPhone" gives "addr-iPhone".
PairedBluetoothDevice device(const QString &name, bool connected)
{
    PairedBluetoothDevice d;
    d.name = name;
    d.address = QStringLiteral("addr-") + name;
    d.isConnected = connected;
    return d;
}

QByteArray reportWith(const QString &name, int level)
{
    // Fills both placeholders, so "headset" and 80 give a device entry whose battery level reads
    // "80%".
    return QStringLiteral(R"({"SPBluetoothDataType":[{"device_connected":[{"%1":{"device_batteryLevel":"%2%"}}]}]})")
        .arg(name)
        .arg(level)
        .toUtf8();
}

const QString kUpdated = QStringLiteral("updated:devices.connected");
const QString kEnded = QStringLiteral("ended:devices.connected");

} // namespace

class TestDevicesService : public QObject {
    Q_OBJECT

    std::unique_ptr<EventBus> m_bus;
    std::unique_ptr<PowerEventLog> m_log;
    std::unique_ptr<ManualScheduler> m_scheduler;
    std::unique_ptr<DevicesSourcesFake> m_sources;
    std::unique_ptr<DevicesService> m_service;

    // One poll's scan reaching the main thread.
    bool scanned(int count = 1)
    {
        // The spy already holds signals that arrived before this call, so a scan that has finished
        // is counted without waiting; each missing scan gets up to 5 s.
        QSignalSpy spy(m_service.get(), &DevicesService::scanFinished);
        for (int i = 0; i < count; ++i) {
            if (spy.count() <= i && !spy.wait(5000))
                return false;
        }
        return true;
    }
    bool tick() // the next 20 s poll
    {
        // The spy must exist before advance, and wait only sees a signal emitted while it waits,
        // so this expects the scan to finish after advance returns.
        QSignalSpy spy(m_service.get(), &DevicesService::scanFinished);
        m_scheduler->advance(DevicesService::kPollInterval);
        return spy.wait(5000);
    }
    QList<ConnectedDeviceInfo> lastPosted() const
    {
        // Walks the events newest first and returns the devices of the latest ActivityUpdated, or
        // an empty list if none was posted.
        for (auto it = m_log->events.crbegin(); it != m_log->events.crend(); ++it) {
            if (const auto *u = std::get_if<IslandEvent::ActivityUpdated>(&it->value))
                return std::get<DevicesPayload>(u->activity.payload).devices;
        }
        return {};
    }

private Q_SLOTS:
    void init()
    {
        m_bus = std::make_unique<EventBus>();
        m_log = std::make_unique<PowerEventLog>(*m_bus);
        m_scheduler = std::make_unique<ManualScheduler>();
        m_sources = std::make_unique<DevicesSourcesFake>();
        m_service = std::make_unique<DevicesService>(*m_sources, *m_sources, *m_sources, *m_bus,
                                                     *m_scheduler);
    }

    void cleanup()
    {
        // Stops holding reports and gives the gate plenty of permits, so any scan waiting on it
        // can return before the service is destroyed.
        m_sources->holdReport = false;
        m_sources->gate.release(100);
        m_service.reset();
    }

    void postsOnlyChanges()
    {
        m_service->start();
        QVERIFY(scanned());
        QVERIFY(m_log->lines().isEmpty());  // an empty first list posts nothing

        m_sources->setPaired({device(QStringLiteral("iPhone"), false)});
        QVERIFY(tick());
        QCOMPARE(m_log->take(), QStringList{kUpdated});

        QVERIFY(tick());  // same list
        QVERIFY(m_log->lines().isEmpty());

        m_sources->setPaired({});
        QVERIFY(tick());
        QVERIFY(tick());
        // Exactly one ended line across both polls: a second empty list posts nothing more.
        QCOMPARE(m_log->take(), QStringList{kEnded});
    }

    void batteryChangeRepublishesWithNewStart()
    {
        m_sources->setPaired({device(QStringLiteral("Headset"), true)});
        m_sources->setReport(reportWith(QStringLiteral("headset"), 80));
        m_service->start();
        QVERIFY(scanned());
        QCOMPARE(lastPosted().first().battery, std::optional<int>(80));
        const QDateTime first = std::get<IslandEvent::ActivityUpdated>(m_log->events.last().value).activity.startedAt;

        m_sources->setReport(reportWith(QStringLiteral("headset"), 75));
        QVERIFY(tick());
        QVERIFY(tick());
        // Polls 2 and 3 reuse the cached report, so the new level of 75 is not seen yet and
        // nothing is posted.
        QCOMPARE(m_log->events.size(), 1);  // the cached report holds between report polls
        QVERIFY(tick());                    // poll 4 runs the report again
        QCOMPARE(m_log->events.size(), 2);
        QCOMPARE(lastPosted().first().battery, std::optional<int>(75));
        const auto &a = std::get<IslandEvent::ActivityUpdated>(m_log->events.last().value).activity;
        // A changed battery level republishes the card with a later start time, not just new
        // contents.
        QVERIFY(a.startedAt > first);
        QVERIFY(a.kind == ActivityKind::bluetooth && a.priority == ActivityPriority::low);
    }

    void reportRunsOnEveryThirdPollAcrossRestarts()
    {
        DevicesActivityProvider provider(QStringLiteral("Devices"), *m_service);
        // A default-constructed provider has the same name.
        QCOMPARE(DevicesActivityProvider().name(), QStringLiteral("Devices"));
        provider.start();
        QVERIFY(scanned());
        QVERIFY(tick());
        provider.stop();
        // The poll count carries on across stop and start, so this first scan after the restart is
        // poll 3.
        provider.start();  // poll 3
        QVERIFY(scanned());
        QVERIFY(tick());  // 4
        QVERIFY(tick());  // 5
        QVERIFY(tick());  // 6
        QVERIFY(tick());  // 7
        QCOMPARE(m_service->pollCount(), 7);
        QCOMPARE(m_sources->calls(m_sources->reportCalls), 3);
        QCOMPARE(m_sources->reportPolls, (QList<int>{1, 4, 7}));
    }

    void stopEndsAtOnceAndDropsTheRunningScan()
    {
        m_sources->setPaired({device(QStringLiteral("Magic Keyboard"), true)});
        m_service->start();
        QVERIFY(scanned());
        m_log->take();

        m_sources->holdReport = true;
        // Poll 4 is a report poll, so with holdReport set its scan blocks on the gate and is still
        // running at stop.
        m_scheduler->advance(3 * DevicesService::kPollInterval);  // polls 2, 3 and the report poll 4
        m_service->stop();
        // stop posts ended at once, without waiting for the held scan.
        QCOMPARE(m_log->take(), QStringList{kEnded});
        QVERIFY(m_service->lastList().isEmpty());
        m_sources->gate.release(10);
        QVERIFY(scanned());
        // When the held scan finishes after stop, its result is dropped and nothing is posted.
        QVERIFY(m_log->lines().isEmpty());
        QVERIFY(!m_service->isRunning());
        QCOMPARE(m_scheduler->pendingCount(), 0);

        m_sources->holdReport = false;
        // stop cleared the last list, so the first scan after restart posts updated again.
        m_service->start();  // the card returns after the first scan
        QVERIFY(scanned());
        QCOMPARE(m_log->take(), QStringList{kUpdated});
    }

    void scansNeverOverlapOrPileUp()
    {
        m_sources->setPaired({device(QStringLiteral("iPhone"), true)});
        m_sources->holdReport = true;
        m_service->start();  // poll 1 runs the report and waits on the gate
        // Polls 2 to 11 are counted while poll 1 is held, but none of them starts a scan of its
        // own.
        m_scheduler->advance(10 * DevicesService::kPollInterval);
        QCOMPARE(m_service->pollCount(), 11);
        m_sources->gate.release(10);
        QVERIFY(scanned(2));  // the held scan, then one follow-up for all the polls meanwhile
        QVERIFY(!QSignalSpy(m_service.get(), &DevicesService::scanFinished).wait(300));
        QCOMPARE(m_sources->calls(m_sources->pairedCalls), 2);
        QCOMPARE(m_sources->calls(m_sources->reportCalls), 2);  // a report poll was among them
        // At most one scan was ever active at a time.
        QCOMPARE(m_sources->maxActive.load(), 1);
    }

    void unreadablePairedListEndsTheCard()
    {
        m_sources->setPaired({device(QStringLiteral("iPhone"), false)});
        m_service->start();
        QVERIFY(scanned());
        {
            // Changed under the fake's mutex, as a scan may read this flag off the main thread.
            QMutexLocker lock(&m_sources->mutex);
            m_sources->pairedReadable = false;
        }
        QVERIFY(tick());
        // The first scan posted the card, and the unreadable list on the next poll ends it.
        QCOMPARE(m_log->take(), (QStringList{kUpdated, kEnded}));
    }
};

QTEST_GUILESS_MAIN(TestDevicesService)
#include "tst_devicesservice.moc"
