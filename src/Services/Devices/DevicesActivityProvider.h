#pragma once

#include "Core/ActivityProvider.h"

class DevicesService;

// The devices feature's list of paired devices, activated as "Devices".
class DevicesActivityProvider final : public ActivityProvider {
public:
    explicit DevicesActivityProvider(QString name = QStringLiteral("Devices"));
    DevicesActivityProvider(QString name, DevicesService &service);

    QString name() const override { return m_name; }
    void start() override;
    void stop() override;

private:
    QString m_name;
    DevicesService *m_service;
};
