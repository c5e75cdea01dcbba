/*
 * Keeps the services a page is given and re-emits every store changed() as the page's own
 * changed().
 */
#include "Settings/SettingsPageModel.h"

#include "Settings/SettingsStore.h"

SettingsPageModel::SettingsPageModel(const SettingsPageServices &services, QObject *parent)
    : QObject(parent), m_services(services)
{
    Q_ASSERT(m_services.settings);
    connect(m_services.settings, &SettingsStore::changed, this, &SettingsPageModel::changed);
}
