#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

// Whether the machine runs in its power-saving mode: power-profiles-daemon's active profile
// is "power-saver". Without the daemon the mode is off. The value is read asynchronously and
// kept current from the daemon's PropertiesChanged signal.
class LowPowerMode final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
public:
    static LowPowerMode &shared();

    explicit LowPowerMode(const QDBusConnection &bus, QObject *parent = nullptr);

    bool isEnabled() const { return m_enabled; }

    static inline const QString kService = QStringLiteral("net.hadess.PowerProfiles");
    static inline const QString kPath = QStringLiteral("/net/hadess/PowerProfiles");
    static inline const QString kInterface = QStringLiteral("net.hadess.PowerProfiles");

Q_SIGNALS:
    void enabledChanged();

private Q_SLOTS:
    void onPropertiesChanged(const QDBusMessage &message);
    void onOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);

private:
    void fetch();
    void setProfile(const QVariant &profile);

    QDBusConnection m_bus;
    bool m_enabled = false;
};
