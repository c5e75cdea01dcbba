#include "Core/ActivityEngine.h"

#include "Core/DebugTrace.h"
#include "Core/EventBus.h"
#include "Platform/Scheduler.h"

#include <QPointer>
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
    // Queued: each event is handled one event-loop turn after the bus sends it.
    connect(&m_bus, &EventBus::events, this, &ActivityEngine::handle, Qt::QueuedConnection);
    // Copy: a provider's start() may activate others.
    const auto providers = m_providers;
    for (const auto &p : providers)
        p->start();
}

void ActivityEngine::handle(const IslandEvent &event)
{
    std::visit(
        [this](const auto &e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, IslandEvent::ActivityStarted>) {
                QList<Activity> list = m_activities;
                list.removeIf([&](const Activity &a) { return a.id == e.activity.id; });
                list.append(e.activity);
                setActivities(std::move(list));
                refocus(e.activity);
            } else if constexpr (std::is_same_v<T, IslandEvent::ActivityUpdated>) {
                const qsizetype index = indexOf(e.activity.id);
                if (index >= 0) {
                    QList<Activity> list = m_activities;
                    list[index] = e.activity;
                    setActivities(std::move(list));
                    if (m_focused && m_focused->id == e.activity.id)
                        setFocused(e.activity);
                } else {
                    QList<Activity> list = m_activities;
                    list.append(e.activity);
                    setActivities(std::move(list));
                    refocus(e.activity);
                }
            } else if constexpr (std::is_same_v<T, IslandEvent::ActivityEnded>) {
                QList<Activity> list = m_activities;
                list.removeIf([&](const Activity &a) { return a.id == e.id; });
                setActivities(std::move(list));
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
    vorelDbg(QStringLiteral("engine: toast enqueued '%1' queue=%2")
                 .arg(toast.title)
                 .arg(m_toastQueue.size() + 1));
    QList<TransientNotification> queue = m_toastQueue;
    queue.append(toast);
    std::stable_sort(queue.begin(), queue.end(), [](const auto &a, const auto &b) {
        return a.priority > b.priority;
    });
    m_toastQueue = std::move(queue);
    Q_EMIT toastQueueChanged();
    scheduleToastExpiry(toast);
}

void ActivityEngine::scheduleToastExpiry(const TransientNotification &toast)
{
    QPointer<ActivityEngine> self(this);
    const QUuid id = toast.id;
    m_scheduler.schedule(expiryDelay(toast.duration), [self, id] {
        if (!self)
            return;
        self->m_toastQueue.removeIf([&](const TransientNotification &t) { return t.id == id; });
        Q_EMIT self->toastQueueChanged();
    });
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

void ActivityEngine::setActivities(QList<Activity> activities)
{
    m_activities = std::move(activities);
    Q_EMIT activitiesChanged();
}
