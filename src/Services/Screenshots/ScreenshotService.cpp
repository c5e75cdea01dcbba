#include "Services/Screenshots/ScreenshotService.h"

ScreenshotService &ScreenshotService::shared()
{
    static ScreenshotService *service = new ScreenshotService;
    return *service;
}

void ScreenshotService::start()
{
    if (m_started)
        return;
    m_started = true;
}

void ScreenshotService::stop()
{
    m_started = false;
}
