#include "Onboarding/OnboardingController.h"

#include "App/ShellWindow.h"
#include "Core/EventBus.h"
#include "Onboarding/FeatureGate.h"
#include "Onboarding/InstallIdentity.h"
#include "Onboarding/OnboardingModel.h"
#include "Platform/ActivationPolicy.h"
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
        [] { FeatureGate::shared().apply(); }, [] { UpdateService::shared().start(); },
        &EventBus::shared(), &FeatureGate::shared()});
    return *controller;
}

void OnboardingController::show()
{
    if (m_window) {
        m_env.policy.activate(m_window);
        return;
    }
    m_env.policy.setPolicy(ActivationPolicy::Policy::regular);
    // A dialog: neither minimisable nor resizable; the title bar carries no text.
    m_window = new ShellWindow(QString(), QSize(620, 560), ShellWindow::Kind::dialog);
    // Closing the window completes the tour exactly as its last step does.
    m_window->setCloseHandler([this] {
        finish();
        return false;
    });
    if (m_env.bus) {
        // A reopened tour starts again at its first step.
        m_model = new OnboardingModel(m_env.bus, m_env.features, [this] { finish(); }, m_window);
        m_window->setContent(QStringLiteral("OnboardingView"),
                             {{QStringLiteral("tour"), QVariant::fromValue<QObject *>(m_model)}});
    }
    m_env.policy.activate(m_window);
}

OnboardingModel *OnboardingController::model() const
{
    return m_model;
}

void OnboardingController::finish()
{
    m_env.settings.setOnboardingCompletedInstall(m_env.installIdentity ? m_env.installIdentity()
                                                                       : QString());
    if (m_env.applyFeatures)
        m_env.applyFeatures();
    if (ShellWindow *w = m_window) {
        m_window = nullptr;
        m_model = nullptr;
        // Hidden rather than closed: finish() may run inside the window's own close request.
        w->setCloseHandler({});
        w->hide();
        w->deleteLater();
    }
    m_env.policy.setPolicy(ActivationPolicy::Policy::accessory);
    if (m_env.startUpdater)
        m_env.startUpdater();
}
