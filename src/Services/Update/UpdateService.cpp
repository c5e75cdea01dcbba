/*
 * Connects the updater's install, show and session-end callbacks at construction, but starts the
 * updater only on the first start(). From then on it mirrors the updater's ability to check into
 * canCheck. Before an install it records the version in the settings, and
 * carryOnboardingAcrossUpdate compares that record with the running version at the next launch.
 */
#include "Services/Update/UpdateService.h"

#include "Platform/ActivationPolicy.h"
#include "Services/Update/Updater.h"
#include "Settings/SettingsStore.h"

UpdateService::UpdateService(Environment env) : m_env(std::move(env))
{
    // The callbacks arrive whether or not the updater was started.
    connect(&m_env.updater, &Updater::willInstallUpdate, this, &UpdateService::updateWillInstall);
    connect(&m_env.updater, &Updater::willShowUpdate, this, &UpdateService::updateWillShow);
    connect(&m_env.updater, &Updater::updateSessionDidEnd, this,
            &UpdateService::updateSessionEnded);
}

void UpdateService::start()
{
    if (m_started)
        return;
    m_started = true;
    m_env.updater.startUpdater();
    setCanCheck(m_env.updater.canCheckForUpdates());
    connect(&m_env.updater, &Updater::canCheckForUpdatesChanged, this,
            [this] { setCanCheck(m_env.updater.canCheckForUpdates()); });
}

void UpdateService::carryOnboardingAcrossUpdate()
{
    const QString installed = m_env.settings.installedByUpdater();
    if (installed.isEmpty())
        return;
    // The record is cleared before any comparison, so it applies to one launch only, matched or
    // not.
    m_env.settings.setInstalledByUpdater(QString());
    if (m_env.settings.onboardingCompletedInstall().isEmpty())
        return;
    // With a record of "1.4(27)" and a currentVersionTag of "1.4(27)", the completed tour moves to
    // this install's identity, provided an identity callback exists.
    if (installed == m_env.currentVersionTag && m_env.installIdentity)
        m_env.settings.setOnboardingCompletedInstall(m_env.installIdentity());
}

void UpdateService::setCanCheck(bool value)
{
    if (m_canCheck == value)
        return;
    m_canCheck = value;
    Q_EMIT canCheckChanged();
}

void UpdateService::updateWillInstall(const QString &displayVersion, const QString &version)
{
    // Built as display version followed by version in parentheses: "1.4" and "27" give "1.4(27)",
    // the form currentVersionTag uses.
    m_env.settings.setInstalledByUpdater(displayVersion + QLatin1Char('(') + version
                                         + QLatin1Char(')'));
}

void UpdateService::updateWillShow()
{
    m_env.policy.setPolicy(ActivationPolicy::Policy::regular);
    m_env.policy.activate();
}

void UpdateService::updateSessionEnded()
{
    // Returns to the accessory policy unless the tour window reports itself open. With no callback
    // set, it always returns to accessory.
    if (!m_env.tourWindowOpen || !m_env.tourWindowOpen())
        m_env.policy.setPolicy(ActivationPolicy::Policy::accessory);
}
