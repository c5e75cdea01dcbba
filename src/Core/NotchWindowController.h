#pragma once

#include "Core/IslandViewModel.h"
#include "Core/NotchPanel.h"
#include "Platform/ScreenProvider.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <memory>
#include <optional>

class ActivityEngine;
class CompositorWatch;
class PointerSource;
class QQmlEngine;
class Scheduler;
class SettingsStore;

// The services the island's views read or act on, handed to the root view. Any may be null:
// the views then show nothing for it, and their buttons do nothing.
struct IslandServices {
    QObject *calendar = nullptr;
    QObject *media = nullptr;
    QObject *focus = nullptr;
    QObject *clipboard = nullptr;
    QObject *stats = nullptr;
    QObject *weather = nullptr;
};

// Holds the island's window and its view model: places the window at the top centre of the
// notch screen, shows or hides it by the islandHidden setting, turns scrolling over it into
// the view model's deltas, tells the window whether a compositor draws the desktop and
// watches the pointer in the menu bar. While a toast is on show or the pointer is on it, the
// island stands over a focused full-screen window. Main thread only.
//
// The menu-bar watch runs only while the island can yield (yieldToMenuBar on, island shown).
// It then follows the pointer's motion where the platform reports it, checking at most once
// per menuBarMotionDelay; elsewhere it polls every menuBarWatchInterval.
class NotchWindowController : public QObject {
    Q_OBJECT
public:
    static constexpr double menuBarWatchInterval = 0.09;
    static constexpr double menuBarWatchTolerance = 0.03;
    static constexpr double menuBarMotionDelay = 0.03;
    // How long the island stays over a focused full-screen window once it has nothing more
    // to show there: its shrink back (a 0.34 s spring) plays out before it goes under.
    static constexpr double aboveFullScreenLinger = 0.5;

    // Builds the view model and the window; does not show the window or load its content.
    NotchWindowController(ActivityEngine &engine, SettingsStore &settings, Scheduler &scheduler,
                          ScreenProvider &screens, PointerSource &pointer,
                          CompositorWatch *compositor = nullptr, QObject *parent = nullptr);
    ~NotchWindowController() override;

    // Places and shows the window (unless hidden by the setting), starts the menu-bar watch
    // when it is wanted and follows settings and screen changes. Call once.
    void show();
    // Moves the window to the notch screen and recomputes the notch geometry; with no screen
    // at all both stay as they were.
    void reanchor();

    // Loads the island's root view (the QML type IslandRootView of the module Vorel) into the
    // window. Returns false, leaving the window empty and transparent, when the module is not
    // available.
    bool loadContent(const IslandServices &services = {});
    // Hands the loaded root view services made after it (those of a feature switched on
    // later); null ones leave the view's as they are.
    void addServices(const IslandServices &services);

    IslandViewModel &viewModel() { return m_viewModel; }
    // Whether the menu-bar watch runs, and whether it follows motion rather than polling.
    bool isWatchingMenuBar() const { return m_menuBarTimer.isActive() || m_watchingMotion; }
    bool isWatchingMotion() const { return m_watchingMotion; }
    NotchPanel &panel() { return *m_panel; }
    // The engine of the island's views, made on first use.
    QQmlEngine &qmlEngine();

    // The screen the island lives on: the first with a notch, else the main one.
    static std::optional<ScreenInfo> notchScreen(const QList<ScreenInfo> &screens);
    // Top-left corner of the window centred on that screen, its top edge at the top of the
    // screen's available area (below any top panel).
    static QPoint panelPosition(const ScreenInfo &screen);

private:
    void applySettings();
    void applyVisibility();
    void updateMenuBarWatch();
    void stopMenuBarWatch();
    void onPointerMotion();
    void updateMenuBarYield();
    void handleScroll(const QWheelEvent &event);
    void updateAboveFullScreen();

    ActivityEngine &m_engine;
    SettingsStore &m_settings;
    ScreenProvider &m_screens;
    PointerSource &m_pointer;
    IslandViewModel m_viewModel;
    std::unique_ptr<NotchPanel> m_panel;
    RepeatingTimer m_menuBarTimer;
    DelayedSlot m_motionCheck;
    DelayedSlot m_aboveFullScreenLinger;
    bool m_watchingMotion = false;
    // Read on every check: kept here, not read back from the settings each time.
    bool m_yieldWanted = false;
    std::optional<QRect> m_menuBarArea;
    std::unique_ptr<QQmlEngine> m_qmlEngine;
    QPointer<QQuickItem> m_rootItem;
    bool m_shown = false;
};
