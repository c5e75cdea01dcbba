/*
 * Checks the Vorel QML module as a whole: every view type loads alone without errors or warnings,
 * images carried in `var` maps reach the RoundedImage that draws them, the root view tracks the
 * island's geometry and passes hover and clicks to the view model and engine, and the Appearance
 * page restyles the theme. Each test gets a fresh harness, rig, view model and calendar service
 * from init. cleanup deletes a loaded root view first, while its window stands, then the harness,
 * then the services in reverse order of creation.
 */
#include "Activities/NowPlayingInfo.h"
#include "Core/IslandTestRig.h"
#include "Core/IslandViewModel.h"
#include "Services/Calendar/CalendarService.h"
#include "Settings/Pages/AppearanceSettingsModel.h"
#include "UI/NowPlaying/NowPlayingCardModel.h"
#include "Activities/IslandImage.h"
#include "fakes/QmlViewHarness.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Searches the visual item tree: repeated items are not QObject children of the view.
constexpr auto findItem = &QmlViewHarness::findItem;

// Resource directory of the module's QML files; everyViewLoads takes one type name per file base
// name found here.
const QString kModuleDir = QStringLiteral(":/qt-project.org/imports/Vorel");

// Builds a custom, normal-priority activity whose start is a fixed UTC midnight plus startSecond,
// so "a" at 1 and "b" at 2 get distinct start times; the payload's title is the id.
Activity generic(const QString &id, int startSecond)
{
    return Activity{id, ActivityKind::custom, ActivityPriority::normal,
                    QDateTime(QDate(2026, 1, 1), QTime(0, 0, startSecond), QTimeZone::utc()),
                    GenericPayload{QStringLiteral("star"), id, std::nullopt, std::nullopt}};
}

} // namespace

class TestQmlModule : public QObject {
    Q_OBJECT

    std::unique_ptr<IslandTestRig> rig;
    // Built from the rig's engine, settings and scheduler, so it must be destroyed before the rig.
    std::unique_ptr<IslandViewModel> vm;
    // Passed to the root view as its "calendar" property.
    std::unique_ptr<CalendarService> calendar;
    std::unique_ptr<QmlViewHarness> harness;
    // Set only by tests that load IslandRootView; cleanup deletes it and resets it to null.
    QQuickItem *root = nullptr;

    // Valid only once root is loaded; the island item is exposed by the root view's "island"
    // property.
    QQuickItem *island() const { return root->property("island").value<QQuickItem *>(); }

    // The island item may lag behind its frame's size, so QTRY polls until both width and height
    // match before a test reads the island's geometry.
    void settle()
    {
        QTRY_COMPARE(island()->width(), root->property("frame").value<QObject *>()->property("width").toDouble());
        QTRY_COMPARE(island()->height(), root->property("frame").value<QObject *>()->property("height").toDouble());
    }

    QPoint sceneCentre(QQuickItem *item) const
    {
        // Maps the item's local centre into scene coordinates and rounds it, as QTest mouse events
        // take an integer point.
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

private Q_SLOTS:
    void init()
    {
        // The 700-pixel width is what the island's expected x offset is computed from.
        harness = std::make_unique<QmlViewHarness>(QSize(700, 320));
        rig = std::make_unique<IslandTestRig>();
        // With hover-to-expand off, the state changes these tests check come only from requests
        // and clicks.
        rig->settings.setHoverToExpand(false);
        vm = std::make_unique<IslandViewModel>(rig->engine, rig->settings, rig->scheduler);
        calendar = std::make_unique<CalendarService>();
    }

    void cleanup()
    {
        // Root goes first while the harness window still exists; the rig goes last because the
        // view model refers to its engine, settings and scheduler.
        delete root;
        root = nullptr;
        harness.reset();
        calendar.reset();
        vm.reset();
        rig.reset();
    }

    // Every view of the module loads on its own without an error or a warning.
    void everyViewLoads()
    {
        QStringList types;
        QDirIterator it(kModuleDir, {QStringLiteral("*.qml")});
        while (it.hasNext())
            types.append(QFileInfo(it.next()).baseName());
        // Guards against a wrong or empty directory, which would otherwise let the loop pass
        // without loading anything.
        QVERIFY(types.contains(QStringLiteral("IslandRootView")));
        for (const QString &type : std::as_const(types)) {
            // Cleared per type so a warning is reported against the type that caused it.
            harness->clearWarnings();
            QQmlComponent component(harness->engine());
            // Each type is instantiated inside a plain Item with no properties given, so a view
            // that needs an input it was not given shows up as an error or warning; the URL
            // carries the type name into messages.
            component.setData(QStringLiteral("import QtQuick\nimport Vorel\nItem { %1 {} }\n")
                                  .arg(type).toUtf8(),
                              QUrl(QStringLiteral("qrc:/test/%1.qml").arg(type)));
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(type + QStringLiteral(": ") + component.errorString()));
            // Lets deferred work such as loaders and queued bindings run, so their warnings appear
            // before the check.
            QCoreApplication::processEvents();
            QVERIFY2(harness->warnings().isEmpty(),
                     qPrintable(type + QStringLiteral(": ") + harness->warnings().join(u'\n')));
        }
    }

