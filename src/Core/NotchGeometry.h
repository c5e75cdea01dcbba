#pragma once

#include "Platform/ScreenProvider.h"

// The notch the island is drawn around: a screen's camera notch, or the virtual 180 x 32 one.
struct NotchGeometry {
    double width = 180;
    double height = 32;
    bool hasPhysicalNotch = false;

    bool operator==(const NotchGeometry &) const = default;

    static NotchGeometry virtualNotch() { return {180, 32, false}; }

    // The geometry for a screen. forceVirtual stands for VOREL_FORCE_VIRTUAL_NOTCH being
    // present in the environment (any value, the empty one included).
    static NotchGeometry forScreen(const ScreenInfo &screen, bool forceVirtual);
    static NotchGeometry forScreen(const ScreenInfo &screen);

    static bool virtualNotchForced();
};
