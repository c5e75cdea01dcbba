/*
 * Builds the expanded island's title and status from the focused payload. forState returns nothing
 * outside the expanded state or with no focus. Otherwise it hands the payload to forPayload, which
 * switches on the payload case and reads a field or two from that record. Bluetooth and generic
 * payloads get no header. Helpers in the anonymous namespace turn focus and device records into
 * strings.
 */
#include "UI/Island/IslandHeader.h"

#include <algorithm>

namespace {

QString focusTitle(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::work: return QStringLiteral("Focus");
    case FocusPhase::shortBreak: return QStringLiteral("Break");
    case FocusPhase::longBreak: return QStringLiteral("Long break");
    }
    // Fallback for a phase outside the listed ones.
    return QStringLiteral("Focus");
}

QString focusStatus(const FocusInfo &info)
{
    if (info.isRunning)
        return QStringLiteral("Running");
    // When not running, any time already used (total above remaining) reads as paused, and
    // otherwise ready; for example, total 1500 and remaining 900 give "Paused".
    return info.total > info.remaining ? QStringLiteral("Paused") : QStringLiteral("Ready");
}

QString devicesStatus(const QList<ConnectedDeviceInfo> &devices)
{
    const auto linked = std::count_if(devices.begin(), devices.end(),
                                      [](const ConnectedDeviceInfo &d) { return d.isLinkActive; });
    // Active links take priority: 2 linked of 3 give "2 connected". With none linked the list
    // gives "3 paired", and an empty list gives "0 paired".
    if (linked > 0)
        return QString::number(linked) + QStringLiteral(" connected");
    return QString::number(devices.size()) + QStringLiteral(" paired");
}

} // namespace

QString IslandHeader::itemCount(int count)
{
    // Only exactly 1 is singular, so 0 and negative counts read "items".
    return QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

std::optional<IslandHeader> IslandHeader::forState(IslandState state,
                                                   const std::optional<Activity> &focused,
                                                   const QDate &today, const QLocale &locale)
{
    // Both conditions must hold; a focused activity in any other state gets no header.
    if (state != IslandState::expanded || !focused)
        return std::nullopt;
    return forPayload(focused->payload, today, locale);
}

std::optional<IslandHeader> IslandHeader::forPayload(const ActivityPayload &payload,
                                                     const QDate &today, const QLocale &locale)
{
    switch (payloadCase(payload)) {
    case PayloadCase::nowPlaying:
        return IslandHeader{QStringLiteral("Now Playing"),
                            std::get<NowPlayingInfo>(payload).sourceLabel.value_or(QString())};
    case PayloadCase::battery:
        return IslandHeader{QStringLiteral("Battery"),
                            std::get<BatteryInfo>(payload).isCharging ? QStringLiteral("Charging")
                                                                      : QStringLiteral("On battery")};
    case PayloadCase::calendar:
        // Weekday, month and day in the user's language, in this order whatever the locale.
        return IslandHeader{QStringLiteral("Calendar"),
                            locale.toString(today, QStringLiteral("ddd, MMM d"))};
    case PayloadCase::clipboard:
        return IslandHeader{QStringLiteral("Clipboard"),
                            itemCount(std::get<ClipboardInfo>(payload).count)};
    case PayloadCase::weather: {
        const auto &info = std::get<WeatherPayload>(payload).info;
        // Without weather info, the status is empty.
        return IslandHeader{QStringLiteral("Weather"), info ? info->place : QString()};
    }
    case PayloadCase::devices:
        return IslandHeader{QStringLiteral("Devices"),
                            devicesStatus(std::get<DevicesPayload>(payload).devices)};
    case PayloadCase::focus: {
        const auto &info = std::get<FocusInfo>(payload);
        return IslandHeader{focusTitle(info.phase), focusStatus(info)};
    }
    case PayloadCase::systemStats:
        // The system card's status is always the fixed "Live".
        return IslandHeader{QStringLiteral("System"), QStringLiteral("Live")};
    case PayloadCase::bluetooth:
    case PayloadCase::generic:
        return std::nullopt;
    }
    // Fallback for a payload case outside the listed ones.
    return std::nullopt;
}
