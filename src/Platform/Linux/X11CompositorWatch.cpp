/*
 * Tracks whether a compositing manager runs on the application's X screen by watching who owns the
 * _NET_WM_CM_S<n> selection through XFixes. The constructor reads the current owner, subscribes to
 * owner changes on the root window and installs a native event filter; the filter picks out XFixes
 * selection-notify events for that selection, and setCompositing emits compositingChanged only on
 * a real change. Without an X connection, XFixes, the atom or the root window, no filter is
 * installed and m_compositing keeps its initial value.
 */
#include "Platform/Linux/X11CompositorWatch.h"

#include "Platform/Linux/X11Connection.h"

#include "Core/DebugTrace.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace {

xcb_window_t rootOfScreen(xcb_connection_t *c, int number)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Walks the setup's screens in order; a number beyond them yields XCB_NONE.
    for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i) {
        if (i == number)
            return it.data->root;
    }
    return XCB_NONE;
}

} // namespace

int X11CompositorWatch::screenNumber(const QByteArray &display)
{
    // The screen is the number after the dot that follows the last colon: ":0.1" gives 1, while
    // ":0", "host:1" or a bad number give 0.
    const int colon = display.lastIndexOf(':');
    const int dot = display.indexOf('.', colon < 0 ? 0 : colon);
    if (colon < 0 || dot < 0)
        return 0;
    bool ok = false;
    const int n = display.mid(dot + 1).toInt(&ok);
    return ok && n >= 0 ? n : 0;
}

X11CompositorWatch::X11CompositorWatch(QObject *parent) : CompositorWatch(parent)
{
    xcb_connection_t *c = applicationX11Connection();
    if (!c)
        return;
    const xcb_query_extension_reply_t *xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present) {
        // Nothing to watch with: assume the usual composited desktop.
        vorelDbg(QStringLiteral("compositor: XFixes missing, assuming a compositor"));
        return;
    }
    // XFixes events are numbered from the extension's first event code, which the filter needs to
    // recognise them.
    m_xfixesEventBase = xfixes->first_event;

    const int screen = screenNumber(qgetenv("DISPLAY"));
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    const xcb_atom_t selection = internX11Atom(c, name);
    const xcb_window_t root = rootOfScreen(c, screen);
    if (selection == XCB_ATOM_NONE || root == XCB_NONE)
        return;
    m_selection = selection;

    // The toolkit has already agreed an XFixes version on this connection; asking again for
    // one it supports is harmless and required before the first XFixes request of our own.
    std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    xcb_xfixes_select_selection_input(
        c, root, m_selection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr);
    // No reply, or no owner, reads as no compositor.
    m_compositing = owner && owner->owner != XCB_NONE;
    std::free(owner);
    m_watching = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
    vorelDbg(QStringLiteral("compositor: ") + (m_compositing ? QStringLiteral("running")
                                                            : QStringLiteral("none")));
}

X11CompositorWatch::~X11CompositorWatch()
{
    if (m_watching && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11CompositorWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_watching || eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client; masking it lets those through as well.
    if ((event->response_type & 0x7f) != m_xfixesEventBase + XCB_XFIXES_SELECTION_NOTIFY)
        return false;
    const auto *notify = static_cast<const xcb_xfixes_selection_notify_event_t *>(message);
    if (notify->selection == m_selection)
        setCompositing(notify->owner != XCB_NONE);
    // The toolkit follows the same selection: let it see the event too.
    return false;
}

void X11CompositorWatch::setCompositing(bool compositing)
{
    // A repeated notification of the same state emits nothing.
    if (compositing == m_compositing)
        return;
    m_compositing = compositing;
    vorelDbg(QStringLiteral("compositor: ") + (compositing ? QStringLiteral("started")
                                                          : QStringLiteral("stopped")));
    Q_EMIT compositingChanged(compositing);
}
