#include "Services/Focus/FocusActivityProvider.h"

#include "Services/Focus/FocusService.h"

namespace {

// The timer's start and stop arrive with the focus feature itself; until the service has
// them, the provider holds its name and nothing runs.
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

FocusActivityProvider::FocusActivityProvider() : FocusActivityProvider(FocusService::shared()) {}

FocusActivityProvider::FocusActivityProvider(FocusService &service) : m_service(service) {}

void FocusActivityProvider::start()
{
    startService(m_service);
}

void FocusActivityProvider::stop()
{
    stopService(m_service);
}
