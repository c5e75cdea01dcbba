#include "Core/ToastQueue.h"

#include <QPointer>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// A toast stays at most a day, whatever its producer says.
qint64 toastDurationMs(const TransientNotification &toast)
{
    const double duration = toast.duration;
    if (std::isnan(duration) || duration < 0)
        return 0;
    return std::llround(std::min(duration, 86400.0) * 1000);
}

} // namespace

ToastQueue::ToastQueue(Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_scheduler(scheduler)
{
}

qsizetype ToastQueue::indexOf(const QUuid &id) const
{
    for (qsizetype i = 0; i < m_toasts.size(); ++i) {
        if (m_toasts.at(i).id == id)
            return i;
    }
    return -1;
}

void ToastQueue::add(const TransientNotification &toast)
{
    const bool folded = foldIntoWaiting(toast);
    // The new toast goes after every toast of its priority or higher.
    const auto at = std::upper_bound(
        m_toasts.cbegin(), m_toasts.cend(), toast.priority,
        [](ActivityPriority p, const TransientNotification &t) { return p > t.priority; });
    m_toasts.insert(at - m_toasts.cbegin(), toast);
    if (folded)
        m_waiting.insert(toast.id, toastDurationMs(toast));
    else
        startClock(toast.id, toastDurationMs(toast));
    settleClocks();
    dropSurplusWaiting();
    Q_EMIT changed();
}

// A waiting toast with the new one's symbol leaves: the new one waits in its place.
bool ToastQueue::foldIntoWaiting(const TransientNotification &toast)
{
    if (m_waiting.isEmpty())
        return false;
    for (qsizetype i = 0; i < m_toasts.size(); ++i) {
        if (m_toasts.at(i).icon == toast.icon && m_waiting.contains(m_toasts.at(i).id)) {
            remove(i);
            return true;
        }
    }
    return false;
}

// The waiting toast that gives way first: the oldest of the lowest priority (the queue runs
// from the highest priority down, oldest first within each). -1 when none waits but spared.
qsizetype ToastQueue::firstToGiveWay(const QUuid &spared) const
{
    qsizetype first = -1;
    for (qsizetype i = 0; i < m_toasts.size(); ++i) {
        const QUuid id = m_toasts.at(i).id;
        if (id != spared && m_waiting.contains(id)
            && (first < 0 || m_toasts.at(i).priority < m_toasts.at(first).priority))
            first = i;
    }
    return first;
}

void ToastQueue::dropSurplusWaiting()
{
    while (m_waiting.size() > maxWaiting)
        remove(firstToGiveWay({}));
}

// The hold is over: the toasts that waited behind it share a short trail after the released
// toast (spared: its own time is set by the release).
void ToastQueue::shortenTrail(const QUuid &released)
{
    const qsizetype spared = m_waiting.contains(released) ? 1 : 0;
    while (m_waiting.size() - spared > trailBudgetMs / trailMinimumMs)
        remove(firstToGiveWay(released));
    const qsizetype trail = m_waiting.size() - spared;
    if (trail == 0)
        return;
    const qint64 share = trailBudgetMs / trail;
    for (qsizetype i = 0; i < m_toasts.size(); ++i) {
        const auto waiting = m_waiting.find(m_toasts.at(i).id);
        if (waiting != m_waiting.end() && m_toasts.at(i).id != released)
            setTimeOnShow(i, std::min(*waiting, share));
    }
}

// A waiting toast's time on show once it reaches the front, which is also its duration.
void ToastQueue::setTimeOnShow(qsizetype index, qint64 ms)
{
    m_waiting.insert(m_toasts.at(index).id, ms);
    m_toasts[index].duration = ms / 1000.0;
}

void ToastQueue::remove(qsizetype index)
{
    const QUuid id = m_toasts.at(index).id;
    m_toasts.removeAt(index);
    stopClock(id);
    m_waiting.remove(id);
    m_held.remove(id);
}

std::optional<TransientNotification> ToastQueue::take(const QUuid &id)
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return std::nullopt;
    TransientNotification toast = m_toasts.at(index);
    const bool endsHold = m_held.contains(id);
    remove(index);
    if (endsHold && m_held.isEmpty())
        shortenTrail({});
    settleClocks();
    Q_EMIT changed();
    return toast;
}

