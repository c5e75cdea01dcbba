#pragma once

#include "Activities/BatteryInfo.h"
#include "Activities/BluetoothDeviceInfo.h"
#include "Activities/CalendarEventInfo.h"
#include "Activities/ClipboardInfo.h"
#include "Activities/ConnectedDeviceInfo.h"
#include "Activities/FocusInfo.h"
#include "Activities/NowPlayingInfo.h"
#include "Services/Weather/WeatherInfo.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

// Cases of ActivityPayload that carry a list or an optional get a small wrapper so that each
// case is a distinct type inside the variant.
struct WeatherPayload {
    std::optional<WeatherInfo> info;  // none while no forecast is available
};

struct DevicesPayload {
    QList<ConnectedDeviceInfo> devices;
};

struct GenericPayload {
    QString icon;  // symbol name
    QString title;
    std::optional<QString> subtitle;
    std::optional<double> progress;
};

struct SystemStatsPayload {};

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
