#pragma once

#include "Activities/Activity.h"
#include "Core/ActivityProvider.h"

class EventBus;
class Scheduler;
class SettingsStore;

// "System": puts the system card into the island while its setting is on. Registered at
// launch, never deactivated.
class SystemStatsActivityProvider final : public ActivityProvider {
public:
    SystemStatsActivityProvider();
    SystemStatsActivityProvider(SettingsStore &settings, EventBus &bus, Scheduler &clock);

    // The card as posted, started at the given time.
    static Activity cardActivity(const QDateTime &startedAt);

    QString name() const override { return QStringLiteral("System"); }
    // Posts the card when systemCardEnabled is on; nothing otherwise.
    void start() override;
    // Ends the card, whatever the setting.
    void stop() override;

private:
    SettingsStore &m_settings;
    EventBus &m_bus;
    Scheduler &m_clock;
};
