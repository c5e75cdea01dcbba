#include "Services/Weather/WeatherService.h"

#include "Core/EventBus.h"
#include "Onboarding/FeatureGate.h"
#include "Platform/Linux/NetworkManagerReachability.h"
#include "Services/Weather/Linux/OnDemandPlaceNamer.h"
#include "Services/Weather/Linux/QtLocationSource.h"
#include "Services/Weather/OpenMeteoFetcher.h"
#include "Settings/SettingsStore.h"

// The shared weather service is wired here: its Linux location source, place namer and network
// watch (made when the service first starts), and the feature switches it applies when a
// refused location turns it to the typed city.
WeatherService &WeatherService::shared()
{
    static WeatherService *service =
        new WeatherService(SettingsStore::shared(), EventBus::shared(), Scheduler::system(),
                           OpenMeteoFetcher::shared(), QtLocationSource::shared(), OnDemandPlaceNamer::shared());
    static const bool wired = [] {
        service->applyFeatures = [] { FeatureGate::shared().apply(); };
        service->makeReachability = [] { return &NetworkManagerReachability::shared(); };
        return true;
    }();
    Q_UNUSED(wired);
    return *service;
}
