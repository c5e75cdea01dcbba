#pragma once

#include "Activities/ActivityPayload.h"
#include "Core/IslandState.h"
#include "Core/NotchGeometry.h"

#include <QDateTime>
#include <QList>
#include <QSizeF>

// The island's frame for each state: its size, the radius of its bottom corners, its shadow
// and its scale under the pointer. w and h below are the notch's width and height.
namespace IslandFrameMetrics {

struct Shadow {
    double opacity = 0;
    double radius = 0;
    double yOffset = 0;
    bool operator==(const Shadow &) const = default;
};

// What decides the island's size besides its state.
struct SizeInputs {
    NotchGeometry notch;
    bool yieldingMenuBar = false;
    const ActivityPayload *focused = nullptr;  // the focused activity's payload, if any
    int todaysMeetings = 0;   // upcoming meetings that start today or are under way
    int enabledHudStats = 0;  // statistics switched on for the system card
};

// Width and height before the hover scale.
QSizeF size(IslandState state, const SizeInputs &in);
// The expanded island, by the focused payload.
QSizeF expandedSize(const SizeInputs &in);
double cornerRadius(IslandState state, const NotchGeometry &notch);
Shadow shadow(IslandState state);
// The small scale-up of the compact pill under the pointer.
double hoverScale(IslandState state, bool hovering);

// The meetings of upcoming that start on now's (local) day or are in progress at now.
int todaysOrOngoing(const QList<CalendarEventInfo> &upcoming, const QDateTime &now);

} // namespace IslandFrameMetrics
