#include "App/IslandWindowFactory.h"

#include "App/FeatureServices.h"

#include "Core/ActivityClockWatch.h"
#include "Core/IslandViewModel.h"
#include "Core/NotchWindowController.h"
#include "Platform/Linux/QtPointerSource.h"
#include "Platform/Linux/X11CompositorWatch.h"
#include "Platform/Scheduler.h"
#include "Settings/SettingsStore.h"

#include "Services/Calendar/CalendarService.h"
#include "Services/Clipboard/ClipboardService.h"
#include "Services/Focus/FocusService.h"
#include "Services/Media/MediaService.h"
#include "Services/SystemStats/SystemStatsService.h"
#include "Services/Weather/WeatherService.h"

namespace {

// The screens as the controller reads them, without their change notices: start-up watches
// the screens itself and re-anchors the island once per notice.
class ScreensWithoutNotices final : public ScreenProvider {
public:
    explicit ScreensWithoutNotices(ScreenProvider &screens) : m_screens(screens) {}
    QList<ScreenInfo> screens() const override { return m_screens.screens(); }

private:
    ScreenProvider &m_screens;
};

class NotchIsland final : public IslandWindow {
public:
    NotchIsland(ActivityEngine &engine, ScreenProvider &screens)
        : m_screens(screens),
          m_controller(engine, SettingsStore::shared(), Scheduler::system(), m_screens, m_pointer,
                       &m_compositor),
          m_optional(SettingsStore::shared(), optionalServices(),
                     [this](const IslandServices &made) { m_controller.addServices(made); }),
          // A running focus phase ticks for its clock only while the island can show it.
          m_focusClock(engine, m_controller.viewModel(), SettingsStore::shared(), ActivityIds::focus,
                       ActivityClockWatch::Compact::showsClock,
                       [](bool shown) { FocusService::shared().setClockShown(shown); }),
          // A playing track's time is read every second only while the island can show it
          // (its compact view shows none); the service is there once its feature is on.
          m_trackClock(engine, m_controller.viewModel(), SettingsStore::shared(), ActivityIds::nowPlaying,
                       ActivityClockWatch::Compact::hidesClock, [this](bool shown) {
                           if (m_media)
                               m_media->setPositionShown(shown);
                       })
    {
        // The services of the features that are always there. Those of the optional features
        // (and what they bring: a player watch on the session bus, a location source, a
        // calendar client) are made only once their feature is on; until then the views have
        // nothing of theirs to show. The root view sizes the meeting card from the calendar,
        // which holds no meetings while the meetings feature has never been on.
        IslandServices services;
        services.focus = &FocusService::shared();
        services.clipboard = &ClipboardService::shared();
        services.stats = &SystemStatsService::shared();
        m_optional.makeEnabled(services);
        m_controller.loadContent(services);
        // Opened, the island shows what the players last said: those asked only now and then
        // are asked at once.
        QObject::connect(&m_controller.viewModel(), &IslandViewModel::stateChanged, &m_controller.viewModel(), [this] {
            const bool open = m_controller.viewModel().state() == IslandState::expanded;
            if (open && !m_open && m_media)
                m_media->islandOpened();
            m_open = open;
        });
    }

    void show() override { m_controller.show(); }
    void reanchor() override { m_controller.reanchor(); }

private:
    ScreensWithoutNotices m_screens;
    QtPointerSource m_pointer;
    X11CompositorWatch m_compositor;
    NotchWindowController m_controller;
    FeatureServices m_optional;
    MediaService *m_media = nullptr;  // once the music feature has made it
    bool m_open = false;  // the island expanded
    ActivityClockWatch m_focusClock;
    ActivityClockWatch m_trackClock;

    QList<FeatureServices::Entry> optionalServices()
    {
        using Feature = FeatureGate::Feature;
        return {
            {Feature::music, [this](IslandServices &s) {
                 m_media = &MediaService::shared();
                 m_media->setPositionShown(m_trackClock.isShown());
                 s.media = m_media;
             }},
            {Feature::meetings, [](IslandServices &s) { s.calendar = &CalendarService::shared(); }},
            {Feature::weather, [](IslandServices &s) { s.weather = &WeatherService::shared(); }},
        };
    }
};

} // namespace

std::unique_ptr<IslandWindow> IslandWindowFactory::create(ActivityEngine &engine,
                                                          ScreenProvider &screens)
{
    return std::make_unique<NotchIsland>(engine, screens);
}
