#include "Services/Calendar/CalendarActivityProvider.h"

#include "Services/Calendar/CalendarService.h"

#include <QMetaObject>

namespace {

// Reading the calendars arrives with the calendar feature itself; until the service can start
// and stop, the provider holds its name and nothing runs.
template <typename Service>
void startService(Service &service)
{
    if constexpr (requires { service.start(); })
        service.start();
}

template <typename Service>
void stopService(Service &service)
{
    if constexpr (requires { service.stop(); })
        service.stop();
}

} // namespace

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
    QMetaObject::invokeMethod(service, [service] { startService(*service); },
                              Qt::QueuedConnection);
}

void CalendarActivityProvider::stop()
{
    CalendarService *service = &m_service;
    QMetaObject::invokeMethod(service, [service] { stopService(*service); },
                              Qt::QueuedConnection);
}
