#pragma once

#include "Core/IslandState.h"

#include <QString>

// A spring the island animates a change with: response (seconds) and damping fraction, with a
// name the views can switch on.
struct IslandSpring {
    QString name;
    double response = 0;
    double dampingFraction = 1;

    bool operator==(const IslandSpring &) const = default;

    // The spring of a size change: one for every shrink, one per target when growing.
    static IslandSpring forTransition(IslandState from, IslandState to);
    // Stepping between live activities; the theme hands the views this spring.
    static IslandSpring carousel();
    // Small moves, such as the menu-bar yield; the theme hands the views this spring.
    static IslandSpring micro();
};
