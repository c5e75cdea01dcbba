/*
 * Adapts the Bluetooth service to the activity provider interface. start and stop forward to the
 * service passed at construction, or to the shared one when none was given.
 */
#include "Services/Bluetooth/BluetoothActivityProvider.h"

#include "Services/Bluetooth/BluetoothService.h"

BluetoothActivityProvider::BluetoothActivityProvider(QString name)
    : m_name(std::move(name)), m_service(nullptr)
{
}

BluetoothActivityProvider::BluetoothActivityProvider(QString name, BluetoothService &service)
    : m_name(std::move(name)), m_service(&service)
{
}

void BluetoothActivityProvider::start()
{
    (m_service ? *m_service : BluetoothService::shared()).start();
}

void BluetoothActivityProvider::stop()
{
    (m_service ? *m_service : BluetoothService::shared()).stop();
}
