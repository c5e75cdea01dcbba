#include "UI/Island/CompactGlyphRules.h"

#include "Core/SafeNumber.h"
#include "Core/StandardColors.h"
#include "Core/VariantValues.h"
#include "Services/Devices/DbusValues.h"
#include "Services/Weather/WeatherCode.h"
#include "UI/Calendar/CalendarViewRules.h"
#include "UI/Devices/DeviceViewRules.h"
#include "UI/Symbols.h"
#include "UI/Weather/WeatherViewRules.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace {

using VariantValues::plain;

constexpr double kSmallFont = 11;
constexpr double kCountdownMinimumScale = 0.8;
constexpr int kLowDeviceLevel = 20;

QVariantMap mapOf(const QVariant &value)
{
    return DbusValues::map(plain(value)).value_or(QVariantMap());
}

QVariantList listOf(const QVariant &value)
{
    const QVariant v = plain(value);
    if (v.metaType().id() != QMetaType::QVariantList && v.metaType().id() != QMetaType::QStringList)
        return {};
    return v.toList();
}

QString caseOf(const QVariantMap &activity)
{
    if (const auto name = DbusValues::text(activity.value(QStringLiteral("case"))); name && !name->isEmpty())
        return *name;
    return DbusValues::text(mapOf(activity.value(QStringLiteral("payload"))).value(QStringLiteral("case")))
        .value_or(QString());
}

QVariantMap payloadOf(const QVariantMap &activity)
{
    return mapOf(activity.value(QStringLiteral("payload")));
}

bool flag(const QVariantMap &map, const char *key)
{
    return DbusValues::boolean(map.value(QLatin1String(key))).value_or(false);
}

std::optional<qint64> whole(const QVariantMap &map, const char *key)
{
    return DbusValues::integer(plain(map.value(QLatin1String(key))));
}

std::optional<QColor> colorOf(const QVariant &value)
{
    const QVariant v = plain(value);
    if (v.metaType() == QMetaType::fromType<QColor>()) {
        const QColor c = v.value<QColor>();
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    }
    if (const auto name = DbusValues::text(v)) {
        const QColor c = QColor::fromString(*name);
        if (c.isValid())
            return c;
    }
    return std::nullopt;
}

CompactGlyphRules::Leading symbol(const QString &name, const QColor &color = Qt::white)
{
    return {CompactGlyphRules::Leading::Kind::symbol, name, color, 1};
}

CompactGlyphRules::Leading placeholder()
{
    return {CompactGlyphRules::Leading::Kind::symbol, QStringLiteral("circle.fill"), Qt::white,
            CompactGlyphRules::placeholderOpacity()};
}

CompactGlyphRules::Trailing smallText(const QString &text, const QColor &color)
{
    CompactGlyphRules::Trailing t;
    t.kind = CompactGlyphRules::Trailing::Kind::text;
    t.text = text;
    t.color = color;
    t.fontSize = kSmallFont;
    t.fontWeight = QFont::Bold;
    return t;
}

QString weatherSymbol(const QVariantMap &payload)
{
    const auto code = whole(payload, "code");
    const bool isDay = DbusValues::boolean(payload.value(QStringLiteral("isDay"))).value_or(true);
    return WeatherCode::symbol(code.value_or(-1), isDay);
}

// The first device's own symbol name when the table knows it, else the one of its kind.
QString deviceSymbol(const QVariantMap &device)
{
    if (const auto name = DbusValues::text(device.value(QStringLiteral("symbol"))); name && Symbols::contains(*name))
        return *name;
    return DeviceViewRules::fromMap(device).symbol();
}

} // namespace

double CompactGlyphRules::gapWidth(const NotchGeometry &notch)
{
    // 0.55 as 11 / 20, so that whole widths give exact gaps (180 gives 99, not 99.00000000000001).
    return notch.hasPhysicalNotch ? notch.width : notch.width * 11 / 20;
}

CompactGlyphRules::Wings CompactGlyphRules::wings(const NotchGeometry &notch, double islandWidth)
{
    const double gap = gapWidth(notch);
    const double rest = std::isfinite(islandWidth) ? islandWidth - gap : 0;
    return {gap, std::max(0.0, rest / 2)};
}

