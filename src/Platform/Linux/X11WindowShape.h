#pragma once

#include <QRegion>
#include <QWindow>
#include <optional>

// The X11 shapes of a window (SHAPE extension): the bounding shape, outside which the window
// does not exist (nothing drawn, no black box on a desktop without a compositor), and the
// input shape, outside which clicks and pointer motion reach the windows below.
class X11WindowShape {
public:
    // Sets both shapes of the window's native window, in the window's own coordinates. No
    // bounding region gives the whole window; an empty input region takes no input at all.
    // Does nothing off X11, on a window not yet created, or on a server without SHAPE;
    // returns whether the shapes were sent.
    static bool apply(QWindow &window, const std::optional<QRegion> &bounding,
                      const QRegion &input);
};
