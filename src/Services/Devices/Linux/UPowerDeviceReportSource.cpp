/*
 * Builds a compact JSON report of accessory batteries from UPower over D-Bus. report enumerates
 * UPower's device paths and reads each device's properties. entry turns the qualifying devices
 * into (model, properties) pairs, and reportJson nests them as named objects in a device_connected
 * array under SPBluetoothDataType. One deadline, set when report starts, bounds every D-Bus call
 * and the loop itself. A failed or empty enumeration gives an empty byte array, not an empty
 * report.
 */
#include "Services/Devices/Linux/UPowerDeviceReportSource.h"

#include "Core/SafeNumber.h"
#include "Services/Devices/DbusValues.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

const QString kService = QStringLiteral("org.freedesktop.UPower");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.UPower.Device");
// UPower's State value for charging; any other state, or a missing one, is reported as not
// charging.
constexpr qint64 kStateCharging = 1;
// Unknown, line power, battery, UPS and monitor are the machine's own supplies.
constexpr qint64 kFirstAccessoryType = 5;
// Caps how many enumerated paths are looked at, counting malformed ones too, so one report makes
// at most 64 property calls.
constexpr int kMaxDevices = 64;

} // namespace

UPowerDeviceReportSource::UPowerDeviceReportSource(const QDBusConnection &bus, int deadlineMs)
    : m_bus(bus), m_deadlineMs(deadlineMs)
{
}

std::optional<std::pair<QString, QVariantMap>> UPowerDeviceReportSource::entry(const QVariantMap &device)
{
    using namespace DbusValues;
    // A missing Type counts as 0 and drops the device; below, a missing PowerSupply counts as not
    // a supply and a missing IsPresent as present.
    if (integer(device.value(QStringLiteral("Type"))).value_or(0) < kFirstAccessoryType)
        return std::nullopt;
    if (boolean(device.value(QStringLiteral("PowerSupply"))).value_or(false))
        return std::nullopt;
    if (!boolean(device.value(QStringLiteral("IsPresent"))).value_or(true))
        return std::nullopt;
    const QString model = text(device.value(QStringLiteral("Model"))).value_or(QString()).trimmed();
    const auto pct = number(device.value(QStringLiteral("Percentage")));
    const auto whole = pct ? SafeNumber::rounded(*pct) : std::nullopt;
    // The device is dropped when its model is empty after trimming, or when its percentage is
    // missing, not numeric, or does not round to a whole number in 0..100.
    if (model.isEmpty() || !whole || *whole < 0 || *whole > 100)
        return std::nullopt;
    const bool charging = integer(device.value(QStringLiteral("State"))) == kStateCharging;
    QVariantMap props{
        {QStringLiteral("device_batteryLevelMain"), QString::number(*whole) + QLatin1Char('%')},
        {QStringLiteral("device_isCharging"),
         charging ? QStringLiteral("attrib_Yes") : QStringLiteral("attrib_No")},
    };
    return std::make_pair(model, props);
}

QByteArray UPowerDeviceReportSource::reportJson(const QList<std::pair<QString, QVariantMap>> &entries)
{
    QJsonArray connected;
    for (const auto &[name, props] : entries)
        connected.append(QJsonObject{{name, QJsonObject::fromVariantMap(props)}});
    const QJsonObject section{{QStringLiteral("device_connected"), connected}};
    const QJsonObject root{{QStringLiteral("SPBluetoothDataType"), QJsonArray{section}}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QByteArray UPowerDeviceReportSource::report()
{
    const QDeadlineTimer deadline(m_deadlineMs);
    // Time left for the next call, never below 1 ms, so a call made just as the deadline passes
    // gets a positive time-out rather than 0 or a negative one.
    auto remaining = [&] { return static_cast<int>(std::max<qint64>(1, deadline.remainingTime())); };

    const auto paths = DbusValues::call(m_bus, kService, QStringLiteral("/org/freedesktop/UPower"),
                                        QStringLiteral("org.freedesktop.UPower"),
                                        QStringLiteral("EnumerateDevices"), {}, remaining());
    if (!paths || paths->isEmpty())
        return {};
    QList<std::pair<QString, QVariantMap>> entries;
    int seen = 0;
    // EnumerateDevices answers with one list of object paths as its first argument. An entry that
    // is not text starting with '/', or whose properties cannot be read, is skipped without ending
    // the loop.
    for (const QVariant &p : paths->first().toList()) {
        if (deadline.hasExpired() || ++seen > kMaxDevices)
            break;
        const auto path = DbusValues::text(p);
        if (!path || !path->startsWith(QLatin1Char('/')))
            continue;
        const auto props = DbusValues::getAll(m_bus, kService, *path, kDeviceInterface, remaining());
        if (!props)
            continue;
        if (auto e = entry(*props))
            entries.append(std::move(*e));
    }
    return reportJson(entries);
}
