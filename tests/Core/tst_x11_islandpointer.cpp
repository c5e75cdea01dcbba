// The island's real window on an X server, with the pointer moved by the server itself: what
// lies inside the island feels the pointer (hover, tooltips, toasts, card actions) the way a
// user's pointer makes it.

#include "Core/NotchWindowController.h"
#include "Services/Clipboard/ClipboardService.h"
#include "UI/NowPlaying/NowPlayingCardModel.h"
#include "UI/SceneRenderer.h"
#include "fakes/FakeFileIcons.h"
#include "fakes/FakeMediaCommands.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakePointerSource.h"
#include "fakes/FakeScreenProvider.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/QmlViewHarness.h"

#include "IslandTestRig.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// The screen the test's X server has.
const QRect kScreen(0, 0, 640, 480);

} // namespace

class TestX11IslandPointer : public QObject {
    Q_OBJECT

    std::unique_ptr<IslandTestRig> rig;
    FakeScreenProvider screens;
    FakePointerSource pointer;
    FakeMediaCommands media;
    std::unique_ptr<NotchWindowController> controller;

    IslandViewModel &vm() { return controller->viewModel(); }
    NotchPanel &panel() { return controller->panel(); }

    static void settle(int ms = 60)
    {
        IslandTestRig::turns();
        QTest::qWait(ms);
        IslandTestRig::turns();
    }

    // Moves the server's pointer to a point of the window's scene, in a few steps as a hand
    // moves it, and lets the motion arrive.
    void pointTo(QPointF scenePoint)
    {
        const QPoint target = panel().mapToGlobal(scenePoint.toPoint());
        const QPoint from = QCursor::pos();
        for (int step = 1; step <= 3; ++step) {
            QCursor::setPos(from + (target - from) * step / 3);
            settle(15);
        }
        settle(60);
    }

    // With VOREL_POINTER_SHOTS naming a folder, the whole screen as the X server shows it (a
    // compositing manager's work included) is kept there under name, to look at.
    static void screenShot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("VOREL_POINTER_SHOTS");
        if (folder.isEmpty())
            return;
        settle(400);
        QDir().mkpath(folder);
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    static QPointF centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }

    QQuickItem *find(const QString &name)
    {
        const QList<QQuickItem *> items = QmlViewHarness::itemsNamed(panel().contentItem(), name);
        for (QQuickItem *item : items) {
            if (item->isVisible())
                return item;
        }
        return nullptr;
    }

    // Posts "Screenshot saved" (its clicks counted in ran) and rests the pointer on its row;
    // the row, or null when the toast never showed.
    QQuickItem *restOnScreenshotToast(int &ran)
    {
        rig->post(IslandEvent::toast(IslandTestRig::screenshotToast(ran)));
        QQuickItem *row = nullptr;
        if (!QTest::qWaitFor([&] { return (row = find(QStringLiteral("toastClick"))) != nullptr; }))
            return nullptr;
        settle(400);
        pointTo(centreOf(row));
        return row;
    }

    // A point inside the island that no view inside it reacts to: the top band.
    QPointF quietIslandPoint() const { return QPointF(NotchPanel::panelWidth / 2, 6); }

    void startWindow(IslandServices services)
    {
        services.media = &media;
        controller = std::make_unique<NotchWindowController>(rig->engine, rig->settings,
                                                             rig->scheduler, screens, pointer);
        QVERIFY2(controller->loadContent(services), qPrintable(rig->traceLines().join(QLatin1Char('\n'))));
        controller->show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel()));
    }

    // The island's tooltip as a user sees it: its text while the bubble is on show.
    QString shownToolTip()
    {
        auto *tip = panel().contentItem()->findChild<QQuickItem *>(QStringLiteral("islandToolTip"));
        auto *text = tip->findChild<QQuickItem *>(QStringLiteral("islandToolTipText"));
        return tip->isVisible() ? text->property("text").toString() : QString();
    }

    // No tooltip is on show at any step for a while longer than the tooltip's delay.
    bool toolTipNeverShowsFor(int ms)
    {
        QElapsedTimer watch;
        watch.start();
        while (watch.elapsed() < ms) {
            if (!shownToolTip().isEmpty())
                return false;
            settle(20);
        }
        return true;
    }

    // What the X server shows of the window inside the island's rectangle.
    QImage islandOnServer()
    {
        auto *hoverArea = panel().contentItem()->findChild<QQuickItem *>(QStringLiteral("hoverArea"));
        const QRect island = hoverArea->mapRectToScene(hoverArea->boundingRect()).toRect();
        return QGuiApplication::primaryScreen()
            ->grabWindow(panel().winId(), island.x(), island.y(), island.width(), island.height())
            .toImage();
    }

    // Points at the island and waits until it has opened and settled.
    void openByHover()
    {
        pointTo(quietIslandPoint());
        QTRY_COMPARE(vm().stateName(), QStringLiteral("expanded"));
        settle(700);
    }

