#pragma once

#include "App/ActivationPolicy.h"
#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Onboarding/FeatureGate.h"
#include "Services/Update/UpdateService.h"
#include "Services/Weather/WeatherService.h"
#include "Settings/SettingReactions.h"
#include "Settings/SettingsPageServices.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeActivityProvider.h"
#include "fakes/FakeLocationSource.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/FakeUpdater.h"
#include "fakes/FakeWeatherFetcher.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"

#include <QStringList>
#include <memory>

// The objects the settings pages and the welcome tour act on, over fakes: a store whose
// reactions apply the feature switches, an engine whose optional providers log their starts and
// stops, and an update wrapper over a fake updater.
struct SettingsPagesRig {
    InMemoryDefaultsBackend backend;
    FakeLoginItem loginItem;
    FakeSystemLog systemLog;
    SettingsStore settings{backend, loginItem, systemLog, QLocale(QLocale::English, QLocale::UnitedKingdom)};
    EventBus bus;
    ManualScheduler scheduler;
    ActivityEngine engine{bus, scheduler};
    std::shared_ptr<FakeActivityProvider::Log> providers = std::make_shared<FakeActivityProvider::Log>();
    FeatureGate features{engine, settings, FakeActivityProvider::factory(providers)};
    SettingReactions reactions{settings, bus, scheduler,
                               {[this] { features.apply(); }, [this] { weatherSettingsChanged(); }, {}, {}}};
    FakeUpdater updater;
    ActivationPolicy policy;
    UpdateService updates{UpdateService::Environment{updater, settings, policy, [] { return false; },
                                                     [] { return QStringLiteral("1.0(1)-test"); },
                                                     QStringLiteral("1.0(1)")}};
    int tourShown = 0;
    // A weather service over fake requests and a fake location; the store's reaction to the
    // weather settings reaches it, and each time is counted.
    FakeWeatherFetcher weatherFetcher;
    FakeLocationSource location;
    FakePlaceNamer placeNamer;
    WeatherService weather{settings, bus, scheduler, weatherFetcher, location, placeNamer};
    int weatherReactions = 0;

    SettingsPagesRig()
    {
        weather.applyFeatures = [this] { features.apply(); };
        engine.start();
    }

    void weatherSettingsChanged()
    {
        ++weatherReactions;
        weather.settingsChanged();
    }

    SettingsPageServices services()
    {
        return SettingsPageServices{&settings, &updates, &features, [this] { ++tourShown; }, nullptr,
                                    &weather};
    }
};
