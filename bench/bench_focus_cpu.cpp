// Processor use of the island with the focus timer, in one run under one display: the island
// with the focus card off, then the timer running with the island compact, with a higher
// activity in front of it (the timer ticking behind, nothing of it on screen), and with the
// focus card expanded. Each span reports processor time (all threads), frames drawn, the main
// thread's wake-ups (the times it went to sleep and was woken) and its event-loop passes (a
// frame takes a few passes without sleeping in between). Prints one line per span; no pass or
// fail.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_focus_cpu [seconds per span]

#include "Activities/Activity.h"
#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Core/NotchWindowController.h"
#include "Platform/Linux/QtPointerSource.h"
#include "Platform/Linux/QtScreenProvider.h"
#include "Platform/Scheduler.h"
#include "Services/Focus/FocusService.h"
#include "Settings/SettingsStore.h"
#include "UI/SceneRenderer.h"
#include "process_figures.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>

namespace {

// Counts the main thread's event-loop passes: the dispatcher says it is awake at the start of
// each, also of one that follows the last without sleeping.
struct PassCounter {
    int passes = 0;
    explicit PassCounter(QAbstractEventDispatcher *dispatcher)
    {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] { ++passes; });
    }
};

// The times the calling thread has gone to sleep of its own accord so far: each is a wake-up.
long threadWakeUps()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

// Runs the event loop as the application would, sleeping between events.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Settings of this run only.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    SceneRenderer::choose();  // drawn as the application draws it
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;

    SettingsStore &settings = SettingsStore::shared();
    settings.setHoverToExpand(false);
    settings.setFocusCardEnabled(false);
    ActivityEngine &engine = ActivityEngine::shared();
    QtScreenProvider screens;
    QtPointerSource pointer;
    NotchWindowController island(engine, settings, Scheduler::system(), screens, pointer);
    FocusService &focus = FocusService::shared();
    IslandServices services;
    services.focus = &focus;
    if (!island.loadContent(services)) {
        std::fprintf(stderr, "the island's views did not load\n");
        return 1;
    }
    island.show();
    engine.start();

    int frames = 0;
    QObject::connect(&island.panel(), &QQuickWindow::frameSwapped, [&] { ++frames; });
    PassCounter passes(QAbstractEventDispatcher::instance());

    auto force = [&](IslandState state) {
        island.viewModel().request({state, StateRequest::Mode::force, std::nullopt});
    };
    auto measure = [&](const char *label, const std::function<void()> &setUp) {
        setUp();
        spin(1500);  // let the change and its animations settle
        const int f0 = frames, p0 = passes.passes;
        const long w0 = threadWakeUps();
        const double c0 = ProcessFigures::cpuSeconds();
        spin(seconds * 1000);
        const double cpu = ProcessFigures::cpuSeconds() - c0;
        std::printf("%-34s CPU %6.2f %%   frames %6.1f/s   wake-ups %6.1f/s   loop passes %6.1f/s\n",
                    label, cpu / seconds * 100, double(frames - f0) / seconds,
                    double(threadWakeUps() - w0) / seconds, double(passes.passes - p0) / seconds);
        std::fflush(stdout);
    };

    std::printf("span: %d s\n", seconds);
    measure("focus card off, compact", [&] { force(IslandState::compact); });
    measure("timer running, compact", [&] {
        settings.setFocusCardEnabled(true);
        focus.start();
        focus.toggle();
        force(IslandState::compact);
    });
    const Activity front{QStringLiteral("bench.front"), ActivityKind::build, ActivityPriority::high,
                         QDateTime::currentDateTime(),
                         GenericPayload{QStringLiteral("hammer.fill"), QStringLiteral("Build"),
                                        std::nullopt, std::nullopt}};
    measure("timer running behind, compact", [&] {
        EventBus::shared().post(IslandEvent::started(front));
        force(IslandState::compact);
    });
    measure("timer running, card expanded", [&] {
        EventBus::shared().post(IslandEvent::ended(front.id));
        engine.focus(ActivityIds::focus);
        force(IslandState::expanded);
    });
    measure("timer paused, card expanded", [&] { focus.toggle(); });
    measure("focus card off, expanded", [&] {
        settings.setFocusCardEnabled(false);
        focus.stop();
        force(IslandState::expanded);
    });
    return 0;
}
