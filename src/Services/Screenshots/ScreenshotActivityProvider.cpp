/*
 * Forwards the provider's start and stop to a ScreenshotService, the shared one unless another is
 * given; it keeps no state of its own.
 */
#include "Services/Screenshots/ScreenshotActivityProvider.h"

#include "Services/Screenshots/ScreenshotService.h"

ScreenshotActivityProvider::ScreenshotActivityProvider()
    : ScreenshotActivityProvider(ScreenshotService::shared())
{
}

ScreenshotActivityProvider::ScreenshotActivityProvider(ScreenshotService &service)
    : m_service(service)
{
}

void ScreenshotActivityProvider::start()
{
    m_service.start();
}

void ScreenshotActivityProvider::stop()
{
    m_service.stop();
}
