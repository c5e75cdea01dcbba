/*
 * Exercises the notch window layer. NotchWindowController builds a NotchPanel and an
 * IslandViewModel from the rig's engine, settings and scheduler, plus fake screens, a fake pointer
 * and optionally a fake compositor watch. Tests drive those fakes, then read back the panel's
 * position, flags and regions and the view model's state. Pure helpers are checked with data
 * tables: NotchPanel::outlineRegion for the clickable shape, ScrollConversion for wheel deltas,
 * and MenuBarYieldRule for when the island steps aside from the menu bar. Each test gets a fresh
 * rig in init and sets the fakes before building the controller; cleanup destroys the controller
 * first.
 */
#include "Core/MenuBarYieldRule.h"
#include "Core/NotchWindowController.h"
#include "Core/QmlContentLoader.h"
#include "Core/ScrollConversion.h"
#include "fakes/FakeCompositorWatch.h"
#include "fakes/FakePointerSource.h"
#include "fakes/FakeScreenProvider.h"

#include "IslandTestRig.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

class TestNotchWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<IslandTestRig> rig;
    FakeScreenProvider screens;
    FakePointerSource pointer;
    // Built per test, either by makeController or directly when a compositor watch is passed.
    std::unique_ptr<NotchWindowController> controller;

    // Tests fill screens.list and the pointer's fields before calling this, because the controller
    // is built around those fakes.
    void makeController()
    {
        controller = std::make_unique<NotchWindowController>(rig->engine, rig->settings,
                                                             rig->scheduler, screens, pointer);
    }
    IslandViewModel &vm() { return controller->viewModel(); }

    // A wheel event as the window system delivers it.
    static QWheelEvent wheel(QPoint pixel, QPoint angle, Qt::ScrollPhase phase, bool inverted)
    {
        // The position is fixed at the middle of the 700-wide panel, near its top. Only the pixel
        // and angle deltas, the phase and the inversion vary between events.
        return QWheelEvent(QPointF(350, 10), QPointF(350, 10), pixel, angle, Qt::NoButton,
                           Qt::NoModifier, phase, inverted);
    }

