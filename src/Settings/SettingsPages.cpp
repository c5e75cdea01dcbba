#include "Settings/SettingsPages.h"

#include "Settings/Pages/GeneralSettingsModel.h"

namespace SettingsPages {

SettingsPageModel *makeModel(SettingsTab tab, const SettingsPageServices &services,
                             QObject *parent)
{
    if (!services.settings)
        return nullptr;
    switch (tab) {
    case SettingsTab::general:
        return new GeneralSettingsModel(services, parent);
    case SettingsTab::appearance:
    case SettingsTab::battery:
    case SettingsTab::nowPlaying:
    case SettingsTab::calendar:
    case SettingsTab::weather:
    case SettingsTab::clipboard:
    case SettingsTab::focus:
    case SettingsTab::systemHUD:
    case SettingsTab::about:
        break;
    }
    return nullptr;
}

} // namespace SettingsPages
