/*
 * Runs a focus timer that cycles between work and break phases and reports each change to the
 * event bus as a focus activity. start, stop, toggle, reset, select and adjust change the phase
 * record in m_info, which setInfo publishes through infoChanged. While a phase runs, its end is
 * tracked by a wall-clock end date and a monotonic anchor, and tick reads the time left from both.
 * When that time reaches zero, advance moves to the next phase with a chime and a toast. Whether
 * the clock is shown chooses between half-second ticks and a single wake at the phase end.
 */
#include "Services/Focus/FocusService.h"

#include "Activities/Activity.h"
#include "Core/EventBus.h"
#include "Core/SafeNumber.h"
#include "Core/StandardColors.h"
#include "Platform/ChimePlayer.h"
#include "Settings/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Half-second ticks with 0.2 s of slack, used only while the clock is shown.
constexpr double kTickInterval = 0.5;
constexpr double kTickTolerance = 0.2;
constexpr double kToastDuration = 4.0;
constexpr int kMinMinutes = 1;
// Bounds for adjust; duration applies only the lower bound to values read from settings.
constexpr int kMaxMinutes = 120;

// Loads a chime on first use and keeps the result, even a null one, so a sound that failed to load
// is not asked for again.
Chime *loaded(std::optional<std::unique_ptr<Chime>> &slot, ChimePlayer &player, const char *name)
{
    if (!slot)
        slot = player.load(QString::fromLatin1(name));
    return slot->get();
}

} // namespace

FocusService &FocusService::shared()
{
    // Created on the first call and never deleted, so it outlives every provider holding a
    // reference to it.
    static FocusService *service = new FocusService(EventBus::shared(), SettingsStore::shared(),
                                                    Scheduler::system(), ChimePlayer::system());
    return *service;
}

FocusService::FocusService(EventBus &bus, SettingsStore &settings, Scheduler &scheduler,
                           ChimePlayer &chimes, QObject *parent)
    : QObject(parent),
      m_bus(bus),
      m_settings(settings),
      m_scheduler(scheduler),
      m_chimes(chimes),
      m_timer(scheduler),
      m_phaseEnd(scheduler)
{
    // Starts idle on a full work phase with no sessions done.
    m_info = freshPhase(FocusPhase::work, 0);
}

FocusService::~FocusService() = default;

double FocusService::duration(FocusPhase phase) const
{
    int minutes = 0;
    switch (phase) {
    case FocusPhase::work: minutes = m_settings.focusWorkMinutes(); break;
    case FocusPhase::shortBreak: minutes = m_settings.focusBreakMinutes(); break;
    case FocusPhase::longBreak: minutes = m_settings.focusLongBreakMinutes(); break;
    }
    // A setting below one minute counts as one: 0 gives 60 seconds, and 25 gives 1500.
    return std::max(minutes, kMinMinutes) * 60.0;
}

FocusPhase FocusService::breakAfter(int completedSessions) const
{
    if (completedSessions < 1)
        return FocusPhase::shortBreak;
    const int perCycle = std::max(m_settings.focusSessionsPerCycle(), 1);
    // With 4 sessions per cycle, the 4th and 8th completed sessions earn a long break and the rest
    // a short one. A cycle setting below 1 counts as 1, which makes every break long.
    return completedSessions % perCycle == 0 ? FocusPhase::longBreak : FocusPhase::shortBreak;
}

FocusInfo FocusService::freshPhase(FocusPhase phase, int completedSessions) const
{
    const double length = duration(phase);
    return FocusInfo{phase, length, length, false, completedSessions};
}

void FocusService::setInfo(const FocusInfo &info)
{
    // infoChanged fires only on a change; total is compared on its own as well as through
    // FocusInfo's equality.
    const bool changed = !(info == m_info) || info.total != m_info.total;
    m_info = info;
    if (changed)
        Q_EMIT infoChanged();
}

void FocusService::post(Post kind)
{
    // A running timer posts at normal priority, a paused or idle one at low.
    Activity activity{ActivityIds::focus, ActivityKind::timer,
                      m_info.isRunning ? ActivityPriority::normal : ActivityPriority::low,
                      m_scheduler.now(), m_info};
    m_bus.post(kind == Post::started ? IslandEvent::started(std::move(activity))
                                     : IslandEvent::updated(std::move(activity)));
}

void FocusService::start()
{
    // With the focus card off in settings, start changes nothing and posts nothing.
    if (!m_settings.focusCardEnabled())
        return;
    // A second start while a phase runs would otherwise leave its timer ticking against the
    // old end date under the fresh phase, and end that phase out of nowhere.
    clearTimer();
    setInfo(freshPhase(FocusPhase::work, 0));
    post(Post::started);
}

