#pragma once

#include <QString>

// The island's sizes, smallest first: comparisons between states follow this order. The
// island moves only among the first four; hud is entered by nothing in the state machine.
enum class IslandState : int { hidden = 0, compact = 1, medium = 2, expanded = 3, hud = 4 };

inline QString toString(IslandState state)
{
    switch (state) {
    case IslandState::hidden: return QStringLiteral("hidden");
    case IslandState::compact: return QStringLiteral("compact");
    case IslandState::medium: return QStringLiteral("medium");
    case IslandState::expanded: return QStringLiteral("expanded");
    case IslandState::hud: return QStringLiteral("hud");
    }
    return QStringLiteral("hidden");
}

// The edge a carousel change slides in from.
enum class SlideEdge : int { top = 0, leading = 1, bottom = 2, trailing = 3 };

inline QString toString(SlideEdge edge)
{
    switch (edge) {
    case SlideEdge::top: return QStringLiteral("top");
    case SlideEdge::leading: return QStringLiteral("leading");
    case SlideEdge::bottom: return QStringLiteral("bottom");
    case SlideEdge::trailing: return QStringLiteral("trailing");
    }
    return QStringLiteral("trailing");
}
