#pragma once

#include "Core/IslandState.h"

#include <optional>

// A request to move the island.
struct StateRequest {
    // force: always move; promote: only to a bigger state; polite and ambient: only while the
    // pointer is not over the island.
    enum class Mode { force, promote, polite, ambient };

    IslandState target = IslandState::hidden;
    Mode mode = Mode::promote;
    std::optional<double> collapseAfter;  // seconds until an automatic collapse

    bool operator==(const StateRequest &) const = default;
};