private Q_SLOTS:
    void init()
    {
        qunsetenv("VOREL_FORCE_VIRTUAL_NOTCH");
        rig = std::make_unique<IslandTestRig>();
        screens.list = {FakeScreenProvider::plainScreen(kScreen)};
        pointer.pos = {0, 470};
        QCursor::setPos(kScreen.bottomLeft() + QPoint(10, -10));
    }

    void cleanup()
    {
        controller.reset();
        rig.reset();
    }

    // A transport button grows and glows under the pointer and goes back when it leaves, also
    // after a click; the artwork tilts under the pointer.
    void transportButtonFollowsThePointer()
    {
        startWindow({});
        NowPlayingInfo track;
        track.title = QStringLiteral("Night Drive");
        track.artist = QStringLiteral("Lumen");
        track.isPlaying = true;
        track.duration = 240;
        track.elapsed = 30;
        rig->post(IslandEvent::started(Activity{QStringLiteral("nowplaying.system"), ActivityKind::nowPlaying,
                                                ActivityPriority::normal, rig->scheduler.now(), track}));
        settle();
        openByHover();
        QQuickItem *button = find(QStringLiteral("playPauseButton"));
        QVERIFY(button);
        QVERIFY(!button->property("hovering").toBool());

        pointTo(centreOf(button));
        QTRY_VERIFY(button->property("hovering").toBool());
        QTRY_VERIFY(button->property("glow").toDouble() > 0.3);
        screenShot(QStringLiteral("button-hovered"));
        pointTo(quietIslandPoint());
        QTRY_VERIFY(!button->property("hovering").toBool());
        QTRY_VERIFY(button->property("glow").toDouble() < 0.01);

        pointTo(centreOf(button));
        QTRY_VERIFY(button->property("hovering").toBool());
        const int commandsBefore = int(media.calls.size());
        QTest::mouseClick(&panel(), Qt::LeftButton, Qt::NoModifier, centreOf(button).toPoint());
        settle(300);
        QCOMPARE(int(media.calls.size()), commandsBefore + 1);
        QVERIFY(button->property("hovering").toBool());
        pointTo(quietIslandPoint());
        QTRY_VERIFY(!button->property("hovering").toBool());
        QTRY_VERIFY(button->property("glow").toDouble() < 0.01);
        screenShot(QStringLiteral("button-left-after-click"));
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));

        auto *card = panel().contentItem()->findChild<NowPlayingCardModel *>();
        QQuickItem *artwork = find(QStringLiteral("artwork"));
        QVERIFY(card && artwork);
        pointTo(centreOf(artwork));
        QTRY_VERIFY(card->artworkHover());
        screenShot(QStringLiteral("artwork-hovered"));
        pointTo(quietIslandPoint());
        QTRY_VERIFY(!card->artworkHover());
    }

    // A tooltip in the island shows its text in the island's own bubble, under the island,
    // and goes with the pointer.
    void tooltipShowsAndGoesWithThePointer()
    {
        startWindow({});
        ConnectedDeviceInfo keyboard;
        keyboard.id = QStringLiteral("kb");
        keyboard.name = QStringLiteral("Keys");
        keyboard.kind = ConnectedDeviceInfo::Kind::keyboard;
        keyboard.isLinkActive = true;
        rig->post(IslandEvent::started(Activity{QStringLiteral("devices"), ActivityKind::bluetooth,
                                                ActivityPriority::normal, rig->scheduler.now(),
                                                DevicesPayload{{keyboard}}}));
        settle();
        openByHover();
        QQuickItem *status = find(QStringLiteral("status"));
        QVERIFY(status);
        auto *tip = panel().contentItem()->findChild<QQuickItem *>(QStringLiteral("islandToolTip"));
        QVERIFY(tip);
        QVERIFY(!tip->isVisible());

        pointTo(centreOf(status));
        QTRY_VERIFY(tip->isVisible());
        auto *text = tip->findChild<QQuickItem *>(QStringLiteral("islandToolTipText"));
        QCOMPARE(text->property("text").toString(), QStringLiteral("Keys doesn't report a battery level."));
        auto *hoverArea = panel().contentItem()->findChild<QQuickItem *>(QStringLiteral("hoverArea"));
        const QRectF island = hoverArea->mapRectToScene(hoverArea->boundingRect());
        QVERIFY2(tip->mapRectToScene(tip->boundingRect()).top() >= island.bottom(),
                 "the tooltip covers none of the island");
        screenShot(QStringLiteral("device-tooltip"));

        pointTo(quietIslandPoint());
        QTRY_VERIFY(!tip->isVisible());
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));
    }

    // The carousel dots' tooltips: the pointer that opens the island on a dot leaves the dot
    // as the island opens, and a click on a dot moves the dots under the resting pointer;
    // neither leaves a tooltip behind or shows another dot's text.
    void dotToolTipGoesWhenTheDotMovesOrIsClicked()
    {
        startWindow({});
        const QList<std::pair<QString, ActivityKind>> activities = {
            {QStringLiteral("dl"), ActivityKind::download},
            {QStringLiteral("build"), ActivityKind::build},
            {QStringLiteral("star"), ActivityKind::custom}};
        int second = 1;
        for (const auto &[id, kind] : activities) {
            Activity activity = IslandTestRig::activity(id, second++);
            activity.kind = kind;
            rig->post(IslandEvent::started(activity));
        }
        settle(400);

        openByHover();
        pointTo(centreOf(find(QStringLiteral("carouselDot:star"))));
        QTRY_COMPARE(shownToolTip(), QStringLiteral("Custom"));
        pointTo(quietIslandPoint());
        QVERIFY2(toolTipNeverShowsFor(1200), qPrintable(shownToolTip()));
        screenShot(QStringLiteral("dot-tooltip-after-leaving"));

        pointTo(centreOf(find(QStringLiteral("carouselDot:star"))));
        QTRY_COMPARE(shownToolTip(), QStringLiteral("Custom"));
        QQuickItem *first = find(QStringLiteral("carouselDot:dl"));
        pointTo(centreOf(first));
        QTRY_COMPARE(shownToolTip(), QStringLiteral("Download"));
        QTest::mouseClick(&panel(), Qt::LeftButton, Qt::NoModifier, centreOf(first).toPoint());
        QVERIFY2(toolTipNeverShowsFor(1200), qPrintable(shownToolTip()));
        screenShot(QStringLiteral("dot-tooltip-after-click"));

        // The pointer moves on over the dots: each shows its own text, and none stays once
        // the pointer has left the dots.
        pointTo(centreOf(find(QStringLiteral("carouselDot:star"))));
        QTRY_COMPARE(shownToolTip(), QStringLiteral("Custom"));
        pointTo(quietIslandPoint());
        QVERIFY2(toolTipNeverShowsFor(1200), qPrintable(shownToolTip()));

        // The pointer leaves the island downwards from a dot, and the dots come back while it
        // is away (a toast) and when it opens the island again.
        pointTo(centreOf(find(QStringLiteral("carouselDot:star"))));
        QTRY_COMPARE(shownToolTip(), QStringLiteral("Custom"));
        const QPointF below = centreOf(find(QStringLiteral("carouselDot:star"))) + QPointF(0, 60);
        pointTo(below);
        rig->advance(1);
        QTRY_COMPARE(vm().stateName(), QStringLiteral("compact"));
        settle(600);
        rig->toast(QStringLiteral("Copied"), 3);
        QTRY_COMPARE(vm().stateName(), QStringLiteral("medium"));
        QVERIFY2(toolTipNeverShowsFor(1200), qPrintable(shownToolTip()));
        screenShot(QStringLiteral("dot-tooltip-toast-while-away"));
        pointTo(quietIslandPoint());
        QTRY_COMPARE(vm().stateName(), QStringLiteral("expanded"));
        QVERIFY2(toolTipNeverShowsFor(1200), qPrintable(shownToolTip()));
        screenShot(QStringLiteral("dot-tooltip-reopened"));
    }

    // The pointer rests just below the island's top, where the focused dot is drawn as the
    // island opens: the dot appears under it and sweeps away as the island grows. No tooltip
    // stays once the pointer is not over the dot, however the dot came under it, also after the
    // pointer moves on.
    void dotToolTipGoesWhenADotThatCameUnderThePointerLeavesIt()
    {
        startWindow({});
        int second = 1;
        for (const QString &id : {QStringLiteral("dl"), QStringLiteral("build"), QStringLiteral("star")})
            rig->post(IslandEvent::started(IslandTestRig::activity(id, second++)));
        settle(400);
        QCOMPARE(vm().stateName(), QStringLiteral("compact"));
        // Where the focused dot waits, unseen, at the compact island's bottom.
        QQuickItem *dot = QmlViewHarness::findItem(panel().contentItem(), QStringLiteral("carouselDot:star"));
        QVERIFY(dot && dot->width() > 0);
        const QPointF resting = centreOf(dot);
        auto *hoverArea = panel().contentItem()->findChild<QQuickItem *>(QStringLiteral("hoverArea"));
        QVERIFY(hoverArea->contains(hoverArea->mapFromScene(resting)));

        pointTo(resting);
        QTRY_COMPARE(vm().stateName(), QStringLiteral("expanded"));
        QVERIFY2(toolTipNeverShowsFor(1500), qPrintable(shownToolTip()));
        pointTo(resting + QPointF(70, 0));
        QVERIFY2(toolTipNeverShowsFor(1200), qPrintable(shownToolTip()));
        screenShot(QStringLiteral("dot-tooltip-island-opened-under-pointer"));
        pointTo(resting + QPointF(0, 300));
        QVERIFY2(toolTipNeverShowsFor(800), qPrintable(shownToolTip()));

        // Whether Qt Quick ever tells the dot that the pointer is gone depends on the frames:
        // when they lag behind the island's animations (as under a compositing manager), the
        // dot appears under the resting pointer and is carried away before the next frame, and
        // Qt Quick takes it as hovered for good. That is laid out here between two frames: the
        // dots appear lifted under the pointer and drop back to their place.
        openByHover();
        QQuickItem *middle = find(QStringLiteral("carouselDot:build"));
        QVERIFY(middle);
        const QPointF pointed(centreOf(middle).x(), quietIslandPoint().y());
        pointTo(pointed);
        QVERIFY2(toolTipNeverShowsFor(800), qPrintable(shownToolTip()));
        QQuickItem *dots = middle->parentItem();
        QQmlProperty lift(dots, QStringLiteral("anchors.bottomMargin"));
        dots->setVisible(false);
        QVERIFY(lift.write(centreOf(middle).y() - pointed.y()));
        QVERIFY(middle->contains(middle->mapFromScene(pointed)));
        dots->setVisible(true);
        QCoreApplication::sendPostedEvents();  // what the island does before its next frame
        QVERIFY(lift.write(0));
        QVERIFY(!middle->contains(middle->mapFromScene(pointed)));
        QVERIFY2(toolTipNeverShowsFor(1200), qPrintable(shownToolTip()));
        pointTo(pointed + QPointF(70, 0));
        QVERIFY2(toolTipNeverShowsFor(800), qPrintable(shownToolTip()));
        screenShot(QStringLiteral("dot-tooltip-dots-moved-under-pointer"));
    }

    // After a toast under the pointer the island stays medium until the pointer leaves, and
    // shows the focused activity's row there: the focus timer's too, not an empty black bar.
    void mediumIslandAfterAToastShowsTheFocusTimer()
    {
        startWindow({});
        rig->post(IslandEvent::started(Activity{ActivityIds::focus, ActivityKind::timer, ActivityPriority::normal,
                                                rig->scheduler.now(),
                                                FocusInfo{FocusPhase::work, 1450, 1500, true, 0}}));
        int ran = 0;
        QQuickItem *row = restOnScreenshotToast(ran);
        QVERIFY(row);
        QTest::mouseClick(&panel(), Qt::LeftButton, Qt::NoModifier, centreOf(row).toPoint());
        settle(800);
        QCOMPARE(ran, 1);
        QCOMPARE(vm().stateName(), QStringLiteral("medium"));
        screenShot(QStringLiteral("medium-focus-after-toast"));

        // The island's fill is black: the row's symbol, texts and bar are what is not.
        const QImage island = islandOnServer();
        int lit = 0;
        for (int y = 0; y < island.height(); ++y) {
            for (int x = 0; x < island.width(); ++x) {
                const QColor c = island.pixelColor(x, y);
                if (std::max({c.red(), c.green(), c.blue()}) > 90)
                    ++lit;
            }
        }
        QVERIFY2(lit > 60, qPrintable(QStringLiteral("%1 lit pixels in the medium island").arg(lit)));
    }

    // With "Expand on: Hover", the pointer coming to a toast that offers an action leaves it on
    // show for as long as it rests there, and a click on it runs the action; let go, the toast
    // goes a moment later.
    void toastWithAnActionIsClickableInHoverMode()
    {
        startWindow({});
        QVERIFY(rig->settings.hoverToExpand());
        rig->post(IslandEvent::started(IslandTestRig::activity(QStringLiteral("upload"), 1)));
        int ran = 0;
        TransientNotification shot = IslandTestRig::screenshotToast(ran);
        rig->post(IslandEvent::toast(shot));
        settle(400);
        QCOMPARE(vm().stateName(), QStringLiteral("medium"));
        QQuickItem *row = find(QStringLiteral("toastClick"));
        QVERIFY(row);

        pointTo(centreOf(row));
        settle(400);
        QCOMPARE(vm().stateName(), QStringLiteral("medium"));
        rig->advance(10);  // far past the toast's 3.5 s
        settle(400);
        QCOMPARE(vm().stateName(), QStringLiteral("medium"));
        screenShot(QStringLiteral("toast-hovered"));
        row = find(QStringLiteral("toastClick"));
        QVERIFY2(row, "the toast is still on show");
        QTest::mouseClick(&panel(), Qt::LeftButton, Qt::NoModifier, centreOf(row).toPoint());
        settle();
        QCOMPARE(ran, 1);
        QVERIFY(rig->engine.toastQueue().isEmpty());

        // Rested on and let go: on show for a moment after the pointer left, not its whole time.
        pointTo(QPointF(NotchPanel::panelWidth / 2, 300));
        rig->advance(0.5);
        QTRY_COMPARE(vm().stateName(), QStringLiteral("compact"));
        shot.id = QUuid::createUuid();
        rig->post(IslandEvent::toast(shot));
        QTRY_VERIFY((row = find(QStringLiteral("toastClick"))));
        pointTo(centreOf(row));
        rig->advance(10);
        pointTo(QPointF(NotchPanel::panelWidth / 2, 300));
        QVERIFY(!vm().isHovering());
        rig->advance(0.9);
        settle(400);
        QVERIFY2(find(QStringLiteral("toastClick")), "the toast is on show after the pointer left");
        rig->advance(0.1);
        QTRY_COMPARE(vm().stateName(), QStringLiteral("compact"));
        QVERIFY(rig->engine.toastQueue().isEmpty());
    }

    // The pointer rests on "Screenshot saved" while a text is copied, far past both toasts'
    // durations: the copy's toast is on show once the screenshot toast is clicked away.
    void toastBehindAHeldToastShowsAfterTheClick()
    {
        startWindow({});
        rig->post(IslandEvent::started(IslandTestRig::activity(QStringLiteral("upload"), 1)));
        int ran = 0;
        QQuickItem *row = restOnScreenshotToast(ran);
        QVERIFY(row);
        rig->advance(3.4);
        rig->toast(QStringLiteral("Copied"), 2.5, ActivityPriority::low, QStringLiteral("text.alignleft"));
        rig->advance(4.6);
        settle(400);
        QCOMPARE(find(QStringLiteral("toastTitle"))->property("text").toString(), QStringLiteral("Screenshot saved"));
        QTest::mouseClick(&panel(), Qt::LeftButton, Qt::NoModifier, centreOf(row).toPoint());
        settle(400);
        QCOMPARE(ran, 1);
        QCOMPARE(vm().stateName(), QStringLiteral("medium"));
        QQuickItem *title = find(QStringLiteral("toastTitle"));
        QVERIFY2(title, "a toast is on show after the click");
        QCOMPARE(title->property("text").toString(), QStringLiteral("Copied"));
        screenShot(QStringLiteral("toast-after-held-toast"));
        rig->advance(2.5);
        settle(400);
        QVERIFY(!find(QStringLiteral("toastTitle")));
    }

    // With "Expand on: Click", the pointer rests on "Screenshot saved" past its time, clicks it
    // and leaves for another window of ours: the medium island goes back to compact.
    void mediumIslandGoesAfterAToastClickInClickMode()
    {
        rig->settings.setHoverToExpand(false);
        startWindow({});
        rig->post(IslandEvent::started(IslandTestRig::activity(QStringLiteral("upload"), 1)));
        int ran = 0;
        QQuickItem *row = restOnScreenshotToast(ran);
        QVERIFY(row);
        rig->advance(5);
        QTest::mouseClick(&panel(), Qt::LeftButton, Qt::NoModifier, centreOf(row).toPoint());
        settle(400);
        QCOMPARE(ran, 1);
        QQuickWindow other;
        other.setGeometry(QRect(170, 200, 300, 200));
        other.show();
        other.requestActivate();
        pointTo(QPointF(NotchPanel::panelWidth / 2, 300));
        QVERIFY(!vm().isHovering());
        rig->advance(0.5);
        QTRY_COMPARE(vm().stateName(), QStringLiteral("compact"));
        screenShot(QStringLiteral("compact-after-toast-click"));
    }

    // A card's action tells its outcome on the card while the island is open, a failure too.
    void cardActionOutcomeIsSeenWhileExpanded_data()
    {
        QTest::addColumn<bool>("downloadsExist");
        QTest::addColumn<QString>("told");
        QTest::newRow("saved") << true << QStringLiteral("Saved to Downloads");
        QTest::newRow("not saved") << false << QStringLiteral("Couldn't save");
    }
    void cardActionOutcomeIsSeenWhileExpanded()
    {
        QFETCH(bool, downloadsExist);
        QFETCH(QString, told);
        QTemporaryDir downloads;
        FakePasteboard pasteboard;
        FakeFileIcons icons;
        FakeWorkspace workspace;
        ClipboardService clipboard(rig->bus, rig->settings, rig->scheduler,
                                   ClipboardPlatform{pasteboard, icons, workspace, QStringLiteral("/home/al"),
                                                     downloadsExist ? downloads.path()
                                                                    : QStringLiteral("/nonexistent/Downloads")});
        IslandServices services;
        services.clipboard = &clipboard;
        startWindow(services);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        pasteboard.setImage(picture);
        clipboard.poll();
        settle();
        openByHover();

        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = find(QStringLiteral("clipboardCard"))));
        pointTo(centreOf(card));
        QTRY_VERIFY(card->property("hovering").toBool());
        QQuickItem *save = find(QStringLiteral("action:save"));
        QVERIFY(save);
        pointTo(centreOf(save));
        QTest::mouseClick(&panel(), Qt::LeftButton, Qt::NoModifier, centreOf(save).toPoint());
        QQuickItem *badge = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((badge = find(QStringLiteral("copiedBadge"))) && badge->opacity() > 0.5, 1000);
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));
        screenShot(QStringLiteral("card-outcome-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        QCOMPARE(badge->findChild<QQuickItem *>(QStringLiteral("badgeText"))->property("text").toString(), told);
        QTRY_VERIFY_WITH_TIMEOUT(!find(QStringLiteral("copiedBadge")), 4000);
        controller.reset();  // before the service its views read
    }
};

int main(int argc, char **argv)
{
    // The island is drawn as the application draws it, by the raster renderer.
    SceneRenderer::choose();
    QApplication app(argc, argv);
    TestX11IslandPointer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_x11_islandpointer.moc"
