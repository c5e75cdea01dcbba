/*
 * Manages a single settings window: show() creates it lazily or raises the open one, and the
 * window's closed signal drops it again. Opening switches the activation policy to regular;
 * closing switches it back to accessory unless the tour window is still open. The window owns the
 * model, and both are held through QPointer, so they read null once Qt has destroyed them.
 */
#include "Settings/SettingsWindowController.h"

#include "App/ShellWindow.h"
#include "Onboarding/FeatureGate.h"
#include "Onboarding/OnboardingController.h"
#include "Platform/ActivationPolicy.h"
#include "Platform/Linux/DesktopWorkspace.h"
#include "Services/Clipboard/ClipboardService.h"
#include "Services/Focus/FocusService.h"
#include "Services/Update/UpdateService.h"
#include "Services/Weather/WeatherService.h"
#include "Settings/SettingsStore.h"
#include "Settings/SettingsWindowModel.h"

SettingsWindowController::SettingsWindowController(ActivationPolicy &policy,
                                                   std::function<bool()> tourWindowOpen,
                                                   SettingsPageServices pages)
    : m_policy(policy), m_tourWindowOpen(std::move(tourWindowOpen)), m_pages(std::move(pages))
{
}

SettingsWindowController::~SettingsWindowController()
{
    // QPointer is null if the window is already gone, and deleting null does nothing.
    delete m_window;
}

SettingsWindowController &SettingsWindowController::shared()
{
    // A function-local static, so the pointer stored in the page services stays valid as long as
    // the shared controller.
    static DesktopWorkspace workspace;
    static SettingsWindowController *controller = new SettingsWindowController(
        ActivationPolicy::shared(), [] { return OnboardingController::shared().window() != nullptr; },
        SettingsPageServices{&SettingsStore::shared(), &UpdateService::shared(),
                             &FeatureGate::shared(), [] { OnboardingController::shared().show(); },
                             &workspace, &WeatherService::shared(), &ClipboardService::shared(),
                             &FocusService::shared()});
    return *controller;
}

void SettingsWindowController::show()
{
    // An open window is only raised; no new model is made, so the current page is kept.
    if (m_window) {
        m_policy.activate(m_window);
        return;
    }
    m_policy.setPolicy(ActivationPolicy::Policy::regular);
    m_window = new ShellWindow(QStringLiteral("Vorel Settings"), QSize(700, 460),
                               ShellWindow::Kind::window);
    connect(m_window, &ShellWindow::closed, this, &SettingsWindowController::windowClosed);
    if (m_pages.settings) {
        // A new model with each window: every opening starts on General.
        m_model = new SettingsWindowModel(m_pages, m_window);
        // The model is parented to the window and dies with it; QML reaches it through the "model"
        // property.
        m_window->setContent(QStringLiteral("SettingsView"),
                             {{QStringLiteral("model"), QVariant::fromValue<QObject *>(m_model)}});
    }
    m_policy.activate(m_window);
}

SettingsWindowModel *SettingsWindowController::model() const
{
    return m_model;
}

void SettingsWindowController::windowClosed()
{
    // deleteLater waits for the event loop because this runs from the window's own closed signal;
    // both pointers are cleared at once so the next show() builds afresh.
    if (m_window)
        m_window->deleteLater();
    m_window = nullptr;
    m_model = nullptr;
    // While the tour window is open the policy stays regular.
    if (m_tourWindowOpen && m_tourWindowOpen())
        return;
    m_policy.setPolicy(ActivationPolicy::Policy::accessory);
}
