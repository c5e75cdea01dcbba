/*
 * Works out the compact island's two sides from the focused Activity and the notch geometry.
 * leading and trailing each pick a glyph by testing the payload variant case by case, and wings
 * splits the island's width around the notch gap. chargingFlipped compares two successive
 * activities. The static rules take C++ values, while the Q_INVOKABLE wrappers take QVariants from
 * QML, unwrap them with activityOf and notchFrom, and flatten the results with toMap. No state is
 * kept between calls, so the wrappers can be called in any order.
 */
#include "UI/Island/CompactGlyphRules.h"

#include "Core/SafeNumber.h"
#include "Core/StandardColors.h"
#include "Core/VariantValues.h"
#include "Services/Devices/DbusValues.h"
#include "Services/Weather/WeatherCode.h"
#include "UI/Calendar/CalendarViewRules.h"
#include "UI/Devices/DeviceViewRules.h"
#include "UI/Weather/WeatherViewRules.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace {

using VariantValues::plain;

constexpr double kSmallFont = 11;
constexpr double kCountdownMinimumScale = 0.8;
constexpr int kLowDeviceLevel = 20;

// Unwraps the value with plain and reads it as a map; anything that is not a map gives an empty
// map, and notchFrom then falls back on every field.
QVariantMap mapOf(const QVariant &value)
{
    return DbusValues::map(plain(value)).value_or(QVariantMap());
}

CompactGlyphRules::Leading symbol(const QString &name, const QColor &color = Qt::white)
{
    return {CompactGlyphRules::Leading::Kind::symbol, name, color, 1};
}

// A white circle.fill at placeholderOpacity, returned both for no activity and for payloads
// without a glyph of their own.
CompactGlyphRules::Leading placeholder()
{
    return {CompactGlyphRules::Leading::Kind::symbol, QStringLiteral("circle.fill"), Qt::white,
            CompactGlyphRules::placeholderOpacity()};
}

// For the secondary figures (countdown, clipboard count, temperature, device level): 11-point
// bold, not the row's 13-point semibold default.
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

} // namespace

double CompactGlyphRules::gapWidth(const NotchGeometry &notch)
{
    // 0.55 as 11 / 20, so that whole widths give exact gaps (180 gives 99, not 99.00000000000001).
    return notch.hasPhysicalNotch ? notch.width : notch.width * 11 / 20;
}

// Example: a virtual notch 180 wide gives a gap of 99, and an island 300 wide leaves 201, so each
// wing is 100.5. A non-finite island width leaves nothing to share, and an island narrower than
// the gap gives wings of 0, never negative ones.
CompactGlyphRules::Wings CompactGlyphRules::wings(const NotchGeometry &notch, double islandWidth)
{
    const double gap = gapWidth(notch);
    const double rest = std::isfinite(islandWidth) ? islandWidth - gap : 0;
    return {gap, std::max(0.0, rest / 2)};
}

