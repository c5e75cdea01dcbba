#pragma once

#include "App/ShellWindow.h"

#include <QObject>
#include <QPointer>
#include <functional>

class ActivationPolicy;
class EventBus;
class FeatureGate;
class OnboardingModel;
class SettingsStore;

// Owns the welcome-tour window. Finishing the tour (its last step or closing the window)
// marks it done for this installed copy, applies the feature switches and starts the updater.
class OnboardingController : public QObject {
    Q_OBJECT
public:
    struct Environment {
        SettingsStore &settings;
        ActivationPolicy &policy;
        std::function<QString()> installIdentity;
        std::function<void()> applyFeatures;
        std::function<void()> startUpdater;
        // What the tour's steps act on; without a bus the window opens empty.
        EventBus *bus = nullptr;
        FeatureGate *features = nullptr;
    };

    explicit OnboardingController(Environment env);
    ~OnboardingController() override;
    static OnboardingController &shared();

    // Brings the tour to the front, creating its 620 x 560 window when none is open.
    void show();
    // The tour window while it is open; null otherwise.
    ShellWindow *window() const { return m_window; }
    // The open tour's steps; null while it is closed.
    OnboardingModel *model() const;
    void finish();

private:
    Environment m_env;
    QPointer<ShellWindow> m_window;
    QPointer<OnboardingModel> m_model;
};
