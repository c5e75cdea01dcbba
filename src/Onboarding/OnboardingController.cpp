#include "Onboarding/OnboardingController.h"

#include "App/ActivationPolicy.h"
#include "App/ShellWindow.h"
#include "Onboarding/FeatureGate.h"
#include "Onboarding/InstallIdentity.h"
#include "Services/Update/UpdateService.h"
#include "Settings/SettingsStore.h"

OnboardingController::OnboardingController(Environment env) : m_env(std::move(env)) {}

OnboardingController::~OnboardingController()
{
    delete m_window;
}

OnboardingController &OnboardingController::shared()
{
    static OnboardingController *controller = new OnboardingController(Environment{
        SettingsStore::shared(), ActivationPolicy::shared(), &InstallIdentity::current,
        [] { FeatureGate::shared().apply(); }, [] { UpdateService::shared().start(); }});
    return *controller;
}

void OnboardingController::show()
{
    if (m_window) {
        m_env.policy.activate(m_window);
        return;
    }
    m_env.policy.setPolicy(ActivationPolicy::Policy::regular);
    m_window = new ShellWindow(QString(), QSize(620, 560));
    // Closing the window completes the tour exactly as its last step does.
    m_window->setCloseHandler([this] {
        finish();
        return false;
    });
    m_env.policy.activate(m_window);
}

void OnboardingController::finish()
{
    m_env.settings.setOnboardingCompletedInstall(m_env.installIdentity ? m_env.installIdentity()
                                                                       : QString());
    if (m_env.applyFeatures)
        m_env.applyFeatures();
    if (ShellWindow *w = m_window) {
        m_window = nullptr;
        // Hidden rather than closed: finish() may run inside the window's own close request.
        w->setCloseHandler({});
        w->hide();
        w->deleteLater();
    }
    m_env.policy.setPolicy(ActivationPolicy::Policy::accessory);
    if (m_env.startUpdater)
        m_env.startUpdater();
}
