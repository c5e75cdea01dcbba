#pragma once

#include "Activities/BatteryInfo.h"
#include "Activities/BluetoothDeviceInfo.h"
#include "Activities/CalendarEventInfo.h"
#include "Activities/ClipboardInfo.h"
#include "Activities/ConnectedDeviceInfo.h"
#include "Activities/FocusInfo.h"
#include "Activities/NowPlayingInfo.h"
#include "Activities/PayloadValue.h"
#include "Activities/WeatherInfo.h"

#include <QList>
#include <QMetaType>
#include <QVariantList>
#include <QString>
#include <optional>
#include <variant>

// Cases of ActivityPayload that carry a list or an optional get a small wrapper so that each
// case is a distinct type inside the variant.

// QML reads the forecast's fields on the payload itself; without a forecast hasForecast is
// false and every other field reads as undefined.
struct WeatherPayload {
    Q_GADGET
    Q_PROPERTY(bool hasForecast READ hasForecast)
    Q_PROPERTY(QVariant place READ placeValue)
    Q_PROPERTY(QVariant temperature READ temperatureValue)
    Q_PROPERTY(QVariant apparent READ apparentValue)
    Q_PROPERTY(QVariant code READ codeValue)
    Q_PROPERTY(QVariant isDay READ isDayValue)
    Q_PROPERTY(QVariant humidity READ humidityValue)
    Q_PROPERTY(QVariant wind READ windValue)
    Q_PROPERTY(QVariant high READ highValue)
    Q_PROPERTY(QVariant low READ lowValue)
    Q_PROPERTY(QVariant precipitationChance READ precipitationChanceValue)
    Q_PROPERTY(QVariant unit READ unitValue)
    Q_PROPERTY(QVariant windUnit READ windUnitValue)
    Q_PROPERTY(QVariant timeZone READ timeZoneValue)
    Q_PROPERTY(QVariant hourly READ hourlyValue)

public:
    std::optional<WeatherInfo> info;  // none while no forecast is available

    bool operator==(const WeatherPayload &) const = default;

    bool hasForecast() const { return info.has_value(); }
    QVariant placeValue() const { return info ? QVariant::fromValue(info->place) : QVariant(); }
    QVariant temperatureValue() const { return info ? QVariant::fromValue(info->temperature) : QVariant(); }
    QVariant apparentValue() const { return info ? QVariant::fromValue(info->apparent) : QVariant(); }
    QVariant codeValue() const { return info ? QVariant::fromValue(info->code) : QVariant(); }
    QVariant isDayValue() const { return info ? QVariant::fromValue(info->isDay) : QVariant(); }
    QVariant humidityValue() const { return info ? QVariant::fromValue(info->humidity) : QVariant(); }
    QVariant windValue() const { return info ? QVariant::fromValue(info->wind) : QVariant(); }
    QVariant highValue() const { return info ? QVariant::fromValue(info->high) : QVariant(); }
    QVariant lowValue() const { return info ? QVariant::fromValue(info->low) : QVariant(); }
    QVariant precipitationChanceValue() const { return info ? QVariant::fromValue(info->precipitationChance) : QVariant(); }
    QVariant unitValue() const { return info ? QVariant::fromValue(info->unit) : QVariant(); }
    QVariant windUnitValue() const { return info ? QVariant::fromValue(info->windUnit) : QVariant(); }
    QVariant timeZoneValue() const { return info ? QVariant(info->timeZoneId()) : QVariant(); }
    QVariant hourlyValue() const { return info ? QVariant(info->hourlyValues()) : QVariant(); }
};

struct DevicesPayload {
    Q_GADGET
    // ConnectedDeviceInfo values, in the service's order.
    Q_PROPERTY(QVariantList devices READ deviceValues)

public:
    QList<ConnectedDeviceInfo> devices;

    bool operator==(const DevicesPayload &) const = default;

    QVariantList deviceValues() const
    {
        QVariantList out;
        for (const ConnectedDeviceInfo &d : devices)
            out.append(QVariant::fromValue(d));
        return out;
    }
};

struct GenericPayload {
    Q_GADGET
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QVariant subtitle READ subtitleValue)
    Q_PROPERTY(QVariant progress READ progressValue)

public:
    QString icon;  // symbol name
    QString title;
    std::optional<QString> subtitle;
    std::optional<double> progress;

    bool operator==(const GenericPayload &) const = default;

    QVariant subtitleValue() const { return PayloadValue::orUndefined(subtitle); }
    QVariant progressValue() const { return PayloadValue::orUndefined(progress); }
};

struct SystemStatsPayload {
    Q_GADGET

public:
    bool operator==(const SystemStatsPayload &) const = default;
};

// The data of an activity, one case per feature. Views choose what to draw by this case.
using ActivityPayload = std::variant<NowPlayingInfo, BatteryInfo, BluetoothDeviceInfo,
                                     CalendarEventInfo, ClipboardInfo, WeatherPayload,
                                     DevicesPayload, FocusInfo, GenericPayload, SystemStatsPayload>;

// The case names, in declaration order; what QML sees.
enum class PayloadCase {
    nowPlaying, battery, bluetooth, calendar, clipboard, weather, devices, focus, generic,
    systemStats
};

inline PayloadCase payloadCase(const ActivityPayload &payload)
{
    return static_cast<PayloadCase>(payload.index());
}

QString toString(PayloadCase c);

// The case's record as QML gets it: a variant holding NowPlayingInfo, WeatherPayload, ...
QVariant toVariant(const ActivityPayload &payload);
// The payload a variant holds, when it holds one of the case records; none otherwise.
std::optional<ActivityPayload> payloadFromVariant(const QVariant &value);

Q_DECLARE_METATYPE(WeatherPayload)
Q_DECLARE_METATYPE(DevicesPayload)
Q_DECLARE_METATYPE(GenericPayload)
Q_DECLARE_METATYPE(SystemStatsPayload)
