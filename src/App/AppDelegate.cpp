/*
 * Builds the application from an Environment of services and callbacks, so each step can be
 * swapped out. Launching registers the always-present providers, shows the island, lets the
 * updater re-stamp the completed tour, starts the engine and turns on the features. The rest waits
 * for the island's first frame: the menus, the status item, then either the updater or the welcome
 * tour. Both halves compare the settings' completed-tour install with the current install
 * identity, so a launch where they differ, or where the identity callback is unset, gets the tour
 * and no feature switches.
 */
#include "App/AppDelegate.h"

#include "App/FirstFrame.h"
#include "App/IslandWindowFactory.h"
#include "App/MainMenu.h"
#include "App/ProviderCatalogue.h"
#include "App/ShellWindow.h"
#include "App/StatusItemController.h"
#include "Core/ActivityEngine.h"
#include "Onboarding/FeatureGate.h"
#include "Onboarding/InstallIdentity.h"
#include "Onboarding/OnboardingController.h"
#include "Platform/Linux/QtScreenProvider.h"
#include "Platform/ScreenProvider.h"
#include "Services/Update/UpdateService.h"
#include "Settings/SettingReactions.h"
#include "Settings/SettingsStore.h"
#include "Settings/SettingsWindowController.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

AppDelegate::AppDelegate(Environment env) : m_env(std::move(env)) {}

AppDelegate::~AppDelegate() = default;

AppDelegate &AppDelegate::shared()
{
    // The lambda runs once, on the first call. The delegate and the screen provider are heap
    // objects that are never deleted, so references to them stay good for the whole process.
    static AppDelegate *delegate = [] {
        // The store's reactions hold from the first write on.
        SettingReactions::shared();
        // A static local, so the makeIsland lambda below can use it without capturing it.
        static QtScreenProvider *screens = new QtScreenProvider;
        auto *d = new AppDelegate(Environment{
            {},
            [] { StatusItemController::shared().install(); },
            ActivityEngine::shared(),
            &ProviderCatalogue::make,
            ProviderCatalogue::alwaysPresent(),
            [](ActivityEngine &engine) { return IslandWindowFactory::create(engine, *screens); },
            UpdateService::shared(),
            SettingsStore::shared(),
            &InstallIdentity::current,
            FeatureGate::shared(),
            [] { OnboardingController::shared().show(); },
            [] { SettingsWindowController::shared().show(); },
            *screens,
            &FirstFrame::then});
        // Set after construction because it must capture the delegate's own address, which does
        // not exist while the Environment is being built. Menu ids then reach dispatchMenuAction.
        d->m_env.installMainMenu = [d] {
            MainMenu::install([d](const QString &id) { d->dispatchMenuAction(id); });
        };
        return d;
    }();
    return *delegate;
}

void AppDelegate::applicationDidFinishLaunching()
{
    if (m_launched)
        return;
    m_launched = true;

    // The island first: everything the user does not see at once waits for its first frame.
    // Registered only; the engine starts them once the island stands.
    for (const QString &name : m_env.alwaysPresentProviders) {
        // A name the factory returns null for is skipped, and with no factory no provider is
        // registered.
        if (auto provider = m_env.makeProvider ? m_env.makeProvider(name) : nullptr)
            m_env.engine.registerProvider(std::move(provider));
    }

    // Made after the providers are registered and before the engine starts.
    if (m_env.makeIsland)
        m_island = m_env.makeIsland(m_env.engine);
    if (m_island)
        m_island->show();

    // May re-stamp the completed tour for the version just installed; read below.
    m_env.updates.carryOnboardingAcrossUpdate();

    m_env.engine.start();

    // Only when the tour was completed by this very install. An unset identity callback leaves the
    // features untouched.
    if (m_env.installIdentity
        && m_env.settings.onboardingCompletedInstall() == m_env.installIdentity())
        m_env.features.apply();

    if (m_env.afterFirstFrame)
        m_env.afterFirstFrame([self = QPointer<AppDelegate>(this)] {
            if (self)
                self->finishAfterFirstFrame();
        });
    else
        finishAfterFirstFrame();

    // Each screen change moves the island back to its place. The delegate is the context object,
    // so the connection ends with it.
    connect(&m_env.screens, &ScreenProvider::screensChanged, this, [this] {
        if (m_island)
            m_island->reanchor();
    });
}

void AppDelegate::finishAfterFirstFrame()
{
    if (m_env.installMainMenu)
        m_env.installMainMenu();
    if (m_env.installStatusItem)
        m_env.installStatusItem();
    if (m_env.installIdentity
        && m_env.settings.onboardingCompletedInstall() == m_env.installIdentity())
        m_env.updates.start();
    else if (m_env.showOnboarding)
        m_env.showOnboarding();
}

void AppDelegate::openSettings()
{
    if (m_env.openSettings)
        m_env.openSettings();
}

void AppDelegate::dispatchMenuAction(const QString &actionId)
{
    // "about" opens the settings window too. An id matching no branch does nothing.
    if (actionId == QLatin1String("openSettings") || actionId == QLatin1String("about")) {
        openSettings();
    } else if (actionId == QLatin1String("hide")) {
        // Hides the application's own windows; the island is not one of them.
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (qobject_cast<ShellWindow *>(window))
                window->hide();
        }
    } else if (actionId == QLatin1String("quit")) {
        // Ends the event loop with exit status 0.
        QCoreApplication::exit(0);
    }
}
