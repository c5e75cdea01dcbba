#pragma once

#include "Services/Update/Updater.h"

#include <QObject>
#include <functional>

class ActivationPolicy;
class SettingsStore;

// Wraps the updater: starts it only once the welcome tour is done, publishes whether a user
// check is possible, brings the application forward while an update is on screen, and
// carries a completed tour across an update installed from within the application.
class UpdateService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)
    Q_PROPERTY(Updater *controller READ controller CONSTANT)
public:
    struct Environment {
        Updater &updater;
        SettingsStore &settings;
        ActivationPolicy &policy;
        // Whether the welcome-tour window is open.
        std::function<bool()> tourWindowOpen;
        // The running copy's install identity and version tag ("1.4(27)").
        std::function<QString()> installIdentity;
        QString currentVersionTag;
    };

    explicit UpdateService(Environment env);
    // The application's instance; App wires it (App/UpdateServiceInstance.cpp).
    static UpdateService &shared();

    bool canCheck() const { return m_canCheck; }
    Updater *controller() const { return &m_env.updater; }
    bool isStarted() const { return m_started; }

    // Starts the updater; later calls do nothing.
    Q_INVOKABLE void start();

    // Run once at launch, before the welcome-tour decision: when the updater installed the
    // very version now running and a tour had been completed, the tour counts for this copy.
    void carryOnboardingAcrossUpdate();

Q_SIGNALS:
    void canCheckChanged();

private:
    void setCanCheck(bool value);
    void updateWillInstall(const QString &displayVersion, const QString &version);
    void updateWillShow();
    void updateSessionEnded();

    Environment m_env;
    bool m_canCheck = false;
    bool m_started = false;
};
