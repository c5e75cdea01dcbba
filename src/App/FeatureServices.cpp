/*
 * Keeps the entries not yet made in m_waiting and the features already made in m_made. makeEnabled
 * makes those that are on now into the caller's services. While any entries still wait, each
 * settings change makes those newly on into a fresh services value passed to madeLater. An entry
 * leaves m_waiting once it is made, so each is made at most once.
 */
#include "App/FeatureServices.h"

#include "Settings/SettingsStore.h"

FeatureServices::FeatureServices(SettingsStore &settings, QList<Entry> entries, Made madeLater,
                                 QObject *parent)
    : QObject(parent), m_settings(settings), m_waiting(std::move(entries)),
      m_madeLater(std::move(madeLater))
{
}

bool FeatureServices::isOn(FeatureGate::Feature feature) const
{
    // A setting never written reads as an invalid value, which converts to false, so the feature
    // counts as off.
    return m_settings.value(FeatureGate::settingKey(feature)).toBool();
}

bool FeatureServices::isMade(FeatureGate::Feature feature) const
{
    return m_made.contains(feature);
}

void FeatureServices::makeEnabled(IslandServices &services)
{
    // i advances only past entries left waiting, since removeAt shifts the next entry into place.
    // With [A off, B on], A is passed at 0, then B is made and removed at 1.
    for (qsizetype i = 0; i < m_waiting.size();) {
        const Entry &entry = m_waiting.at(i);
        if (!isOn(entry.feature)) {
            ++i;
            continue;
        }
        if (entry.make)
            entry.make(services);
        m_made.append(entry.feature);
        m_waiting.removeAt(i);
    }
    // Subscribes only while something still waits.
    if (!m_waiting.isEmpty())
        connect(&m_settings, &SettingsStore::changed, this, &FeatureServices::settingsChanged);
}

void FeatureServices::settingsChanged()
{
    IslandServices made;
    bool any = false;
    for (qsizetype i = 0; i < m_waiting.size();) {
        // A copy, not a reference, because the entry is removed from the list before make runs.
        const Entry entry = m_waiting.at(i);
        if (!isOn(entry.feature)) {
            ++i;
            continue;
        }
        // The entry is taken out of the waiting list and recorded before make runs, so a settings
        // write inside make that comes back here does not find it waiting again.
        m_waiting.removeAt(i);
        m_made.append(entry.feature);
        if (entry.make)
            entry.make(made);
        any = true;
    }
    // Unsubscribes once nothing waits.
    if (m_waiting.isEmpty())
        disconnect(&m_settings, &SettingsStore::changed, this, &FeatureServices::settingsChanged);
    // madeLater runs only when this change made at least one service.
    if (any && m_madeLater)
        m_madeLater(made);
}
