#include "Platform/Linux/X11PointerMotion.h"

#include "Platform/Linux/X11Connection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

X11PointerMotion::~X11PointerMotion()
{
    if (m_onMotion)
        watch({});
}

bool X11PointerMotion::select(bool on)
{
    xcb_connection_t *c = applicationX11Connection();
    if (!c)
        return false;
    const xcb_query_extension_reply_t *xi = xcb_get_extension_data(c, &xcb_input_id);
    if (!xi || !xi->present)
        return false;
    m_opcode = xi->major_opcode;
    // The toolkit has agreed XInput 2 on this connection already. Raw events go to root
    // windows only. The selection is for the master devices, an entry of its own beside
    // the toolkit's selection for all devices on the same root, so neither replaces the other.
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, on ? uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_MOTION) : 0u};
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (; screens.rem > 0; xcb_screen_next(&screens))
        xcb_input_xi_select_events(c, screens.data->root, 1, &mask.head);
    xcb_flush(c);
    return true;
}

bool X11PointerMotion::watch(std::function<void()> onMotion)
{
    const bool on = bool(onMotion);
    if (!select(on)) {
        m_onMotion = {};
        return false;
    }
    m_onMotion = std::move(onMotion);
    if (on && !m_filtering) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filtering = true;
    } else if (!on && m_filtering) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        m_filtering = false;
    }
    return true;
}

bool X11PointerMotion::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_onMotion || eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return false;
    const auto *generic = static_cast<const xcb_ge_generic_event_t *>(message);
    if (generic->extension != m_opcode || generic->event_type != XCB_INPUT_RAW_MOTION)
        return false;
    // The callback may stop the watch: call a copy.
    const std::function<void()> onMotion = m_onMotion;
    onMotion();
    // Only this watch asks for raw motion; the toolkit has no use for it.
    return true;
}
