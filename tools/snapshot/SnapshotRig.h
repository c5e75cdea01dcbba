#pragma once

#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Core/IslandEvent.h"
#include "Core/IslandViewModel.h"
#include "Platform/Linux/ThemeFileIcons.h"
#include "Services/Calendar/CalendarService.h"
#include "Services/Clipboard/ClipboardService.h"
#include "Services/Focus/FocusService.h"
#include "Services/SystemStats/SystemStatsService.h"
#include "Services/Weather/WeatherService.h"
#include "Settings/SettingsStore.h"
#include "UI/Calendar/CalendarViewRules.h"
#include "fakes/FakeChimePlayer.h"
#include "fakes/FakeLocationSource.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/FakeWeatherFetcher.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>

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
    // Statistics read from a fixture tree, the same figures on every run.
    SystemStatsService stats{scheduler, QStringLiteral(VOREL_FIXTURES_DIR "/systemstats/busy")};
    // The focus timer on the scene's clock; the card reads and commands it.
    FakeChimePlayer chimes;
    FocusService focus{bus, settings, scheduler, chimes};
    // The weather service over requests and a location the scene answers itself.
    FakeWeatherFetcher weatherRequests;
    FakeLocationSource location;
    FakePlaceNamer placeNamer;
    WeatherService weather{settings, bus, scheduler, weatherRequests, location, placeNamer};
    // The clipboard history over a pasteboard the scene copies to (it polls by hand).
    FakePasteboard pasteboard;
    ThemeFileIcons fileIcons;
    FakeWorkspace workspace;
    ClipboardService clipboard{bus, settings, scheduler,
                               ClipboardPlatform{pasteboard, fileIcons, workspace,
                                                 QStringLiteral("/home/al"), QString()}};

    SnapshotRig()
    {
        // The island only moves when a scene says so, and its clocks read the scene's time.
        settings.setHoverToExpand(false);
        CalendarViewRules::setClock([now = scheduler.now()] { return now; });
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

// An activity for a scene.
inline Activity activity(const QString &id, ActivityKind kind, QDateTime started,
                         ActivityPayload payload,
                         ActivityPriority priority = ActivityPriority::normal)
{
    return Activity{id, kind, priority, std::move(started), std::move(payload)};
}

// A colourful square standing in for album artwork.
inline QImage sampleArtwork()
{
    QImage art(120, 120, QImage::Format_ARGB32);
    QPainter p(&art);
    QLinearGradient g(0, 0, 120, 120);
    g.setColorAt(0, QColor(0xF2, 0x6B, 0x3A));
    g.setColorAt(1, QColor(0x6A, 0x2C, 0x91));
    p.fillRect(art.rect(), g);
    p.setBrush(QColor(255, 255, 255, 90));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(60, 60), 34, 34);
    return art;
}
