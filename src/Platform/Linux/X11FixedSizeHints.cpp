#include "Platform/Linux/X11FixedSizeHints.h"

#include "Platform/Linux/X11Connection.h"

#include <array>
#include <cstdlib>
#include <cstring>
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

xcb_atom_t motifHintsAtom(xcb_connection_t *c)
{
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

bool X11FixedSizeHints::apply(QWindow &window, bool minimisable)
{
    xcb_connection_t *c = applicationX11Connection();
    if (!c || !window.handle())
        return false;
    const xcb_atom_t atom = motifHintsAtom(c);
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
