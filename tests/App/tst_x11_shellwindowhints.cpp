// The application's own windows as a window manager reads them from the X server: a fixed size,
// the window type that says what each window is, and title-bar functions without resizing or
// maximising (and without minimising where the window is a dialog).

#include "App/ShellWindow.h"
#include "Feedback/FeedbackController.h"
#include "Onboarding/OnboardingController.h"
#include "Platform/ActivationPolicy.h"
#include "Settings/SettingsStore.h"
#include "Settings/SettingsWindowController.h"
#include "UI/SceneRenderer.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/X11Server.h"

#include <QApplication>
#include <QTest>
#include <xcb/xcb.h>

namespace {

// WM_NORMAL_HINTS: the flags word, and where the minimum and maximum sizes lie.
constexpr quint32 kHasMinimumSize = 1u << 4;
constexpr quint32 kHasMaximumSize = 1u << 5;
// _MOTIF_WM_HINTS: flags, functions, decorations.
constexpr quint32 kMotifFunctions = 1u << 0;
constexpr quint32 kMotifDecorations = 1u << 1;
constexpr quint32 kFunctionAll = 1u << 0, kFunctionResize = 1u << 1, kFunctionMove = 1u << 2,
                  kFunctionMinimise = 1u << 3, kFunctionMaximise = 1u << 4, kFunctionClose = 1u << 5;
constexpr quint32 kDecorationAll = 1u << 0, kDecorationResizeHandle = 1u << 2,
                  kDecorationTitle = 1u << 3, kDecorationMinimise = 1u << 5,
                  kDecorationMaximise = 1u << 6;

enum class Which { settings, tour, feedback };

} // namespace

class TestX11ShellWindowHints : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    FakeLoginItem m_loginItem;
    FakeSystemLog m_systemLog;

private Q_SLOTS:
    void hints_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("minimisable");
        QTest::newRow("settings") << Which::settings << QSize(700, 460)
                                  << QByteArray("_NET_WM_WINDOW_TYPE_NORMAL") << true;
        QTest::newRow("welcome tour") << Which::tour << QSize(620, 560)
                                      << QByteArray("_NET_WM_WINDOW_TYPE_DIALOG") << false;
        QTest::newRow("feedback") << Which::feedback << QSize(460, 470)
                                  << QByteArray("_NET_WM_WINDOW_TYPE_DIALOG") << false;
    }

    void hints()
    {
        QFETCH(Which, which);
        QFETCH(QSize, size);
        QFETCH(QByteArray, type);
        QFETCH(bool, minimisable);
        QVERIFY(x11::connection());

        SettingsStore settings(m_backend, m_loginItem, m_systemLog);
        ActivationPolicy policy;
        OnboardingController tour(OnboardingController::Environment{
            settings, policy, [] { return QStringLiteral("1.0(1)-test"); }, [] {}, [] {}});
        SettingsWindowController settingsWindow(policy, [] { return false; });
        FeedbackController feedback(policy, [] { return false; });
        ShellWindow *window = nullptr;
        switch (which) {
        case Which::settings:
            settingsWindow.show();
            window = settingsWindow.window();
            break;
        case Which::tour:
            tour.show();
            window = tour.window();
            break;
        case Which::feedback:
            feedback.show();
            window = feedback.window();
            break;
        }
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const auto id = xcb_window_t(window->winId());

        // A size the window manager may not change, in either direction.
        const QList<quint32> normal = x11::property(id, XCB_ATOM_WM_NORMAL_HINTS);
        QVERIFY(normal.size() >= 9);
        QCOMPARE(normal.at(0) & (kHasMinimumSize | kHasMaximumSize), kHasMinimumSize | kHasMaximumSize);
        QCOMPARE(QSize(int(normal.at(5)), int(normal.at(6))), size);
        QCOMPARE(QSize(int(normal.at(7)), int(normal.at(8))), size);

        const QList<quint32> types = x11::property(id, "_NET_WM_WINDOW_TYPE");
        QVERIFY(!types.isEmpty());
        QCOMPARE(types.first(), x11::atom(type.constData()));

        // Only the listed functions and decorations: moving and closing with a title, never a
        // resize handle or maximising, and minimising only where the window allows it.
        const QList<quint32> motif = x11::property(id, "_MOTIF_WM_HINTS");
        QVERIFY(motif.size() >= 3);
        QCOMPARE(motif.at(0) & (kMotifFunctions | kMotifDecorations), kMotifFunctions | kMotifDecorations);
        const quint32 functions = motif.at(1);
        const quint32 decorations = motif.at(2);
        QCOMPARE(functions & (kFunctionAll | kFunctionResize | kFunctionMaximise), 0u);
        QCOMPARE(functions & (kFunctionMove | kFunctionClose), kFunctionMove | kFunctionClose);
        QCOMPARE(bool(functions & kFunctionMinimise), minimisable);
        QCOMPARE(decorations & (kDecorationAll | kDecorationResizeHandle | kDecorationMaximise), 0u);
        QVERIFY(decorations & kDecorationTitle);
        QCOMPARE(bool(decorations & kDecorationMinimise), minimisable);
    }
};

int main(int argc, char **argv)
{
    // The windows are drawn as the application draws them, by the raster renderer.
    SceneRenderer::choose();
    QApplication app(argc, argv);
    TestX11ShellWindowHints test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_x11_shellwindowhints.moc"
