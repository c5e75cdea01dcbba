#pragma once

#include "Core/NotchWindowController.h"
#include "Onboarding/FeatureGate.h"

#include <QList>
#include <QObject>
#include <functional>

class SettingsStore;

// The island's services that belong to an optional feature, made only once the feature is on:
// those whose feature is on at start-up at once, the others on the settings write that first
// finds their feature on (from the settings page or the tour), inside that write, so the island
// holds the service before the feature's provider runs (a turn later). A service once made stays, also when
// its feature goes off again. Main thread only.
class FeatureServices : public QObject {
    Q_OBJECT
public:
    // Makes one feature's service into its field of the services.
    using Maker = std::function<void(IslandServices &services)>;
    struct Entry {
        FeatureGate::Feature feature;
        Maker make;
    };
    // Receives the services made after start-up, the others null.
    using Made = std::function<void(const IslandServices &services)>;

    FeatureServices(SettingsStore &settings, QList<Entry> entries, Made madeLater,
                    QObject *parent = nullptr);

    // Makes the services of the features on now into their fields; those of features off
    // wait for their feature. Call once, before the island loads its views.
    void makeEnabled(IslandServices &services);

    bool isMade(FeatureGate::Feature feature) const;

private:
    void settingsChanged();
    bool isOn(FeatureGate::Feature feature) const;

    SettingsStore &m_settings;
    QList<Entry> m_waiting;
    QList<FeatureGate::Feature> m_made;
    Made m_madeLater;
};
