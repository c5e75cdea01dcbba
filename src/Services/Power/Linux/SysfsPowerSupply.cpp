/*
 * Reads power supply entries from sysfs-style folders: readAll lists the subfolders of a root and
 * hands each to read(), which builds a SysfsPowerSupply through fromAttributes. fromAttributes
 * asks an attribute reader for each named file, and read() passes readAttribute as that reader.
 * parseInteger turns attribute text into numbers. An attribute that is missing or does not parse
 * leaves only that field empty; the entry itself is still returned.
 */
#include "Services/Power/Linux/SysfsPowerSupply.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Caps each read at 256 bytes, so an attribute longer than a short value is cut off rather than
// read whole.
constexpr qint64 kMaxAttributeBytes = 256;
}

std::optional<QString> SysfsPowerSupply::readAttribute(const QString &folder, const char *name)
{
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(kMaxAttributeBytes);
    // Trimming drops the newline a sysfs value ends with, so "Battery\n" compares equal to
    // "Battery".
    return QString::fromUtf8(bytes).trimmed();
}

std::optional<qint64> SysfsPowerSupply::parseInteger(const QString &text)
{
    bool ok = false;
    // Only base 10 is accepted; empty or non-numeric text such as "12a" gives none rather than
    // zero.
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

SysfsPowerSupply SysfsPowerSupply::read(const QString &folder)
{
    // The entry's name is the folder's last path component, e.g. "BAT0" for a folder ending in
    // /BAT0.
    return fromAttributes(QFileInfo(folder).fileName(),
                          [&folder](const char *n) { return readAttribute(folder, n); });
}

SysfsPowerSupply SysfsPowerSupply::fromAttributes(const QString &name, const AttributeReader &attribute)
{
    auto text = [&](const char *n) { return attribute(n).value_or(QString()); };
    auto number = [&](const char *n) -> std::optional<qint64> {
        const auto t = attribute(n);
        return t ? parseInteger(*t) : std::nullopt;
    };
    // Any nonzero number counts as true; a missing or unparsable attribute stays unknown rather
    // than false.
    auto flag = [&](const char *n) -> std::optional<bool> {
        const auto v = number(n);
        if (!v)
            return std::nullopt;
        return *v != 0;
    };

    SysfsPowerSupply s;
    s.name = name;
    s.type = text("type");
    s.scope = text("scope");
    s.status = text("status");
    s.modelName = text("model_name");
    s.present = flag("present");
    s.online = flag("online");
    s.capacity = number("capacity");
    s.timeToEmptySeconds = number("time_to_empty_now");
    s.timeToFullSeconds = number("time_to_full_now");
    // An amount of energy or charge below zero is a driver fault, not a reading.
    auto amount = [&](const char *n) -> std::optional<qint64> {
        const auto v = number(n);
        return v && *v >= 0 ? v : std::nullopt;
    };
    s.energyNow = amount("energy_now");
    s.energyFull = amount("energy_full");
    // Power and current keep their sign, unlike the energy and charge amounts filtered above.
    s.powerNow = number("power_now");
    s.chargeNow = amount("charge_now");
    s.chargeFull = amount("charge_full");
    s.currentNow = number("current_now");
    return s;
}

QList<SysfsPowerSupply> SysfsPowerSupply::readAll(const QString &root)
{
    QList<SysfsPowerSupply> out;
    const QDir dir(root);
    // Sorted by name so the order, and so which battery comes first, is the same on every read; a
    // missing root lists nothing.
    const QStringList names =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString &n : names)
        out.append(read(dir.filePath(n)));
    return out;
}
