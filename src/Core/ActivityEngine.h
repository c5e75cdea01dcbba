#pragma once

#include "Activities/Activity.h"
#include "Core/ActivityProvider.h"
#include "Core/IslandEvent.h"
#include "Core/ToastQueue.h"
#include "Core/TransientNotification.h"
#include "Platform/Scheduler.h"

#include <QList>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

class EventBus;

// The island's model of what is going on: the live activities, the one in focus and the
// toast queue. The bus's only subscriber. Main thread only.
class ActivityEngine : public QObject {
    Q_OBJECT
public:
    static ActivityEngine &shared();

    ActivityEngine(EventBus &bus, Scheduler &scheduler);

    const QList<Activity> &activities() const { return m_activities; }
    const std::optional<Activity> &focused() const { return m_focused; }
    const QList<TransientNotification> &toastQueue() const { return m_toasts.toasts(); }
    QStringList providerNames() const;
    bool isRunning() const { return m_running; }

    // Appends without starting; start() starts it later. No duplicate check.
    void registerProvider(std::shared_ptr<ActivityProvider> provider);
    // Appends and starts at once, unless a provider of that name is already present.
    void activate(std::shared_ptr<ActivityProvider> provider);
    // Stops and removes the first provider of that name.
    void deactivate(const QString &name);
    // First call only: subscribes to the bus and starts every provider in order.
    void start();

    void focus(const QString &id);
    void focusNext(int direction);
    // Takes the toast out of the queue at once and hands it back; none when it is no longer
    // queued (it expired or was dismissed before).
    std::optional<TransientNotification> dismissToast(const QUuid &id);
    // A held toast stays queued, however long, until it is released; released, it goes after
    // what it had left less the time it was held, or a short grace, and the toasts behind it
    // follow as a short trail (ToastQueue says how). Hold: false when that toast is not queued
    // or is already held. Release: the seconds it has on show from now; none when it is not
    // queued or not held.
    bool holdToast(const QUuid &id);
    std::optional<double> releaseToast(const QUuid &id);

Q_SIGNALS:
    // Emitted on every assignment, also when the value stays the same.
    void activitiesChanged();
    void focusedChanged();
    void toastQueueChanged();

private:
    void receive(const IslandEvent &event);
    void handlePending();
    void handle(const IslandEvent &event);
    void refocus(const std::optional<Activity> &preferring);
    void enqueue(const TransientNotification &toast);
    void traceEnqueued(const TransientNotification &toast);
    void setFocused(std::optional<Activity> activity);
    qsizetype indexOf(const QString &id) const;

    EventBus &m_bus;
    Scheduler &m_scheduler;
    QList<Activity> m_activities;
    std::optional<Activity> m_focused;
    ToastQueue m_toasts;
    std::vector<IslandEvent> m_pending;  // received, handled on the next turn
    std::vector<std::shared_ptr<ActivityProvider>> m_providers;
    // Toast trace lines: at most one a second, the toasts queued in between counted in it.
    qint64 m_lastToastTraceMs = -1;
    int m_untracedToasts = 0;
    bool m_running = false;
};
