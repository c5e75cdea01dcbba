// Activity engine throughput: a stream of mixed events (starts, updates, ends, toasts) posted
// from one background thread. Prints events per second (for the short burst, the median of
// five) and the time from post() to the engine's published change. Figures only; no pass/fail.

#include "Core/ActivityEngine.h"
#include "Core/DebugTrace.h"
#include "Core/EventBus.h"
#include "Platform/Scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

IslandEvent eventFor(int i)
{
    const QString id = QStringLiteral("bench.%1").arg(i % 8);
    Activity a{id, ActivityKind::custom, static_cast<ActivityPriority>(i % 3),
               QDateTime::currentDateTimeUtc(),
               GenericPayload{QStringLiteral("star"), id, std::nullopt, 0.5}};
    // One toast in sixteen events, each shown half a second: a busy but plausible island.
    if (i % 16 == 15)
        return IslandEvent::toast(TransientNotification::make(
            QStringLiteral("bell"), QStringLiteral("toast"), std::nullopt, 0.5,
            ActivityPriority::normal));
    switch (i % 3) {
    case 0: return IslandEvent::started(a);
    case 1: return IslandEvent::updated(a);
    default: return IslandEvent::ended(id);
    }
}

struct Run {
    double seconds;
    std::vector<qint64> latenciesNs;
};

// Posts count events from a worker, pausing pauseUs between posts (0: as fast as possible).
Run run(int count, int pauseUs)
{
    EventBus bus;
    ActivityEngine engine(bus, Scheduler::system());
    engine.start();

    std::vector<qint64> posted(static_cast<size_t>(count), 0);
    std::vector<qint64> latencies;
    latencies.reserve(static_cast<size_t>(count));
    int changes = 0;
    // Every event yields exactly one published change, in posting order; a toast's expiry
    // also changes the queue, but makes it shorter.
    qsizetype queueLength = 0;
    auto onChange = [&] {
        if (changes < count)
            latencies.push_back(nowNs() - posted[static_cast<size_t>(changes)]);
        ++changes;
    };
    QObject::connect(&engine, &ActivityEngine::activitiesChanged, onChange);
    QObject::connect(&engine, &ActivityEngine::toastQueueChanged, [&] {
        const qsizetype length = engine.toastQueue().size();
        const bool grew = length > queueLength;
        queueLength = length;
        if (grew)
            onChange();
    });

    QElapsedTimer timer;
    timer.start();
    QThread *worker = QThread::create([&] {
        for (int i = 0; i < count; ++i) {
            posted[static_cast<size_t>(i)] = nowNs();
            bus.post(eventFor(i));
            if (pauseUs > 0)
                QThread::usleep(static_cast<unsigned long>(pauseUs));
        }
    });
    worker->start();
    while (changes < count)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    worker->wait();
    delete worker;
    return {seconds, latencies};
}

void report(const char *name, int count, const Run &r)
{
    std::vector<qint64> l = r.latenciesNs;
    std::sort(l.begin(), l.end());
    auto pct = [&](double p) {
        return static_cast<double>(l[std::min(l.size() - 1, static_cast<size_t>(p * l.size()))]) / 1000.0;
    };
    std::printf("%-28s %8d events  %10.0f events/s  post->change us: p50 %8.1f  p99 %8.1f  max %9.1f\n",
                name, count, count / r.seconds, pct(0.50), pct(0.99), pct(1.0));
}

// Event-loop turns from post() to the engine's change: the poster finishes first, then the
// main thread runs one turn at a time until the change shows. Posted from a worker and from
// the main thread itself; the largest count over the samples.
int turnsToChange(bool fromWorker)
{
    EventBus bus;
    ActivityEngine engine(bus, Scheduler::system());
    engine.start();
    int changes = 0;
    QObject::connect(&engine, &ActivityEngine::activitiesChanged, [&] { ++changes; });
    int worst = 0;
    for (int i = 0; i < 100; ++i) {
        const int before = changes;
        const IslandEvent event = eventFor(i % 15);  // never a toast
        if (fromWorker) {
            QThread *worker = QThread::create([&] { bus.post(event); });
            worker->start();
            worker->wait();
            delete worker;
        } else {
            bus.post(event);
        }
        int turns = 0;
        while (changes == before && turns < 100) {
            QCoreApplication::processEvents();
            ++turns;
        }
        worst = std::max(worst, turns);
    }
    return worst;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The engine traces at most one toast line a second (with a count of those it left out);
    // the bench's lines still stay out of the real trace.
    QTemporaryDir dir;
    DebugTrace::setPath(dir.filePath(QStringLiteral("trace.log")));

    const int burst = argc > 1 ? std::max(1, atoi(argv[1])) : 40000;
    // A burst lasts about a tenth of a second, so one time slice the machine gives elsewhere
    // halves its rate: the median of five bursts is the engine's, one burst the machine's.
    std::vector<Run> bursts;
    for (int i = 0; i < 5; ++i)
        bursts.push_back(run(burst, 0));
    std::sort(bursts.begin(), bursts.end(), [](const Run &a, const Run &b) { return a.seconds < b.seconds; });
    report("burst (as fast as posted)", burst, bursts[bursts.size() / 2]);
    std::printf("  the five bursts' rates:");
    for (const Run &r : bursts)
        std::printf(" %.0f", burst / r.seconds);
    std::printf(" events/s\n");
    report("burst 200,000", 200000, run(200000, 0));
    report("paced (one per 200 us)", 5000, run(5000, 200));
    std::printf("post->change event-loop turns (worst of 100): from a worker %d, from the main thread %d\n",
                turnsToChange(true), turnsToChange(false));
    return 0;
}