    // Images travel inside the models' maps, which views keep in `var` properties; each view
    // that shows one must still have it when it draws.
    void imagesReachTheirViews_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("toast thumbnail")
            << QStringLiteral("ToastView { toast: host.toast }");
        QTest::newRow("artwork")
            << QStringLiteral("ArtworkThumb { size: 30; image: host.payload.artwork }");
    }
    void imagesReachTheirViews()
    {
        QFETCH(QString, view);
        // A 40x20 red image, wrapped with IslandImage::wrap for the toast map and set directly as
        // the track's artwork for the payload.
        QImage art(40, 20, QImage::Format_ARGB32);
        art.fill(Qt::red);
        const QVariantMap toast{{QStringLiteral("mark"), QStringLiteral("thumbnail")},
                                {QStringLiteral("thumbnail"), IslandImage::wrap(art)}};
        NowPlayingInfo track;
        track.artwork = art;
        const QVariant payload = QVariant::fromValue(track);
        QQmlComponent component(harness->engine());
        component.setData(
            QStringLiteral("import QtQuick\nimport Vorel\nItem { id: host; property var toast; "
                           "property var payload; %1 }\n")
                .arg(view).toUtf8(),
            QUrl(QStringLiteral("qrc:/test/images.qml")));
        // Both maps are set as initial properties, so the views' bindings see them on first
        // evaluation.
        std::unique_ptr<QObject> object(component.createWithInitialProperties(
            {{QStringLiteral("toast"), toast}, {QStringLiteral("payload"), payload}}));
        QVERIFY2(object, qPrintable(component.errorString()));
        QList<QQuickItem *> images;
        // Walks childItems recursively; exactly one RoundedImage is expected, and hasImage true
        // means the image survived the trip through the `var` property.
        std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->inherits("RoundedImage"))
                images.append(item);
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(qobject_cast<QQuickItem *>(object.get()));
        QCOMPARE(images.size(), 1);
        QCOMPARE(images.first()->property("hasImage").toBool(), true);
    }

    void rootViewFollowsTheIslandAndTakesItsInput()
    {
        root = harness->load("import Vorel\nIslandRootView {}\n",
                             {{QStringLiteral("viewModel"), QVariant::fromValue<QObject *>(vm.get())},
                              {QStringLiteral("engine"), QVariant::fromValue<QObject *>(&rig->engine)},
                              {QStringLiteral("settings"), QVariant::fromValue<QObject *>(&rig->settings)},
                              {QStringLiteral("calendar"), QVariant::fromValue<QObject *>(calendar.get())}},
                             QStringLiteral("root"));
        QVERIFY2(root, qPrintable(harness->warnings().join(u'\n')));
        // Waits for the window to be exposed so mouse events and grabWindow reach a drawn window.
        QVERIFY(QTest::qWaitForWindowExposed(harness->window()));
        QVERIFY(findItem(root, QStringLiteral("contentLayer")));

        // Two activities so the carousel has a dot for "b"; "a" is focused and the expanded state
        // is forced.
        rig->post(IslandEvent::started(generic(QStringLiteral("a"), 1)));
        rig->post(IslandEvent::started(generic(QStringLiteral("b"), 2)));
        rig->engine.focus(QStringLiteral("a"));
        vm->request({IslandState::expanded, StateRequest::Mode::force, std::nullopt});
        settle();
        // Expanded island is 340x88, centred in the 700-wide window at x = (700 - 340) / 2 = 180,
        // flush with the top.
        QCOMPARE(island()->size(), QSizeF(340, 88));
        QCOMPARE(island()->x(), (700 - 340) / 2.0);
        QCOMPARE(island()->y(), 0.0);

        // This renderer (the software one) draws the island's shadow too: darker just below the
        // island's bottom edge, nothing well beyond the blur.
        auto *shadow = findItem(root, QStringLiteral("islandShadow"));
        QVERIFY(shadow && shadow->isVisible());
        const QImage frame = harness->window()->grabWindow();
        // x = 350 lies within the island's 180..520 span; y = 92 is just below its bottom edge and
        // y = 148 is beyond the shadow, where the pixel must equal the window's clear colour.
        QVERIFY(frame.pixelColor(350, 88 + 4).lightness()
                < frame.pixelColor(350, 88 + 60).lightness());
        QCOMPARE(frame.pixelColor(350, 88 + 60), harness->window()->color());

        // The pointer over the island is the view model's hover.
        QTest::mouseMove(harness->window(), sceneCentre(island()));
        QTRY_VERIFY(vm->isHovering());

        // A dot's click focuses its activity and is not the island's click.
        auto *dot = findItem(root, QStringLiteral("carouselDot:b"));
        QVERIFY(dot);
        // Pointing at a dot is the dot's hover (its tooltip, in the island's own bubble), although
        // the island's hover area lies over it, and still the island's. A click takes the
        // tooltip away.
        auto *tip = findItem(root, QStringLiteral("islandToolTip"));
        QVERIFY(tip && !tip->isVisible());
        QTest::mouseMove(harness->window(), sceneCentre(dot));
        QTRY_VERIFY(tip->isVisible());
        QVERIFY(!findItem(tip, QStringLiteral("islandToolTipText"))->property("text").toString().isEmpty());
        QVERIFY(vm->isHovering());
        QTest::mouseClick(harness->window(), Qt::LeftButton, {}, sceneCentre(dot));
        // The click moves focus to "b", hides the tooltip and leaves the state expanded, so it was
        // not handled as the island's click.
        QTRY_COMPARE(rig->engine.focused()->id, QStringLiteral("b"));
        QVERIFY(!tip->isVisible());
        QCOMPARE(toString(vm->state()), toString(IslandState::expanded));

        // A click elsewhere on the expanded island collapses it.
        QTest::mouseClick(harness->window(), Qt::LeftButton, {}, sceneCentre(island()));
        QTRY_COMPARE(toString(vm->state()), toString(IslandState::compact));
        settle();
        // Compact island is 276x32, spanning x 212..488.
        QCOMPARE(island()->size(), QSizeF(276, 32));

        // (20, 300) lies outside the compact island, so hover must end.
        QTest::mouseMove(harness->window(), QPoint(20, 300));
        QTRY_VERIFY(!vm->isHovering());
        QVERIFY2(harness->warnings().isEmpty(), qPrintable(harness->warnings().join(u'\n')));
    }

    // A style chosen on the Appearance page reaches the island's element background at once,
    // through the theme the root view binds to the setting; the accent chosen there is the one
    // the player card shows.
    void appearancePageRestylesTheIsland()
    {
        root = harness->load("import Vorel\nIslandRootView {}\n",
                             {{QStringLiteral("viewModel"), QVariant::fromValue<QObject *>(vm.get())},
                              {QStringLiteral("engine"), QVariant::fromValue<QObject *>(&rig->engine)},
                              {QStringLiteral("settings"), QVariant::fromValue<QObject *>(&rig->settings)},
                              {QStringLiteral("calendar"), QVariant::fromValue<QObject *>(calendar.get())}},
                             QStringLiteral("root"));
        QVERIFY(root);
        // A separate object in the same engine reads Theme.elementBackground, so it sees the value
        // the root view's binding to the setting produces.
        QQmlComponent probe(harness->engine());
        probe.setData("import QtQuick\nimport Vorel\nQtObject { property var fill: Theme.elementBackground }\n",
                      QUrl(QStringLiteral("qrc:/test/themeProbe.qml")));
        std::unique_ptr<QObject> theme(probe.create());
        QVERIFY2(theme, qPrintable(probe.errorString()));
        const auto topAlpha = [&] {
            return theme->property("fill").toMap().value(QStringLiteral("top")).value<QColor>().alphaF();
        };
        // Default style's top alpha is 0.06, compared within 0.003 because it is a float.
        QVERIFY(qAbs(topAlpha() - 0.06) < 0.003);

        // The page writes rig->settings directly; the next line reads the theme at once, so the
        // change must propagate without an event loop turn.
        AppearanceSettingsModel page(SettingsPageServices{&rig->settings});
        page.setIslandStyle(QStringLiteral("graphite"));
        QVERIFY(qAbs(topAlpha() - 0.11) < 0.003);
        page.setIslandStyle(QStringLiteral("gradient"));
        QVERIFY(theme->property("fill").toMap().value(QStringLiteral("isGradient")).toBool());

        page.setAccentMode(QStringLiteral("green"));
        // The card reads its accent from the settings when it appears, so setSettings must come
        // before appear.
        NowPlayingCardModel card;
        card.setSettings(&rig->settings);
        card.appear();
        QCOMPARE(card.accent(), SettingsStore::fixedAccentColor(QStringLiteral("green")));
        QVERIFY2(harness->warnings().isEmpty(), qPrintable(harness->warnings().join(u'\n')));
    }
};

QTEST_MAIN(TestQmlModule)
#include "tst_qmlmodule.moc"