private Q_SLOTS:
    // Clears the force variable so a test that set it cannot leak into the next one. Motion
    // reporting is off by default; only the motion test switches it on.
    void init()
    {
        qunsetenv("VOREL_FORCE_VIRTUAL_NOTCH");
        rig = std::make_unique<IslandTestRig>();
        screens.list = {FakeScreenProvider::plainScreen()};
        pointer.pos = {0, 500};
        pointer.canReportMotion = false;
        pointer.onMotion = {};
    }

    // The controller is destroyed before the rig because it was built on the rig's engine,
    // settings and scheduler.
    void cleanup()
    {
        controller.reset();
        rig.reset();
        qunsetenv("VOREL_FORCE_VIRTUAL_NOTCH");
    }

    void panelIsAFocuslessToolWindow()
    {
        makeController();
        NotchPanel &panel = controller->panel();
        const Qt::WindowFlags flags = panel.flags();
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        // Masking to the window-type bits compares the type exactly. testFlag(Qt::Tool) would also
        // pass for types whose bits include Tool's, such as SplashScreen.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QCOMPARE(panel.size(), QSize(700, 320));
        QCOMPARE(panel.color(), QColor(Qt::transparent));
        QVERIFY(!panel.isVisible());  // nothing shows before show()
    }

    // Each row gives a shape rectangle and a radius, the expected bounding rectangle, and pixels
    // that must lie inside and outside. In the pill row, the right column is 212 + 276 − 1 = 487.
    // Pixels (212,31) and (487,31) are cut off by the rounded bottom corners, while the top
    // corners (212,0) and (487,0) stay filled.
    void outlineRegion_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<double>("radius");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QList<QPoint>>("inside");
        QTest::addColumn<QList<QPoint>>("outside");
        // The compact pill of the virtual notch: 276 x 32, bottom corners of 18.
        QTest::newRow("compact pill")
            << QRectF(212, 0, 276, 32) << 18.0 << QRect(212, 0, 276, 32)
            << QList<QPoint>{{212, 0}, {487, 0}, {212, 13}, {350, 31}, {230, 31}, {215, 24}}
            << QList<QPoint>{{212, 31}, {487, 31}, {213, 30}, {214, 24}, {211, 0}, {350, 32}, {488, 5}};
        // A radius of 0 leaves all four corners filled, so (10,49) and (109,49) are inside.
        QTest::newRow("square corners")
            << QRectF(10, 0, 100, 50) << 0.0 << QRect(10, 0, 100, 50)
            << QList<QPoint>{{10, 49}, {109, 49}} << QList<QPoint>{{9, 49}, {110, 0}};
        // A radius of 500 on a 40×10 shape is bounded rather than collapsing the shape. The top
        // corners stay filled, and the bottom corners (0,9) and (39,9) are cut.
        QTest::newRow("radius larger than the shape is bounded")
            << QRectF(0, 0, 40, 10) << 500.0 << QRect(0, 0, 40, 10)
            << QList<QPoint>{{0, 0}, {20, 9}} << QList<QPoint>{{0, 9}, {39, 9}};
        // Edges round independently. The left edge 259.6 becomes 260, the right edge 259.6 + 180.2
        // = 439.8 becomes 440 (width 180), and the bottom edge 31.6 becomes 32.
        QTest::newRow("fractions round to the nearest pixel edge")
            << QRectF(259.6, 0, 180.2, 31.6) << 0.0 << QRect(260, 0, 180, 32)
            << QList<QPoint>{} << QList<QPoint>{};
        // The result is cut to the 700×320 panel, whatever the rectangle's size.
        QTest::newRow("clipped to the window")
            << QRectF(-50, -5, 900, 400) << 0.0 << QRect(0, 0, 700, 320)
            << QList<QPoint>{} << QList<QPoint>{};
        QTest::newRow("empty") << QRectF() << 10.0 << QRect() << QList<QPoint>{} << QList<QPoint>{};
        // A NaN coordinate gives an empty region instead of an undefined shape.
        QTest::newRow("NaN") << QRectF(qQNaN(), 0, 10, 10) << 0.0 << QRect()
                             << QList<QPoint>{} << QList<QPoint>{};
        // A NaN radius is treated like 0, so the bottom-left pixel (10,9) is filled.
        QTest::newRow("NaN radius is square")
            << QRectF(10, 0, 10, 10) << qQNaN() << QRect(10, 0, 10, 10)
            << QList<QPoint>{{10, 9}} << QList<QPoint>{};
    }
    void outlineRegion()
    {
        QFETCH(QRectF, rect);
        QFETCH(double, radius);
        QFETCH(QRect, bounds);
        QFETCH(QList<QPoint>, inside);
        QFETCH(QList<QPoint>, outside);
        const QRegion region = NotchPanel::outlineRegion(rect, radius);
        QCOMPARE(region.boundingRect(), bounds);
        for (const QPoint &p : inside)
            QVERIFY2(region.contains(p), qPrintable(QStringLiteral("(%1, %2) inside").arg(p.x()).arg(p.y())));
        for (const QPoint &p : outside)
            QVERIFY2(!region.contains(p), qPrintable(QStringLiteral("(%1, %2) outside").arg(p.x()).arg(p.y())));
        // The corners are symmetric.
        const QRect b = region.boundingRect();
        // Mirror check. For each rectangle of the region, its reflection across the bounding box's
        // vertical centre must also be covered. With b spanning 212..487, a rectangle whose right
        // edge is 230 maps to a left edge of 212 + 487 − 230 = 469.
        for (const QRect &r : region)
            QVERIFY(region.contains(QRect(b.left() + b.right() - r.right(), r.top(), r.width(), r.height())));
    }

    void inputFollowsOutlineAndCompositorCutsTheWindow()
    {
        FakeCompositorWatch compositor;
        controller = std::make_unique<NotchWindowController>(rig->engine, rig->settings,
                                                             rig->scheduler, screens, pointer,
                                                             &compositor);
        NotchPanel &panel = controller->panel();
        QVERIFY(panel.compositing());
        // A null region means no restriction, so the whole window takes input.
        QVERIFY(!panel.inputRegion());  // no outline yet: the whole window
        panel.setIslandOutline(QRectF(212, 0, 276, 32), 18);
        const QRegion pill = NotchPanel::outlineRegion(QRectF(212, 0, 276, 32), 18);
        // With a compositor the window is drawn whole (its shadow lies outside the outline),
        // but only the outline takes clicks.
        QCOMPARE(panel.inputRegion(), pill);
        QVERIFY(!panel.boundingRegion());

        QSignalSpy changed(&panel, &NotchPanel::compositingChanged);
        // Losing the compositor fires compositingChanged once. It also clips the window itself to
        // the pill, since nothing can draw the shadow area transparently.
        compositor.set(false);
        QCOMPARE(changed.size(), 1);
        QVERIFY(!panel.compositing());
        QCOMPARE(panel.boundingRegion(), pill);
        QCOMPARE(panel.inputRegion(), pill);
        compositor.set(true);
        QVERIFY(panel.compositing());
        QVERIFY(!panel.boundingRegion());

        // An empty outline removes the input restriction again.
        panel.setIslandOutline(QRectF(), 0);
        QVERIFY(!panel.inputRegion());
    }

    void startsWithoutACompositor()
    {
        FakeCompositorWatch compositor;
        // The compositor is reported missing before construction, so the panel must read the state
        // at startup rather than wait for a change.
        compositor.compositing = false;
        controller = std::make_unique<NotchWindowController>(rig->engine, rig->settings,
                                                             rig->scheduler, screens, pointer,
                                                             &compositor);
        QVERIFY(!controller->panel().compositing());
    }

    // The expected x centres the 700-wide panel on the chosen screen's frame. For the 1920-wide
    // default screen that is (1920 − 700) / 2 = 610, and for the 1512-wide notched screen it is
    // 406. The expected y is the top of the screen's available area.
    void placement_data()
    {
        QTest::addColumn<QList<ScreenInfo>>("list");
        QTest::addColumn<bool>("forceVirtual");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<double>("notchWidth");
        QTest::addColumn<bool>("physical");
        const ScreenInfo notched = FakeScreenProvider::notchedScreen({1920, 0, 1512, 982});
        const ScreenInfo main = FakeScreenProvider::plainScreen();
        QTest::newRow("plain main screen")
            << QList<ScreenInfo>{main} << false << QPoint(610, 0) << 180.0 << false;
        // A notched screen is chosen even when another screen is marked main.
        QTest::newRow("notched second screen wins over main")
            << QList<ScreenInfo>{main, notched} << false << QPoint(1920 + 406, 0) << 200.0 << true;
        // Forcing the virtual notch changes only the notch (180 wide, not physical); the panel
        // stays on the notched screen.
        QTest::newRow("forced virtual notch, same screen")
            << QList<ScreenInfo>{main, notched} << true << QPoint(1920 + 406, 0) << 180.0 << false;
        // The second screen is marked main and wins over the first. Its frame starts at x = −100,
        // so x = −100 + (1600 − 700) / 2 = 350, and y = 800.
        QTest::newRow("main screen below another")
            << QList<ScreenInfo>{FakeScreenProvider::plainScreen({0, 0, 1280, 800}, false),
                                 FakeScreenProvider::plainScreen({-100, 800, 1600, 900}, true)}
            << false << QPoint(-100 + 450, 800) << 180.0 << false;
        QTest::newRow("below a 30 px top panel")
            << QList<ScreenInfo>{FakeScreenProvider::withTopPanel(main, 30)} << false
            << QPoint(610, 30) << 180.0 << false;
        ScreenInfo leftDock = main;
        leftDock.available = QRect(64, 0, 1856, 1080);
        // Only the top of the available area moves the panel. A left dock narrowing it to 64..1920
        // leaves x at 610.
        QTest::newRow("a side dock keeps the island centred on the screen")
            << QList<ScreenInfo>{leftDock} << false << QPoint(610, 0) << 180.0 << false;
        ScreenInfo offFrame = main;
        offFrame.available = QRect(3000, 0, 100, 100);
        // An available area that does not overlap the frame is disregarded, so y stays 0.
        QTest::newRow("an available area off the screen is ignored")
            << QList<ScreenInfo>{offFrame} << false << QPoint(610, 0) << 180.0 << false;
    }
    void placement()
    {
        QFETCH(QList<ScreenInfo>, list);
        QFETCH(bool, forceVirtual);
        QFETCH(QPoint, position);
        QFETCH(double, notchWidth);
        QFETCH(bool, physical);
        // Must be set before makeController, because the geometry is decided when the controller
        // places the panel; init and cleanup unset it.
        if (forceVirtual)
            qputenv("VOREL_FORCE_VIRTUAL_NOTCH", "");
        screens.list = list;
        makeController();
        controller->show();
        QCOMPARE(controller->panel().position(), position);
        QCOMPARE(vm().notchGeometry().width, notchWidth);
        QCOMPARE(vm().notchGeometry().hasPhysicalNotch, physical);
        QVERIFY(controller->panel().isVisible());
    }

    void noScreenKeepsEverything()
    {
        screens.list = {FakeScreenProvider::notchedScreen()};
        makeController();
        controller->show();
        const QPoint before = controller->panel().position();
        // With no screens at all, the last placement and geometry are kept.
        screens.setScreens({});
        QCOMPARE(controller->panel().position(), before);
        QCOMPARE(vm().notchGeometry(), (NotchGeometry{200, 38, true}));
        // A screen coming back moves the panel, also while hidden.
        rig->settings.setIslandHidden(true);
        IslandTestRig::turns();
        // On a 2560-wide screen the panel goes to (2560 − 700) / 2 = 930, even though the island
        // is hidden.
        screens.setScreens({FakeScreenProvider::plainScreen({0, 0, 2560, 1440})});
        QCOMPARE(controller->panel().position(), QPoint(930, 0));
        QCOMPARE(vm().notchGeometry(), NotchGeometry::virtualNotch());
    }

    void followsTopPanelChanges()
    {
        makeController();
        controller->show();
        QCOMPARE(controller->panel().position(), QPoint(610, 0));
        const ScreenInfo main = FakeScreenProvider::plainScreen();
        // A top panel appearing, growing (30 to 48) or going away moves the panel down and back,
        // with no new show() call.
        screens.setScreens({FakeScreenProvider::withTopPanel(main, 30)});
        QCOMPARE(controller->panel().position(), QPoint(610, 30));
        screens.setScreens({FakeScreenProvider::withTopPanel(main, 48)});
        QCOMPARE(controller->panel().position(), QPoint(610, 48));
        screens.setScreens({main});  // the panel quit
        QCOMPARE(controller->panel().position(), QPoint(610, 0));
    }

    void hiddenSettingHidesAndShows()
    {
        rig->settings.setIslandHidden(true);
        makeController();
        controller->show();
        QVERIFY(!controller->panel().isVisible());
        rig->settings.setIslandHidden(false);
        IslandTestRig::turns();
        QVERIFY(controller->panel().isVisible());
        rig->settings.setIslandHidden(true);
        IslandTestRig::turns();
        QVERIFY(!controller->panel().isVisible());
    }

    // Each angle step of 120 maps to 10 points, with the sign flipped so that Qt's positive "up"
    // becomes a negative delta. Inverted input is not flipped. High-resolution angles scale the
    // same way: (−30, 60) becomes (2.5, −5). When a pixel delta is present it is used instead of
    // the angle: classic (3, −12) becomes (−3, 12), and natural (−3, 12) stays (−3, 12). Momentum
    // events yield no value.
    void scrollConversion_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<bool>("momentum");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<bool>("delivered");
        QTest::addColumn<QPointF>("delta");
        // Qt's deltas are positive for "scroll up": with classic scrolling that is the fingers
        // moving up, with natural (inverted) scrolling the fingers moving down.
        QTest::newRow("wheel notch away") << QPoint() << QPoint(0, 120) << false << false << true << QPointF(0, -10);
        QTest::newRow("wheel notch toward") << QPoint() << QPoint(0, -120) << false << false << true << QPointF(0, 10);
        QTest::newRow("wheel notch inverted") << QPoint() << QPoint(0, 120) << false << true << true << QPointF(0, 10);
        QTest::newRow("high-resolution wheel") << QPoint() << QPoint(-30, 60) << false << false << true << QPointF(2.5, -5);
        QTest::newRow("trackpad classic, fingers down") << QPoint(3, -12) << QPoint(24, -96) << false << false << true << QPointF(-3, 12);
        QTest::newRow("trackpad natural, fingers down") << QPoint(-3, 12) << QPoint(-24, 96) << false << true << true << QPointF(-3, 12);
        QTest::newRow("momentum dropped") << QPoint(0, 40) << QPoint(0, 320) << true << true << false << QPointF();
    }
    void scrollConversion()
    {
        QFETCH(QPoint, pixel);
        QFETCH(QPoint, angle);
        QFETCH(bool, momentum);
        QFETCH(bool, inverted);
        QFETCH(bool, delivered);
        QFETCH(QPointF, delta);
        const auto out = ScrollConversion::convert({pixel, angle, momentum, inverted});
        QCOMPARE(out.has_value(), delivered);
        if (out)
            QCOMPARE(*out, delta);
        // Momentum rows become Qt::ScrollMomentum events. Converting through inputFrom must give
        // the same result as the hand-built input, including the empty result.
        const QWheelEvent event = wheel(pixel, angle, momentum ? Qt::ScrollMomentum : Qt::ScrollUpdate, inverted);
        const auto fromEvent = ScrollConversion::convert(ScrollConversion::inputFrom(event));
        QCOMPARE(fromEvent, out);
    }

    void wheelOverPanelReachesViewModel()
    {
        makeController();
        controller->show();
        rig->start(QStringLiteral("a"), 1);
        QCOMPARE(vm().stateName(), QStringLiteral("compact"));
        // The inertial tail never acts, however long.
        for (int i = 0; i < 5; ++i) {
            // Momentum events are sent with large deltas and repeated, so any leak of them would
            // reach the expand threshold.
            QWheelEvent tail = wheel({0, 40}, {0, 320}, Qt::ScrollMomentum, true);
            QCoreApplication::sendEvent(&controller->panel(), &tail);
        }
        QCOMPARE(vm().stateName(), QStringLiteral("compact"));
        // Three wheel notches toward the user: 30 points down.
        for (int i = 0; i < 3; ++i) {
            // Each notch converts to 10 points downward, as in the "wheel notch toward" row above.
            QWheelEvent notch = wheel({}, {0, -120}, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&controller->panel(), &notch);
        }
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));
    }

    // From these rows, the band covers rows 0 through the notch height inclusive (32 in, 33 out),
    // but is never shorter than 24 rows: with a 20-high notch, 24 is in and 25 is out, and NaN
    // behaves the same. Columns run from the frame's left through its right column 1511. Rows
    // above the frame are out.
    void inMenuBar_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<double>("notchHeight");
        QTest::addColumn<bool>("inBar");
        const QRect f(0, 0, 1512, 982);
        QTest::newRow("top row") << QPoint(100, 0) << 32.0 << true;
        QTest::newRow("30 below the top") << QPoint(100, 30) << 32.0 << true;
        QTest::newRow("32 below the top") << QPoint(100, 32) << 32.0 << true;
        QTest::newRow("33 below the top") << QPoint(100, 33) << 32.0 << false;
        QTest::newRow("low notch, band 24") << QPoint(100, 24) << 20.0 << true;
        QTest::newRow("low notch, 25 below") << QPoint(100, 25) << 20.0 << false;
        QTest::newRow("left of the screen") << QPoint(-1, 5) << 32.0 << false;
        QTest::newRow("right edge column") << QPoint(1511, 5) << 32.0 << true;
        QTest::newRow("right of the screen") << QPoint(1512, 5) << 32.0 << false;
        QTest::newRow("screen above") << QPoint(100, -1) << 32.0 << false;
        QTest::newRow("band of NaN height is 24") << QPoint(100, 24) << qQNaN() << true;
    }
    void inMenuBar()
    {
        QFETCH(QPoint, pointer);
        QFETCH(double, notchHeight);
        QFETCH(bool, inBar);
        QCOMPARE(MenuBarYieldRule::isInMenuBar(pointer, QRect(0, 0, 1512, 982), notchHeight), inBar);
        // The same on a screen placed elsewhere in the desktop.
        const QPoint shift(-1512, 300);
        // The same check on a frame moved to (−1512, 300) shows the rule measures from the frame,
        // not from desktop coordinates.
        QCOMPARE(MenuBarYieldRule::isInMenuBar(pointer + shift, QRect(QPoint(0, 0) + shift, QSize(1512, 982)),
                                               notchHeight),
                 inBar);
    }

    // The rows show yielding once the pointer's distance from the centre passes half the span by a
    // small margin. With span 296 (half 148), 154 right still covers and 155 yields; 150 left
    // stays and 200 yields. With span 200 the edge lies between 106 and 107.
    void yieldRule_data()
    {
        QTest::addColumn<int>("fromCentre");
        QTest::addColumn<double>("span");
        QTest::addColumn<bool>("yield");
        QTest::newRow("200 left, span 296") << -200 << 296.0 << true;
        QTest::newRow("150 left, span 296") << -150 << 296.0 << false;
        QTest::newRow("154 right, span 296") << 154 << 296.0 << false;
        QTest::newRow("155 right, span 296") << 155 << 296.0 << true;
        QTest::newRow("107 left, yielding span 200") << -107 << 200.0 << true;
        QTest::newRow("106 left, yielding span 200") << -106 << 200.0 << false;
    }
    void yieldRule()
    {
        QFETCH(int, fromCentre);
        QFETCH(double, span);
        QFETCH(bool, yield);
        const QRect f(0, 0, 1512, 982);  // centre 756
        QCOMPARE(MenuBarYieldRule::shouldYield({756 + fromCentre, 0}, f, 38, span), yield);
        // Row 500 is far below the menu-bar band, so no horizontal position yields there.
        QVERIFY(!MenuBarYieldRule::shouldYield({756 + fromCentre, 500}, f, 38, span));
    }

    void menuBarWatchFollowsPointerAndSetting()
    {
        screens.list = {FakeScreenProvider::notchedScreen()};  // 200 wide notch, centre 756
        makeController();
        controller->show();
        rig->start(QStringLiteral("a"), 1);
        // 296 is the span of the compact island while it is not yielding.
        QCOMPARE(vm().menuBarSpan(), 296.0);

        pointer.pos = {556, 0};
        // Each 0.09 s advance lets the watch sample the pointer, which only moves through
        // pointer.pos here.
        rig->advance(0.09);
        QVERIFY(!vm().isYieldingMenuBar());  // yieldToMenuBar is off by default

        QVERIFY(!controller->isWatchingMenuBar());

        rig->settings.setYieldToMenuBar(true);
        IslandTestRig::turns();
        QVERIFY(controller->isWatchingMenuBar());
        QVERIFY(vm().isYieldingMenuBar());  // decided at once, not a tick later
        // While yielding, the span shrinks to the 200-wide physical notch. That shrinking gives
        // the rule its hold behaviour, checked below.
        QCOMPARE(vm().menuBarSpan(), 200.0);
        // At 120 from the centre the pointer lies inside the compact span's half of 148, but
        // beyond the narrower yielding span, so yielding continues.
        pointer.pos = {756 - 120, 10};  // within the compact span, but beside the notch's
        rig->advance(0.09);
        QVERIFY(vm().isYieldingMenuBar());
        // At 100 from the centre the pointer is within the 200 span's edge, so the island stops
        // yielding.
        pointer.pos = {756 - 100, 10};
        rig->advance(0.09);
        QVERIFY(!vm().isYieldingMenuBar());

        pointer.pos = {556, 0};
        rig->advance(0.09);
        QVERIFY(vm().isYieldingMenuBar());
        rig->settings.setYieldToMenuBar(false);
        rig->advance(0.09);
        QVERIFY(!vm().isYieldingMenuBar());
        QVERIFY(!controller->isWatchingMenuBar());

        rig->settings.setYieldToMenuBar(true);
        // Hiding the island also stops the watch and drops yielding, even with the setting on.
        rig->settings.setIslandHidden(true);
        rig->advance(0.09);
        QVERIFY(!vm().isYieldingMenuBar());
        QVERIFY(!controller->isWatchingMenuBar());
    }

    void menuBarWatchFollowsMotionWithoutPolling()
    {
        screens.list = {FakeScreenProvider::notchedScreen()};  // centre 756
        // With motion reports the controller subscribes to pointer.onMotion instead of sampling on
        // a timer.
        pointer.canReportMotion = true;
        makeController();
        controller->show();
        rig->start(QStringLiteral("a"), 1);
        IslandTestRig::turns();
        // Off by default: nothing watches, nothing is scheduled.
        QVERIFY(!controller->isWatchingMenuBar());
        QVERIFY(!pointer.onMotion);
        // Baseline count of scheduled tasks, so the checks below can measure only what the watch
        // adds.
        const int idleTasks = rig->scheduler.pendingCount();

        rig->settings.setYieldToMenuBar(true);
        IslandTestRig::turns();
        QVERIFY(controller->isWatchingMotion());
        QCOMPARE(rig->scheduler.pendingCount(), idleTasks);  // at rest: no timer at all

        pointer.move({556, 0});
        pointer.move({555, 0});  // a burst of motion is one check
        // Two moves in a row schedule one check, not two, and nothing is decided before
        // menuBarMotionDelay passes.
        QCOMPARE(rig->scheduler.pendingCount(), idleTasks + 1);
        QVERIFY(!vm().isYieldingMenuBar());
        rig->advance(NotchWindowController::menuBarMotionDelay);
        QVERIFY(vm().isYieldingMenuBar());
        // After the check runs, no task remains, so an idle pointer costs no timer.
        QCOMPARE(rig->scheduler.pendingCount(), idleTasks);

        pointer.move({756, 10});
        rig->advance(NotchWindowController::menuBarMotionDelay);
        QVERIFY(!vm().isYieldingMenuBar());

        rig->settings.setYieldToMenuBar(false);
        IslandTestRig::turns();
        QVERIFY(!controller->isWatchingMenuBar());
        // Switching the setting off removes the motion subscription.
        QVERIFY(!pointer.onMotion);
    }

    void menuBarBandStartsBelowTopPanel()
    {
        screens.list = {FakeScreenProvider::withTopPanel(FakeScreenProvider::plainScreen(), 30)};
        // Set before the controller exists, so the watch is already on from startup.
        rig->settings.setYieldToMenuBar(true);
        makeController();
        controller->show();
        rig->start(QStringLiteral("a"), 1);
        // 400 px left of centre: beside the compact island's span.
        pointer.pos = {560, 10};  // on the panel itself
        rig->advance(0.09);
        QVERIFY(!vm().isYieldingMenuBar());
        pointer.pos = {560, 30};  // the first row below it
        rig->advance(0.09);
        QVERIFY(vm().isYieldingMenuBar());
        pointer.pos = {560, 30 + 33};  // the band is 32 high from that edge
        rig->advance(0.09);
        QVERIFY(!vm().isYieldingMenuBar());
    }

    void contentFallsBackWhenModuleMissing()
    {
        makeController();
        // With no import paths the island module cannot be found, so loading fails.
        controller->qmlEngine().setImportPathList({});
        QVERIFY(!controller->loadContent());
        QVERIFY(controller->panel().contentItem()->childItems().isEmpty());
        controller->show();
        QVERIFY(controller->panel().isVisible());
        // The failure is traced once, and the panel still shows, with an empty content item.
        QVERIFY(rig->traceLines(QStringLiteral("notch: island view unavailable")).size() == 1);
    }

    // A service made after the island loaded (its feature switched on later) reaches the
    // root view; the others stay as they were.
    void servicesAddedAfterLoadingReachTheRootView()
    {
        makeController();
        QObject focus, media;
        IslandServices atStart;
        atStart.focus = &focus;
        QVERIFY(controller->loadContent(atStart));
        QQuickItem *root = controller->panel().contentItem()->childItems().value(0);
        QVERIFY(root);
        // Services left out of IslandServices reach the root item as null.
        QVERIFY(!root->property("media").value<QObject *>());

        IslandServices later;
        later.media = &media;
        // Only the members set in the new IslandServices are applied. Focus keeps its earlier
        // value, under the property name focusService, and weather stays null.
        controller->addServices(later);
        QCOMPARE(root->property("media").value<QObject *>(), &media);
        QCOMPARE(root->property("focusService").value<QObject *>(), &focus);
        QVERIFY(!root->property("weather").value<QObject *>());
    }

    void loaderGivesDeclaredInputs()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("VorelLoaderProbe"));
        // QVERIFY inside the lambda only returns from the lambda, so a failed open is recorded as
        // a failure but the test body carries on.
        auto write = [&](const QString &name, const QByteArray &text) {
            QFile f(dir.filePath(QStringLiteral("VorelLoaderProbe/") + name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        // The qmldir declares two types: an Item with a required viewModel input, and a plain
        // QtObject used to check the type test.
        write(QStringLiteral("qmldir"), "module VorelLoaderProbe\nProbeView 1.0 ProbeView.qml\nNotAnItem 1.0 NotAnItem.qml\n");
        write(QStringLiteral("ProbeView.qml"),
              "import QtQuick\nItem {\n required property QtObject viewModel\n property QtObject engine\n"
              " readonly property string stateSeen: viewModel ? viewModel.stateName : \"\"\n}\n");
        write(QStringLiteral("NotAnItem.qml"), "import QtQml\nQtObject {}\n");

        makeController();
        QQmlEngine engine;
        engine.addImportPath(dir.path());
        // calendar is not declared by ProbeView. Loading still succeeds with it, so inputs the
        // component lacks do not cause a failure.
        const QVariantMap inputs{{QStringLiteral("viewModel"), QVariant::fromValue<QObject *>(&vm())},
                                 {QStringLiteral("engine"), QVariant::fromValue<QObject *>(&rig->engine)},
                                 {QStringLiteral("calendar"), QVariant::fromValue<QObject *>(nullptr)}};
        QString error;
        // The caller owns the item QmlContentLoader returns; here unique_ptr deletes it at the end
        // of the test.
        std::unique_ptr<QQuickItem> item(
            QmlContentLoader::load(engine, QStringLiteral("VorelLoaderProbe"), QStringLiteral("ProbeView"), inputs, &error));
        QVERIFY2(item, qPrintable(error));
        QCOMPARE(item->property("viewModel").value<QObject *>(), &vm());
        QCOMPARE(item->property("engine").value<QObject *>(), &rig->engine);
        // stateSeen reads "hidden" from the view model. This shows the required input was set when
        // the item was created, before any show().
        QCOMPARE(item->property("stateSeen").toString(), QStringLiteral("hidden"));

        // A component whose root is not a QQuickItem is refused, and the error text says so.
        QVERIFY(!QmlContentLoader::load(engine, QStringLiteral("VorelLoaderProbe"), QStringLiteral("NotAnItem"), {}, &error));
        QVERIFY(error.contains(QStringLiteral("not an item")));
        // Without inputs, the required viewModel is missing and loading fails.
        QVERIFY(!QmlContentLoader::load(engine, QStringLiteral("VorelLoaderProbe"), QStringLiteral("ProbeView"), {}, &error));
        // A module name containing a line break and QML text is refused.
        QVERIFY(!QmlContentLoader::load(engine, QStringLiteral("Vorel\nItem {}"), QStringLiteral("X"), {}, &error));
    }
};

// QTEST_MAIN runs with a GUI application, since the tests create real windows.
QTEST_MAIN(TestNotchWindow)
#include "tst_notchwindow.moc"