void FocusService::stop()
{
    clearTimer();
    setInfo(freshPhase(FocusPhase::work, 0));
    m_bus.post(IslandEvent::ended(ActivityIds::focus));
}

void FocusService::clearTimer()
{
    m_timer.stop();
    m_phaseEnd.cancel();
    m_endsAt.reset();
}

void FocusService::toggle()
{
    if (!m_info.isRunning) {
        resume();
        return;
    }
    FocusInfo paused = m_info;
    // Unseen, the clock has not followed the time: pause at the time actually left.
    if (!m_clockShown && m_endsAt)
        paused.remaining = std::max(secondsLeft(), 0.0);
    clearTimer();
    paused.isRunning = false;
    setInfo(paused);
    post(Post::updated);
}

void FocusService::resume()
{
    const double length = duration(m_info.phase);
    // A paused phase resumes from its remaining time; a non-finite or non-positive remainder
    // restarts the full length.
    const double left = std::isfinite(m_info.remaining) && m_info.remaining > 0 ? m_info.remaining
                                                                                 : length;
    // Both are finite here: `length` comes from whole minutes.
    const qint64 leftMs = SafeNumber::rounded(left * 1000.0).value_or(0);
    FocusInfo running = m_info;
    running.remaining = left;
    // total grows to cover the time left when settings shrank the phase meanwhile: 10 minutes left
    // of a phase now 5 minutes long gives a total of 10 minutes.
    running.total = std::max(length, left);
    running.isRunning = true;
    setInfo(running);
    // The end date must be anchored before schedule, which reads it to decide whether to wake.
    anchor(leftMs);
    schedule();
    post(Post::updated);
}

void FocusService::schedule()
{
    // Either timer's task dies with the service: both cancel it on destruction.
    if (m_clockShown) {
        m_phaseEnd.cancel();
        // While the clock is shown, the one-shot phase-end wake gives way to the repeating tick.
        m_timer.start(kTickInterval, kTickTolerance, [this] { tick(); });
    } else {
        m_timer.stop();
        wakeAtPhaseEnd();
    }
}

void FocusService::wakeAtPhaseEnd()
{
    // Without an end date no phase runs, so nothing is scheduled; an overdue end wakes at once.
    if (m_endsAt)
        m_phaseEnd.schedule(std::max(secondsLeft(), 0.0), [this] { tick(); });
}

void FocusService::anchor(qint64 leftMs)
{
    m_endsAt = m_scheduler.now().addMSecs(leftMs);
    m_anchorMonotonicMs = m_scheduler.monotonicMs();
    m_leftAtAnchorMs = leftMs;
}

qint64 FocusService::msecsLeft() const
{
    if (!m_endsAt)
        return 0;
    // The wall clock counts a machine's sleep, which the monotonic clock does not; the
    // monotonic clock never steps back, which the wall clock may (a hand-set time, a jump to
    // 1970). The smaller of the two is the time left: a step back never adds time.
    const qint64 byWallClock = m_scheduler.now().msecsTo(*m_endsAt);
    const qint64 byMonotonicClock = m_leftAtAnchorMs - (m_scheduler.monotonicMs() - m_anchorMonotonicMs);
    // Example: anchored with 60000 ms left, then 10 s later the wall clock is set back an hour.
    // The wall clock now reads 3650000 and the monotonic clock 50000, so 50000 is left.
    return std::min(byWallClock, byMonotonicClock);
}

double FocusService::secondsLeft() const
{
    return msecsLeft() / 1000.0;
}

void FocusService::setClockShown(bool shown)
{
    if (shown == m_clockShown)
        return;
    m_clockShown = shown;
    // With no phase running only the flag changes, and the next resume reads it.
    if (!m_endsAt)
        return;
    schedule();
    // Brings the clock up to date now rather than at the next tick.
    if (shown)
        tick();
}

void FocusService::tick()
{
    if (!m_endsAt)
        return;
    // Both clocks start again from the time left, so a clock that stepped stays stepped and
    // the time left never grows back.
    const qint64 leftMs = msecsLeft();
    anchor(leftMs);
    const double left = leftMs / 1000.0;
    if (left > 0) {
        // A wake ahead of the end (coarse timers may fire early) waits again, unseen.
        if (!m_clockShown) {
            wakeAtPhaseEnd();
            return;
        }
        FocusInfo running = m_info;
        running.remaining = left;
        setInfo(running);
        post(Post::updated);
        return;
    }
    clearTimer();
    // Only the end of a work phase counts a completed session.
    advance(m_info.phase == FocusPhase::work);
}

