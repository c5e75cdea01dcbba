#pragma once

#include <QWindow>

// Tells the window manager, through the Motif window-manager hints, which title-bar functions
// a fixed-size window of ours has: moving and closing, minimising where the window allows it,
// and never resizing or maximising. Qt writes these hints from the window's flags, but always
// with resizing in them, so a window manager that reads them would offer a resize handle and a
// maximise button on a window whose size is fixed.
class X11FixedSizeHints {
public:
    // Writes the hints on the window's native window. Does nothing off X11 or on a window not
    // yet created; returns whether the hints were sent. A later change of the window's flags
    // makes Qt write its own hints again.
    static bool apply(QWindow &window, bool minimisable);
};
