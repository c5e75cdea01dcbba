#pragma once

#include "Activities/FocusInfo.h"
#include "Platform/Scheduler.h"

#include <QDateTime>
#include <QObject>
#include <memory>
#include <optional>

class Chime;
class ChimePlayer;
class EventBus;
class SettingsStore;

// The focus (Pomodoro) timer behind the "focus.session" activity: work, then a short or a long
// break, then work again. Its whole state is `info`, posted as the activity's payload on every
// change. While a phase runs the time left is measured against the phase's end date on every
// tick, never counted down, so a late tick, a stalled loop or a machine that slept only makes
// the next tick see more time gone. Main thread only.
class FocusService : public QObject {
    Q_OBJECT
    // The timer's state, for the card: it reads the completed sessions from here.
    Q_PROPERTY(FocusInfo info READ info NOTIFY infoChanged)
public:
    static FocusService &shared();

    FocusService(EventBus &bus, SettingsStore &settings, Scheduler &scheduler, ChimePlayer &chimes,
                 QObject *parent = nullptr);
    ~FocusService() override;

    // Does nothing while the focus card is off; otherwise a fresh, idle work phase with no
    // completed sessions, posted as a started activity. A timer still running is stopped.
    void start();
    // Stops the timer, back to a fresh work phase with no sessions, and the activity ends.
    void stop();

    // Pauses a running phase, else starts or resumes the current one.
    Q_INVOKABLE void toggle();
    // The current phase again at its full length, paused.
    Q_INVOKABLE void reset();
    // true: a work phase; false: the break that is due. Ignored while running, and when the
    // request names the kind of phase already current.
    Q_INVOKABLE void select(bool focus);
    // Lengthens or shortens the current phase's setting by a number of minutes, kept within
    // 1…120, and restarts the phase at that length, paused. Ignored while running.
    Q_INVOKABLE void adjust(int byMinutes);

    // The break that follows a number of completed work sessions: a long one after every
    // multiple of the sessions-per-cycle setting, else a short one.
    FocusPhase breakAfter(int completedSessions) const;
    // A phase's length in seconds from its minutes setting, read now (at least one minute).
    double duration(FocusPhase phase) const;

    // Whether a view may show the running clock now (the island's own watch says). While
    // none can, a running phase posts nothing and wakes only at its end; once one can, the
    // clock catches up at once and ticks again. Shown until told otherwise.
    void setClockShown(bool shown);

    const FocusInfo &info() const { return m_info; }
    // Whether a running phase holds a timer: the ticks, or the wake at its end.
    bool isTicking() const { return m_timer.isActive() || m_phaseEnd.isPending(); }
    std::optional<QDateTime> endsAt() const { return m_endsAt; }

    // The end-of-work chime ("Glass"), loaded on first use; null when it cannot play here.
    Chime *doneChime();
    // The settings page's test: the end-of-work chime at the saved volume, whether or not the
    // chime setting is on or a phase runs.
    Q_INVOKABLE void playDoneChime();

    // The chime volume setting kept within 0…1 (a value that is not a number plays at the
    // setting's default, full volume).
    static double clampedVolume(double setting);

Q_SIGNALS:
    void infoChanged();

private:
    enum class Post { started, updated };

    FocusInfo freshPhase(FocusPhase phase, int completedSessions) const;
    void setInfo(const FocusInfo &info);
    void post(Post kind);
    void clearTimer();
    void resume();
    void schedule();
    void wakeAtPhaseEnd();
    void anchor(qint64 leftMs);
    qint64 msecsLeft() const;
    double secondsLeft() const;
    void tick();
    void advance(bool countCompleted);
    void announce(FocusPhase finished, FocusPhase next, int completed);
    void chime(FocusPhase finished);
    Chime *backChime();

    EventBus &m_bus;
    SettingsStore &m_settings;
    Scheduler &m_scheduler;
    ChimePlayer &m_chimes;
    FocusInfo m_info;
    RepeatingTimer m_timer;
    DelayedSlot m_phaseEnd;
    bool m_clockShown = true;
    std::optional<QDateTime> m_endsAt;
    // The monotonic clock's reading when m_endsAt was last set, and the time left then.
    qint64 m_anchorMonotonicMs = 0;
    qint64 m_leftAtAnchorMs = 0;
    // Each chime is loaded once; an empty pointer inside means loading found no sound.
    std::optional<std::unique_ptr<Chime>> m_doneChime;
    std::optional<std::unique_ptr<Chime>> m_backChime;
};
