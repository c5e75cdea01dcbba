#pragma once

#include "App/IslandWindow.h"
#include "Core/ActivityProvider.h"

#include <QObject>
#include <functional>
#include <memory>

class ActivityEngine;
class FeatureGate;
class ScreenProvider;
class SettingsStore;
class UpdateService;

// Puts the application together once launching has finished: the always-present providers,
// the island, the update wrapper, the engine and the feature switches (tour completed by this
// copy); then, once the island is on screen, the menus, the status item and either the
// updater (tour completed by this copy) or the welcome tour.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    struct Environment {
        std::function<void()> installMainMenu;
        std::function<void()> installStatusItem;
        ActivityEngine &engine;
        std::function<std::shared_ptr<ActivityProvider>(const QString &name)> makeProvider;
        QStringList alwaysPresentProviders;
        std::function<std::unique_ptr<IslandWindow>(ActivityEngine &)> makeIsland;
        UpdateService &updates;
        SettingsStore &settings;
        std::function<QString()> installIdentity;
        FeatureGate &features;
        std::function<void()> showOnboarding;
        std::function<void()> openSettings;
        ScreenProvider &screens;
        // Runs the rest of the start-up once the island is on screen; unset: at once.
        std::function<void(std::function<void()>)> afterFirstFrame = {};
    };

    explicit AppDelegate(Environment env);
    ~AppDelegate() override;
    // The application's delegate, over the real services; kept for the life of the process.
    static AppDelegate &shared();

    // The start-up. Runs once; later calls do nothing.
    void applicationDidFinishLaunching();
    // The application menu's "Settings".
    void openSettings();

    IslandWindow *islandController() const { return m_island.get(); }

private:
    void finishAfterFirstFrame();
    void dispatchMenuAction(const QString &actionId);

    Environment m_env;
    std::unique_ptr<IslandWindow> m_island;
    bool m_launched = false;
};