bool ToastQueue::hold(const QUuid &id)
{
    const qsizetype index = indexOf(id);
    if (index < 0 || m_held.contains(id))
        return false;
    qint64 left = toastDurationMs(m_toasts.at(index));
    if (const std::optional<qint64> running = stopClock(id))
        left = *running;
    else if (const auto waiting = m_waiting.find(id); waiting != m_waiting.end())
        left = *waiting;
    m_waiting.remove(id);
    m_held.insert(id, Hold{left, m_scheduler.monotonicMs()});
    settleClocks();
    return true;
}

std::optional<double> ToastQueue::release(const QUuid &id)
{
    const auto held = m_held.find(id);
    if (held == m_held.end())
        return std::nullopt;
    const qint64 onShow = m_scheduler.monotonicMs() - held->sinceMs;
    const qint64 left = held->leftMs;
    m_held.erase(held);
    const qsizetype index = indexOf(id);
    const qint64 grace = std::min(releaseGraceMs, toastDurationMs(m_toasts.at(index)));
    // Running at once where it is in front, else once it gets there.
    setTimeOnShow(index, std::max(grace, left - onShow));
    const double duration = m_toasts.at(index).duration;
    const qsizetype queued = m_toasts.size();
    if (m_held.isEmpty())
        shortenTrail(id);
    settleClocks();
    if (m_toasts.size() != queued)
        Q_EMIT changed();
    return duration;
}

// Behind a held toast every clock stands still; a waiting toast's runs on at the front.
void ToastQueue::settleClocks()
{
    if (m_held.isEmpty() && m_waiting.isEmpty())
        return;
    bool behindHeld = false;
    for (qsizetype i = 0; i < m_toasts.size(); ++i) {
        const QUuid id = m_toasts.at(i).id;
        if (m_held.contains(id)) {
            behindHeld = true;
        } else if (behindHeld) {
            if (const std::optional<qint64> left = stopClock(id))
                m_waiting.insert(id, *left);
        } else if (i == 0) {
            if (const auto waiting = m_waiting.find(id); waiting != m_waiting.end()) {
                const qint64 left = *waiting;
                m_waiting.erase(waiting);
                startClock(id, left);
            }
        }
    }
}

void ToastQueue::startClock(const QUuid &id, qint64 ms)
{
    const qint64 deadline = m_scheduler.monotonicMs() + ms;
    m_expiries.emplace(deadline, id);
    m_deadlines.insert(id, deadline);
    armExpiry();
}

// The time the toast had left; none when its clock was not running. The timer, set for the
// soonest expiry, may stay.
std::optional<qint64> ToastQueue::stopClock(const QUuid &id)
{
    const auto deadline = m_deadlines.find(id);
    if (deadline == m_deadlines.end())
        return std::nullopt;
    const qint64 at = *deadline;
    auto [first, last] = m_expiries.equal_range(at);
    for (auto it = first; it != last;) {
        if (it->second == id)
            it = m_expiries.erase(it);
        else
            ++it;
    }
    m_deadlines.erase(deadline);
    return std::max<qint64>(0, at - m_scheduler.monotonicMs());
}

void ToastQueue::armExpiry()
{
    if (m_expiries.empty())
        return;
    const qint64 due = m_expiries.begin()->first;
    if (m_expiryTask != 0 && m_expiryTaskDueMs <= due)
        return;
    if (m_expiryTask != 0)
        m_scheduler.cancel(m_expiryTask);
    m_expiryTaskDueMs = due;
    QPointer<ToastQueue> self(this);
    m_expiryTask = m_scheduler.schedule((due - m_scheduler.monotonicMs()) / 1000.0, [self] {
        if (self)
            self->expireDue();
    });
}

void ToastQueue::expireDue()
{
    m_expiryTask = 0;
    const qint64 now = m_scheduler.monotonicMs();
    QSet<QUuid> due;
    while (!m_expiries.empty() && m_expiries.begin()->first <= now) {
        const QUuid id = m_expiries.begin()->second;
        m_expiries.erase(m_expiries.begin());
        m_deadlines.remove(id);
        due.insert(id);
    }
    if (!due.isEmpty()) {
        // Toasts mostly expire in the order they were queued: they leave from the front,
        // without moving the rest of the queue; only one expiring out of order costs a pass.
        qsizetype left = due.size();
        while (left > 0 && !m_toasts.isEmpty() && due.contains(m_toasts.constFirst().id)) {
            m_toasts.removeFirst();
            --left;
        }
        if (left > 0)
            m_toasts.removeIf([&](const TransientNotification &t) { return due.contains(t.id); });
        settleClocks();
        Q_EMIT changed();
    }
    armExpiry();
}
