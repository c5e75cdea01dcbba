/*
 * Maps each provider name to a factory in a fixed table and builds a new provider on each request.
 * alwaysPresent lists five of the table's names, and make looks a name up in that table and runs
 * its factory.
 */
#include "App/ProviderCatalogue.h"

#include "Services/Bluetooth/BluetoothActivityProvider.h"
#include "Services/Calendar/CalendarActivityProvider.h"
#include "Services/Clipboard/ClipboardActivityProvider.h"
#include "Services/Devices/DevicesActivityProvider.h"
#include "Services/Focus/FocusActivityProvider.h"
#include "Services/Media/NowPlayingActivityProvider.h"
#include "Services/Power/BatteryActivityProvider.h"
#include "Services/Screenshots/ScreenshotActivityProvider.h"
#include "Services/SystemStats/SystemStatsActivityProvider.h"
#include "Services/Weather/WeatherActivityProvider.h"

#include <utility>

namespace {

// One instantiation per provider class yields a plain function pointer, so the table needs no
// captures and can be a constant array.
template <typename Provider>
std::shared_ptr<ActivityProvider> build()
{
    return std::make_shared<Provider>();
}

using Maker = std::shared_ptr<ActivityProvider> (*)();

// Every provider name in the application, with the class behind it.
const std::pair<const char *, Maker> kProviders[] = {
    {"Battery", &build<BatteryActivityProvider>},
    {"Screenshots", &build<ScreenshotActivityProvider>},
    {"Clipboard", &build<ClipboardActivityProvider>},
    {"System", &build<SystemStatsActivityProvider>},
    {"Focus", &build<FocusActivityProvider>},
    {"Now Playing", &build<NowPlayingActivityProvider>},
    {"Devices", &build<DevicesActivityProvider>},
    {"Bluetooth", &build<BluetoothActivityProvider>},
    {"Calendar", &build<CalendarActivityProvider>},
    {"Weather", &build<WeatherActivityProvider>},
};

} // namespace

QStringList ProviderCatalogue::alwaysPresent()
{
    // Each name here must match a table entry exactly, or make returns null for it.
    return {QStringLiteral("Battery"), QStringLiteral("Screenshots"), QStringLiteral("Clipboard"),
            QStringLiteral("System"), QStringLiteral("Focus")};
}

std::shared_ptr<ActivityProvider> ProviderCatalogue::make(const QString &name)
{
    // Linear, case-sensitive search: "Now Playing" finds its entry, "now playing" gets null.
    for (const auto &[providerName, maker] : kProviders) {
        // Each call builds a new object, so asking twice for "Battery" gives two separate
        // providers.
        if (name == QLatin1String(providerName))
            return maker();
    }
    return nullptr;
}
