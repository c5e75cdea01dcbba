/*
 * Tests the pointer against the menu-bar band and against the island's span centred on the screen.
 */
#include "Core/MenuBarYieldRule.h"

#include <algorithm>
#include <cmath>

double MenuBarYieldRule::band(double notchHeight)
{
    // A NaN or infinite notch height falls back to the minimum band of 24.
    return std::isfinite(notchHeight) ? std::max(notchHeight, minimumBand) : minimumBand;
}

bool MenuBarYieldRule::isInMenuBar(QPoint pointer, const QRect &screen, double notchHeight)
{
    if (!screen.isValid())
        return false;
    const double below = double(pointer.y()) - double(screen.top());
    return pointer.x() >= screen.left() && pointer.x() <= screen.right() && below >= 0
        && pointer.y() <= screen.bottom() && below <= band(notchHeight);
}

bool MenuBarYieldRule::shouldYield(QPoint pointer, const QRect &screen, double notchHeight,
                                   double menuBarSpan)
{
    if (!isInMenuBar(pointer, screen, notchHeight))
        return false;
    // For example, a screen at x 0 and width 1440 gives a midX of 720, and a span of 276 yields
    // beyond 144 from the centre.
    const double midX = screen.x() + screen.width() / 2.0;
    return std::abs(pointer.x() - midX) > menuBarSpan / 2 + margin;
}
