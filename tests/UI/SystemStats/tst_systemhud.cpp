/*
 * Checks the system HUD at two levels: the pure rules in SystemHUDRules (text formatting, tints,
 * grid shape, tile heights, sparkline points and tile contents built from a snapshot) through
 * data-driven rows, and the SystemHUDView loaded into a harness window against a
 * SystemStatsService fed from a fixture directory. Each test starts from a fresh harness and a
 * SettingsStore over an in-memory backend that init clears, so switches flipped by one test never
 * reach the next. The live tests count viewers on the sampler to show that a HUD registers while
 * it exists and is shown, and releases on hiding, on swapping samplers and on deletion.
 */
#include "Core/StandardColors.h"
#include "Services/SystemStats/SystemStatsService.h"
#include "Settings/SettingsStore.h"
#include "UI/SystemStats/SystemHUDRules.h"
#include "UI/Theme.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"
#include "fakes/QmlViewHarness.h"

#include <QTest>
#include <cmath>
#include <memory>

namespace {

// The text the rules show for any value that is unavailable, NaN or infinite; several rows compare
// against it directly.
const QString kDash = QStringLiteral("\u2014");
// Bytes per gibibyte, so a snapshot holding 6 * kGiB formats as "6.0 GB".
constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;

// Collects the root and then, depth first, every descendant whose objectName begins with the
// prefix, in the order childItems gives; tileNames compares that order against the expected tile
// order.
QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &prefix)
{
    QList<QQuickItem *> out;
    if (root->objectName().startsWith(prefix))
        out.append(root);
    for (QQuickItem *child : root->childItems())
        out.append(itemsNamed(child, prefix));
    return out;
}

// An empty optional, so the "unavailable" rows pass no value at all rather than a number.
std::optional<double> none() { return std::nullopt; }

// Stands in for the sampler: counts the HUD's calls.
class CountingStats : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void start() { ++added; }
    Q_INVOKABLE void releaseViewer() { ++removed; }
    // start is counted as the HUD beginning to view this object and releaseViewer as it ending;
    // hudIsOneViewer expects exactly one of each.
    int added = 0;
    int removed = 0;
};

} // namespace

class TestSystemHUD : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    // Passed with the backend to every SettingsStore that init builds.
    FakeLoginItem m_login;
    FakeSystemLog m_log;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<QmlViewHarness> m_view;

    // The fixed 532-wide size lets tilesFollowSettingsAndSamples work out a tile's exact width.
    QQuickItem *load(const QVariantMap &props)
    {
        return m_view->load("import Vorel\nSystemHUDView { width: 532; height: 138 }\n", props, QStringLiteral("hud"));
    }

    QStringList tileNames(QQuickItem *hud)
    {
        QStringList names;
        for (QQuickItem *tile : itemsNamed(hud, QStringLiteral("tile:")))
            names.append(tile->objectName().mid(5));
        return names;
    }

