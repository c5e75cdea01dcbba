/*
 * Picks the spring for each island animation from fixed response and damping pairs, relying on
 * IslandState's smallest-first order.
 */
#include "Core/IslandSpring.h"

IslandSpring IslandSpring::forTransition(IslandState from, IslandState to)
{
    // Any shrink, such as expanded (3) to compact (1), uses this one spring.
    if (to < from)
        return {QStringLiteral("shrink"), 0.34, 0.94};
    switch (to) {
    case IslandState::hidden:
    case IslandState::compact: return {QStringLiteral("growCompact"), 0.38, 0.80};
    case IslandState::medium: return {QStringLiteral("growMedium"), 0.42, 0.72};
    case IslandState::expanded: return {QStringLiteral("growExpanded"), 0.52, 0.68};
    case IslandState::hud: return {QStringLiteral("growHud"), 0.55, 0.72};
    }
    return {QStringLiteral("shrink"), 0.34, 0.94};
}

IslandSpring IslandSpring::carousel()
{
    return {QStringLiteral("carousel"), 0.42, 0.82};
}

IslandSpring IslandSpring::micro()
{
    return {QStringLiteral("micro"), 0.25, 0.6};
}
