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
// the view model's deltas and watches the pointer in the menu bar. Main thread only.
class NotchWindowController : public QObject {
    Q_OBJECT
public:
    static constexpr double menuBarWatchInterval = 0.09;
    static constexpr double menuBarWatchTolerance = 0.03;

    // Builds the view model and the window; does not show the window or load its content.
    NotchWindowController(ActivityEngine &engine, SettingsStore &settings, Scheduler &scheduler,
                          ScreenProvider &screens, PointerSource &pointer,
                          QObject *parent = nullptr);
    ~NotchWindowController() override;

    // Places and shows the window (unless hidden by the setting), starts the menu-bar watch
    // and follows settings and screen changes. Call once.
    void show();
    // Moves the window to the notch screen and recomputes the notch geometry; with no screen
    // at all both stay as they were.
    void reanchor();

    // Loads the island's root view (the QML type IslandRootView of the module Vorel) into the
    // window. Returns false, leaving the window empty and transparent, when the module is not
    // available.
    bool loadContent(const IslandServices &services = {});

    IslandViewModel &viewModel() { return m_viewModel; }
    NotchPanel &panel() { return *m_panel; }
    // The engine of the island's views, made on first use.
    QQmlEngine &qmlEngine();

    // The screen the island lives on: the first with a notch, else the main one.
    static std::optional<ScreenInfo> notchScreen(const QList<ScreenInfo> &screens);
    // Top-left corner of the window centred at the top edge of that screen.
    static QPoint panelPosition(const ScreenInfo &screen);

private:
    void applyVisibility();
    void startMenuBarWatch();
    void updateMenuBarYield();
    void handleScroll(const QWheelEvent &event);

    ActivityEngine &m_engine;
    SettingsStore &m_settings;
    ScreenProvider &m_screens;
    PointerSource &m_pointer;
    IslandViewModel m_viewModel;
    std::unique_ptr<NotchPanel> m_panel;
    RepeatingTimer m_menuBarTimer;
    std::unique_ptr<QQmlEngine> m_qmlEngine;
    QPointer<QQuickItem> m_rootItem;
    bool m_shown = false;
};
