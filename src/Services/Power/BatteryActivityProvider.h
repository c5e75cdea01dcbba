#pragma once

#include "Core/ActivityProvider.h"

class PowerService;

// The always-present provider of the battery toasts and activity, registered as "Battery".
class BatteryActivityProvider final : public ActivityProvider {
public:
    explicit BatteryActivityProvider(QString name = QStringLiteral("Battery"));
    // Tests hand in their own service.
    BatteryActivityProvider(QString name, PowerService &service);

    QString name() const override { return m_name; }
    void start() override;
    void stop() override;

private:
    QString m_name;
    PowerService *m_service;
};
