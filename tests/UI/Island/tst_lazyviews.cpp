#include "Activities/BatteryInfo.h"
#include "Activities/NowPlayingInfo.h"
#include "Core/IslandTestRig.h"
#include "Core/IslandViewModel.h"
#include "Services/Calendar/CalendarService.h"
#include "fakes/QmlViewHarness.h"

#include <QFile>
#include <QTest>
#include <memory>

namespace {

// The QML plugins of the modules the cards use, as the process has them mapped now.
QStringList loadedPlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = maps.readAll();
    QStringList found;
    for (const char *plugin : {"libqtquickcontrols2plugin", "libqquicklayoutsplugin",
                               "libqmlshapesplugin", "libqtgraphicaleffectsplugin"}) {
        if (text.contains(plugin))
            found << QString::fromLatin1(plugin);
    }
    return found;
}

} // namespace

// The island at rest builds only what its state shows: the cards, their rows and the modules
// they import are read the first time they are shown. One process per run, so that nothing
// loaded by an earlier test hides what the island itself loads.
class TestLazyViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRestingIslandLoadsNoCard()
    {
        QmlViewHarness harness(QSize(700, 320));
        IslandTestRig rig;
        rig.settings.setHoverToExpand(false);
        IslandViewModel vm(rig.engine, rig.settings, rig.scheduler);
        CalendarService calendar;
        QVERIFY(loadedPlugins().isEmpty());

        NowPlayingInfo track;
        track.title = QStringLiteral("Song");
        track.artist = QStringLiteral("Band");
        track.isPlaying = true;
        rig.post(IslandEvent::started(Activity{QStringLiteral("nowplaying.system"), ActivityKind::nowPlaying,
                                               ActivityPriority::normal, rig.scheduler.now(), track}));
        std::unique_ptr<QQuickItem> root(harness.load(
            "import Vorel\nIslandRootView {}\n",
            {{QStringLiteral("viewModel"), QVariant::fromValue<QObject *>(&vm)},
             {QStringLiteral("engine"), QVariant::fromValue<QObject *>(&rig.engine)},
             {QStringLiteral("settings"), QVariant::fromValue<QObject *>(&rig.settings)},
             {QStringLiteral("calendar"), QVariant::fromValue<QObject *>(&calendar)}},
            QStringLiteral("root")));
        QVERIFY2(root, qPrintable(harness.warnings().join(u'\n')));
        vm.request({IslandState::compact, StateRequest::Mode::force, std::nullopt});
        IslandTestRig::turns();
        QTRY_VERIFY(QmlViewHarness::findItem(root.get(), QStringLiteral("leadingWing")));
        QCOMPARE(loadedPlugins(), QStringList());

        // The expanded player brings its own.
        vm.request({IslandState::expanded, StateRequest::Mode::force, std::nullopt});
        IslandTestRig::turns();
        QTRY_VERIFY(loadedPlugins().contains(QStringLiteral("libqquicklayoutsplugin")));
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join(u'\n')));
    }

    // The idle island shows no text and makes none (the header's, a tooltip's): laying out
    // any text starts the font database, which start-up would wait for. The header's texts
    // come with the first expanded card.
    void theIdleIslandMakesNoText()
    {
        QmlViewHarness harness(QSize(700, 320));
        IslandTestRig rig;
        rig.settings.setHoverToExpand(false);
        IslandViewModel vm(rig.engine, rig.settings, rig.scheduler);
        std::unique_ptr<QQuickItem> root(harness.load(
            "import Vorel\nIslandRootView {}\n",
            {{QStringLiteral("viewModel"), QVariant::fromValue<QObject *>(&vm)},
             {QStringLiteral("engine"), QVariant::fromValue<QObject *>(&rig.engine)},
             {QStringLiteral("settings"), QVariant::fromValue<QObject *>(&rig.settings)}},
            QStringLiteral("root")));
        QVERIFY2(root, qPrintable(harness.warnings().join(u'\n')));
        IslandTestRig::turns();
        const auto texts = [&root] {
            QStringList found;
            for (const QObject *object : root->findChildren<QObject *>()) {
                if (object->inherits("QQuickText") || object->inherits("QQuickTextMetrics"))
                    found << object->objectName() + u'/' + QString::fromLatin1(object->metaObject()->className());
            }
            return found;
        };
        QCOMPARE(texts(), QStringList());

        BatteryInfo battery;
        battery.percentage = 40;
        rig.post(IslandEvent::started(Activity{QStringLiteral("battery"), ActivityKind::battery,
                                               ActivityPriority::normal, rig.scheduler.now(), battery}));
        vm.request({IslandState::expanded, StateRequest::Mode::force, std::nullopt});
        IslandTestRig::turns();
        QTRY_VERIFY(QmlViewHarness::findItem(root.get(), QStringLiteral("headerCurrent")));
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join(u'\n')));
    }
};

QTEST_MAIN(TestLazyViews)
#include "tst_lazyviews.moc"
