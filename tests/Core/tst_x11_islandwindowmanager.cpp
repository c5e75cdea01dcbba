// The island's real window beside a real window manager (openbox, the one of LXDE and LXQt,
// which makes nothing sticky by itself and keeps a focused full-screen window over every
// window it manages): the island is on every desktop, also after it was hidden and shown
// again on another one, and its toasts show over a full-screen window without taking the
// keyboard from it.

#include "Core/NotchWindowController.h"
#include "UI/SceneRenderer.h"
#include "fakes/FakeMediaCommands.h"
#include "fakes/FakePointerSource.h"
#include "fakes/FakeScreenProvider.h"
#include "fakes/X11Server.h"

#include "IslandTestRig.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QRasterWindow>
#include <QStandardPaths>
#include <QTest>

namespace {

const QRect kScreen(0, 0, 640, 480);
constexpr quint32 kAllDesktops = 0xFFFFFFFFu;
// A window manager on a busy machine may take a while to map a window.
constexpr int kWindowWait = 20000;

// An ordinary application window: one colour, and the text typed into it.
class AppWindow : public QRasterWindow {
public:
    QString typed;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(QRect(QPoint(), size()), QColor(200, 40, 40)); }
    void keyPressEvent(QKeyEvent *event) override { typed += event->text(); }
};

} // namespace

class TestX11IslandWindowManager : public QObject {
    Q_OBJECT

    X11WindowManagerProcess openbox;
    std::unique_ptr<IslandTestRig> rig;
    FakeScreenProvider screens;
    FakePointerSource pointer;
    std::unique_ptr<NotchWindowController> controller;

    NotchPanel &panel() { return controller->panel(); }
    xcb_window_t island() { return xcb_window_t(panel().winId()); }

    static QString hex(WId id) { return QStringLiteral("0x%1").arg(quint64(id), 0, 16); }

