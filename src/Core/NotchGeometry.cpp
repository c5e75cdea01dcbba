/*
 * Derives the notch from a screen's top safe area and the widths beside it, or falls back to the
 * virtual notch.
 */
#include "Core/NotchGeometry.h"

#include <QtGlobal>

bool NotchGeometry::virtualNotchForced()
{
    return qEnvironmentVariableIsSet("VOREL_FORCE_VIRTUAL_NOTCH");
}

NotchGeometry NotchGeometry::forScreen(const ScreenInfo &screen)
{
    return forScreen(screen, virtualNotchForced());
}

NotchGeometry NotchGeometry::forScreen(const ScreenInfo &screen, bool forceVirtual)
{
    // A NaN safeAreaTop fails this test and gives the virtual notch.
    if (forceVirtual || !(screen.safeAreaTop > 0) || !screen.auxTopLeftWidth
        || !screen.auxTopRightWidth)
        return virtualNotch();
    return {screen.frame.width() - *screen.auxTopLeftWidth - *screen.auxTopRightWidth,
            screen.safeAreaTop, true};
}
