// Opens and closes the settings window a number of times (default 100) and prints the resident
// memory after a warm-up and at the end, and the most windows open at once. Run it under Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_settings_window_churn [count]
// Settings live in memory only; nothing is written to the user's files.

#include "App/ShellWindow.h"
#include "Platform/ActivationPolicy.h"
#include "Settings/SettingsStore.h"
#include "Settings/SettingsWindowController.h"
#include "Settings/SettingsWindowModel.h"
#include "UI/SceneRenderer.h"
#include "UI/Symbols.h"
#include "bench_fakes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QWindow>

namespace {

using namespace BenchFakes;

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void spin(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

int shellWindowsOpen()
{
    int n = 0;
    for (QWindow *w : QGuiApplication::topLevelWindows())
        n += qobject_cast<ShellWindow *>(w) != nullptr;
    return n;
}

} // namespace

int main(int argc, char *argv[])
{
    SceneRenderer::choose();  // drawn as the application draws it
    QApplication app(argc, argv);
    Symbols::loadFont();
    const int count = argc > 1 ? qBound(10, QString::fromLatin1(argv[1]).toInt(), 10000) : 100;

    MemoryDefaults defaults;
    NoLoginItem loginItem;
    NoLog log;
    SettingsStore settings(defaults, loginItem, log);
    ActivationPolicy policy;
    SettingsWindowController controller(policy, [] { return false; },
                                        SettingsPageServices{&settings, nullptr, nullptr, {}});

    QTextStream out(stdout);
    long warm = 0;
    int mostOpen = 0;
    const QStringList tabs{QStringLiteral("general"), QStringLiteral("weather"),
                           QStringLiteral("about")};
    for (int i = 0; i < count; ++i) {
        controller.show();
        spin(30);
        // Visit a few pages, as a user looking around would.
        if (SettingsWindowModel *model = controller.model())
            model->select(tabs.at(i % tabs.size()));
        spin(20);
        mostOpen = std::max(mostOpen, shellWindowsOpen());
        controller.window()->close();
        spin(10);
        if (i == 9)
            warm = residentKiB();
    }
    spin(200);
    const long end = residentKiB();
    out << "settings window opened and closed " << count << " times: resident " << warm
        << " KiB after 10, " << end << " KiB at the end (" << (end - warm) << " KiB), at most "
        << mostOpen << " window(s) open, " << shellWindowsOpen() << " left open" << Qt::endl;
    return 0;
}
