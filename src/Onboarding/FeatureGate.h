#pragma once

#include "Core/ActivityProvider.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ActivityEngine;
class SettingsStore;

// The optional features: each is off until the user turns it on, and each is backed by
// providers that the engine runs only while the feature's setting is on.
class FeatureGate {
public:
    enum class Feature { music, devices, meetings, weather };
    // Makes a fresh provider for a name; null for a name it does not know.
    using ProviderFactory = std::function<std::shared_ptr<ActivityProvider>(const QString &name)>;

    // Declaration order, the order in which the tour and the settings list them.
    static QList<Feature> allFeatures();
    static QString rawValue(Feature feature);
    static std::optional<Feature> fromRawValue(const QString &raw);
    static QString settingKey(Feature feature);
    static QStringList providerNames(Feature feature);
    // Every provider name the gate manages, in apply order.
    static QStringList allProviderNames();

    FeatureGate(ActivityEngine &engine, SettingsStore &settings, ProviderFactory factory);
    static FeatureGate &shared();

    bool isEnabled(Feature feature) const;
    // Writes the setting and nothing more; the store's reaction applies it later.
    void setEnabled(Feature feature, bool enabled);

    // Brings the engine's optional providers in line with the settings: activates those of
    // features that are on, deactivates those of features that are off. Idempotent, and it
    // never touches providers of other names.
    void apply();

private:
    ActivityEngine &m_engine;
    SettingsStore &m_settings;
    ProviderFactory m_factory;
};
