/*
 * Checks that FeatureServices runs a feature's maker only while that feature is on. At start,
 * makeEnabled fills the given IslandServices with the services of features already on, without
 * calling the callback. Later, a settings write that turns a feature on runs its maker during that
 * write and passes the result to the callback. A maker runs at most once for the life of the
 * FeatureServices. Rig supplies the SettingsStore, the in-memory backend and fakes under it, and
 * the feature-to-maker entries.
 */
#include "App/FeatureServices.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"

#include <QTest>

using Feature = FeatureGate::Feature;

namespace {

// Three optional services, each a plain object counted as it is made, as the island's factory
// would make its singletons.
struct Rig {
    InMemoryDefaultsBackend backend;
    FakeLoginItem login;
    FakeSystemLog log;
    SettingsStore settings{backend, login, log};
    QObject media, calendar, weather;
    QStringList made;
    // Each IslandServices passed to the callback, in order.
    QList<IslandServices> later;

    // Each maker appends its name to made and points one IslandServices field at the rig's object,
    // so tests can check which makers ran, in what order, and what they set.
    QList<FeatureServices::Entry> entries()
    {
        return {
            {Feature::music, [this](IslandServices &s) { made << "media"; s.media = &media; }},
            {Feature::meetings, [this](IslandServices &s) { made << "calendar"; s.calendar = &calendar; }},
            {Feature::weather, [this](IslandServices &s) { made << "weather"; s.weather = &weather; }},
        };
    }
};

} // namespace

class TestFeatureServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void makesOnlyTheServicesOfFeaturesOnAtStart()
    {
        Rig rig;
        rig.settings.setWeatherEnabled(true);
        FeatureServices services(rig.settings, rig.entries(),
                                 [&](const IslandServices &s) { rig.later << s; });
        IslandServices now;
        services.makeEnabled(now);
        QCOMPARE(rig.made, QStringList{"weather"});
        QCOMPARE(now.weather, &rig.weather);
        QVERIFY(!now.media && !now.calendar);
        QVERIFY(services.isMade(Feature::weather));
        QVERIFY(!services.isMade(Feature::music));
        // makeEnabled returns what it makes through its argument, not through the callback.
        QVERIFY(rig.later.isEmpty());
    }

    void switchingAFeatureOnMakesItsServiceInsideTheWrite()
    {
        Rig rig;
        FeatureServices services(rig.settings, rig.entries(),
                                 [&](const IslandServices &s) { rig.later << s; });
        IslandServices now;
        services.makeEnabled(now);
        // In a fresh store, music, meetings and weather are all off, so nothing is made.
        QVERIFY(rig.made.isEmpty());

        // Writes that leave every feature off make nothing.
        rig.settings.setMediaEnabled(false);
        // The focus card has no entry here, so turning it on runs no maker.
        rig.settings.setFocusCardEnabled(true);
        QVERIFY(rig.made.isEmpty());

        rig.settings.setMediaEnabled(true);
        QCOMPARE(rig.made, QStringList{"media"});
        QCOMPARE(rig.later.size(), 1);
        QCOMPARE(rig.later[0].media, &rig.media);
        // The reported IslandServices carries only the new service, not the others.
        QVERIFY(!rig.later[0].calendar && !rig.later[0].weather);

        // Made once: off and on again, or another write, keeps the service made before.
        rig.settings.setMediaEnabled(false);
        rig.settings.setMediaEnabled(true);
        QCOMPARE(rig.made, QStringList{"media"});

        // A write that bypasses the written-key notice still counts.
        rig.settings.setStoredValue(QStringLiteral("calendarEnabled"), true);
        QCOMPARE(rig.made, (QStringList{"media", "calendar"}));
        QCOMPARE(rig.later.last().calendar, &rig.calendar);
        QVERIFY(!services.isMade(Feature::weather));
    }
};

QTEST_GUILESS_MAIN(TestFeatureServices)
#include "tst_featureservices.moc"
