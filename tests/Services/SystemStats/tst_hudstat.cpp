/*
 * Checks how HUD stats map to settings. Each stat has a lower-case raw value and a "hud"-prefixed
 * setting key. HUDStats::enabled filters the stats by those settings, and a binding reads and
 * writes one stat's setting. Every test builds a SettingsStore over an in-memory backend and
 * fakes, so all settings start at their defaults, which are on.
 */
#include "Services/SystemStats/HUDStat.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"

#include <QTest>

class TestHUDStat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enabledKeepsCaseOrder_data()
    {
        QTest::addColumn<QStringList>("off");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("all on by default")
            << QStringList{}
            << QStringList{"cpu", "gpu", "memory", "swap", "storage", "network", "disk", "power"};
        // Turning off four keys drops those stats, and the rest keep their place in the full
        // order: cpu, memory, storage, power.
        QTest::newRow("some off") << QStringList{"hudGPU", "hudSwap", "hudNetwork", "hudDisk"}
                                  << QStringList{"cpu", "memory", "storage", "power"};
        QTest::newRow("all off")
            << QStringList{"hudCPU", "hudGPU", "hudMemory", "hudSwap", "hudStorage", "hudNetwork",
                           "hudDisk", "hudPower"}
            << QStringList{};
    }
    void enabledKeepsCaseOrder()
    {
        QFETCH(QStringList, off);
        QFETCH(QStringList, enabled);
        InMemoryDefaultsBackend backend;
        FakeLoginItem login;
        FakeSystemLog log;
        SettingsStore settings(backend, login, log);
        for (const QString &key : off)
            settings.setValue(key, false);
        QStringList names;
        for (HUDStat s : HUDStats::enabled(settings))
            names.append(HUDStats::rawValue(s));
        QCOMPARE(names, enabled);
    }

    void rawValuesRoundTrip()
    {
        for (HUDStat s : HUDStats::allCases())
            QCOMPARE(HUDStats::fromRawValue(HUDStats::rawValue(s)), std::optional<HUDStat>(s));
        // Raw values match case-sensitively, so "CPU" maps to no stat.
        QCOMPARE(HUDStats::fromRawValue(QStringLiteral("CPU")), std::nullopt);
        QCOMPARE(HUDStats::settingKey(HUDStat::power), QStringLiteral("hudPower"));
    }

    void bindingReadsAndWritesItsSetting()
    {
        InMemoryDefaultsBackend backend;
        FakeLoginItem login;
        FakeSystemLog log;
        SettingsStore settings(backend, login, log);
        const HUDStats::Binding swap = HUDStats::binding(HUDStat::swap, settings);
        QVERIFY(swap.get());
        swap.set(false);
        QVERIFY(!settings.hudSwap());
        QVERIFY(!swap.get());
        // Writing swap's setting leaves other stats' settings, such as disk, at their default of
        // on.
        QVERIFY(settings.hudDisk());
        // get() follows the store, so a change made directly through settings shows in the
        // binding.
        settings.setHudSwap(true);
        QVERIFY(swap.get());
    }
};

QTEST_GUILESS_MAIN(TestHUDStat)
#include "tst_hudstat.moc"
