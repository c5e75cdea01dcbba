#include "Core/ActivityEngine.h"

#include "Core/DebugTrace.h"
#include "Core/EventBus.h"
#include "Platform/Scheduler.h"

#include <algorithm>

ActivityEngine &ActivityEngine::shared()
{
    static ActivityEngine *engine = new ActivityEngine(EventBus::shared(), Scheduler::system());
    return *engine;
}

ActivityEngine::ActivityEngine(EventBus &bus, Scheduler &scheduler)
    : m_bus(bus), m_scheduler(scheduler), m_toasts(scheduler)
{
    connect(&m_toasts, &ToastQueue::changed, this, &ActivityEngine::toastQueueChanged);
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
    m_toasts.add(toast);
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
                       .arg(m_toasts.toasts().size() + 1);
    if (m_untracedToasts > 0)
        line += QStringLiteral(" (%1 more since the last line)").arg(m_untracedToasts);
    vorelDbg(line);
    m_lastToastTraceMs = now;
    m_untracedToasts = 0;
}

std::optional<TransientNotification> ActivityEngine::dismissToast(const QUuid &id)
{
    std::optional<TransientNotification> toast = m_toasts.take(id);
    if (toast) {
        vorelDbg(QStringLiteral("engine: toast dismissed %1 queue=%2")
                     .arg(toast->icon)
                     .arg(m_toasts.toasts().size()));
    }
    return toast;
}

bool ActivityEngine::holdToast(const QUuid &id)
{
    return m_toasts.hold(id);
}

std::optional<double> ActivityEngine::releaseToast(const QUuid &id)
{
    return m_toasts.release(id);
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
