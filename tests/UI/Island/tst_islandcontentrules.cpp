/*
 * Checks the pure rules in IslandContentRules: whether a toast replaces the island's content,
 * which identity keys that content, and how far the top inset pushes content down. It then checks
 * that IslandContentModel applies these rules to a live IslandViewModel and IslandEngineModel. The
 * model tests post events through IslandTestRig and call IslandTestRig::turns() before reading
 * stateKey, viewKind, contentKey and inner. They expect the identity and its data to change
 * together.
 */
#include "Core/IslandTestRig.h"
#include "Core/IslandViewModel.h"
#include "UI/Island/IslandContentModel.h"
#include "UI/Island/IslandContentRules.h"
#include "UI/Island/IslandEngineModel.h"

#include <QSignalSpy>
#include <QTest>

// Registered so IslandState can sit in QTest data columns and travel through QFETCH.
Q_DECLARE_METATYPE(IslandState)

using namespace IslandContentRules;

class TestIslandContentRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A toast shows only in the medium state and only when one is present. A music.note toast
    // gives way while now playing is focused, but shows over any other activity or over none.
    // Other icons still show over now playing.
    void toastRouting_data()
    {
        QTest::addColumn<IslandState>("state");
        QTest::addColumn<bool>("hasToast");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("focusedKind");
        QTest::addColumn<bool>("shown");
        QTest::newRow("medium with a toast") << IslandState::medium << true << "bolt.fill" << "battery" << true;
        QTest::newRow("medium, no toast") << IslandState::medium << false << "" << "battery" << false;
        QTest::newRow("track change over now playing")
            << IslandState::medium << true << "music.note" << "nowPlaying" << false;
        QTest::newRow("track change over another activity")
            << IslandState::medium << true << "music.note" << "battery" << true;
        QTest::newRow("track change, nothing focused") << IslandState::medium << true << "music.note" << "" << true;
        QTest::newRow("other toast over now playing") << IslandState::medium << true << "bolt.fill" << "nowPlaying" << true;
        QTest::newRow("expanded keeps its card") << IslandState::expanded << true << "bolt.fill" << "" << false;
        QTest::newRow("compact") << IslandState::compact << true << "bolt.fill" << "" << false;
        QTest::newRow("hidden") << IslandState::hidden << true << "bolt.fill" << "" << false;
        QTest::newRow("hud") << IslandState::hud << true << "bolt.fill" << "" << false;
    }

    // viewKind returns toast when the toast is shown and otherwise the state's own name, so each
    // row checks both functions together.
    void toastRouting()
    {
        QFETCH(IslandState, state);
        QFETCH(bool, hasToast);
        QFETCH(QString, icon);
        QFETCH(QString, focusedKind);
        QFETCH(bool, shown);
        QCOMPARE(showsToast(state, hasToast, icon, focusedKind), shown);
        QCOMPARE(viewKind(state, shown), shown ? QStringLiteral("toast") : toString(state));
    }

    // An empty activity id becomes none. While a toast shows, contentIdentity ignores the id;
    // otherwise it prefixes activity: to the activity identity, so nothing focused gives
    // activity:none.
    void identities()
    {
        QCOMPARE(activityIdentity(QString()), QStringLiteral("none"));
        QCOMPARE(activityIdentity(QStringLiteral("battery.system")), QStringLiteral("battery.system"));
        QCOMPARE(contentIdentity(true, QStringLiteral("x")), QStringLiteral("toast"));
        QCOMPARE(contentIdentity(false, QStringLiteral("x")), QStringLiteral("activity:x"));
        QCOMPARE(contentIdentity(false, QString()), QStringLiteral("activity:none"));
    }

    // The inset equals the given height for a physical notch in medium or hud, and for expanded
    // with a header on either notch; the remaining rows expect 0. A NaN or negative height gives 0
    // even where the height would otherwise apply.
    void topInset_data()
    {
        QTest::addColumn<bool>("header");
        QTest::addColumn<bool>("physical");
        QTest::addColumn<IslandState>("state");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("inset");
        QTest::newRow("physical, medium") << false << true << IslandState::medium << 37.0 << 37.0;
        QTest::newRow("physical, compact") << false << true << IslandState::compact << 37.0 << 0.0;
        QTest::newRow("physical, hud") << false << true << IslandState::hud << 37.0 << 37.0;
        QTest::newRow("virtual, medium") << false << false << IslandState::medium << 32.0 << 0.0;
        QTest::newRow("virtual, expanded with header") << true << false << IslandState::expanded << 32.0 << 32.0;
        QTest::newRow("virtual, expanded without header") << false << false << IslandState::expanded << 32.0 << 0.0;
        QTest::newRow("physical, expanded with header") << true << true << IslandState::expanded << 37.0 << 37.0;
        QTest::newRow("NaN height") << true << true << IslandState::expanded << qQNaN() << 0.0;
        QTest::newRow("negative height") << true << false << IslandState::expanded << -4.0 << 0.0;
    }

    void topInset()
    {
        QFETCH(bool, header);
        QFETCH(bool, physical);
        QFETCH(IslandState, state);
        QFETCH(double, height);
        QFETCH(double, inset);
        QCOMPARE(IslandContentRules::topInset(height, header, physical, state), inset);
    }

    // The model follows the engine and the view model, and hands the identity together with
    // the data that comes with it.
    void modelFollowsTheIsland()
    {
        // Before any event the island is hidden with nothing focused, so content is keyed
        // activity:none and inner holds a null activity.
        IslandTestRig rig;
        IslandViewModel vm(rig.engine, rig.settings, rig.scheduler);
        IslandEngineModel engineModel;
        engineModel.setEngine(&rig.engine);
        IslandContentModel model;
        model.setViewModel(&vm);
        model.setEngineModel(&engineModel);
        QCOMPARE(model.viewKind(), QStringLiteral("hidden"));
        QCOMPARE(model.contentKey(), QStringLiteral("activity:none"));
        QVERIFY(model.inner().value(QStringLiteral("activity")).isNull());

        QSignalSpy changes(&model, &IslandContentModel::contentChanged);
        // One started activity makes the island compact. inner's key equals contentKey and its
        // activity is the started one, so the identity arrives with its data.
        rig.post(IslandEvent::started(IslandTestRig::activity(QStringLiteral("upload"), 1)));
        QCOMPARE(model.stateKey(), QStringLiteral("compact"));
        QCOMPARE(model.contentKey(), QStringLiteral("activity:upload"));
        const QVariantMap inner = model.inner();
        QCOMPARE(inner.value(QStringLiteral("key")).toString(), model.contentKey());
        QCOMPARE(inner.value(QStringLiteral("kind")).toString(), QStringLiteral("compact"));
        QCOMPARE(inner.value(QStringLiteral("activity")).value<Activity>().id,
                 QStringLiteral("upload"));
        QVERIFY(changes.size() >= 1);

        // A toast grows the island to medium and takes the card's place.
        rig.bus.post(IslandEvent::toast(TransientNotification::make(
            QStringLiteral("bolt.fill"), QStringLiteral("Charging"), std::nullopt, 2.5,
            ActivityPriority::normal)));
        // The toast goes straight onto the bus, and turns() is called before reading. The island
        // becomes medium and the toast takes over as content under the key toast.
        IslandTestRig::turns();
        QCOMPARE(model.stateKey(), QStringLiteral("medium"));
        QVERIFY(model.showsToast());
        QCOMPARE(model.contentKey(), QStringLiteral("toast"));
        QCOMPARE(model.inner().value(QStringLiteral("toast")).toMap().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Charging"));

        // Nothing changed: nothing announced.
        changes.clear();
        // hoverChanged(false) alters nothing the model exposes, so after the spy is cleared no
        // contentChanged may fire.
        vm.hoverChanged(false);
        IslandTestRig::turns();
        QCOMPARE(changes.size(), 0);
    }

    // A music.note toast posted while the now-playing activity is focused still grows the island
    // to medium. The content stays the now-playing row: viewKind is medium and the key names that
    // activity.
    void trackChangeToastGivesWayToTheNowPlayingRow()
    {
        IslandTestRig rig;
        IslandViewModel vm(rig.engine, rig.settings, rig.scheduler);
        IslandEngineModel engineModel;
        engineModel.setEngine(&rig.engine);
        IslandContentModel model;
        model.setViewModel(&vm);
        model.setEngineModel(&engineModel);

        NowPlayingInfo track;
        track.title = QStringLiteral("Night Drive");
        rig.post(IslandEvent::started(Activity{QStringLiteral("nowplaying.system"), ActivityKind::nowPlaying,
                                               ActivityPriority::normal, rig.scheduler.now(), track}));
        rig.bus.post(IslandEvent::toast(TransientNotification::make(
            QStringLiteral("music.note"), QStringLiteral("Night Drive"), std::nullopt, 3,
            ActivityPriority::normal)));
        IslandTestRig::turns();
        QCOMPARE(model.stateKey(), QStringLiteral("medium"));
        QVERIFY(!model.showsToast());
        QCOMPARE(model.viewKind(), QStringLiteral("medium"));
        QCOMPARE(model.contentKey(), QStringLiteral("activity:nowplaying.system"));
    }
};

// QTEST_GUILESS_MAIN runs the suite under a QCoreApplication; every check here is a pure rule or a
// model read.
QTEST_GUILESS_MAIN(TestIslandContentRules)
#include "tst_islandcontentrules.moc"
