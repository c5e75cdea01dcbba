#include "Services/Clipboard/ClipboardService.h"

ClipboardService::ClipboardService(Scheduler &scheduler) : m_timer(scheduler) {}

ClipboardService &ClipboardService::shared()
{
    static ClipboardService *service = new ClipboardService(Scheduler::system());
    return *service;
}

void ClipboardService::start()
{
    m_timer.start(0.5, 0.2, [this] { poll(); });
}

void ClipboardService::stopWatching()
{
    m_timer.stop();
}

void ClipboardService::poll()
{
}
