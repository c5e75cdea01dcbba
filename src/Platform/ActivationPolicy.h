#pragma once

#include <QObject>

class QWindow;

// Whether the application shows as a regular one (while one of its windows is open) or
// runs as an accessory beside the island. Linux has no Dock to switch, so this records the
// policy for whoever presents it, and raises windows when the application activates.
class ActivationPolicy : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool regular READ isRegular NOTIFY policyChanged)
public:
    enum class Policy { accessory, regular };
    Q_ENUM(Policy)

    ActivationPolicy() = default;
    static ActivationPolicy &shared();

    Policy policy() const { return m_policy; }
    bool isRegular() const { return m_policy == Policy::regular; }
    void setPolicy(Policy policy);

    // Brings the application forward: raises and focuses the given window, if any.
    void activate(QWindow *window = nullptr);
    int activationCount() const { return m_activations; }

Q_SIGNALS:
    void policyChanged();
    void activated();

private:
    Policy m_policy = Policy::accessory;
    int m_activations = 0;
};
