#include "Services/Power/Linux/LinuxPowerSource.h"

#include "Platform/Scheduler.h"

#include <QDBusServiceWatcher>

LinuxPowerSource &LinuxPowerSource::shared()
{
    static LinuxPowerSource *source = new LinuxPowerSource(
        QDBusConnection::systemBus(), QStringLiteral("/sys/class/power_supply"), Scheduler::system());
    return *source;
}

LinuxPowerSource::LinuxPowerSource(const QDBusConnection &bus, const QString &sysfsRoot,
                                   Scheduler &scheduler)
    : m_upower(bus), m_sysfs(sysfsRoot, scheduler)
{
    m_upower.setUnavailableHandler([this] { fallBack(); });
    if (bus.isConnected()) {
        m_daemonWatch = std::make_unique<QDBusServiceWatcher>(
            UPowerPowerSource::kService, bus,
            QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration);
        QObject::connect(m_daemonWatch.get(), &QDBusServiceWatcher::serviceRegistered,
                         m_daemonWatch.get(), [this] { daemonAppeared(); });
        QObject::connect(m_daemonWatch.get(), &QDBusServiceWatcher::serviceUnregistered,
                         m_daemonWatch.get(), [this] { fallBack(); });
    }
}

LinuxPowerSource::~LinuxPowerSource() = default;

std::optional<QVariantMap> LinuxPowerSource::description() const
{
    return m_useSysfs ? m_sysfs.description() : m_upower.description();
}

void LinuxPowerSource::startWatching(std::function<void()> onChange)
{
    m_onChange = std::move(onChange);
    m_watching = true;
    if (m_useSysfs)
        m_sysfs.startWatching(m_onChange);
    else {
        // Without a bus this falls back before it returns; the caller then reads at once.
        m_starting = true;
        m_upower.startWatching(m_onChange);
        m_starting = false;
    }
}

void LinuxPowerSource::stopWatching()
{
    m_watching = false;
    m_upower.stopWatching();
    m_sysfs.stopWatching();
    m_onChange = nullptr;
}

void LinuxPowerSource::fallBack()
{
    if (m_useSysfs)
        return;
    m_useSysfs = true;
    if (!m_watching)
        return;
    m_upower.stopWatching();
    m_sysfs.startWatching(m_onChange);
    // The watcher has read nothing from UPower; the sysfs reading is its first.
    if (!m_starting && m_onChange && m_sysfs.description())
        m_onChange();
}

void LinuxPowerSource::daemonAppeared()
{
    // Also when UPower was in use: a restarted daemon is another process, whose objects are
    // read again rather than trusted to match what its predecessor said.
    m_useSysfs = false;
    if (!m_watching)
        return;
    m_sysfs.stopWatching();
    // Its first answer is announced as any change is; until then the last reading stands.
    m_upower.startWatching(m_onChange);
}
