#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One entry of /sys/class/power_supply, read once. Every attribute is optional: drivers
// differ in what they expose, and a value that does not parse counts as absent, as does a
// negative amount of energy or charge.
struct SysfsPowerSupply {
    QString name;  // the folder name
    QString type;  // "Battery", "Mains", "USB", ...
    QString scope; // "System", "Device", or empty when the driver says nothing
    QString status;
    QString modelName;
    std::optional<bool> present;
    std::optional<bool> online;
    std::optional<qint64> capacity;
    std::optional<qint64> timeToEmptySeconds;
    std::optional<qint64> timeToFullSeconds;
    std::optional<qint64> energyNow, energyFull, powerNow;     // µWh, µWh, µW
    std::optional<qint64> chargeNow, chargeFull, currentNow;   // µAh, µAh, µA

    bool isDeviceScope() const { return scope.compare(QLatin1String("Device"), Qt::CaseInsensitive) == 0; }

    // Every entry under root, sorted by name; an unreadable or missing root gives none.
    static QList<SysfsPowerSupply> readAll(const QString &root);
    static SysfsPowerSupply read(const QString &folder);
    // The entry from its attributes' texts, as read() gets them from the files.
    using AttributeReader = std::function<std::optional<QString>(const char *name)>;
    static SysfsPowerSupply fromAttributes(const QString &name, const AttributeReader &attribute);

    // Attribute text is at most a line; anything longer is not a sysfs value.
    static std::optional<QString> readAttribute(const QString &folder, const char *name);
    static std::optional<qint64> parseInteger(const QString &text);
};
