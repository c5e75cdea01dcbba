/*
 * One static table ties each feature to its raw name, settings key and provider names. All the
 * static lookups read that table, and apply walks it in table order to bring the engine's
 * providers in line with the settings. An instance holds the engine, the settings store and a
 * factory that builds providers by name. shared() builds one instance from the application-wide
 * engine, store and catalogue, and never deletes it.
 */
#include "Onboarding/FeatureGate.h"

#include "App/ProviderCatalogue.h"
#include "Core/ActivityEngine.h"
#include "Settings/SettingsStore.h"

namespace {

struct FeatureRow {
    FeatureGate::Feature feature;
    const char *raw;
    const char *setting;
    QStringList providers;
};

const QList<FeatureRow> &rows()
{
    // The table is built on first use. Devices maps to two providers, so allProviderNames yields
    // five names in all.
    static const QList<FeatureRow> table{
        {FeatureGate::Feature::music, "music", "mediaEnabled", {QStringLiteral("Now Playing")}},
        {FeatureGate::Feature::devices, "devices", "devicesEnabled",
         {QStringLiteral("Devices"), QStringLiteral("Bluetooth")}},
        {FeatureGate::Feature::meetings, "meetings", "calendarEnabled", {QStringLiteral("Calendar")}},
        {FeatureGate::Feature::weather, "weather", "weatherEnabled", {QStringLiteral("Weather")}},
    };
    return table;
}

const FeatureRow &row(FeatureGate::Feature feature)
{
    for (const FeatureRow &r : rows()) {
        if (r.feature == feature)
            return r;
    }
    // Every enum value has a row; a value outside them falls back to the first (music) row.
    return rows().first();
}

} // namespace

QList<FeatureGate::Feature> FeatureGate::allFeatures()
{
    QList<Feature> list;
    for (const FeatureRow &r : rows())
        list.append(r.feature);
    return list;
}

QString FeatureGate::rawValue(Feature feature)
{
    return QLatin1String(row(feature).raw);
}

std::optional<FeatureGate::Feature> FeatureGate::fromRawValue(const QString &raw)
{
    // The match is exact and case-sensitive; an unknown name gives none.
    for (const FeatureRow &r : rows()) {
        if (raw == QLatin1String(r.raw))
            return r.feature;
    }
    return std::nullopt;
}

QString FeatureGate::settingKey(Feature feature)
{
    return QLatin1String(row(feature).setting);
}

QStringList FeatureGate::providerNames(Feature feature)
{
    return row(feature).providers;
}

QStringList FeatureGate::allProviderNames()
{
    QStringList names;
    for (const FeatureRow &r : rows())
        names += r.providers;
    return names;
}

FeatureGate::FeatureGate(ActivityEngine &engine, SettingsStore &settings, ProviderFactory factory)
    : m_engine(engine), m_settings(settings), m_factory(std::move(factory))
{
}

FeatureGate &FeatureGate::shared()
{
    static FeatureGate *gate = new FeatureGate(ActivityEngine::shared(), SettingsStore::shared(),
                                               &ProviderCatalogue::make);
    return *gate;
}

bool FeatureGate::isEnabled(Feature feature) const
{
    return m_settings.value(settingKey(feature)).toBool();
}

void FeatureGate::setEnabled(Feature feature, bool enabled)
{
    m_settings.setValue(settingKey(feature), enabled);
}

void FeatureGate::apply()
{
    for (const FeatureRow &r : rows()) {
        // The setting is read once per feature and applies to all of that feature's providers.
        const bool on = isEnabled(r.feature);
        for (const QString &name : r.providers) {
            if (!on) {
                // A feature that is off has its providers deactivated by name on every apply.
                m_engine.deactivate(name);
                continue;
            }
            // Only a missing provider is built: the engine would ignore a second one anyway,
            // and building none keeps a repeated apply free of side effects.
            if (m_engine.providerNames().contains(name))
                continue;
            // An empty factory, or one that returns null for the name, skips the provider
            // silently; the next apply tries again.
            if (auto provider = m_factory ? m_factory(name) : nullptr)
                m_engine.activate(std::move(provider));
        }
    }
}
