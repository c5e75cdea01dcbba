#include "Core/ActivityEngine.h"

#include "Core/DebugTrace.h"
#include "Core/EventBus.h"
#include "Platform/Scheduler.h"

#include <QPointer>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// A toast stays at most a day, whatever its producer says.
double expiryDelay(double duration)
{
    if (std::isnan(duration) || duration < 0)
        return 0;
    return std::min(duration, 86400.0);
}

} // namespace

ActivityEngine &ActivityEngine::shared()
{
    static ActivityEngine *engine = new ActivityEngine(EventBus::shared(), Scheduler::system());
    return *engine;
}

ActivityEngine::ActivityEngine(EventBus &bus, Scheduler &scheduler)
    : m_bus(bus), m_scheduler(scheduler)
{
}

QStringList ActivityEngine::providerNames() const
{
    QStringList names;
    for (const auto &p : m_providers)
        names.append(p->name());
    return names;
}

void ActivityEngine::registerProvider(std::shared_ptr<ActivityProvider> provider)
{
    m_providers.push_back(std::move(provider));
}

void ActivityEngine::activate(std::shared_ptr<ActivityProvider> provider)
{
    const QString name = provider->name();
    const bool present = std::any_of(m_providers.begin(), m_providers.end(),
                                     [&](const auto &p) { return p->name() == name; });
    if (present)
        return;
    m_providers.push_back(provider);
    provider->start();
}

void ActivityEngine::deactivate(const QString &name)
{
    auto it = std::find_if(m_providers.begin(), m_providers.end(),
                           [&](const auto &p) { return p->name() == name; });
    if (it == m_providers.end())
        return;
    auto provider = *it;
    provider->stop();
    // stop() may have changed the list; remove this provider wherever it now stands.
    auto again = std::find(m_providers.begin(), m_providers.end(), provider);
    if (again != m_providers.end())
        m_providers.erase(again);
}

void ActivityEngine::start()
{
    if (m_running)
        return;
    m_running = true;
    // Direct: receive() decides when each event is handled (one turn after its post).
    connect(&m_bus, &EventBus::events, this, &ActivityEngine::receive, Qt::DirectConnection);
    // Copy: a provider's start() may activate others.
    const auto providers = m_providers;
    for (const auto &p : providers)
        p->start();
}

void ActivityEngine::receive(const IslandEvent &event)
{
    // An event a worker posted has already waited a turn in the bus and is handled now; one
    // posted on this thread waits a turn here. Either way the engine handles it one turn after
    // its post, in posting order, and a burst costs one queued call, not one per event.
    if (m_bus.isSendingDeferred() && m_pending.empty()) {
        handle(event);
        return;
    }
    const bool first = m_pending.empty();
    m_pending.push_back(event);
    if (first)
        QMetaObject::invokeMethod(this, &ActivityEngine::handlePending, Qt::QueuedConnection);
}

void ActivityEngine::handlePending()
{
    // Events received while this batch is handled wait for the next turn.
    std::vector<IslandEvent> batch;
    batch.swap(m_pending);
    for (const IslandEvent &event : batch)
        handle(event);
}

void ActivityEngine::handle(const IslandEvent &event)
{
    std::visit(
        [this](const auto &e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, IslandEvent::ActivityStarted>) {
                m_activities.removeIf([&](const Activity &a) { return a.id == e.activity.id; });
                m_activities.append(e.activity);
                Q_EMIT activitiesChanged();
                refocus(e.activity);
            } else if constexpr (std::is_same_v<T, IslandEvent::ActivityUpdated>) {
                const qsizetype index = indexOf(e.activity.id);
                if (index >= 0) {
                    m_activities[index] = e.activity;
                    Q_EMIT activitiesChanged();
                    if (m_focused && m_focused->id == e.activity.id)
                        setFocused(e.activity);
                } else {
                    m_activities.append(e.activity);
                    Q_EMIT activitiesChanged();
                    refocus(e.activity);
                }
            } else if constexpr (std::is_same_v<T, IslandEvent::ActivityEnded>) {
                m_activities.removeIf([&](const Activity &a) { return a.id == e.id; });
                Q_EMIT activitiesChanged();
                if (m_focused && m_focused->id == e.id)
                    refocus(std::nullopt);
            } else {
                enqueue(e.toast);
            }
        },
        event.value);
}

void ActivityEngine::refocus(const std::optional<Activity> &preferring)
{
    const Activity *best = nullptr;
    for (const Activity &a : m_activities) {
        if (!best || a.priority > best->priority
            || (a.priority == best->priority && a.startedAt > best->startedAt))
            best = &a;
    }
    if (preferring && best && preferring->priority >= best->priority)
        setFocused(preferring);
    else
        setFocused(best ? std::optional<Activity>(*best) : std::nullopt);
}

void ActivityEngine::enqueue(const TransientNotification &toast)
{
    traceEnqueued(toast);
    // The queue stays ordered by priority, highest first, and in arrival order within a
    // priority: the new toast goes after every toast of its priority or higher.
    const auto at = std::upper_bound(
        m_toastQueue.cbegin(), m_toastQueue.cend(), toast.priority,
        [](ActivityPriority p, const TransientNotification &t) { return p > t.priority; });
    m_toastQueue.insert(at - m_toastQueue.cbegin(), toast);
    Q_EMIT toastQueueChanged();
    scheduleToastExpiry(toast);
}

