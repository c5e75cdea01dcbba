// Idle processor use of the clipboard watch with nothing copied: the same process idles once
// without the watch and once with it polling the X clipboard every half second, and prints
// the processor time of each span. Run it on a display, e.g.
//   xvfb-run -a build/bench/bench_clipboard_idle [seconds]      (default 30 per span)
// Figures only.

#include "Core/EventBus.h"
#include "Platform/Linux/QtPasteboard.h"
#include "Platform/Linux/ThemeFileIcons.h"
#include "Platform/Scheduler.h"
#include "Services/Clipboard/ClipboardService.h"
#include "Settings/SettingsStore.h"
#include "bench_fakes.h"
#include "process_figures.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

namespace {

using namespace BenchFakes;

double idle(int seconds)
{
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    const double before = ProcessFigures::cpuSeconds() * 1000.0;
    loop.exec();
    return ProcessFigures::cpuSeconds() * 1000.0 - before;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 30;
    MemoryDefaults defaults;
    NoLoginItem loginItem;
    NoLog log;
    SettingsStore settings(defaults, loginItem, log);
    EventBus bus;
    QtPasteboard pasteboard;
    ThemeFileIcons icons;
    NoWorkspace workspace;
    ClipboardService service(bus, settings, Scheduler::system(),
                             ClipboardPlatform{pasteboard, icons, workspace, QStringLiteral("/home/al"),
                                               QStringLiteral("/nonexistent")});

    idle(2);  // let start-up settle
    const double off = idle(seconds);
    service.start();
    const double on = idle(seconds);
    service.stopWatching();
    std::printf("platform %s, %d s per span\n", qPrintable(QGuiApplication::platformName()), seconds);
    std::printf("watch off: %8.1f ms processor (%.3f %% of a core)\n", off, off / (seconds * 10.0));
    std::printf("watch on:  %8.1f ms processor (%.3f %% of a core)\n", on, on / (seconds * 10.0));
    return 0;
}
