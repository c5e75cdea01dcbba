#include "Services/Weather/WeatherService.h"

#include "Core/EventBus.h"
#include "Onboarding/FeatureGate.h"
#include "Services/Weather/Linux/GeocodeGlibPlaceNamer.h"
#include "Services/Weather/Linux/QtLocationSource.h"
#include "Services/Weather/OpenMeteoFetcher.h"
#include "Settings/SettingsStore.h"

// The shared weather service is wired here: its Linux location source and place namer, and the
// feature switches it applies when a refused location turns it to the typed city.
WeatherService &WeatherService::shared()
{
    static WeatherService *service =
        new WeatherService(SettingsStore::shared(), EventBus::shared(), Scheduler::system(),
                           OpenMeteoFetcher::shared(), QtLocationSource::shared(), GeocodeGlibPlaceNamer::shared());
    static const bool wired = [] {
        service->applyFeatures = [] { FeatureGate::shared().apply(); };
        return true;
    }();
    Q_UNUSED(wired);
    return *service;
}
