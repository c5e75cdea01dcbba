/*
 * Adapts a calendar service, the shared one by default, to the activity provider interface; start
 * and stop post the service's own start and stop as queued calls on the service object instead of
 * running them in the caller.
 */
#include "Services/Calendar/CalendarActivityProvider.h"

#include "Services/Calendar/CalendarService.h"

#include <QMetaObject>

CalendarActivityProvider::CalendarActivityProvider()
    : CalendarActivityProvider(CalendarService::shared())
{
}

CalendarActivityProvider::CalendarActivityProvider(CalendarService &service) : m_service(service)
{
}

void CalendarActivityProvider::start()
{
    CalendarService *service = &m_service;
    // Queued, so this returns before CalendarService::start runs on the service thread's event
    // loop.
    QMetaObject::invokeMethod(service, [service] { service->start(); },
                              Qt::QueuedConnection);
}

void CalendarActivityProvider::stop()
{
    CalendarService *service = &m_service;
    QMetaObject::invokeMethod(service, [service] { service->stop(); },
                              Qt::QueuedConnection);
}
