#pragma once

#include "Onboarding/PermissionStepModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class EventBus;
class FeatureGate;

// The welcome tour's steps in order, the footer's state and what the steps do: the awake step
// greets the user with a toast each time it is shown, the permission step switches features on,
// and the last step's button finishes the tour.
class OnboardingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the welcome tour")
    Q_PROPERTY(Step step READ step NOTIFY stepChanged)
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY stepChanged)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    Q_PROPERTY(bool hasBack READ hasBack NOTIFY stepChanged)
    Q_PROPERTY(bool isLastStep READ isLastStep NOTIFY stepChanged)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY stepChanged)
    Q_PROPERTY(PermissionStepModel *permissions READ permissions CONSTANT)

public:
    enum class Step { awake, gestures, permissions };
    Q_ENUM(Step)

    OnboardingModel(EventBus *bus, FeatureGate *features, std::function<void()> onFinish,
                    QObject *parent = nullptr);

    Step step() const { return m_step; }
    int stepIndex() const { return static_cast<int>(m_step); }
    static int stepCount() { return 3; }
    bool hasBack() const { return m_step != Step::awake; }
    bool isLastStep() const { return m_step == Step::permissions; }
    QString primaryTitle() const;
    PermissionStepModel *permissions() const { return m_permissions; }

    // The primary button: the next step, or on the last one the end of the tour.
    Q_INVOKABLE void primary();
    // "Back": the previous step; nothing on the first.
    Q_INVOKABLE void back();
    // The awake step came on screen: posts its greeting toast.
    Q_INVOKABLE void awakeShown();

Q_SIGNALS:
    void stepChanged();

private:
    void setStep(Step step);

    EventBus *m_bus;
    std::function<void()> m_onFinish;
    PermissionStepModel *m_permissions;
    Step m_step = Step::awake;
};
