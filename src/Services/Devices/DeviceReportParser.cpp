/*
 * Parses the Bluetooth report's JSON into a table from device matching key to battery reading. For
 * each device object it picks one level among the Main, plain, Left/Right and Case fields, and it
 * reads the charging flag. Every step that finds another shape skips that entry or returns the
 * table built so far, so any input gives a table.
 */
#include "Services/Devices/DeviceReportParser.h"

#include "Services/Devices/DeviceMatchingKey.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>

namespace {

const QString kLevel = QStringLiteral("device_batteryLevel");

bool isTrimmable(QChar c)
{
    // Tabs and Unicode space separators are trimmed; line breaks are neither, so "55\n" gives
    // none.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

std::optional<int> levelFor(const QJsonObject &props, const char *suffix)
{
    const QJsonValue v = props.value(kLevel + QLatin1String(suffix));
    if (!v.isString())
        return std::nullopt;
    return DeviceReportParser::level(v.toString());
}

std::optional<int> deviceLevel(const QJsonObject &props)
{
    // Precedence: Main, then the unsuffixed level, then the lower of Left and Right (Left 40,
    // Right 70 gives 40), then the single side present, and Case only when nothing else is.
    if (auto main = levelFor(props, "Main"))
        return main;
    if (auto plain = levelFor(props, ""))
        return plain;
    const auto left = levelFor(props, "Left");
    const auto right = levelFor(props, "Right");
    if (left && right)
        return std::min(*left, *right);
    if (left || right)
        return left ? left : right;
    return levelFor(props, "Case");
}

std::optional<bool> chargingFlag(const QJsonObject &props)
{
    const QJsonValue v = props.value(QStringLiteral("device_isCharging"));
    if (!v.isString())
        return std::nullopt;
    // Any string other than "attrib_Yes" reads as not charging; a missing or non-string flag stays
    // unknown.
    return v.toString() == QLatin1String("attrib_Yes");
}

} // namespace

std::optional<int> DeviceReportParser::level(const QString &text)
{
    QString s = text;
    // Every "%" goes, wherever it is, so "5%5" reads as 55.
    s.remove(QLatin1Char('%'));
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isTrimmable(s.at(begin)))
        ++begin;
    while (end > begin && isTrimmable(s.at(end - 1)))
        --end;
    const QStringView digits = QStringView(s).mid(begin, end - begin);
    if (digits.isEmpty())
        return std::nullopt;

    qsizetype i = 0;
    bool negative = false;
    // Example: "+40" gives 40 and "-0" gives 0, while "-5" gives none below.
    if (digits.at(0) == QLatin1Char('+') || digits.at(0) == QLatin1Char('-')) {
        negative = digits.at(0) == QLatin1Char('-');
        i = 1;
    }
    // A lone sign, such as "-", is no number.
    if (i == digits.size())
        return std::nullopt;
    // Only ASCII digits; stop counting once the value is past any level we keep.
    qint64 value = 0;
    for (; i < digits.size(); ++i) {
        const QChar c = digits.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // Digits are still checked after the value passes 1000, but it stops growing, so a long
        // digit string cannot overflow and ends as none below.
        if (value <= 1000)
            value = value * 10 + (c.unicode() - '0');
    }
    if (negative && value != 0)
        return std::nullopt;
    if (value > 100)
        return std::nullopt;
    return static_cast<int>(value);
}

QHash<QString, DeviceReportReading> DeviceReportParser::parse(const QByteArray &json)
{
    QHash<QString, DeviceReportReading> out;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return out;
    const QJsonValue sections = doc.object().value(QStringLiteral("SPBluetoothDataType"));
    if (!sections.isArray())
        return out;

    for (const QJsonValue &section : sections.toArray()) {
        const QJsonValue connected = section.toObject().value(QStringLiteral("device_connected"));
        // Sections without a "device_connected" array are skipped.
        if (!connected.isArray())
            continue;
        for (const QJsonValue &entry : connected.toArray()) {
            // Each array entry is an object from device name to properties; an entry that is not
            // an object reads as empty.
            const QJsonObject devices = entry.toObject();
            for (auto it = devices.constBegin(); it != devices.constEnd(); ++it) {
                if (!it.value().isObject())
                    continue;
                const QJsonObject props = it.value().toObject();
                const auto lvl = deviceLevel(props);
                if (!lvl)
                    continue;
                // Devices without any readable level are left out. A later device whose key
                // matches an earlier one replaces it.
                out.insert(DeviceMatchingKey::of(it.key()), {*lvl, chargingFlag(props)});
            }
        }
    }
    return out;
}
