/*
 * Turns an island state plus its size inputs into frame geometry. size dispatches on the state and
 * hands the expanded state to expandedSize, which dispatches again on the focused payload's case.
 * cornerRadius, shadow and hoverScale are plain lookups by state. Sizes grow from the notch width
 * w and height h, and atLeast keeps a minimum width. todaysOrOngoing supplies the meeting count
 * that the calendar case reads from SizeInputs.
 */
#include "UI/Island/IslandFrameMetrics.h"

#include "UI/NowPlaying/NowPlayingCardModel.h"

#include <algorithm>
#include <cmath>

namespace IslandFrameMetrics {

namespace {

// A card that grows with the notch but never gets narrower than its content needs.
double atLeast(double grown, double minimum)
{
    return std::max(grown, minimum);
}

QSizeF systemStatsSize(double h, int enabledStats)
{
    // With no stats the layout still has one tile. Tiles fill four columns, then wrap to a new
    // row: 6 stats give cols 4 and rows 2, so the width is max(24+540, 330) = 564 and the height
    // is h+28+132+6 = h+166.
    const int k = std::max(enabledStats, 1);
    const int cols = std::min(k, 4);
    const int rows = (k + 3) / 4;
    return {std::max(24.0 + 135.0 * cols, 330.0), h + 28 + 66.0 * rows + 6.0 * (rows - 1)};
}

} // namespace

QSizeF expandedSize(const SizeInputs &in)
{
    const double w = in.notch.width;
    const double h = in.notch.height;
    // The card used with no focus, for bluetooth and generic payloads, and for unknown cases: a
    // notch 200 wide gives max(330, 340) = 340.
    const QSizeF plain(atLeast(w + 130, 340), h + 56);
    if (!in.focused)
        return plain;
    switch (payloadCase(*in.focused)) {
    case PayloadCase::nowPlaying: {
        // The card's position row needs the taller card; the card decides whether it shows one.
        const auto &info = std::get<NowPlayingInfo>(*in.focused);
        // A card with a scrubber is 28 taller than one without.
        const bool scrubber = NowPlayingCardModel::hasScrubberFor(info.duration);
        return {atLeast(w + 210, 430), scrubber ? h + 138 : h + 110};
    }
    case PayloadCase::battery:
        return {atLeast(w + 150, 370), h + 96};
    case PayloadCase::bluetooth:
    case PayloadCase::generic:
        return plain;
    case PayloadCase::calendar: {
        // Negative counts act as 0. Zero or one meeting gives h+88, two give h+114, and three or
        // more stop at h+158.
        const int n = std::max(in.todaysMeetings, 0);
        return {atLeast(w + 210, 430), n < 2 ? h + 88 : h + 26 + 44.0 * std::min(n, 3)};
    }
    case PayloadCase::clipboard:
        return {atLeast(w + 380, 600), h + 148};
    case PayloadCase::weather: {
        const auto &info = std::get<WeatherPayload>(*in.focused).info;
        // With no weather info yet, the card is a short one.
        if (!info)
            return {atLeast(w + 220, 440), h + 60};
        // The row of day tiles (22 high, 9 above it) comes only with days after today.
        return {atLeast(w + 220, 440), info->daily.size() >= 2 ? h + 179 : h + 148};
    }
    case PayloadCase::devices: {
        const auto count = std::get<DevicesPayload>(*in.focused).devices.size();
        // Each device adds a 34-high row, up to five: 7 devices give h+18+170 = h+188.
        return {atLeast(w + 190, 400), h + 18 + 34.0 * double(std::min<qsizetype>(count, 5))};
    }
    case PayloadCase::focus:
        return {atLeast(w + 190, 408), h + 108};
    case PayloadCase::systemStats:
        return systemStatsSize(h, in.enabledHudStats);
    }
    return plain;
}

QSizeF size(IslandState state, const SizeInputs &in)
{
    const double w = in.notch.width;
    const double h = in.notch.height;
    switch (state) {
    case IslandState::hidden:
        return {w, h};
    case IslandState::compact:
        // Yielding the menu bar drops the 96 extra width of the compact wings, leaving just the
        // notch width.
        return {in.yieldingMenuBar ? w : w + 96, h};
    case IslandState::medium:
        return {atLeast(w + 190, 380), h + 40};
    case IslandState::expanded:
        return expandedSize(in);
    case IslandState::hud:
        // The HUD width is a fixed 560, whatever the notch width.
        return {560, h + 152};
    }
    // Falls back to the notch size for a state value outside the listed cases.
    return {w, h};
}

double cornerRadius(IslandState state, const NotchGeometry &notch)
{
    switch (state) {
    case IslandState::hidden:
    case IslandState::compact:
        // A notch 32 high gives a radius of 16+2 = 18.
        return notch.height / 2 + 2;
    case IslandState::medium:
        return 20;
    case IslandState::expanded:
    case IslandState::hud:
        return 28;
    }
    return notch.height / 2 + 2;
}

Shadow shadow(IslandState state)
{
    switch (state) {
    case IslandState::hidden:
        // Hidden keeps a radius but has zero opacity, so no shadow shows.
        return {0, 11, 0};
    case IslandState::compact:
    case IslandState::medium:
        return {0.26, 11, 6};
    case IslandState::expanded:
    case IslandState::hud:
        return {0.26, 20, 6};
    }
    return {0, 11, 0};
}

double hoverScale(IslandState state, bool hovering)
{
    return hovering && state == IslandState::compact ? 1.04 : 1.0;
}

int todaysOrOngoing(const QList<CalendarEventInfo> &upcoming, const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    // An event counts once even when it both starts today and is ongoing; an event with an invalid
    // start counts only when isOngoing says so.
    return int(std::count_if(upcoming.begin(), upcoming.end(), [&](const CalendarEventInfo &e) {
        return (e.start.isValid() && e.start.toLocalTime().date() == today) || e.isOngoing(now);
    }));
}

} // namespace IslandFrameMetrics
