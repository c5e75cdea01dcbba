#include "Platform/Linux/X11DesktopHints.h"

#include "Platform/Linux/X11Connection.h"

#include <xcb/xcb.h>

namespace {

constexpr quint32 kAllDesktops = 0xFFFFFFFFu;

} // namespace

bool X11DesktopHints::markOnAllDesktops(QWindow &window)
{
    xcb_connection_t *c = applicationX11Connection();
    if (!c || !window.handle())
        return false;
    const xcb_atom_t desktop = internX11Atom(c, QByteArrayLiteral("_NET_WM_DESKTOP"));
    const xcb_atom_t state = internX11Atom(c, QByteArrayLiteral("_NET_WM_STATE"));
    const xcb_atom_t sticky = internX11Atom(c, QByteArrayLiteral("_NET_WM_STATE_STICKY"));
    if (desktop == XCB_ATOM_NONE || state == XCB_ATOM_NONE || sticky == XCB_ATOM_NONE)
        return false;
    const auto id = xcb_window_t(window.winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &kAllDesktops);

    // Added to the states the window already asks for (staying above, from its flags): at the
    // map the platform adds its own to what it finds there.
    QList<quint32> states = x11PropertyWords(c, id, state);
    if (!states.contains(sticky)) {
        states.append(sticky);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                            quint32(states.size()), states.constData());
    }
    xcb_flush(c);
    return true;
}
