// The island's real window beside a real window manager (openbox, the one of LXDE and LXQt,
// which makes nothing sticky by itself): the island is on every desktop, also after it was
// hidden and shown again on another one.

#include "Core/NotchWindowController.h"
#include "UI/SceneRenderer.h"
#include "fakes/FakeMediaCommands.h"
#include "fakes/FakePointerSource.h"
#include "fakes/FakeScreenProvider.h"
#include "fakes/X11Server.h"

#include "IslandTestRig.h"

#include <QApplication>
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
