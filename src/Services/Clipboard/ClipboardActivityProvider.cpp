/*
 * Adapts the clipboard service to the activity-provider interface: starting starts the service,
 * and stopping ends only its watch.
 */
#include "Services/Clipboard/ClipboardActivityProvider.h"

#include "Services/Clipboard/ClipboardService.h"

// Uses the process-wide shared service.
ClipboardActivityProvider::ClipboardActivityProvider()
    : ClipboardActivityProvider(ClipboardService::shared())
{
}

ClipboardActivityProvider::ClipboardActivityProvider(ClipboardService &service)
    : m_service(service)
{
}

void ClipboardActivityProvider::start()
{
    m_service.start();
}

void ClipboardActivityProvider::stop()
{
    m_service.stopWatching();
}
