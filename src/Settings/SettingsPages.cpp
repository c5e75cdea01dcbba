/*
 * Builds the page model for a settings tab by switching over the tab value. Each case constructs
 * its own SettingsPageModel subclass with the shared services and the given Qt parent, which then
 * owns and deletes it; with a null parent the caller owns it.
 */
#include "Settings/SettingsPages.h"

#include "Settings/Pages/AboutSettingsModel.h"
#include "Settings/Pages/AppearanceSettingsModel.h"
#include "Settings/Pages/BatterySettingsModel.h"
#include "Settings/Pages/CalendarSettingsModel.h"
#include "Settings/Pages/ClipboardSettingsModel.h"
#include "Settings/Pages/FocusSettingsModel.h"
#include "Settings/Pages/GeneralSettingsModel.h"
#include "Settings/Pages/NowPlayingSettingsModel.h"
#include "Settings/Pages/SystemHUDSettingsModel.h"
#include "Settings/Pages/WeatherSettingsModel.h"

namespace SettingsPages {

SettingsPageModel *makeModel(SettingsTab tab, const SettingsPageServices &services,
                             QObject *parent)
{
    // Without a store no page model is built, for any tab: the base constructor asserts on the
    // store and settings() dereferences it.
    if (!services.settings)
        return nullptr;
    switch (tab) {
    case SettingsTab::general:
        return new GeneralSettingsModel(services, parent);
    case SettingsTab::battery:
        return new BatterySettingsModel(services, parent);
    case SettingsTab::nowPlaying:
        return new NowPlayingSettingsModel(services, parent);
    case SettingsTab::calendar:
        return new CalendarSettingsModel(services, parent);
    case SettingsTab::systemHUD:
        return new SystemHUDSettingsModel(services, parent);
    case SettingsTab::clipboard:
        return new ClipboardSettingsModel(services, parent);
    case SettingsTab::focus:
        return new FocusSettingsModel(services, parent);
    case SettingsTab::appearance:
        return new AppearanceSettingsModel(services, parent);
    case SettingsTab::weather:
        return new WeatherSettingsModel(services, parent);
    case SettingsTab::about:
        return new AboutSettingsModel(services, parent);
    }
    // Reached only when tab holds a value that no case names, for example one cast from an
    // out-of-list integer; with no default label the compiler can warn when a new tab lacks a
    // case.
    return nullptr;
}

} // namespace SettingsPages
