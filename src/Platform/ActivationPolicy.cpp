/*
 * Keeps the shared activation policy, signals only real changes, and brings windows forward.
 */
#include "Platform/ActivationPolicy.h"

#include <QGuiApplication>
#include <QWindow>

ActivationPolicy &ActivationPolicy::shared()
{
    static ActivationPolicy *policy = new ActivationPolicy;
    return *policy;
}

void ActivationPolicy::setPolicy(Policy policy)
{
    if (m_policy == policy)
        return;
    m_policy = policy;
    Q_EMIT policyChanged();
}

void ActivationPolicy::activate(QWindow *window)
{
    // Counted before the null check, so a call without a window still counts and still emits
    // activated().
    ++m_activations;
    if (window) {
        window->show();
        // The headless platform cannot stack windows, and says so on every try.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            window->raise();
        window->requestActivate();
    }
    Q_EMIT activated();
}
