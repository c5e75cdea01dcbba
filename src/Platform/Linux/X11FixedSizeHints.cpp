#include "Platform/Linux/X11FixedSizeHints.h"

#include "Platform/Linux/X11Connection.h"

#include <array>
#include <xcb/xcb.h>

namespace {

// The property's layout: flags, functions, decorations, input mode, status.
enum : quint32 {
    kMotifHasFunctions = 1u << 0,
    kMotifHasDecorations = 1u << 1,
    kMotifFunctionMove = 1u << 2,
    kMotifFunctionMinimise = 1u << 3,
    kMotifFunctionClose = 1u << 5,
    kMotifDecorationBorder = 1u << 1,
    kMotifDecorationTitle = 1u << 3,
    kMotifDecorationMinimise = 1u << 5,
};

} // namespace

bool X11FixedSizeHints::apply(QWindow &window, bool minimisable)
{
    xcb_connection_t *c = applicationX11Connection();
    if (!c || !window.handle())
        return false;
    const xcb_atom_t atom = internX11Atom(c, QByteArrayLiteral("_MOTIF_WM_HINTS"));
    if (atom == XCB_ATOM_NONE)
        return false;
    quint32 functions = kMotifFunctionMove | kMotifFunctionClose;
    quint32 decorations = kMotifDecorationBorder | kMotifDecorationTitle;
    if (minimisable) {
        functions |= kMotifFunctionMinimise;
        decorations |= kMotifDecorationMinimise;
    }
    const std::array<quint32, 5> hints{kMotifHasFunctions | kMotifHasDecorations, functions,
                                       decorations, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), atom, atom, 32,
                        quint32(hints.size()), hints.data());
    xcb_flush(c);
    return true;
}