    // A window made full screen the way a user's key or wmctrl does it, with the focus.
    static void makeFullScreen(AppWindow &window)
    {
        window.setGeometry(QRect(150, 150, 300, 200));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, kWindowWait));
        const auto id = xcb_window_t(window.winId());
        QVERIFY(x11::run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), hex(window.winId()),
                                                   QStringLiteral("-b"), QStringLiteral("add,fullscreen")}));
        QTRY_VERIFY_WITH_TIMEOUT(x11::property(id, "_NET_WM_STATE").contains(x11::atom("_NET_WM_STATE_FULLSCREEN")), kWindowWait);
        QVERIFY(x11::run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-a"), hex(window.winId())}));
        QTRY_COMPARE_WITH_TIMEOUT(x11::inputFocus(), id, kWindowWait);
    }

    void startIsland()
    {
        controller = std::make_unique<NotchWindowController>(rig->engine, rig->settings,
                                                             rig->scheduler, screens, pointer);
        QVERIFY(controller->loadContent({}));
        controller->show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel(), kWindowWait));
    }

    // Switches to the desktop (counted from 0) as a user's pager does, and waits until the
    // window manager has put the windows of the one left away: the window given lives there.
    static void switchDesktop(int desktop, QWindow &leftBehind)
    {
        QVERIFY(x11::run(QStringLiteral("wmctrl"), {QStringLiteral("-s"), QString::number(desktop)}));
        QTRY_COMPARE_WITH_TIMEOUT(x11::property(x11::root(), "_NET_CURRENT_DESKTOP").value(0), quint32(desktop), kWindowWait);
        QTRY_VERIFY_WITH_TIMEOUT(!x11::isViewable(xcb_window_t(leftBehind.winId())), kWindowWait);
    }

    // Whether the window manager keeps the island on every desktop, as a pager reads it.
    // (openbox keeps the sticky state the island asks for to itself: it lists no such state.)
    bool islandOnAllDesktops() { return x11::property(island(), "_NET_WM_DESKTOP").value(0) == kAllDesktops; }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            QSKIP("openbox is not installed");
        if (QStandardPaths::findExecutable(QStringLiteral("wmctrl")).isEmpty())
            QSKIP("wmctrl is not installed");
        QVERIFY(x11::connection());
        QVERIFY2(openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}),
                 "openbox took the screen");
    }

    void init()
    {
        rig = std::make_unique<IslandTestRig>();
        screens.list = {FakeScreenProvider::plainScreen(kScreen)};
    }

    void cleanup()
    {
        controller.reset();
        rig.reset();
        x11::run(QStringLiteral("wmctrl"), {QStringLiteral("-s"), QStringLiteral("0")});
    }

    // Shown on the first desktop, or hidden on another and shown again there: the window
    // manager keeps the island on every desktop, and it is on screen on each.
    void islandIsOnEveryDesktop_data()
    {
        QTest::addColumn<bool>("shownAgainElsewhere");
        QTest::newRow("first shown") << false;
        QTest::newRow("hidden and shown on another desktop") << true;
    }
    void islandIsOnEveryDesktop()
    {
        QFETCH(bool, shownAgainElsewhere);
        AppWindow onFirst;
        onFirst.setGeometry(QRect(100, 200, 200, 150));
        onFirst.show();
        QVERIFY(QTest::qWaitForWindowExposed(&onFirst, kWindowWait));
        startIsland();
        QTRY_VERIFY_WITH_TIMEOUT(islandOnAllDesktops(), kWindowWait);

        if (shownAgainElsewhere) {
            AppWindow onSecond;
            switchDesktop(1, onFirst);
            rig->settings.setIslandHidden(true);
            // Shown again once the window manager has let it go, as a user's second action
            // finds it.
            QTRY_VERIFY_WITH_TIMEOUT(x11::property(island(), "WM_STATE").isEmpty(), kWindowWait);
            rig->settings.setIslandHidden(false);
            QTRY_VERIFY_WITH_TIMEOUT(x11::isViewable(island()), kWindowWait);
            QTRY_VERIFY_WITH_TIMEOUT(islandOnAllDesktops(), kWindowWait);
            onSecond.setGeometry(QRect(100, 200, 200, 150));
            onSecond.show();
            QVERIFY(QTest::qWaitForWindowExposed(&onSecond, kWindowWait));
            switchDesktop(0, onSecond);
            QVERIFY2(x11::isViewable(island()), "the island is on the first desktop again");
        }
        switchDesktop(shownAgainElsewhere ? 2 : 1, onFirst);
        QVERIFY2(x11::isViewable(island()), "the island is on the desktop switched to");
        QVERIFY(islandOnAllDesktops());
    }

    // A focused full-screen window covers the island. A toast on show stands over it, and
    // stays there while the pointer rests on the island; the full-screen window keeps the
    // focus and every key typed into it all along, the island going over and back under
    // included. Once the toast is gone and the pointer has left, the island is back under it,
    // on every desktop as before.
    void toastShowsOverAFocusedFullScreenWindow()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        QCursor::setPos(kScreen.bottomLeft() + QPoint(10, -10));
        startIsland();
        rig->start(QStringLiteral("upload"), 1);
        AppWindow fullScreen;
        makeFullScreen(fullScreen);
        const auto typedInto = xcb_window_t(fullScreen.winId());
        QTRY_VERIFY_WITH_TIMEOUT(x11::isStackedAbove(typedInto, island()), kWindowWait);

        // Keys typed while the toast comes.
        const QString text = QStringLiteral("typing goes on through a toast");
        QProcess typing;
        typing.setProcessChannelMode(QProcess::ForwardedChannels);
        typing.start(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                 QStringLiteral("40"), text});
        QTRY_VERIFY_WITH_TIMEOUT(!fullScreen.typed.isEmpty(), kWindowWait);
        rig->toast(QStringLiteral("Copied"), 3);
        QTRY_VERIFY2_WITH_TIMEOUT(x11::isStackedAbove(island(), typedInto), "the toast is over the full-screen window", kWindowWait);
        QVERIFY(typing.waitForFinished(20000));
        QTRY_COMPARE_WITH_TIMEOUT(fullScreen.typed, text, kWindowWait);
        QCOMPARE(x11::inputFocus(), typedInto);
        QVERIFY(x11::isViewable(island()));

        // The pointer on the island holds it there past the toast.
        auto *hoverArea = panel().contentItem()->findChild<QQuickItem *>(QStringLiteral("hoverArea"));
        QVERIFY(hoverArea);
        QCursor::setPos(panel().mapToGlobal(
            hoverArea->mapToScene(QPointF(hoverArea->width() / 2, hoverArea->height() / 2)).toPoint()));
        QTRY_VERIFY_WITH_TIMEOUT(controller->viewModel().isHovering(), kWindowWait);
        rig->advance(5);
        QTest::qWait(300);
        QVERIFY2(x11::isStackedAbove(island(), typedInto), "the island under the pointer stays over");
        QCOMPARE(x11::inputFocus(), typedInto);

        QCursor::setPos(kScreen.bottomLeft() + QPoint(10, -10));
        QTRY_VERIFY_WITH_TIMEOUT(!controller->viewModel().isHovering(), kWindowWait);
        rig->advance(1);  // the island's shrink plays out first
        // Managed again (the window manager's state on it), on screen under the full-screen
        // window and on every desktop.
        QTRY_VERIFY_WITH_TIMEOUT(!x11::property(island(), "WM_STATE").isEmpty() && x11::isViewable(island()),
                                 kWindowWait);
        QTRY_VERIFY2_WITH_TIMEOUT(x11::isStackedAbove(typedInto, island()), "the island went back under",
                                  kWindowWait);
        QVERIFY(islandOnAllDesktops());
        QCOMPARE(x11::inputFocus(), typedInto);
    }
};

int main(int argc, char **argv)
{
    SceneRenderer::choose();
    QApplication app(argc, argv);
    TestX11IslandWindowManager test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_x11_islandwindowmanager.moc"
