#include "Core/EventBus.h"

#include <QCoreApplication>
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
        Q_EMIT events(event);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, event] { Q_EMIT events(event); }, Qt::QueuedConnection);
}
