/*
 * Installs, only when VOREL_BENCH_PROBE is start or full, an application-wide event filter. It
 * stamps the first exposed window against a start clock and counts swapped frames of each Qt Quick
 * window it sees exposed. The first swap queues afterFirstFrame onto the main thread, which prints
 * the map and first-frame times and then exits or begins the phases. These run in a fixed order:
 * settle, an idle span, two event bursts each followed by a quiet wait, a playing span, then each
 * scene of kScenes. Each step is a single-shot timer or hook callback that starts the next step.
 * The last scene prints peak memory and ends the process.
 */
#include "launch_probe.h"

#include "process_figures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <memory>

namespace {

// Uses wall-clock time because m_t0Ns may come from the launcher through VOREL_BENCH_T0_NS, and
// both stamps must share one clock.
qint64 realtimeNs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Unset, unparsable or negative values give fallback. Zero is accepted and means no wait.
double seconds(const char *name, double fallback)
{
    bool ok = false;
    const double value = qEnvironmentVariable(name).toDouble(&ok);
    return ok && value >= 0 ? value : fallback;
}

void print(const char *name, double value)
{
    std::printf("bench.%s %.3f\n", name, value);
    std::fflush(stdout);
}

} // namespace

void LaunchProbe::install(Hooks hooks)
{
    // Any other value, including an unset variable, leaves the process untouched: no probe and no
    // filter.
    const QByteArray mode = qgetenv("VOREL_BENCH_PROBE");
    if (mode != "start" && mode != "full")
        return;
    auto *probe = new LaunchProbe(std::move(hooks));
    probe->m_startOnly = mode == "start";
    probe->m_t0Ns = qgetenv("VOREL_BENCH_T0_NS").toLongLong();
    // With no usable launcher stamp (missing, zero or negative), times are measured from install.
    if (probe->m_t0Ns <= 0)
        probe->m_t0Ns = realtimeNs();
    QCoreApplication::instance()->installEventFilter(probe);
}

LaunchProbe::LaunchProbe(Hooks hooks) : QObject(QCoreApplication::instance()), m_hooks(std::move(hooks)) {}

bool LaunchProbe::eventFilter(QObject *watched, QEvent *event)
{
    // Only the first exposure of any window sets the map time, but every exposed window is offered
    // for frame watching. The filter returns false, so each event still reaches its target.
    if (event->type() == QEvent::Expose && watched->isWindowType()) {
        auto *window = static_cast<QWindow *>(watched);
        if (window->isExposed()) {
            if (m_mapNs == 0)
                m_mapNs = realtimeNs();
            watchFrames(window);
        }
    }
    return false;
}

// Frames are counted where they are swapped, which is the render thread when Qt Quick
// renders on one.
void LaunchProbe::watchFrames(QWindow *window)
{
    auto *quick = qobject_cast<QQuickWindow *>(window);
    // Re-exposure of a watched window would otherwise connect frameSwapped twice and count each
    // frame twice.
    if (!quick || m_watched.contains(window))
        return;
    m_watched.insert(window);
    // Dropping the pointer on destruction lets a later window at the same address be watched
    // again.
    connect(window, &QObject::destroyed, this, [this, window] { m_watched.remove(window); });
    connect(
        quick, &QQuickWindow::frameSwapped, this,
        [this] {
            ++m_frames;
            qint64 none = 0;
            // Swaps may arrive on the render thread. The compare-exchange lets just the first swap
            // stamp the time and queue afterFirstFrame onto the probe's thread.
            if (m_firstFrameNs.compare_exchange_strong(none, realtimeNs()))
                QMetaObject::invokeMethod(this, &LaunchProbe::afterFirstFrame, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

void LaunchProbe::afterFirstFrame()
{
    print("map_ms", double(m_mapNs - m_t0Ns) / 1e6);
    print("first_frame_ms", double(m_firstFrameNs - m_t0Ns) / 1e6);
    // _Exit skips destructors and exit handlers. Output is already flushed by print.
    if (m_startOnly)
        std::_Exit(0);
    runPhases();
}

void LaunchProbe::runPhases()
{
    after(seconds("VOREL_BENCH_SETTLE", 10), [this] {
        measureSpan("idle", seconds("VOREL_BENCH_IDLE", 20), [this] {
            print("rss_rest_mib", ProcessFigures::residentMiB());
            auto played = [this] {
                print("rss_after_second_events_mib", ProcessFigures::residentMiB());
                if (m_hooks.startPlaying)
                    m_hooks.startPlaying();
                // Past the heap trim Vorel runs 5 s after the island's last change: a
                // one-time cost of the change, not of playing.
                after(seconds("VOREL_BENCH_PLAY_SETTLE", 8), [this] {
                    measureSpan("play", seconds("VOREL_BENCH_PLAY", 10), [this] { runScenes(0); });
                });
            };
            // A second burst tells a leak from the first showing of each view: what the first
            // burst reads in once (view files, glyphs, code pages) the second finds there.
            auto second = [this, played] {
                print("rss_after_events_mib", ProcessFigures::residentMiB());
                auto quiet = [this, played] { after(seconds("VOREL_BENCH_QUIET", 10), played); };
                if (m_hooks.injectEvents)
                    m_hooks.injectEvents(quiet);
                else
                    quiet();
            };
            // The first burst runs, then a quiet wait, then second, which bursts and waits again
            // before played. Without the hook, the waits alone follow one another.
            auto quiet = [this, second] { after(seconds("VOREL_BENCH_QUIET", 10), second); };
            if (m_hooks.injectEvents)
                m_hooks.injectEvents(quiet);
            else
                quiet();
        });
    });
}

void LaunchProbe::runScenes(size_t index)
{
    // Past the last scene the chain stops here, so nothing runs after peak memory is printed.
    if (index >= std::size(kScenes)) {
        print("peak_rss_mib", ProcessFigures::peakResidentMiB());
        std::_Exit(0);
    }
    const char *scene = kScenes[index];
    if (m_hooks.showScene)
        m_hooks.showScene(scene);
    after(seconds("VOREL_BENCH_SCENE_SETTLE", 3), [this, scene, index] {
        measureSpan(scene, seconds("VOREL_BENCH_SCENE", 10), [this, index] { runScenes(index + 1); });
    });
}

void LaunchProbe::measureSpan(const char *prefix, double span, std::function<void()> next)
{
    const double cpu0 = ProcessFigures::cpuSeconds();
    const long long wakes0 = ProcessFigures::wakeUps();
    const long long frames0 = m_frames;
    // Held by shared pointer because the lambda is copied into the timer, and the copies must read
    // the clock started here.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    after(span, [=, this] {
        const double elapsed = double(clock->nsecsElapsed()) / 1e9;
        const QByteArray p(prefix);
        print((p + "_cpu_pct").constData(), (ProcessFigures::cpuSeconds() - cpu0) / elapsed * 100);
        // Clamped at zero so a falling counter gives no negative rate.
        print((p + "_wakeups_per_s").constData(), double(std::max(0LL, ProcessFigures::wakeUps() - wakes0)) / elapsed);
        print((p + "_fps").constData(), double(m_frames - frames0) / elapsed);
        next();
    });
}

void LaunchProbe::after(double span, std::function<void()> next)
{
    // Seconds are rounded to milliseconds, for example 2.5 to 2500. The probe is the context, so
    // the callback is dropped if the probe is gone.
    QTimer::singleShot(qRound(span * 1000), Qt::PreciseTimer, this, std::move(next));
}
