#pragma once

#include <xcb/xcb.h>

// The application's own X connection, or null when it runs on another platform (a test's
// offscreen one, Wayland).
xcb_connection_t *applicationX11Connection();