CompactGlyphRules::Leading CompactGlyphRules::leading(const Activity *activity)
{
    if (!activity)
        return placeholder();
    // A variant holds exactly one case and each test returns at once, so the order of the tests
    // does not change the result.
    const ActivityPayload &payload = activity->payload;
    // Now playing gets the artwork kind with no symbol name.
    if (std::holds_alternative<NowPlayingInfo>(payload))
        return {Leading::Kind::artwork, QString(), Qt::white, 1};
    // A charging battery shows a green bolt; otherwise it shows the fixed battery.75 glyph,
    // whatever the level.
    if (const auto *battery = std::get_if<BatteryInfo>(&payload)) {
        return battery->isCharging ? symbol(QStringLiteral("bolt.fill"), StandardColors::green())
                                   : symbol(QStringLiteral("battery.75"));
    }
    if (std::holds_alternative<BluetoothDeviceInfo>(payload))
        return symbol(QStringLiteral("airpods.pro"));
    if (std::holds_alternative<CalendarEventInfo>(payload))
        return symbol(QStringLiteral("calendar"), StandardColors::red());
    if (std::holds_alternative<ClipboardInfo>(payload))
        return symbol(QStringLiteral("doc.on.clipboard.fill"), StandardColors::cyan());
    if (const auto *weather = std::get_if<WeatherPayload>(&payload)) {
        // Without weather info, a plain cloud; the colour is chosen from the symbol name in both
        // cases.
        const QString name = weather->info ? WeatherCode::symbol(weather->info->code, weather->info->isDay)
                                           : QStringLiteral("cloud.fill");
        return symbol(name, WeatherViewRules::symbolColor(name));
    }
    if (const auto *devices = std::get_if<DevicesPayload>(&payload)) {
        // An empty device list keeps a generic devices symbol; otherwise the first device's own
        // symbol is used.
        if (devices->devices.isEmpty())
            return symbol(QStringLiteral("macbook.and.iphone"), StandardColors::teal());
        return symbol(devices->devices.first().symbol(), StandardColors::teal());
    }
    if (std::holds_alternative<FocusInfo>(payload))
        return {Leading::Kind::focus, QString(), Qt::white, 1};
    if (std::holds_alternative<SystemStatsPayload>(payload))
        return symbol(QStringLiteral("gauge.with.dots.needle.67percent"), StandardColors::teal());
    // A generic payload.
    return placeholder();
}

