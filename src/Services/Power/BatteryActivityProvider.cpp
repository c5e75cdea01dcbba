#include "Services/Power/BatteryActivityProvider.h"

#include "Services/Power/PowerService.h"

BatteryActivityProvider::BatteryActivityProvider(QString name)
    : m_name(std::move(name)), m_service(nullptr)
{
}

BatteryActivityProvider::BatteryActivityProvider(QString name, PowerService &service)
    : m_name(std::move(name)), m_service(&service)
{
}

// The shared service is reached only when the provider runs, so registering the provider at
// launch does not yet touch the power source.
void BatteryActivityProvider::start()
{
    (m_service ? *m_service : PowerService::shared()).start();
}

void BatteryActivityProvider::stop()
{
    (m_service ? *m_service : PowerService::shared()).stop();
}