void FocusService::advance(bool countCompleted)
{
    const FocusPhase ended = m_info.phase;
    // The count stops at the int maximum rather than overflowing.
    const int completed = countCompleted && m_info.completedSessions < std::numeric_limits<int>::max()
                              ? m_info.completedSessions + 1
                              : m_info.completedSessions;
    // Work leads to a short or long break, chosen by the new count; any break leads back to work.
    const FocusPhase next = ended == FocusPhase::work ? breakAfter(completed) : FocusPhase::work;
    setInfo(freshPhase(next, completed));
    // The chime and the toast come before the card changes.
    announce(ended, next, completed);
    // With auto-advance the next phase starts at once and resume posts the update; otherwise the
    // phase waits, paused, at full length.
    if (m_settings.focusAutoAdvance())
        resume();
    else
        post(Post::updated);
}

void FocusService::announce(FocusPhase finished, FocusPhase next, int completed)
{
    chime(finished);
    TransientNotification toast;
    if (finished == FocusPhase::work) {
        toast = TransientNotification::make(
            QStringLiteral("checkmark.circle.fill"),
            completed == 1 ? QStringLiteral("1 session done")
                           : QString::number(completed) + QStringLiteral(" sessions done"),
            next == FocusPhase::longBreak ? QStringLiteral("Take a long break")
                                          : QStringLiteral("Take a break"),
            kToastDuration, ActivityPriority::high);
        toast.tint = StandardColors::green();
    } else {
        toast = TransientNotification::make(QStringLiteral("arrow.clockwise.circle.fill"),
                                            QStringLiteral("Break over"),
                                            QStringLiteral("Back to it"), kToastDuration,
                                            ActivityPriority::high);
        toast.tint = StandardColors::indigo();
    }
    m_bus.post(IslandEvent::toast(std::move(toast)));
}

double FocusService::clampedVolume(double setting)
{
    // A NaN volume setting plays at full volume; other values are held to 0..1, so 1.5 plays at 1.
    if (std::isnan(setting))
        return 1.0;
    return std::clamp(setting, 0.0, 1.0);
}

void FocusService::chime(FocusPhase finished)
{
    if (!m_settings.focusChime())
        return;
    // A work end plays the done sound and a break end the back sound; a chime that failed to load
    // is skipped without a sound.
    Chime *sound = finished == FocusPhase::work ? doneChime() : backChime();
    if (sound)
        sound->play(clampedVolume(m_settings.focusChimeVolume()));
}

Chime *FocusService::doneChime()
{
    return loaded(m_doneChime, m_chimes, "Glass");
}

Chime *FocusService::backChime()
{
    return loaded(m_backChime, m_chimes, "Ping");
}

// The chime on/off setting is not checked here; only the volume setting applies.
void FocusService::playDoneChime()
{
    if (Chime *sound = doneChime())
        sound->play(clampedVolume(m_settings.focusChimeVolume()));
}

void FocusService::reset()
{
    clearTimer();
    // Restarts the current phase at full length, paused, and keeps the session count.
    setInfo(freshPhase(m_info.phase, m_info.completedSessions));
    post(Post::updated);
}

void FocusService::select(bool focus)
{
    // The phase can be switched only while paused, and choosing the kind already shown changes
    // nothing.
    if (m_info.isRunning)
        return;
    if (focus == (m_info.phase == FocusPhase::work))
        return;
    clearTimer();
    // Choosing a break picks short or long by the sessions completed so far.
    const FocusPhase phase = focus ? FocusPhase::work : breakAfter(m_info.completedSessions);
    setInfo(freshPhase(phase, m_info.completedSessions));
    post(Post::updated);
}

void FocusService::adjust(int byMinutes)
{
    if (m_info.isRunning)
        return;
    const FocusPhase phase = m_info.phase;
    // Current length in whole minutes, at least 1: 25 plus 10 gives 35, while 115 plus 10 is held
    // at 120.
    const qint64 current = SafeNumber::rounded(duration(phase) / 60.0).value_or(kMinMinutes);
    const qint64 wanted = std::clamp<qint64>(current + byMinutes, kMinMinutes, kMaxMinutes);
    // At a bound, or with a zero step, nothing is saved or posted.
    if (wanted == current)
        return;
    const int minutes = static_cast<int>(wanted);
    switch (phase) {
    case FocusPhase::work: m_settings.setFocusWorkMinutes(minutes); break;
    case FocusPhase::shortBreak: m_settings.setFocusBreakMinutes(minutes); break;
    case FocusPhase::longBreak: m_settings.setFocusLongBreakMinutes(minutes); break;
    }
    // The new length takes effect at once, as a fresh paused phase.
    clearTimer();
    setInfo(freshPhase(phase, m_info.completedSessions));
    post(Post::updated);
}
