#include "Platform/Linux/X11FullScreenLift.h"

#include "Platform/Linux/X11Connection.h"

#include <QCoreApplication>
#include <QRect>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// How long a window manager may take to let a withdrawn window go.
constexpr int kWithdrawDeadlineMs = 1000;

xcb_window_t rootOf(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

void setWords(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
              const QList<quint32> &values)
{
    if (values.isEmpty())
        xcb_delete_property(c, window, property);
    else
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                            quint32(values.size()), values.constData());
}

// The window's rectangle on the root window.
QRect rootRect(xcb_connection_t *c, xcb_window_t window)
{
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!geometry)
        return {};
    xcb_translate_coordinates_reply_t *origin = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, geometry->root, 0, 0), nullptr);
    QRect rect;
    if (origin)
        rect = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    std::free(origin);
    std::free(geometry);
    return rect;
}

} // namespace

X11FullScreenLift::X11FullScreenLift(QWindow &window) : m_window(&window)
{
    m_withdrawDeadline.setSingleShot(true);
    m_withdrawDeadline.setInterval(kWithdrawDeadlineMs);
    connect(&m_withdrawDeadline, &QTimer::timeout, this, &X11FullScreenLift::withdrawn);
}

X11FullScreenLift::~X11FullScreenLift()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11FullScreenLift::setWanted(bool wanted)
{
    m_wanted = wanted;
    xcb_connection_t *c = applicationX11Connection();
    if (!c || !m_window || !m_window->handle() || !m_window->isVisible())
        return;
    switch (m_stage) {
    case Stage::managed:
        if (wanted && coveredByFocusedFullScreen())
            withdraw();
        break;
    case Stage::withdrawing:
        break;  // decided once the window manager has let it go
    case Stage::lifted:
        if (wanted) {
            // Over whatever was raised since.
            const quint32 above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(c, xcb_window_t(m_window->winId()), XCB_CONFIG_WINDOW_STACK_MODE, &above);
            xcb_flush(c);
        } else {
            handBack(true);
        }
        break;
    }
}

bool X11FullScreenLift::coveredByFocusedFullScreen() const
{
    xcb_connection_t *c = applicationX11Connection();
    const auto ours = xcb_window_t(m_window->winId());
    const xcb_window_t root = rootOf(c);
    const auto active = xcb_window_t(x11PropertyWords(c, root, internX11Atom(c, "_NET_ACTIVE_WINDOW")).value(0));
    if (active == XCB_WINDOW_NONE || active == ours)
        return false;
    if (!x11PropertyWords(c, active, internX11Atom(c, "_NET_WM_STATE"))
             .contains(internX11Atom(c, "_NET_WM_STATE_FULLSCREEN")))
        return false;
    const xcb_window_t theirTop = x11TopLevelOf(c, active);
    const xcb_window_t ourTop = x11TopLevelOf(c, ours);
    if (!rootRect(c, theirTop).intersects(rootRect(c, ours)))
        return false;
    // The root's children run from the bottom of the stack to its top.
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return false;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    int theirs = -1;
    int ourIndex = -1;
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        if (children[i] == theirTop)
            theirs = i;
        else if (children[i] == ourTop)
            ourIndex = i;
    }
    std::free(tree);
    return theirs > ourIndex && ourIndex >= 0;
}

void X11FullScreenLift::withdraw()
{
    xcb_connection_t *c = applicationX11Connection();
    const auto ours = xcb_window_t(m_window->winId());
    m_states = x11PropertyWords(c, ours, internX11Atom(c, "_NET_WM_STATE"));
    m_desktop = x11PropertyWords(c, ours, internX11Atom(c, "_NET_WM_DESKTOP"));
    const bool managed = !x11PropertyWords(c, ours, internX11Atom(c, "WM_STATE")).isEmpty();
    m_stage = Stage::withdrawing;
    QCoreApplication::instance()->installNativeEventFilter(this);

    // Unmapped, with the synthetic notice that tells the window manager it is withdrawn
    // (ICCCM 4.1.4), as the platform itself hides a window.
    xcb_unmap_window(c, ours);
    xcb_unmap_notify_event_t notice{};
    notice.response_type = XCB_UNMAP_NOTIFY;
    notice.event = rootOf(c);
    notice.window = ours;
    char event[32] = {};
    static_assert(sizeof(notice) <= sizeof(event));
    std::memcpy(event, &notice, sizeof(notice));
    xcb_send_event(c, 0, rootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, event);
    xcb_flush(c);
    if (managed)
        m_withdrawDeadline.start();  // the window manager removes WM_STATE once done
    else
        withdrawn();
}

bool X11FullScreenLift::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_stage != Stage::withdrawing || !m_window || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (change->window != xcb_window_t(m_window->winId()))
        return false;
    xcb_connection_t *c = applicationX11Connection();
    if (change->atom != internX11Atom(c, "WM_STATE"))
        return false;
    // Removed, or set to withdrawn (0): the window manager has let the window go.
    if (change->state == XCB_PROPERTY_DELETE
        || x11PropertyWords(c, change->window, change->atom).value(0, 0) == 0) {
        QMetaObject::invokeMethod(this, &X11FullScreenLift::withdrawn, Qt::QueuedConnection);
    }
    return false;
}

void X11FullScreenLift::withdrawn()
{
    if (m_stage != Stage::withdrawing)
        return;
    m_withdrawDeadline.stop();
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (m_wanted)
        lift();
    else
        handBack(true);
}

void X11FullScreenLift::lift()
{
    xcb_connection_t *c = applicationX11Connection();
    const auto ours = xcb_window_t(m_window->winId());
    const quint32 overrideRedirect = 1;
    xcb_change_window_attributes(c, ours, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    xcb_map_window(c, ours);
    const quint32 above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, ours, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(c);
    m_stage = Stage::lifted;
}

void X11FullScreenLift::handBack(bool map)
{
    xcb_connection_t *c = applicationX11Connection();
    m_withdrawDeadline.stop();
    QCoreApplication::instance()->removeNativeEventFilter(this);
    const auto ours = xcb_window_t(m_window->winId());
    if (map && m_stage == Stage::lifted)
        xcb_unmap_window(c, ours);  // no window manager to tell: it never had this one
    const quint32 managedByWindowManager = 0;
    xcb_change_window_attributes(c, ours, XCB_CW_OVERRIDE_REDIRECT, &managedByWindowManager);
    // A window manager reads these at the map and dropped them when it let the window go.
    setWords(c, ours, internX11Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, m_states);
    setWords(c, ours, internX11Atom(c, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, m_desktop);
    if (map)
        xcb_map_window(c, ours);
    xcb_flush(c);
    m_stage = Stage::managed;
}

void X11FullScreenLift::windowHidden()
{
    if (m_stage != Stage::managed && m_window && applicationX11Connection())
        handBack(false);
}
