#pragma once

#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Core/IslandEvent.h"
#include "Core/IslandViewModel.h"
#include "Services/Calendar/CalendarService.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"

#include <QCoreApplication>
#include <QLocale>

// Everything the island's root view observes, over fakes, for one scene. Time stands still:
// toasts stay queued and no automatic collapse happens while a scene is drawn.
struct SnapshotRig {
    EventBus bus;
    ManualScheduler scheduler{QDateTime(QDate(2026, 3, 10), QTime(10, 30))};
    ActivityEngine engine{bus, scheduler};
    InMemoryDefaultsBackend backend;
    FakeLoginItem login;
    FakeSystemLog log;
    SettingsStore settings{backend, login, log, QLocale(QLocale::English, QLocale::UnitedStates)};
    IslandViewModel viewModel{engine, settings, scheduler};
    CalendarService calendar;

    SnapshotRig()
    {
        // The island only moves when a scene says so.
        settings.setHoverToExpand(false);
        engine.start();
        settle();
    }

    void post(const IslandEvent &event)
    {
        bus.post(event);
        settle();
    }

    // Puts the island in a state whatever its state machine would do.
    void show(IslandState state)
    {
        viewModel.request({state, StateRequest::Mode::force, std::nullopt});
        settle();
    }

    // The view model and the engine hand changes on one event-loop turn later.
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    // A start time a given number of minutes before the scene's clock.
    QDateTime minutesAgo(int minutes) const { return scheduler.now().addSecs(-60 * minutes); }
};
