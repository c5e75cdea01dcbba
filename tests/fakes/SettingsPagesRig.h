#pragma once

#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Onboarding/FeatureGate.h"
#include "Platform/ActivationPolicy.h"
#include "Services/Clipboard/ClipboardService.h"
#include "Services/Focus/FocusService.h"
#include "Services/Update/UpdateService.h"
#include "Services/Weather/WeatherService.h"
#include "Settings/SettingReactions.h"
#include "Settings/SettingsPageServices.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeActivityProvider.h"
#include "fakes/FakeChimePlayer.h"
#include "fakes/FakeFileIcons.h"
#include "fakes/FakeLocationSource.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/FakeUpdater.h"
#include "fakes/FakeWeatherFetcher.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"

#include <QStringList>
#include <memory>

// The objects the settings pages and the welcome tour act on, over fakes: a store whose
// reactions apply the feature switches, an engine whose optional providers log their starts and
// stops, an update wrapper over a fake updater, and the clipboard and focus services.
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
    // The clipboard history over a fake pasteboard, and the focus timer over fake chimes,
    // which the focus card's setting starts and stops.
    FakePasteboard pasteboard;
    FakeFileIcons icons;
    FakeWorkspace workspace;
    ClipboardService clipboard{bus, settings, scheduler,
                               ClipboardPlatform{pasteboard, icons, workspace, QStringLiteral("/home/al"),
                                                 QStringLiteral("/nonexistent/Downloads")}};
    FakeChimePlayer chimes;
    FocusService focus{bus, settings, scheduler, chimes};
    SettingReactions reactions{settings, bus, scheduler,
                               {[this] { features.apply(); }, [this] { weatherSettingsChanged(); },
                                [this] { focus.start(); }, [this] { focus.stop(); }}};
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
        SettingsPageServices services{&settings, &updates, &features, [this] { ++tourShown; }};
        services.weather = &weather;
        services.clipboard = &clipboard;
        services.focus = &focus;
        return services;
    }
};
