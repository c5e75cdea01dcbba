/*
 * Tests the parsers for the kernel's proc and sys text, and the sampling service that reads them
 * under a given root directory. The parser tests feed fixture files or inline text to each free
 * function and check the figures, including the cases that yield no reading. The service tests
 * copy a fixture tree into a temporary directory and rewrite files between samples. A manual
 * scheduler fires each sample as the test advances it by the service's interval. The service
 * samples only while its viewer count, raised by start and lowered by releaseViewer, is above
 * zero.
 */
#include "Services/SystemStats/SystemStatsParsing.h"
#include "Services/SystemStats/SystemStatsService.h"
#include "fakes/ManualScheduler.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace SystemStatsParsing;

namespace {

// The build must define VOREL_FIXTURES_DIR as a string literal so it joins the path at compile
// time.
const QString kFixtures = QStringLiteral(VOREL_FIXTURES_DIR "/systemstats");
// Meminfo figures are in kB, and the service reports bytes.
constexpr quint64 kKiB = 1024;

// Returns an empty array when the file cannot be opened, so a missing fixture shows up as a failed
// parse and not as a crash.
QByteArray fixture(const QString &path)
{
    QFile file(kFixtures + QLatin1Char('/') + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy of a fixture tree that a test can change between samples.
class Tree {
public:
    // Copies the named fixture tree into a fresh temporary directory, which is removed when the
    // object goes.
    explicit Tree(const QString &name)
    {
        copy(QDir(kFixtures + QLatin1Char('/') + name), QDir(m_dir.path()));
    }

    QString root() const { return m_dir.path(); }

    // Truncates before writing so a shorter content leaves no tail of the old file. A failed
    // QVERIFY here returns only from this helper, but the failure still counts against the test.
    void write(const QString &path, const QByteArray &content)
    {
        QFile file(QDir(m_dir.path()).filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

private:
    // Walks the tree depth first, creating each directory before copying into it.
    static void copy(const QDir &from, const QDir &to)
    {
        for (const QFileInfo &entry : from.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
            if (entry.isDir()) {
                to.mkpath(entry.fileName());
                copy(QDir(entry.filePath()), QDir(to.filePath(entry.fileName())));
            } else {
                QFile::copy(entry.filePath(), to.filePath(entry.fileName()));
            }
        }
    }

    QTemporaryDir m_dir;
};

// Builds a net/dev text with the two header lines and a single eth0 line: rx is the first field
// after the name and tx the ninth, with the fields between them filled in.
QByteArray netDev(quint64 rx, quint64 tx)
{
    return "Inter-|   Receive |  Transmit\n face |bytes packets|bytes packets\n"
           "  eth0: " + QByteArray::number(rx) + " 1 0 0 0 0 0 0 " + QByteArray::number(tx) + " 1 0 0 0 0 0 0\n";
}

// Builds an aggregate cpu line with ten counters: busy in the first and idle in the fourth, and
// zeros elsewhere. The zeros keep the parsed busy and idle sums equal to the two arguments.
QByteArray procStat(quint64 busy, quint64 idle)
{
    return "cpu  " + QByteArray::number(busy) + " 0 0 " + QByteArray::number(idle) + " 0 0 0 0 0 0\n";
}

} // namespace

class TestSystemStatsService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void processorTicks()
    {
        // The fixture's busy figure is a sum of four counters and its idle figure a sum of two.
        QCOMPARE(cpuTicks(fixture("busy/proc/stat")), (CpuTicks{4705 + 356 + 584 + 27, 3699 + 23}));
        // An older kernel's line has only the first four counters.
        QCOMPARE(cpuTicks(fixture("legacy/proc/stat")), (CpuTicks{200, 800}));
        // Only the aggregate "cpu" line counts, so a per-processor line alone yields nothing.
        QCOMPARE(cpuTicks("cpu0 1 2 3 4\n"), std::nullopt);
        // One non-numeric counter spoils the whole line.
        QCOMPARE(cpuTicks("cpu  1 2 x 4\n"), std::nullopt);
        // Fewer than four counters is too short.
        QCOMPARE(cpuTicks("cpu  1 2 3\n"), std::nullopt);
        QCOMPARE(cpuTicks(""), std::nullopt);
    }

    void processorLoad_data()
    {
        QTest::addColumn<quint64>("busy0");
        QTest::addColumn<quint64>("idle0");
        QTest::addColumn<quint64>("busy1");
        QTest::addColumn<quint64>("idle1");
        QTest::addColumn<double>("load");  // negative: none
        // Busy grows by 25 and idle by 75, so the load is 25 / (25 + 75) = 0.25.
        QTest::newRow("a quarter busy") << quint64(100) << quint64(100) << quint64(125) << quint64(175) << 0.25;
        // Only busy ticks pass (10 busy, 0 idle), giving 10 / 10 = 1.0.
        QTest::newRow("fully busy") << quint64(0) << quint64(0) << quint64(10) << quint64(0) << 1.0;
        // With no ticks in between there is nothing to divide by, so there is no load.
        QTest::newRow("no tick passed") << quint64(5) << quint64(5) << quint64(5) << quint64(5) << -1.0;
        // A shrinking counter gives no load and no wrapped-around figure.
        QTest::newRow("busy went backwards") << quint64(500) << quint64(5) << quint64(10) << quint64(50) << -1.0;
        QTest::newRow("idle went backwards") << quint64(5) << quint64(500) << quint64(50) << quint64(10) << -1.0;
    }

    void processorLoad()
    {
        QFETCH(quint64, busy0);
        QFETCH(quint64, idle0);
        QFETCH(quint64, busy1);
        QFETCH(quint64, idle1);
        QFETCH(double, load);
        const auto result = cpuLoad({busy0, idle0}, {busy1, idle1});
        // The negative sentinel in the data maps to an empty optional.
        QCOMPARE(result, load < 0 ? std::nullopt : std::optional<double>(load));
    }

    void memoryAndSwap()
    {
        const auto busy = memory(fixture("busy/proc/meminfo"));
        QVERIFY(busy);
        QCOMPARE(busy->total, 16384000 * kKiB);
        // Used is total minus available: 16384000 − 6144000 = 10240000 kB.
        QCOMPARE(busy->used, (16384000 - 6144000) * kKiB);
        QCOMPARE(busy->swapTotal, std::optional<quint64>(2097152 * kKiB));
        QCOMPARE(busy->swapUsed, std::optional<quint64>(524288 * kKiB));

        // Without MemAvailable the buffers and the cache count as available; no swap lines,
        // no swap reading.
        const auto legacy = memory(fixture("legacy/proc/meminfo"));
        QVERIFY(legacy);
        QCOMPARE(legacy->used, 400000 * kKiB);
        QCOMPARE(legacy->swapTotal, std::nullopt);

        // Without MemTotal there is no reading.
        QCOMPARE(memory("MemFree: 5 kB\n"), std::nullopt);
        // A zero total is rejected and does not divide by zero.
        QCOMPARE(memory("MemTotal: 0 kB\n"), std::nullopt);
        // More available than there is: nothing in use, not a wrapped-around figure.
        QCOMPARE(memory("MemTotal: 10 kB\nMemAvailable: 20 kB\n")->used, quint64(0));
    }

    void networkLeavesOutLoopbackAndVirtualInterfaces()
    {
        const QByteArray dev = fixture("busy/proc/net/dev");
        // The two calls differ only in the exclusion list, so the 7777777 receive bytes added in
        // the second call belong to the excluded interface.
        QCOMPARE(networkBytes(dev, {QStringLiteral("docker0")}), (Counters{1048576 + 102400, 524288 + 51200}));
        QCOMPARE(networkBytes(dev, {}).first, quint64(1048576 + 102400 + 7777777));
        // Malformed lines are skipped, which gives zeros and not a failure.
        QCOMPARE(networkBytes("eth0: 12 x\nbroken line\n", {}), (Counters{0, 0}));
    }

    void wholeDisks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        QTest::newRow("sata disk") << "sda" << true;
        // A long letter suffix is still a whole disk; only trailing digits after the letters mark
        // a partition.
        QTest::newRow("27th sata disk") << "sdaa" << true;
        QTest::newRow("virtio disk") << "vdb" << true;
        QTest::newRow("xen disk") << "xvda" << true;
        // The namespace name ends in a digit yet is whole, because NVMe partitions carry a "p"
        // suffix.
        QTest::newRow("nvme namespace") << "nvme0n1" << true;
        QTest::newRow("sd card") << "mmcblk0" << true;
        QTest::newRow("sata partition") << "sda1" << false;
        QTest::newRow("nvme partition") << "nvme0n1p2" << false;
        QTest::newRow("sd card partition") << "mmcblk0p1" << false;
        // Boot areas of an SD card are left out along with its partitions.
        QTest::newRow("sd card boot area") << "mmcblk0boot0" << false;
        // Loop, device-mapper, compressed-RAM and RAID devices are left out, which keeps their
        // traffic from being counted twice.
        QTest::newRow("loop") << "loop0" << false;
        QTest::newRow("device mapper") << "dm-0" << false;
        QTest::newRow("compressed ram") << "zram0" << false;
        QTest::newRow("raid") << "md0" << false;
    }

    void wholeDisks()
    {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        QCOMPARE(isWholeDisk(name), whole);
    }

    void diskBytesCountWholeDisksOnce()
    {
        // Sectors are counted in 512-byte units, and only whole-disk lines are summed, so
        // partitions add nothing.
        QCOMPARE(diskBytes(fixture("busy/proc/diskstats")),
                 (Counters{(20480 + 4096) * quint64(512), (10240 + 2048) * quint64(512)}));
        // A line too short to hold the sector fields adds nothing.
        QCOMPARE(diskBytes("8 0 sda 1 2\n"), (Counters{0, 0}));
    }

    void storageFromBlockCounts()
    {
        // The arguments are total blocks, free blocks and block size. Free is 250 × 4096 = 1024000
        // bytes of a total of 4096000.
        QCOMPARE(storage(1000, 250, 4096), (std::optional<Storage>(Storage{250 * 4096.0, 1000 * 4096.0})));
        // Free blocks above the total are clamped to the total.
        QCOMPARE(storage(1000, 2000, 4096)->free, 1000 * 4096.0);
        // A zero total or a zero block size gives no reading.
        QCOMPARE(storage(0, 0, 4096), std::nullopt);
        QCOMPARE(storage(1000, 10, 0), std::nullopt);
    }

    void rateRule()
    {
        // advance keeps the last counters and time in the baseline and returns per-second rates;
        // times are in milliseconds.
        std::optional<Baseline> base;
        QCOMPARE(advance(base, {1000, 500}, 0), (Rates{0, 0}));             // no baseline yet
        // (5000 − 1000) / 2 s = 2000 and (1500 − 500) / 2 s = 500.
        QCOMPARE(advance(base, {5000, 1500}, 2000), (Rates{2000, 500}));   // per second
        QCOMPARE(advance(base, {5000, 1500}, 2000), (Rates{0, 0}));        // no time passed
        QCOMPARE(advance(base, {100, 9000}, 4000), (Rates{0, 0}));         // a counter wrapped
        // The wrapped sample at 4000 became the baseline, so (1100 − 100) / 1 s = 1000, while 9000
        // − 9000 = 0.
        QCOMPARE(advance(base, {1100, 9000}, 5000), (Rates{1000, 0}));     // fresh baseline holds
    }

    void samplesOnlyWhileViewed()
    {
        Tree tree(QStringLiteral("busy"));
        ManualScheduler scheduler;
        SystemStatsService service(scheduler, tree.root());
        QSignalSpy sampled(&service, &SystemStatsService::sampled);

        // Start takes a sample at once and schedules the next one.
        service.start();
        QCOMPARE(sampled.count(), 1);  // at once
        QVERIFY(service.isSampling());
        // A second start only adds a viewer.
        service.start();
        QCOMPARE(sampled.count(), 1);  // one timer, however many viewers
        QCOMPARE(service.viewers(), 2);
        QCOMPARE(scheduler.pendingCount(), 1);

        // The first sample has no baseline: a load of 0, rates of 0.
        QCOMPARE(service.cpu(), 0.0);
        QCOMPARE(service.history(), QList<double>{0.0});
        QCOMPARE(service.netDown(), 0.0);
        QCOMPARE(service.ramTotal(), 16384000.0 * kKiB);
        QVERIFY(service.diskTotal() > 0);
        QVERIFY(service.diskFree() <= service.diskTotal());

        // Busy grows by 300 and idle by 100 over the fixture's totals, so the load is 300 / 400 =
        // 0.75.
        tree.write(QStringLiteral("proc/stat"), procStat(4705 + 356 + 584 + 27 + 300, 3699 + 23 + 100));
        // Receive grows by 4096 and transmit by 2048 over the fixture's interface sums.
        tree.write(QStringLiteral("proc/net/dev"), netDev(1048576 + 102400 + 4096, 524288 + 51200 + 2048));
        scheduler.advance(SystemStatsService::kInterval);
        QCOMPARE(sampled.count(), 2);
        QCOMPARE(service.cpu(), 0.75);
        QCOMPARE(service.netDown(), 2048.0);
        QCOMPARE(service.netUp(), 1024.0);
        // The disk counters are unchanged, so the read rate is zero.
        QCOMPARE(service.diskRead(), 0.0);
        QCOMPARE(service.history(), (QList<double>{0.0, 0.75}));

        // One of the two viewers leaves, and sampling goes on.
        service.releaseViewer();
        scheduler.advance(SystemStatsService::kInterval);
        QCOMPARE(sampled.count(), 3);  // still one viewer
        // The last viewer leaves, which stops sampling and cancels the pending timer.
        service.releaseViewer();
        QVERIFY(!service.isSampling());
        QCOMPARE(scheduler.pendingCount(), 0);
        // An extra release is clamped at zero and does not go negative.
        service.releaseViewer();  // one too many
        QCOMPARE(service.viewers(), 0);
        scheduler.advance(10 * SystemStatsService::kInterval);
        QCOMPARE(sampled.count(), 3);
        // Readings stay while nobody looks.
        QCOMPARE(service.cpu(), 0.75);
    }

    void historyKeepsTheLatestForty()
    {
        Tree tree(QStringLiteral("legacy"));
        ManualScheduler scheduler;
        SystemStatsService service(scheduler, tree.root());
        service.start();
        // Sample i writes busy 200 + i² and idle 800 + 100i, so each step adds 2i − 1 busy ticks
        // and 100 idle ticks. The start sample plus 45 advances make 46 loads, and the oldest ones
        // are dropped.
        for (int i = 1; i <= 45; ++i) {
            tree.write(QStringLiteral("proc/stat"), procStat(200 + quint64(i) * i, 800 + quint64(i) * 100));
            scheduler.advance(SystemStatsService::kInterval);
        }
        const QList<double> history = service.history();
        QCOMPARE(history.size(), SystemStatsService::kHistory);
        // The last sample: busy grew by 2 * 45 - 1 = 89 ticks, idle by 100.
        QCOMPARE(history.last(), 89.0 / 189.0);
        QCOMPARE(history.first(), 11.0 / 111.0);  // sample 6 of 45
    }

    void missingFilesAreUnavailable()
    {
        ManualScheduler scheduler;
        // A root with no files: every reading is unavailable, yet each sample still happens.
        SystemStatsService service(scheduler, QStringLiteral("/nonexistent/vorel-root"));
        service.start();
        scheduler.advance(SystemStatsService::kInterval);
        SystemStatsSnapshot nothing;
        nothing.cpu = 0.0;
        QCOMPARE(service.current(), nothing);
        // Unavailable readings are left out of the map; only the fields with values or defaults
        // appear.
        QCOMPARE(service.snapshotMap(), (QVariantMap{{"cpu", 0.0}, {"isCharging", false},
                                                     {"thermal", "nominal"}, {"lowPowerMode", false}}));
        QVERIFY(std::isnan(service.ramUsed()));
        QVERIFY(std::isnan(service.diskFree()));
        QVERIFY(std::isnan(service.netDown()));
        // The start sample and the one advance each add a load of 0 even without data.
        QCOMPARE(service.history(), (QList<double>{0.0, 0.0}));

        // A broken processor line after a good one keeps the last load.
        Tree tree(QStringLiteral("legacy"));
        SystemStatsService kept(scheduler, tree.root());
        kept.start();
        // The legacy fixture's baseline is 200 busy and 800 idle, so 100 busy and 100 idle give
        // 0.5.
        tree.write(QStringLiteral("proc/stat"), procStat(300, 900));
        scheduler.advance(SystemStatsService::kInterval);
        QCOMPARE(kept.cpu(), 0.5);
        tree.write(QStringLiteral("proc/stat"), "garbage\n");
        scheduler.advance(SystemStatsService::kInterval);
        QCOMPARE(kept.cpu(), 0.5);
    }

    // Graphics, battery, thermal state and low-power mode from the fixture's /sys: the first
    // card that measures itself, the battery beside a mains supply that is online, and a zone
    // past its passive trip point (the other's trip at 0 °C is a placeholder).
    void deviceReadings()
    {
        Tree tree(QStringLiteral("busy"));
        ManualScheduler scheduler;
        bool lowPower = true;
        // The third argument is a low-power query; it reads the flag through a reference, so the
        // test can change it between samples.
        SystemStatsService service(scheduler, tree.root(), [&lowPower] { return lowPower; });
        service.start();
        const SystemStatsSnapshot &s = service.current();
        QCOMPARE(s.gpu, 0.37);
        QCOMPARE(s.battery, 82.0);
        QVERIFY(s.isCharging);
        QCOMPARE(s.thermal, ThermalState::serious);
        QVERIFY(s.lowPowerMode);

        // 101 percent is out of range, so the card gives no GPU reading.
        tree.write(QStringLiteral("sys/class/drm/card1/device/gpu_busy_percent"), "101\n");
        // A mains supply going offline clears the charging flag.
        tree.write(QStringLiteral("sys/class/power_supply/AC/online"), "0\n");
        tree.write(QStringLiteral("sys/class/thermal/thermal_zone0/temp"), "69999\n");
        lowPower = false;
        scheduler.advance(SystemStatsService::kInterval);
        QCOMPARE(service.current().gpu, std::nullopt);
        QVERIFY(!service.current().isCharging);
        QCOMPARE(service.current().thermal, ThermalState::nominal);
        QVERIFY(!service.current().lowPowerMode);

        // A machine without these (the legacy tree has no /sys at all).
        Tree bare(QStringLiteral("legacy"));
        SystemStatsService plain(scheduler, bare.root());
        plain.start();
        QCOMPARE(plain.current().battery, std::nullopt);
        QVERIFY(!plain.current().isCharging);
        QCOMPARE(plain.current().thermal, ThermalState::nominal);
    }

    void thermalStates_data()
    {
        QTest::addColumn<qint64>("temperature");
        QTest::addColumn<QStringList>("trips");  // "type:millidegrees"
        QTest::addColumn<int>("state");
        QTest::newRow("no trips") << qint64(99000) << QStringList{} << int(ThermalState::nominal);
        QTest::newRow("below all") << qint64(40000) << QStringList{"active:50000", "passive:80000"} << int(ThermalState::nominal);
        QTest::newRow("fans") << qint64(50000) << QStringList{"active:50000", "passive:80000"} << int(ThermalState::fair);
        QTest::newRow("throttling") << qint64(85000) << QStringList{"active:50000", "passive:80000"} << int(ThermalState::serious);
        QTest::newRow("hot") << qint64(95000) << QStringList{"hot:90000", "critical:100000"} << int(ThermalState::critical);
        QTest::newRow("critical") << qint64(100000) << QStringList{"critical:100000"} << int(ThermalState::critical);
        QTest::newRow("placeholder trip") << qint64(30000) << QStringList{"critical:0", "passive:-273200"} << int(ThermalState::nominal);
        QTest::newRow("unknown type") << qint64(30000) << QStringList{"other:1000"} << int(ThermalState::nominal);
    }

    void thermalStates()
    {
        QFETCH(qint64, temperature);
        QFETCH(QStringList, trips);
        QFETCH(int, state);
        // Each trip is a type and millidegrees. Active maps to fair, passive to serious, and hot
        // or critical to critical, once the temperature reaches the trip.
        ThermalZone zone{temperature, {}};
        for (const QString &t : trips)
            zone.trips.append({t.section(QLatin1Char(':'), 0, 0), t.section(QLatin1Char(':'), 1).toLongLong()});
        // Trips at or below zero, and trips of unknown types, are ignored, which the placeholder
        // and unknown rows show.
        QCOMPARE(int(thermalState({zone})), state);
        // The hottest zone decides.
        QCOMPARE(int(thermalState({ThermalZone{1000, {{QStringLiteral("active"), 500}}}, zone})),
                 std::max(state, int(ThermalState::fair)));
    }

    void gpuBusyValues()
    {
        // The text is a percentage: 37 becomes 0.37, and only 0 to 100 inclusive is accepted.
        QCOMPARE(gpuBusy("37\n"), 0.37);
        QCOMPARE(gpuBusy("0"), 0.0);
        QCOMPARE(gpuBusy("100"), 1.0);
        QCOMPARE(gpuBusy("101"), std::nullopt);
        QCOMPARE(gpuBusy("-1"), std::nullopt);
        QCOMPARE(gpuBusy("n/a"), std::nullopt);
        QCOMPARE(gpuBusy(""), std::nullopt);
    }

    // The kernel's files report a size of 0; they must still be read to their end.
    void readsThisMachine()
    {
        ManualScheduler scheduler;
        // Reads the running machine, so only ranges are checked; the first sample's rates are zero
        // because there is no baseline.
        SystemStatsService service(scheduler, QStringLiteral("/"));
        service.start();
        QVERIFY(service.ramTotal() > 0);
        QVERIFY(service.ramUsed() <= service.ramTotal());
        QVERIFY(service.diskTotal() > 0);
        QVERIFY(service.diskUsed() >= 0);
        QCOMPARE(service.netDown(), 0.0);
        QCOMPARE(service.diskRead(), 0.0);
        service.releaseViewer();
    }

    void snapshotMapRoundTrip()
    {
        SystemStatsSnapshot s;
        s.cpu = 0.5;
        s.ramUsed = 3.0;
        s.ramTotal = 4.0;
        s.isCharging = true;
        const QVariantMap map = s.toMap();
        // Memory pressure is derived from used over total: 3 / 4 = 0.75.
        QCOMPARE(map.value("memoryPressure").toDouble(), 0.75);
        // Unset readings such as the GPU are left out of the map.
        QVERIFY(!map.contains("gpu"));
        // The derived pressure does not disturb the round trip, so the snapshot reads back equal.
        QCOMPARE(SystemStatsSnapshot::fromMap(map), s);
        // Wrong types and non-finite numbers read as unavailable.
        const auto odd = SystemStatsSnapshot::fromMap({{"cpu", "50%"}, {"gpu", std::nan("")}, {"isCharging", 1}});
        QCOMPARE(odd, SystemStatsSnapshot{});
    }
};

QTEST_GUILESS_MAIN(TestSystemStatsService)
#include "tst_systemstatsservice.moc"