// Returning {} gives Kind::none, an empty right wing. Each case whose figure is missing or out of
// range ends that way instead of showing it.
CompactGlyphRules::Trailing CompactGlyphRules::trailing(const Activity *activity, const QDateTime &now)
{
    if (!activity)
        return {};
    const ActivityPayload &payload = activity->payload;
    if (const auto *track = std::get_if<NowPlayingInfo>(&payload)) {
        // A paused track shows nothing on the right; only a playing one gets the green equaliser.
        if (!track->isPlaying)
            return {};
        Trailing t;
        t.kind = Trailing::Kind::equalizer;
        t.color = StandardColors::green();
        return t;
    }
    if (const auto *battery = std::get_if<BatteryInfo>(&payload)) {
        const int level = battery->percentage;
        // A level outside 0...100 shows nothing: -1 gives none, and 75 gives "75%", which counts
        // up when it changes.
        if (level < 0 || level > 100)
            return {};
        Trailing t;
        t.kind = Trailing::Kind::text;
        t.text = QString::number(level) + QLatin1Char('%');
        t.color = StandardColors::green();
        t.fontSize = fontSize();
        t.fontWeight = fontWeight();
        t.transition = Transition::countsUp;
        return t;
    }
    if (const auto *event = std::get_if<CalendarEventInfo>(&payload)) {
        const QString countdown = CalendarViewRules::countdownAt(*event, now);
        // An empty countdown from CalendarViewRules hides the figure.
        if (countdown.isEmpty())
            return {};
        // The event's own colour when it is set and valid, otherwise purple.
        const QColor color = event->color && event->color->isValid() ? *event->color : StandardColors::purple();
        Trailing t = smallText(countdown, color);
        t.shrinksToFit = true;
        // The countdown stays on one line and may shrink to 0.8 of its size before it is cut.
        t.minimumScale = kCountdownMinimumScale;
        t.transition = Transition::countsDown;
        return t;
    }
    if (const auto *clip = std::get_if<ClipboardInfo>(&payload)) {
        // A negative count is treated as unknown; 0 still shows "0".
        if (clip->count < 0)
            return {};
        return smallText(QString::number(clip->count), StandardColors::cyan());
    }
    if (const auto *weather = std::get_if<WeatherPayload>(&payload)) {
        if (!weather->info)
            return {};
        const auto text = temperatureText(weather->info->temperature, weather->info->unit);
        // None when the temperature cannot be rounded, as for NaN, so the wing stays empty.
        if (!text)
            return {};
        Trailing t = smallText(*text, Qt::white);
        t.rounded = true;
        t.transition = Transition::countsUp;
        return t;
    }
    if (const auto *devices = std::get_if<DevicesPayload>(&payload)) {
        if (devices->devices.isEmpty())
            return {};
        // Only the first device counts, even when a later one has a level.
        if (const auto level = DeviceViewRules::shown(devices->devices.first()).battery) {
            // Green above 20, red at 20 or less: 21 gives a green "21%", 20 a red "20%".
            return smallText(QString::number(*level) + QLatin1Char('%'),
                             *level > kLowDeviceLevel ? StandardColors::green() : StandardColors::red());
        }
        // Without a level on the first device, several devices show their count in teal: three
        // devices give "3".
        if (devices->devices.size() > 1)
            return smallText(QString::number(devices->devices.size()), StandardColors::teal());
        return {};
    }
    if (std::holds_alternative<FocusInfo>(payload)) {
        Trailing t;
        // Focus draws a clock, so no text or colour is set.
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
    // Example: 21.5 with unit "°C" gives "22°C", and -0.4 rounds to -0, which the integer cast
    // prints as "0°C".
    return QString::number(static_cast<qlonglong>(*degrees)) + unit;
}

bool CompactGlyphRules::chargingFlipped(const Activity *previous, const Activity *current)
{
    // A different id is a new activity, so a change in charging across two different batteries
    // never counts.
    if (!previous || !current || previous->id != current->id)
        return false;
    const auto *was = std::get_if<BatteryInfo>(&previous->payload);
    const auto *now = std::get_if<BatteryInfo>(&current->payload);
    // Both payloads must be batteries; a payload that turns into a battery under the same id does
    // not bounce.
    return was && now && was->isCharging != now->isCharging;
}

NotchGeometry CompactGlyphRules::notchFrom(const QVariant &value)
{
    const QVariantMap map = mapOf(value);
    const NotchGeometry fallback = NotchGeometry::virtualNotch();
    // A field that is missing, not a number or negative keeps the virtual notch's value for that
    // field alone, so { width: 200 } keeps the virtual height.
    const auto length = [&map](const char *key, double otherwise) {
        const auto n = DbusValues::number(plain(map.value(QLatin1String(key))));
        return n && *n >= 0 ? *n : otherwise;
    };
    // hasPhysicalNotch is false when it is absent or not a boolean.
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
    // Reached only for a value outside the enum, which gives an empty string.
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
    // Every key is written for every kind, with an empty symbol when the kind has none, so QML
    // never reads an undefined field.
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

const Activity *CompactGlyphRules::activityOf(const QVariant &value)
{
    // Only a QVariant holding an Activity by value qualifies. The pointer points into the
    // variant's own storage, so it is valid only while that QVariant lives unchanged.
    return value.metaType() == QMetaType::fromType<Activity>()
        ? static_cast<const Activity *>(value.constData()) : nullptr;
}

QVariantMap CompactGlyphRules::leadingOf(const QVariant &activity) const
{
    // The argument outlives this call, so the pointer from activityOf stays valid while leading
    // reads it.
    return toMap(leading(activityOf(activity)));
}

QVariantMap CompactGlyphRules::trailingOf(const QVariant &activity) const
{
    // A meeting's countdown reads the clock the meeting views read.
    return toMap(trailing(activityOf(activity), CalendarViewRules::now()));
}

bool CompactGlyphRules::chargingFlippedOf(const QVariant &previous, const QVariant &current) const
{
    return chargingFlipped(activityOf(previous), activityOf(current));
}

QVariantMap CompactGlyphRules::defaultNotch() const
{
    // Exposed to QML as the constant defaultNotch, the same virtual notch that notchFrom falls
    // back on.
    const NotchGeometry n = NotchGeometry::virtualNotch();
    return {{QStringLiteral("width"), n.width},
            {QStringLiteral("height"), n.height},
            {QStringLiteral("hasPhysicalNotch"), n.hasPhysicalNotch}};
}
