#pragma once

#include "Core/ActivityProvider.h"

class BluetoothService;

// The devices feature's connection toasts, activated as "Bluetooth" after "Devices".
class BluetoothActivityProvider final : public ActivityProvider {
public:
    explicit BluetoothActivityProvider(QString name = QStringLiteral("Bluetooth"));
    BluetoothActivityProvider(QString name, BluetoothService &service);

    QString name() const override { return m_name; }
    void start() override;
    void stop() override;

private:
    QString m_name;
    BluetoothService *m_service;
};
