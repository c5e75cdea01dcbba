#pragma once

#include <QPoint>
#include <QRect>

// Whether the island should give way to the menu bar, from where the pointer is. Coordinates
// are Qt's global ones (y grows down), so the menu-bar band is the top rows of the screen.
class MenuBarYieldRule {
public:
    static constexpr double minimumBand = 24;
    static constexpr double margin = 6;

    // The band is as high as the notch, and never lower than a menu bar. The top row of the
    // screen counts as inside; a pointer on any other screen never does.
    static double band(double notchHeight);
    static bool isInMenuBar(QPoint pointer, const QRect &screen, double notchHeight);

    // In the band, and more than the margin beside the span the island takes there.
    static bool shouldYield(QPoint pointer, const QRect &screen, double notchHeight,
                            double menuBarSpan);
};
