#pragma once

#include <functional>

class ClipboardService;
class FeatureGate;
class FocusService;
class SettingsStore;
class UpdateService;
class WeatherService;
class Workspace;

// The process-wide objects the settings pages act on. A page model uses those it needs; the
// window hands the same set to every page. Any of them may be missing in a test that does not
// need it.
struct SettingsPageServices {
    SettingsStore *settings = nullptr;
    UpdateService *updater = nullptr;
    FeatureGate *features = nullptr;
    // Opens the welcome tour, or brings it forward.
    std::function<void()> showTour;
    // Hands the About page's links to the desktop.
    Workspace *workspace = nullptr;
    // The Weather page shows its status and tells it when a city is applied.
    WeatherService *weather = nullptr;
    // The clipboard history the Clipboard page counts and clears.
    ClipboardService *clipboard = nullptr;
    // The focus timer, whose end-of-work chime the Focus page plays as a test.
    FocusService *focus = nullptr;
};
