#pragma once

#include <QByteArray>
#include <QList>
#include <xcb/xcb.h>

// The application's own X connection, or null when it runs on another platform (a test's
// offscreen one, Wayland).
xcb_connection_t *applicationX11Connection();

// The atom of `name` on connection c, made when the server has none by that name yet;
// XCB_ATOM_NONE when the server gives no answer. One round trip.
xcb_atom_t internX11Atom(xcb_connection_t *c, const QByteArray &name);

// The 32-bit words of a window's property (atoms, cardinals, window ids), of any type; empty
// when the window has none or the server gives no answer. One round trip.
QList<quint32> x11PropertyWords(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property);

// The child of the root that holds the window: the window manager's frame round it, or the
// window itself where it has none; none when the window is gone.
xcb_window_t x11TopLevelOf(xcb_connection_t *c, xcb_window_t window);