void ActivityEngine::traceEnqueued(const TransientNotification &toast)
{
    // Each line is dated and written out: a burst of toasts writes one a second, not one each.
    const qint64 now = m_scheduler.monotonicMs();
    if (m_lastToastTraceMs >= 0 && now - m_lastToastTraceMs < 1000) {
        ++m_untracedToasts;
        return;
    }
    // A toast is traced by its symbol only: titles carry track titles, device names and
    // copies, none of which belongs in a trace.
    QString line = QStringLiteral("engine: toast enqueued %1 queue=%2")
                       .arg(toast.icon)
                       .arg(m_toastQueue.size() + 1);
    if (m_untracedToasts > 0)
        line += QStringLiteral(" (%1 more since the last line)").arg(m_untracedToasts);
    vorelDbg(line);
    m_lastToastTraceMs = now;
    m_untracedToasts = 0;
}

void ActivityEngine::scheduleToastExpiry(const TransientNotification &toast)
{
    // Each toast's time runs from when it is queued.
    const qint64 deadline = m_scheduler.monotonicMs()
        + static_cast<qint64>(std::llround(expiryDelay(toast.duration) * 1000));
    m_toastExpiries.emplace(deadline, toast.id);
    m_toastDeadlines.insert(toast.id, deadline);
    armToastExpiry();
}

void ActivityEngine::armToastExpiry()
{
    if (m_toastExpiries.empty())
        return;
    const qint64 due = m_toastExpiries.begin()->first;
    if (m_expiryTask != 0 && m_expiryTaskDueMs <= due)
        return;
    if (m_expiryTask != 0)
        m_scheduler.cancel(m_expiryTask);
    m_expiryTaskDueMs = due;
    QPointer<ActivityEngine> self(this);
    m_expiryTask = m_scheduler.schedule((due - m_scheduler.monotonicMs()) / 1000.0, [self] {
        if (self)
            self->expireDueToasts();
    });
}

void ActivityEngine::expireDueToasts()
{
    m_expiryTask = 0;
    const qint64 now = m_scheduler.monotonicMs();
    QSet<QUuid> due;
    while (!m_toastExpiries.empty() && m_toastExpiries.begin()->first <= now) {
        const QUuid id = m_toastExpiries.begin()->second;
        m_toastExpiries.erase(m_toastExpiries.begin());
        m_toastDeadlines.remove(id);
        due.insert(id);
    }
    if (!due.isEmpty()) {
        // Toasts mostly expire in the order they were queued: they leave from the front,
        // without moving the rest of the queue; only one expiring out of order costs a pass.
        qsizetype left = due.size();
        while (left > 0 && !m_toastQueue.isEmpty() && due.contains(m_toastQueue.constFirst().id)) {
            m_toastQueue.removeFirst();
            --left;
        }
        if (left > 0)
            m_toastQueue.removeIf([&](const TransientNotification &t) { return due.contains(t.id); });
        Q_EMIT toastQueueChanged();
    }
    armToastExpiry();
}

std::optional<TransientNotification> ActivityEngine::dismissToast(const QUuid &id)
{
    for (qsizetype i = 0; i < m_toastQueue.size(); ++i) {
        if (m_toastQueue.at(i).id != id)
            continue;
        TransientNotification toast = m_toastQueue.takeAt(i);
        dropToastExpiry(id);
        vorelDbg(QStringLiteral("engine: toast dismissed %1 queue=%2")
                     .arg(toast.icon)
                     .arg(m_toastQueue.size()));
        Q_EMIT toastQueueChanged();
        return toast;
    }
    return std::nullopt;
}

// Its expiry has nothing left to do; the timer, set for the soonest, may stay.
bool ActivityEngine::dropToastExpiry(const QUuid &id)
{
    const auto deadline = m_toastDeadlines.find(id);
    if (deadline == m_toastDeadlines.end())
        return false;
    auto [first, last] = m_toastExpiries.equal_range(*deadline);
    for (auto it = first; it != last;) {
        if (it->second == id)
            it = m_toastExpiries.erase(it);
        else
            ++it;
    }
    m_toastDeadlines.erase(deadline);
    return true;
}

bool ActivityEngine::holdToast(const QUuid &id)
{
    const bool queued = std::any_of(m_toastQueue.cbegin(), m_toastQueue.cend(),
                                    [&](const TransientNotification &t) { return t.id == id; });
    return queued && dropToastExpiry(id);
}

std::optional<double> ActivityEngine::releaseToast(const QUuid &id)
{
    if (m_toastDeadlines.contains(id))
        return std::nullopt;
    for (const TransientNotification &toast : std::as_const(m_toastQueue)) {
        if (toast.id == id) {
            scheduleToastExpiry(toast);
            return toast.duration;
        }
    }
    return std::nullopt;
}

qsizetype ActivityEngine::indexOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_activities.size(); ++i) {
        if (m_activities.at(i).id == id)
            return i;
    }
    return -1;
}

void ActivityEngine::focus(const QString &id)
{
    const qsizetype index = indexOf(id);
    if (index >= 0)
        setFocused(m_activities.at(index));
}

void ActivityEngine::focusNext(int direction)
{
    if (m_activities.isEmpty())
        return;
    QList<Activity> ordered = m_activities;
    std::stable_sort(ordered.begin(), ordered.end(), [](const Activity &a, const Activity &b) {
        return a.startedAt < b.startedAt;
    });
    const qsizetype n = ordered.size();
    qsizetype i = -1;
    if (m_focused) {
        for (qsizetype k = 0; k < n; ++k) {
            if (ordered[k].id == m_focused->id) {
                i = k;
                break;
            }
        }
    }
    if (i < 0) {
        setFocused(ordered.first());
        return;
    }
    const qsizetype step = direction >= 0 ? 1 : -1;
    setFocused(ordered[((i + step) % n + n) % n]);
}

void ActivityEngine::setFocused(std::optional<Activity> activity)
{
    m_focused = std::move(activity);
    Q_EMIT focusedChanged();
}