private Q_SLOTS:
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>(QSize(560, 200));
        // The backend outlives each test, so its values are cleared before the store reads them,
        // leaving every HUD switch at its default.
        m_backend.m_values.clear();
        m_settings = std::make_unique<SettingsStore>(m_backend, m_login, m_log);
        QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
    }

    void cleanup()
    {
        // The view goes first, so no loaded item still reads a store that is already gone.
        m_view.reset();
        m_settings.reset();
    }

    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        using R = SystemHUDRules;
        // Percent rounds halves up, 0.375 giving 38%, while speed and gigabytes round halves to
        // even: 2560 B is 2.5 KB, shown as 2 KB/s.
        QTest::newRow("percent rounds down") << R::percent(0.374) << "37%";
        QTest::newRow("percent half rounds up") << R::percent(0.375) << "38%";
        QTest::newRow("percent just above a half") << R::percent(0.005) << "1%";
        QTest::newRow("percent just below a half") << R::percent(0.0049) << "0%";
        QTest::newRow("percent full") << R::percent(1.0) << "100%";
        QTest::newRow("percent unavailable") << R::percent(none()) << kDash;
        QTest::newRow("percent NaN") << R::percent(std::nan("")) << kDash;
        QTest::newRow("speed below a KB") << R::speed(900.0) << "0 KB/s";
        QTest::newRow("speed one KB") << R::speed(1024.0) << "1 KB/s";
        QTest::newRow("speed one and a half KB") << R::speed(1536.0) << "2 KB/s";
        QTest::newRow("speed two and a half KB, to even") << R::speed(2560.0) << "2 KB/s";
        QTest::newRow("speed 1.25 MB, to even") << R::speed(1.25 * 1048576.0) << "1.2 MB/s";
        // 1048575 B is 1023.999 KB, which rounds to 1024 yet stays in KB; the next row shows MB
        // starting at 1048576 B.
        QTest::newRow("speed just below a MB") << R::speed(1048575.0) << "1024 KB/s";
        QTest::newRow("speed one MB") << R::speed(1048576.0) << "1.0 MB/s";
        // 5000000 / 1048576 is about 4.77, shown as 4.8 MB/s.
        QTest::newRow("speed five million") << R::speed(5000000.0) << "4.8 MB/s";
        QTest::newRow("speed negative") << R::speed(-5.0) << "0 KB/s";
        QTest::newRow("speed infinite") << R::speed(INFINITY) << kDash;
        QTest::newRow("gigabytes") << R::gigabytes(7.5 * kGiB) << "7.5 GB";
        QTest::newRow("gigabytes zero") << R::gigabytes(0.0) << "0.0 GB";
        QTest::newRow("gigabytes 0.25, to even") << R::gigabytes(0.25 * kGiB) << "0.2 GB";
        QTest::newRow("gigabytes unavailable") << R::gigabytes(none()) << kDash;
    }

    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void memoryTints_data()
    {
        QTest::addColumn<double>("pressure");
        QTest::addColumn<QColor>("tint");
        // The limits are exclusive: 0.7 stays purple and 0.85 stays orange; only values above them
        // change tint.
        QTest::newRow("0.7 is still calm") << 0.7 << StandardColors::purple();
        QTest::newRow("above 0.7") << 0.71 << StandardColors::orange();
        QTest::newRow("0.85 is still orange") << 0.85 << StandardColors::orange();
        QTest::newRow("above 0.85") << 0.851 << StandardColors::red();
    }

    void memoryTints()
    {
        QFETCH(double, pressure);
        QFETCH(QColor, tint);
        QCOMPARE(SystemHUDRules::memoryTint(pressure), tint);
    }

    void grid_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // No more than four columns; zero tiles are sized as one cell, and five wrap to a second
        // row.
        QTest::newRow("none sized as one") << 0 << 1 << 1;
        QTest::newRow("one") << 1 << 1 << 1;
        QTest::newRow("four") << 4 << 4 << 1;
        QTest::newRow("five") << 5 << 4 << 2;
        QTest::newRow("eight") << 8 << 4 << 2;
    }

    void grid()
    {
        QFETCH(int, count);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QCOMPARE(SystemHUDRules::columns(count), columns);
        QCOMPARE(SystemHUDRules::rows(count), rows);
    }

    void tileHeights()
    {
        // The two-row cases fit (height − 6) / 2: 138 gives 66 and 130 gives 62; zero is held at
        // 44 and NaN yields 66.
        QCOMPARE(SystemHUDRules::tileHeight(138, 2), 66.0);   // the expanded card's box
        QCOMPARE(SystemHUDRules::tileHeight(130, 2), 62.0);   // under a physical notch
        QCOMPARE(SystemHUDRules::tileHeight(0, 1), 44.0);     // never squashed flat
        QCOMPARE(SystemHUDRules::tileHeight(NAN, 1), 66.0);
    }

    // A machine that reports nothing: every value a dash, bars at their minimum, no bolt.
    void tilesOfAnEmptySample()
    {
        // A default snapshot carries no readings, so every tile falls back to its empty form.
        const SystemStatsSnapshot empty;
        for (HUDStat stat : HUDStats::allCases()) {
            const auto tile = SystemHUDRules::tile(stat, empty);
            QVERIFY2(tile.value.contains(kDash), qPrintable(tile.title));
            QCOMPARE(tile.fraction, 0.0);
            QVERIFY(tile.valueSymbol.isEmpty());
        }
        // Even with no battery reading the power tile keeps a battery symbol; the network caption
        // keeps its up arrow before the dash.
        QCOMPARE(SystemHUDRules::tile(HUDStat::power, empty).symbol, QStringLiteral("battery.75"));
        QCOMPARE(SystemHUDRules::tile(HUDStat::swap, empty).caption, kDash);
        QCOMPARE(SystemHUDRules::tile(HUDStat::network, empty).caption, QStringLiteral("\u2191 ") + kDash);
    }

    void tilesOfASample()
    {
        SystemStatsSnapshot s;
        s.cpu = 0.42;
        s.ramUsed = 6 * kGiB;
        s.ramTotal = 8 * kGiB;
        s.swapUsed = 0.5 * kGiB;
        s.swapTotal = 2 * kGiB;
        s.diskFree = 100 * kGiB;
        s.diskTotal = 400 * kGiB;
        s.netDown = 1536;
        s.netUp = 0;
        s.diskRead = 5000000;
        s.diskWrite = 1024;
        s.battery = 82;
        s.isCharging = true;
        using T = SystemHUDRules;
        QCOMPARE(T::tile(HUDStat::cpu, s).value, QStringLiteral("42%"));
        // 6 of 8 GiB gives a fraction of 0.75, above the 0.7 limit, so the tint is orange as in
        // memoryTints.
        const auto memory = T::tile(HUDStat::memory, s);
        QCOMPARE(memory.value, QStringLiteral("6.0 GB"));
        QCOMPARE(memory.fraction, 0.75);
        QCOMPARE(memory.detailTint, StandardColors::orange());
        QCOMPARE(T::tile(HUDStat::swap, s).caption, QStringLiteral("of 2.0 GB"));
        // 100 free of 400 GiB means 300 used, a used fraction of 0.75.
        const auto storage = T::tile(HUDStat::storage, s);
        QCOMPARE(storage.value, QStringLiteral("100.0 GB free"));
        QCOMPARE(storage.fraction, 0.75);
        // 1536 B/s is 1.5 KB, rounded to even as 2 KB/s; disk read uses the same 4.8 MB/s case as
        // texts.
        QCOMPARE(T::tile(HUDStat::network, s).value, QStringLiteral("\u2193 2 KB/s"));
        QCOMPARE(T::tile(HUDStat::disk, s).value, QStringLiteral("R 4.8 MB/s"));
        QCOMPARE(T::tile(HUDStat::disk, s).caption, QStringLiteral("W 1 KB/s"));
        // Charging at 82% gives the bolted battery symbol and a bolt beside the value; the default
        // thermal state reads "Cool" in secondary text.
        const auto power = T::tile(HUDStat::power, s);
        QCOMPARE(power.value, QStringLiteral("82%"));
        QCOMPARE(power.symbol, QStringLiteral("battery.100.bolt"));
        QCOMPARE(power.valueSymbol, QStringLiteral("bolt.fill"));
        QCOMPARE(power.caption, QStringLiteral("Cool"));
        QCOMPARE(power.captionSymbol, QStringLiteral("thermometer.low"));
        QCOMPARE(power.detailTint, Theme::secondaryText());
        QVERIFY(power.captionNote.isEmpty());

        // Free space beyond the total, or a total of 0, never makes a negative or overfull bar.
        s.diskFree = 500 * kGiB;
        // 500 GiB free of 400 would be a negative use, and a total of 0 would divide by zero; both
        // give 0.
        QCOMPARE(T::storageUsedFraction(s), 0.0);
        s.diskTotal = 0;
        QCOMPARE(T::storageUsedFraction(s), 0.0);
    }

    void thermalRow_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QColor>("color");
        QTest::newRow("nominal") << int(ThermalState::nominal) << "thermometer.low" << "Cool" << Theme::secondaryText();
        QTest::newRow("fair") << int(ThermalState::fair) << "thermometer.medium" << "Warm" << StandardColors::yellow();
        QTest::newRow("serious") << int(ThermalState::serious) << "thermometer.high" << "Hot" << StandardColors::orange();
        QTest::newRow("critical") << int(ThermalState::critical) << "flame.fill" << "Critical" << StandardColors::red();
    }

    void thermalRow()
    {
        QFETCH(int, state);
        QFETCH(QString, symbol);
        QFETCH(QString, word);
        QFETCH(QColor, color);
        SystemStatsSnapshot s;
        s.thermal = ThermalState(state);
        // Low power mode adds the caption note on every thermal row, whatever the state.
        s.lowPowerMode = true;
        const auto power = SystemHUDRules::tile(HUDStat::power, s);
        QCOMPARE(power.captionSymbol, symbol);
        QCOMPARE(power.caption, word);
        QCOMPARE(power.detailTint, color);
        QCOMPARE(power.captionNote, QStringLiteral("\u00B7 Low Power"));
        // No battery: a dash, the plain battery symbol and no bolt.
        QCOMPARE(power.value, kDash);
        QCOMPARE(power.symbol, QStringLiteral("battery.75"));
    }

    // The views and the settings pages call these from QML.
    void callableFromQml()
    {
        // The store property is set through the harness's initial properties, so the isStatOn
        // binding sees the real store.
        QQuickItem *item = m_view->load(
            "import QtQuick\nimport Vorel\nItem { property string p: SystemHUDRules.percent(0.375)\n"
            "property bool on: SystemHUDRules.isStatOn(\"swap\", store)\n"
            "property var store: null\n"
            "function flip() { SystemHUDRules.setStatOn(\"swap\", store, false) } }\n",
            {{"store", QVariant::fromValue<QObject *>(m_settings.get())}}, QStringLiteral("calls"));
        QVERIFY(item);
        // Same 0.375 case as texts, reached through the QML singleton.
        QCOMPARE(item->property("p").toString(), QStringLiteral("38%"));
        QVERIFY(item->property("on").toBool());
        // flip writes the swap switch through setStatOn, which the store then reports as off.
        QMetaObject::invokeMethod(item, "flip");
        QVERIFY(!m_settings->hudSwap());
        delete item;
    }

    void sparklinePoints()
    {
        // One value draws no line. Five values spread over width 100 at steps of 25; values are
        // clamped so 1 or more sits at y 0 and 0 or less at y 12, and NaN also lands at 12.
        QCOMPARE(SystemHUDRules::sparkline({0.5}, 100, 12), QList<QPointF>{});
        QCOMPARE(SystemHUDRules::sparkline({0.0, 0.5, 2.0, -1.0, NAN}, 100, 12),
                 (QList<QPointF>{{0, 12}, {25, 6}, {50, 0}, {75, 12}, {100, 12}}));
    }

    void enabledStatsFollowTheSwitches()
    {
        SystemHUDRules rules;
        // A fresh store has all eight stats on, and a null store also yields all eight.
        QCOMPARE(rules.enabledStats(m_settings.get()).size(), 8);
        m_settings->setHudGPU(false);
        m_settings->setHudPower(false);
        QCOMPARE(rules.enabledStats(m_settings.get()),
                 (QStringList{"cpu", "memory", "swap", "storage", "network", "disk"}));
        QCOMPARE(rules.enabledStats(nullptr).size(), 8);
        // Any object with the switches will do; a switch it lacks counts as on.
        QObject other;
        other.setProperty("hudCPU", false);
        // The string "no" does not switch disk off: only CPU drops, leaving 7.
        other.setProperty("hudDisk", "no");
        QCOMPARE(rules.enabledStats(&other).size(), 7);
        // A name that is not a stat gives an empty tile map.
        QVERIFY(rules.tileOf(QStringLiteral("fan"), QVariantMap{}).isEmpty());
    }

    // Each HUD on screen is exactly one viewer of the sampler, from its creation to its end.
    void hudIsOneViewer()
    {
        // The manual scheduler keeps sampling from running on a timer, so only viewer counts
        // change.
        ManualScheduler scheduler;
        SystemStatsService stats(scheduler, QStringLiteral(VOREL_FIXTURES_DIR "/systemstats/busy"));
        QQuickItem *first = load({{"stats", QVariant::fromValue<QObject *>(&stats)},
                                  {"settings", QVariant::fromValue<QObject *>(m_settings.get())}});
        QVERIFY(first);
        QQuickItem *second = load({{"stats", QVariant::fromValue<QObject *>(&stats)},
                                   {"settings", QVariant::fromValue<QObject *>(m_settings.get())}});
        QVERIFY(second);
        // Two HUDs on the same sampler count as two viewers, and sampling runs.
        QCOMPARE(stats.viewers(), 2);
        QVERIFY(stats.isSampling());

        // Hidden it stops looking; shown again it looks once more.
        second->setVisible(false);
        QCOMPARE(stats.viewers(), 1);
        second->setVisible(true);
        QCOMPARE(stats.viewers(), 2);

        // Handed another sampler, it leaves the first.
        CountingStats other;
        // Swapping samplers releases the old one and calls start once on the new; deleting the HUD
        // then calls releaseViewer on the new one.
        second->setProperty("stats", QVariant::fromValue<QObject *>(&other));
        QCOMPARE(stats.viewers(), 1);
        QCOMPARE(other.added, 1);
        delete second;
        QCOMPARE(other.removed, 1);

        delete first;
        // With the last viewer gone the sampler stops.
        QCOMPARE(stats.viewers(), 0);
        QVERIFY(!stats.isSampling());
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join(u'\n')));
    }

    void tilesFollowSettingsAndSamples()
    {
        ManualScheduler scheduler;
        SystemStatsService stats(scheduler, QStringLiteral(VOREL_FIXTURES_DIR "/systemstats/busy"));
        QQuickItem *hud = load({{"stats", QVariant::fromValue<QObject *>(&stats)},
                                {"settings", QVariant::fromValue<QObject *>(m_settings.get())}});
        QVERIFY(hud);
        QCOMPARE(tileNames(hud), (QStringList{"cpu", "gpu", "memory", "swap", "storage", "network", "disk", "power"}));
        QQuickItem *memory = itemsNamed(hud, QStringLiteral("tile:memory")).value(0);
        // 9.8 GB comes from the busy fixture's memory reading.
        QCOMPARE(itemsNamed(memory, QStringLiteral("value")).value(0)->property("text").toString(),
                 QStringLiteral("9.8 GB"));
        // Four columns share 532 with three 6-wide gaps: (532 − 18) / 4 = 128.5.
        QCOMPARE(memory->width(), (532 - 3 * 6) / 4.0);

        m_settings->setHudSwap(false);
        QCOMPARE(tileNames(hud), (QStringList{"cpu", "gpu", "memory", "storage", "network", "disk", "power"}));

        // Each stat's own setting key is written, so every switch goes off through the store.
        for (HUDStat stat : HUDStats::allCases())
            m_settings->setValue(HUDStats::settingKey(stat), false);
        // An empty grid, and no text in its place; the sampler still runs while it is shown.
        QVERIFY(tileNames(hud).isEmpty());
        QVERIFY(itemsNamed(hud, QStringLiteral("emptyText")).isEmpty());
        QVERIFY(stats.isSampling());
        delete hud;
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join(u'\n')));
    }
};

QTEST_MAIN(TestSystemHUD)
#include "tst_systemhud.moc"