CompactGlyphRules::Leading CompactGlyphRules::leading(const QVariantMap &activity)
{
    const QString kind = caseOf(activity);
    const QVariantMap payload = payloadOf(activity);

    if (kind == QLatin1String("nowPlaying"))
        return {Leading::Kind::artwork, QString(), Qt::white, 1};
    if (kind == QLatin1String("battery")) {
        return flag(payload, "isCharging") ? symbol(QStringLiteral("bolt.fill"), StandardColors::green())
                                           : symbol(QStringLiteral("battery.75"));
    }
    if (kind == QLatin1String("bluetooth"))
        return symbol(QStringLiteral("airpods.pro"));
    if (kind == QLatin1String("calendar"))
        return symbol(QStringLiteral("calendar"), StandardColors::red());
    if (kind == QLatin1String("clipboard"))
        return symbol(QStringLiteral("doc.on.clipboard.fill"), StandardColors::cyan());
    if (kind == QLatin1String("weather")) {
        const QString name = flag(payload, "hasForecast") ? weatherSymbol(payload) : QStringLiteral("cloud.fill");
        return symbol(name, WeatherViewRules::symbolColor(name));
    }
    if (kind == QLatin1String("devices")) {
        const QVariantList devices = listOf(payload.value(QStringLiteral("devices")));
        if (devices.isEmpty())
            return symbol(QStringLiteral("macbook.and.iphone"), StandardColors::teal());
        return symbol(deviceSymbol(mapOf(devices.first())), StandardColors::teal());
    }
    if (kind == QLatin1String("focus"))
        return {Leading::Kind::focus, QString(), Qt::white, 1};
    if (kind == QLatin1String("systemStats"))
        return symbol(QStringLiteral("gauge.with.dots.needle.67percent"), StandardColors::teal());
    // No activity, a generic payload, or one this view does not know.
    return placeholder();
}

CompactGlyphRules::Trailing CompactGlyphRules::trailing(const QVariantMap &activity, const QDateTime &now)
{
    const QString kind = caseOf(activity);
    const QVariantMap payload = payloadOf(activity);

    if (kind == QLatin1String("nowPlaying")) {
        if (!flag(payload, "isPlaying"))
            return {};
        Trailing t;
        t.kind = Trailing::Kind::equalizer;
        t.color = StandardColors::green();
        return t;
    }
    if (kind == QLatin1String("battery")) {
        const auto level = whole(payload, "percentage");
        if (!level || *level < 0 || *level > 100)
            return {};
        Trailing t;
        t.kind = Trailing::Kind::text;
        t.text = QString::number(*level) + QLatin1Char('%');
        t.color = StandardColors::green();
        t.fontSize = fontSize();
        t.fontWeight = fontWeight();
        t.transition = Transition::countsUp;
        return t;
    }
    if (kind == QLatin1String("calendar")) {
        const QString countdown = CalendarViewRules::countdownAt(payload, now);
        if (countdown.isEmpty())
            return {};
        Trailing t = smallText(countdown, colorOf(payload.value(QStringLiteral("color"))).value_or(StandardColors::purple()));
        t.shrinksToFit = true;
        t.minimumScale = kCountdownMinimumScale;
        t.transition = Transition::countsDown;
        return t;
    }
    if (kind == QLatin1String("clipboard")) {
        const auto count = whole(payload, "count");
        if (!count || *count < 0)
            return {};
        return smallText(QString::number(*count), StandardColors::cyan());
    }
    if (kind == QLatin1String("weather")) {
        if (!flag(payload, "hasForecast"))
            return {};
        const auto temperature = DbusValues::number(plain(payload.value(QStringLiteral("temperature"))));
        if (!temperature)
            return {};
        const QString unit = DbusValues::text(payload.value(QStringLiteral("unit"))).value_or(QString());
        const auto text = temperatureText(*temperature, unit);
        if (!text)
            return {};
        Trailing t = smallText(*text, Qt::white);
        t.rounded = true;
        t.transition = Transition::countsUp;
        return t;
    }
    if (kind == QLatin1String("devices")) {
        const QVariantList devices = listOf(payload.value(QStringLiteral("devices")));
        if (devices.isEmpty())
            return {};
        // Only the first device counts, even when a later one has a level.
        if (const auto level = DeviceViewRules::fromMap(mapOf(devices.first())).battery) {
            return smallText(QString::number(*level) + QLatin1Char('%'),
                             *level > kLowDeviceLevel ? StandardColors::green() : StandardColors::red());
        }
        if (devices.size() > 1)
            return smallText(QString::number(devices.size()), StandardColors::teal());
        return {};
    }
    if (kind == QLatin1String("focus")) {
        Trailing t;
        t.kind = Trailing::Kind::focusClock;
        return t;
    }
    return {};
}

std::optional<QString> CompactGlyphRules::temperatureText(double temperature, const QString &unit)
{
    // std::round takes halves away from zero; a result of -0 converts to a plain 0.
    const auto degrees = SafeNumber::rounded(temperature);
    if (!degrees)
        return std::nullopt;
    return QString::number(static_cast<qlonglong>(*degrees)) + unit;
}

