/*
 * Holds the tour's position among its three steps and moves it one step at a time. primary() and
 * back() both go through setStep(), which tells the permission step when it comes on screen and
 * signals every change to the view.
 */
#include "Onboarding/OnboardingModel.h"

#include "Core/EventBus.h"
#include "Core/StandardColors.h"
#include "Onboarding/PermissionStepModel.h"

OnboardingModel::OnboardingModel(EventBus *bus, FeatureGate *features,
                                 std::function<void()> onFinish, QObject *parent)
    : QObject(parent),
      m_bus(bus),
      m_onFinish(std::move(onFinish)),
      m_permissions(new PermissionStepModel(features, this))
{
}

QString OnboardingModel::primaryTitle() const
{
    return isLastStep() ? QStringLiteral("Start using Vorel") : QStringLiteral("Continue");
}

void OnboardingModel::primary()
{
    if (isLastStep()) {
        // The finish may delete this model's window; nothing is touched after it.
        if (auto finish = m_onFinish)
            finish();
        return;
    }
    setStep(static_cast<Step>(stepIndex() + 1));
}

void OnboardingModel::back()
{
    if (hasBack())
        setStep(static_cast<Step>(stepIndex() - 1));
}

void OnboardingModel::awakeShown()
{
    if (!m_bus)
        return;
    auto toast = TransientNotification::make(
        QStringLiteral("hand.wave.fill"), QStringLiteral("Vorel is running"),
        QStringLiteral("Hover the notch to open it"), 6.0, ActivityPriority::critical);
    toast.tint = StandardColors::yellow();
    m_bus->post(IslandEvent::toast(toast));
}

void OnboardingModel::setStep(Step step)
{
    // Setting the current step again emits nothing and does not reset the permission step.
    if (step == m_step)
        return;
    m_step = step;
    if (m_step == Step::permissions)
        m_permissions->shown();
    Q_EMIT stepChanged();
}
