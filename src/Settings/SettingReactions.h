#pragma once

#include <QObject>
#include <functional>

class EventBus;
class Scheduler;
class SettingsStore;

// What writing a setting sets in motion, for the settings that change what is running. Most
// reactions run on a later main-thread turn, each reading the settings as they are then; the
// system card's runs inside the write. The login item follows its setting inside the store's
// own write, so it has no reaction here.
class SettingReactions : public QObject {
    Q_OBJECT
public:
    struct Targets {
        std::function<void()> applyFeatures;
        std::function<void()> weatherSettingsChanged;
        std::function<void()> startFocus;
        std::function<void()> stopFocus;
    };

    SettingReactions(SettingsStore &settings, EventBus &bus, Scheduler &clock, Targets targets);
    // The reactions of the application's own store; attached on first use.
    static SettingReactions &shared();

private:
    void written(const QString &key);
    void later(std::function<void()> task);
    void reconcileFeatures();
    void weatherChanged();
    void focusCardChanged();
    void systemCardChanged();

    SettingsStore &m_settings;
    EventBus &m_bus;
    Scheduler &m_clock;
    Targets m_targets;
};
