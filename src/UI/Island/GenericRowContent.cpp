/*
 * Builds the one-line row for battery, Bluetooth and generic payloads. from switches on
 * payloadCase and fills the fields of the matching case; any other payload keeps the default empty
 * row. toMap then flattens the row for QML, and batteryTimeLine supplies the battery's second line
 * from its time estimate.
 */
#include "UI/Island/GenericRowContent.h"

#include "Core/SafeNumber.h"
#include "Core/StandardColors.h"

#include <algorithm>
#include <cmath>

std::optional<QString> GenericRowContent::batteryTimeLine(const BatteryInfo &info)
{
    // A negative or non-finite estimate is no estimate: it would read "-3 min remaining".
    if (!info.timeRemaining || !std::isfinite(*info.timeRemaining) || *info.timeRemaining < 0)
        return std::nullopt;
    // timeRemaining is read as seconds and cut down to whole minutes: 1590 gives 26, and 59 gives
    // 0, so "0 min remaining". A value that truncated rejects gives none.
    const auto minutes = SafeNumber::truncated(*info.timeRemaining / 60);
    if (!minutes)
        return std::nullopt;
    return QString::number(*minutes)
        + (info.isCharging ? QStringLiteral(" min to full") : QStringLiteral(" min remaining"));
}

GenericRowContent GenericRowContent::from(const ActivityPayload &payload)
{
    GenericRowContent row;
    switch (payloadCase(payload)) {
    case PayloadCase::battery: {
        const auto &info = std::get<BatteryInfo>(payload);
        row.kind = Kind::battery;
        row.symbol = QStringLiteral("bolt.fill");
        row.symbolColor = StandardColors::green();
        // The percentage goes into the title unchecked: "Charging — 80%" or "Battery 80%".
        row.title = info.isCharging
            ? QStringLiteral("Charging \u2014 ") + QString::number(info.percentage) + u'%'
            : QStringLiteral("Battery ") + QString::number(info.percentage) + u'%';
        row.subtitle = batteryTimeLine(info);
        break;
    }
    case PayloadCase::bluetooth: {
        const auto &info = std::get<BluetoothDeviceInfo>(payload);
        row.kind = Kind::bluetooth;
        row.symbol = info.icon;
        row.title = info.name;
        // A trailing level only when the device reports one, in green.
        if (info.batteryLevel) {
            row.trailing = QString::number(*info.batteryLevel) + u'%';
            row.trailingColor = StandardColors::green();
        }
        break;
    }
    case PayloadCase::generic: {
        const auto &info = std::get<GenericPayload>(payload);
        row.kind = Kind::generic;
        row.symbol = info.icon;
        row.title = info.title;
        row.subtitle = info.subtitle;
        // A progress that is not a number draws no bar; any other value is held to the bar.
        if (info.progress && !std::isnan(*info.progress))
            row.progress = std::clamp(*info.progress, 0.0, 1.0);
        // Generic rows space symbol and lines wider (10 and 2) than the defaults of 8 and 1.
        row.spacing = 10;
        row.lineSpacing = 2;
        break;
    }
    default:
        break;
    }
    return row;
}

QString GenericRowContent::toString(Kind kind)
{
    switch (kind) {
    case Kind::empty: return QStringLiteral("empty");
    case Kind::battery: return QStringLiteral("battery");
    case Kind::bluetooth: return QStringLiteral("bluetooth");
    case Kind::generic: return QStringLiteral("generic");
    }
    // A value outside the enum reads as "empty", like a row with no content.
    return QStringLiteral("empty");
}

QVariantMap GenericRowContent::toMap() const
{
    // Each optional becomes a value plus a has-flag, so QML never reads undefined: no subtitle
    // gives "" with hasSubtitle false, and no progress gives 0 with hasProgress false.
    return {{QStringLiteral("kind"), toString(kind)},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("symbolColor"), symbolColor},
            {QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), subtitle.value_or(QString())},
            {QStringLiteral("hasSubtitle"), subtitle.has_value()},
            {QStringLiteral("trailing"), trailing.value_or(QString())},
            {QStringLiteral("hasTrailing"), trailing.has_value()},
            {QStringLiteral("trailingColor"), trailingColor},
            {QStringLiteral("progress"), progress.value_or(0.0)},
            {QStringLiteral("hasProgress"), progress.has_value()},
            {QStringLiteral("spacing"), spacing},
            {QStringLiteral("lineSpacing"), lineSpacing}};
}
