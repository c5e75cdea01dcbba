#include "Settings/SettingsWindowController.h"

#include "App/ActivationPolicy.h"
#include "App/ShellWindow.h"
#include "Onboarding/OnboardingController.h"

SettingsWindowController::SettingsWindowController(ActivationPolicy &policy,
                                                   std::function<bool()> tourWindowOpen)
    : m_policy(policy), m_tourWindowOpen(std::move(tourWindowOpen))
{
}

SettingsWindowController::~SettingsWindowController()
{
    delete m_window;
}

SettingsWindowController &SettingsWindowController::shared()
{
    static SettingsWindowController *controller = new SettingsWindowController(
        ActivationPolicy::shared(), [] { return OnboardingController::shared().window() != nullptr; });
    return *controller;
}

void SettingsWindowController::show()
{
    if (m_window) {
        m_policy.activate(m_window);
        return;
    }
    m_policy.setPolicy(ActivationPolicy::Policy::regular);
    m_window = new ShellWindow(QStringLiteral("Vorel Settings"), QSize(700, 460));
    connect(m_window, &ShellWindow::closed, this, &SettingsWindowController::windowClosed);
    m_policy.activate(m_window);
}

void SettingsWindowController::windowClosed()
{
    if (m_window)
        m_window->deleteLater();
    m_window = nullptr;
    if (m_tourWindowOpen && m_tourWindowOpen())
        return;
    m_policy.setPolicy(ActivationPolicy::Policy::accessory);
}
