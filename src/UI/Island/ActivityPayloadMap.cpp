/*
 * Flattens an activity and its payload into QVariantMaps that QML reads by key. fromPayload starts
 * the map with the payload's case, then std::visit picks the fill overload for the alternative
 * held, which writes that record's fields under fixed keys. It adds the generic row when
 * GenericRowContent gives one for the payload. Enums go out as their string or raw values.
 * Optional fields that hold nothing are left out of the map rather than stored empty. fromActivity
 * wraps that map with the activity's own id, kind, priority and start.
 */
#include "UI/Island/ActivityPayloadMap.h"

#include "UI/Island/GenericRowContent.h"
#include "UI/IslandImage.h"

#include <QVariantList>

namespace ActivityPayloadMap {

namespace {

// An empty optional adds no key at all, so QML reads the field as undefined, distinct from a real
// zero or empty string.
template <typename T>
void putOptional(QVariantMap &map, const char *key, const std::optional<T> &value)
{
    if (value)
        map.insert(QLatin1String(key), QVariant::fromValue(*value));
}

// For an optional image this non-template overload wins over the template. A present but null
// image is left out just like an absent one.
void putOptional(QVariantMap &map, const char *key, const std::optional<QImage> &value)
{
    if (value && !value->isNull())
        map.insert(QLatin1String(key), IslandImage::wrap(*value));
}

void fill(QVariantMap &m, const NowPlayingInfo &i)
{
    m.insert(QStringLiteral("title"), i.title);
    m.insert(QStringLiteral("artist"), i.artist);
    putOptional(m, "album", i.album);
    putOptional(m, "artwork", i.artwork);
    m.insert(QStringLiteral("isPlaying"), i.isPlaying);
    m.insert(QStringLiteral("duration"), i.duration);
    m.insert(QStringLiteral("elapsed"), i.elapsed);
    m.insert(QStringLiteral("sourceApp"), toString(i.sourceApp));
    putOptional(m, "sourceLabel", i.sourceLabel);
    putOptional(m, "volume", i.volume);
}

void fill(QVariantMap &m, const BatteryInfo &i)
{
    m.insert(QStringLiteral("percentage"), i.percentage);
    m.insert(QStringLiteral("isCharging"), i.isCharging);
    putOptional(m, "timeRemaining", i.timeRemaining);
}

void fill(QVariantMap &m, const BluetoothDeviceInfo &i)
{
    m.insert(QStringLiteral("name"), i.name);
    m.insert(QStringLiteral("icon"), i.icon);
    putOptional(m, "batteryLevel", i.batteryLevel);
}

void fill(QVariantMap &m, const CalendarEventInfo &i)
{
    m.insert(QStringLiteral("title"), i.title);
    m.insert(QStringLiteral("start"), i.start);
    m.insert(QStringLiteral("end"), i.end);
    putOptional(m, "joinURL", i.joinURL);
    putOptional(m, "provider", i.provider);
    putOptional(m, "color", i.color);
}

void fill(QVariantMap &m, const ClipboardInfo &i)
{
    m.insert(QStringLiteral("latest"), i.latest);
    putOptional(m, "detail", i.detail);
    m.insert(QStringLiteral("count"), i.count);
    m.insert(QStringLiteral("kind"), ClipboardKinds::rawValue(i.kind));
    putOptional(m, "color", i.color);
    putOptional(m, "thumbnail", i.thumbnail);
}

void fill(QVariantMap &m, const WeatherPayload &p)
{
    // hasForecast is written in every case; without a forecast it is the only weather key in the
    // map.
    m.insert(QStringLiteral("hasForecast"), p.info.has_value());
    if (!p.info)
        return;
    m.insert(QStringLiteral("place"), p.info->place);
    m.insert(QStringLiteral("code"), p.info->code);
    m.insert(QStringLiteral("isDay"), p.info->isDay);
    m.insert(QStringLiteral("temperature"), p.info->temperature);
    m.insert(QStringLiteral("unit"), p.info->unit);
    m.insert(QStringLiteral("apparent"), p.info->apparent);
    m.insert(QStringLiteral("high"), p.info->high);
    m.insert(QStringLiteral("low"), p.info->low);
    m.insert(QStringLiteral("humidity"), p.info->humidity);
    m.insert(QStringLiteral("wind"), p.info->wind);
    m.insert(QStringLiteral("windUnit"), p.info->windUnit);
    m.insert(QStringLiteral("precipitationChance"), p.info->precipitationChance);
    // The time zone goes out as its id string.
    m.insert(QStringLiteral("timeZone"), QString::fromUtf8(p.info->timeZone.id()));
    // The views show the next few hours; the map is rebuilt on every engine update, so a
    // long forecast is not copied whole each time.
    constexpr qsizetype kHours = 24;
    QVariantList hourly;
    // mid stops at the list's end, so a shorter forecast is copied whole, while 30 hours yield 24
    // entries.
    for (const WeatherInfo::Hour &h : p.info->hourly.mid(0, kHours)) {
        hourly.append(QVariantMap{{QStringLiteral("date"), h.date},
                                  {QStringLiteral("temperature"), h.temperature},
                                  {QStringLiteral("code"), h.code},
                                  {QStringLiteral("precipitation"), h.precipitation},
                                  {QStringLiteral("isDay"), h.isDay}});
    }
    m.insert(QStringLiteral("hourly"), hourly);
}

void fill(QVariantMap &m, const DevicesPayload &p)
{
    QVariantList devices;
    for (const ConnectedDeviceInfo &d : p.devices) {
        // Each device becomes its own map; its battery and charging state are left out when
        // unknown.
        QVariantMap device{{QStringLiteral("id"), d.id},
                           {QStringLiteral("name"), d.name},
                           {QStringLiteral("kind"), ConnectedDeviceInfo::rawValue(d.kind)},
                           {QStringLiteral("symbol"), d.symbol()},
                           {QStringLiteral("isLinkActive"), d.isLinkActive}};
        putOptional(device, "battery", d.battery);
        putOptional(device, "isCharging", d.isCharging);
        devices.append(device);
    }
    m.insert(QStringLiteral("devices"), devices);
}

void fill(QVariantMap &m, const FocusInfo &i)
{
    m.insert(QStringLiteral("phase"), toString(i.phase));
    m.insert(QStringLiteral("remaining"), i.remaining);
    m.insert(QStringLiteral("total"), i.total);
    m.insert(QStringLiteral("isRunning"), i.isRunning);
    m.insert(QStringLiteral("completedSessions"), i.completedSessions);
    // The formatted clock is stored next to the raw remaining and total.
    m.insert(QStringLiteral("clock"), i.clock());
}

void fill(QVariantMap &m, const GenericPayload &p)
{
    m.insert(QStringLiteral("icon"), p.icon);
    m.insert(QStringLiteral("title"), p.title);
    putOptional(m, "subtitle", p.subtitle);
    putOptional(m, "progress", p.progress);
}

// std::visit needs a fill for each alternative of the payload; system stats add nothing past the
// case.
void fill(QVariantMap &, const SystemStatsPayload &) {}

} // namespace

QVariantMap fromPayload(const ActivityPayload &payload)
{
    // The case is written for every payload, so even one whose fill adds nothing names its kind.
    QVariantMap m{{QStringLiteral("case"), toString(payloadCase(payload))}};
    std::visit([&m](const auto &value) { fill(m, value); }, payload);
    const GenericRowContent row = GenericRowContent::from(payload);
    // An empty kind means the payload has no generic row, and then the key is left out, as with an
    // absent optional.
    if (row.kind != GenericRowContent::Kind::empty)
        m.insert(QStringLiteral("genericRow"), row.toMap());
    return m;
}

QVariantMap fromActivity(const Activity &activity)
{
    // The case appears here as well as inside the payload map, so a view can switch on it without
    // opening the payload. Priority goes out as its raw value.
    return {{QStringLiteral("id"), activity.id},
            {QStringLiteral("kind"), toString(activity.kind)},
            {QStringLiteral("priority"), rawValue(activity.priority)},
            {QStringLiteral("startedAt"), activity.startedAt},
            {QStringLiteral("case"), toString(payloadCase(activity.payload))},
            {QStringLiteral("payload"), fromPayload(activity.payload)}};
}

} // namespace ActivityPayloadMap
