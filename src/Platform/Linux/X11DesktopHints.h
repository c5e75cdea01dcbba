#pragma once

#include <QWindow>

// Tells the window manager, as the desktop's window-manager hints (EWMH) do, that a window
// belongs on every desktop: _NET_WM_DESKTOP "all desktops" (0xFFFFFFFF) and the sticky state.
// A window manager reads both when it takes the window on, at each map, and drops them when
// the window is unmapped: they are written again before every map. Not every window manager
// makes a dock window sticky by itself; openbox keeps it on the desktop it was mapped on.
class X11DesktopHints {
public:
    // Writes both on the window's native window, which must not be mapped yet (a window
    // manager reads them only then); the states already there are kept. Does nothing off X11
    // or on a window not yet created; returns whether the hints were sent.
    static bool markOnAllDesktops(QWindow &window);
};
