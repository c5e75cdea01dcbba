#include "Core/EventBus.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

EventBus::EventBus()
{
    qRegisterMetaType<IslandEvent>();
}

EventBus &EventBus::shared()
{
    static EventBus *bus = [] {
        auto *b = new EventBus;
        // Whoever touches the bus first, it belongs to the main thread.
        if (auto *app = QCoreApplication::instance(); app && b->thread() != app->thread())
            b->moveToThread(app->thread());
        return b;
    }();
    return *bus;
}

void EventBus::post(const IslandEvent &event)
{
    if (QThread::currentThread() == thread()) {
        // Posted here and now, even from inside a subscriber of a deferred batch.
        const bool wasDeferred = m_sendingDeferred;
        m_sendingDeferred = false;
        Q_EMIT events(event);
        m_sendingDeferred = wasDeferred;
        return;
    }
    bool first = false;
    {
        QMutexLocker lock(&m_mutex);
        first = m_pending.empty();
        m_pending.push_back(event);
    }
    // One queued block per batch: a burst from a worker costs one hop, not one per event.
    if (first)
        QMetaObject::invokeMethod(this, &EventBus::sendPending, Qt::QueuedConnection);
}

void EventBus::sendPending()
{
    std::vector<IslandEvent> batch;
    {
        QMutexLocker lock(&m_mutex);
        batch.swap(m_pending);
    }
    // Events posted by a worker while this batch is sent start the next batch.
    const bool wasDeferred = m_sendingDeferred;
    m_sendingDeferred = true;
    for (const IslandEvent &event : batch)
        Q_EMIT events(event);
    m_sendingDeferred = wasDeferred;
}