bool CompactGlyphRules::chargingFlipped(const QVariantMap &previous, const QVariantMap &current)
{
    const QLatin1String battery("battery");
    if (caseOf(previous) != battery || caseOf(current) != battery)
        return false;
    const auto before = DbusValues::text(previous.value(QStringLiteral("id")));
    const auto after = DbusValues::text(current.value(QStringLiteral("id")));
    if (before != after)
        return false;
    const auto was = DbusValues::boolean(payloadOf(previous).value(QStringLiteral("isCharging")));
    const auto now = DbusValues::boolean(payloadOf(current).value(QStringLiteral("isCharging")));
    return was && now && *was != *now;
}

NotchGeometry CompactGlyphRules::notchFrom(const QVariant &value)
{
    const QVariantMap map = mapOf(value);
    const NotchGeometry fallback = NotchGeometry::virtualNotch();
    const auto length = [&map](const char *key, double otherwise) {
        const auto n = DbusValues::number(plain(map.value(QLatin1String(key))));
        return n && *n >= 0 ? *n : otherwise;
    };
    return {length("width", fallback.width), length("height", fallback.height),
            DbusValues::boolean(map.value(QStringLiteral("hasPhysicalNotch"))).value_or(false)};
}

QString CompactGlyphRules::toString(Leading::Kind kind)
{
    switch (kind) {
    case Leading::Kind::symbol: return QStringLiteral("symbol");
    case Leading::Kind::artwork: return QStringLiteral("artwork");
    case Leading::Kind::focus: return QStringLiteral("focus");
    }
    return {};
}

QString CompactGlyphRules::toString(Trailing::Kind kind)
{
    switch (kind) {
    case Trailing::Kind::none: return QStringLiteral("none");
    case Trailing::Kind::equalizer: return QStringLiteral("equalizer");
    case Trailing::Kind::text: return QStringLiteral("text");
    case Trailing::Kind::focusClock: return QStringLiteral("focusClock");
    }
    return {};
}

QString CompactGlyphRules::toString(Transition transition)
{
    switch (transition) {
    case Transition::none: return QStringLiteral("none");
    case Transition::countsUp: return QStringLiteral("countsUp");
    case Transition::countsDown: return QStringLiteral("countsDown");
    }
    return {};
}

QVariantMap CompactGlyphRules::toMap(const Leading &leading)
{
    return {{QStringLiteral("kind"), toString(leading.kind)},
            {QStringLiteral("symbol"), leading.symbol},
            {QStringLiteral("color"), leading.color},
            {QStringLiteral("opacity"), leading.opacity}};
}

QVariantMap CompactGlyphRules::toMap(const Trailing &trailing)
{
    return {{QStringLiteral("kind"), toString(trailing.kind)},
            {QStringLiteral("text"), trailing.text},
            {QStringLiteral("color"), trailing.color},
            {QStringLiteral("fontSize"), trailing.fontSize},
            {QStringLiteral("fontWeight"), trailing.fontWeight},
            {QStringLiteral("rounded"), trailing.rounded},
            {QStringLiteral("shrinksToFit"), trailing.shrinksToFit},
            {QStringLiteral("minimumScale"), trailing.minimumScale},
            {QStringLiteral("transition"), toString(trailing.transition)}};
}

QVariantMap CompactGlyphRules::wingsOf(const QVariant &notch, double islandWidth) const
{
    const Wings w = wings(notchFrom(notch), islandWidth);
    return {{QStringLiteral("gap"), w.gap}, {QStringLiteral("wing"), w.wing}};
}

QVariantMap CompactGlyphRules::leadingOf(const QVariant &activity) const
{
    return toMap(leading(mapOf(activity)));
}

QVariantMap CompactGlyphRules::trailingOf(const QVariant &activity) const
{
    // A meeting's countdown reads the clock the meeting views read.
    return toMap(trailing(mapOf(activity), CalendarViewRules::now()));
}

bool CompactGlyphRules::chargingFlippedOf(const QVariant &previous, const QVariant &current) const
{
    return chargingFlipped(mapOf(previous), mapOf(current));
}

QVariantMap CompactGlyphRules::defaultNotch() const
{
    const NotchGeometry n = NotchGeometry::virtualNotch();
    return {{QStringLiteral("width"), n.width},
            {QStringLiteral("height"), n.height},
            {QStringLiteral("hasPhysicalNotch"), n.hasPhysicalNotch}};
}
