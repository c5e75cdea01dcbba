/*
 * Forwards start and stop to the service it was given, or to the shared DevicesService when
 * constructed with a name only.
 */
#include "Services/Devices/DevicesActivityProvider.h"

#include "Services/Devices/DevicesService.h"

DevicesActivityProvider::DevicesActivityProvider(QString name)
    : m_name(std::move(name)), m_service(nullptr)
{
}

DevicesActivityProvider::DevicesActivityProvider(QString name, DevicesService &service)
    : m_name(std::move(name)), m_service(&service)
{
}

void DevicesActivityProvider::start()
{
    (m_service ? *m_service : DevicesService::shared()).start();
}

void DevicesActivityProvider::stop()
{
    (m_service ? *m_service : DevicesService::shared()).stop();
}
