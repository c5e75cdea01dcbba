#pragma once

#include <QObject>
#include <QSet>
#include <atomic>
#include <functional>

class QWindow;

// Watches the process it is built into from the moment its application object exists, for
// bench/island_goals.sh: when its first window is mapped and when its first frame is drawn
// (from the launcher's clock, VOREL_BENCH_T0_NS), then, once settled, its processor use,
// wake-ups and frames over an idle span, its resident memory before and after a burst of
// events, and the same figures while it plays. Prints one "bench.<name> <value>" line per
// figure and ends the process. Inert unless VOREL_BENCH_PROBE is "start" (stop after the
// first frame) or "full"; the spans come from VOREL_BENCH_SETTLE, _IDLE, _QUIET, _PLAY_SETTLE
// and _PLAY, in seconds; then the scenes (kScenes).
class LaunchProbe : public QObject {
public:
    // What the process does between the measured spans; a bare window does nothing.
    struct Hooks {
        // Posts the burst; calls done on the main thread after the last event.
        std::function<void(std::function<void()> done)> injectEvents;
        // Starts whatever the process shows while media plays.
        std::function<void()> startPlaying;
        // Shows one of kScenes (after the playing span, in that order).
        std::function<void(const char *scene)> showScene;
    };

    // The scenes measured after the playing span, each after VOREL_BENCH_SCENE_SETTLE seconds
    // over VOREL_BENCH_SCENE seconds: the focus timer running with the island compact, then
    // the focus card expanded in a work phase and in a short break.
    static constexpr const char *kScenes[] = {"focus_compact", "focus_work", "focus_break"};

    // Call right after the application object is made.
    static void install(Hooks hooks);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit LaunchProbe(Hooks hooks);
    void watchFrames(QWindow *window);
    void afterFirstFrame();
    void runPhases();
    void runScenes(size_t index);
    // Measures seconds of the running process and prints them under prefix; then next.
    void measureSpan(const char *prefix, double seconds, std::function<void()> next);
    void after(double seconds, std::function<void()> next);

    Hooks m_hooks;
    bool m_startOnly = false;
    qint64 m_t0Ns = 0;
    qint64 m_mapNs = 0;
    std::atomic<qint64> m_firstFrameNs{0};
    std::atomic<long long> m_frames{0};
    QSet<QWindow *> m_watched;
};
