#include "Platform/Linux/X11TransferDrain.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

X11TransferDrain::X11TransferDrain(xcb_connection_t *connection, xcb_atom_t incr, const Bounds &bounds,
                                   QObject *parent)
    : QObject(parent), m_c(connection), m_incr(incr), m_bounds(bounds)
{
}

X11TransferDrain::~X11TransferDrain()
{
    for (const Kept &kept : m_kept)
        xcb_destroy_window(m_c, kept.window);
    xcb_flush(m_c);
}

void X11TransferDrain::adopt(xcb_window_t window, xcb_atom_t property, Stage stage, qint64 announced, qint64 read)
{
    // Made here, on the reader's thread, where they must run.
    if (!m_notifier) {
        m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_c), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &X11TransferDrain::handleReceived);
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &X11TransferDrain::releaseExpired);
    }
    m_kept.push_back(Kept{window, property, stage, QDeadlineTimer(m_bounds.quietMs),
                          QDeadlineTimer(m_bounds.lifetimeMs), budgetFor(announced, read)});
    while (m_kept.size() > size_t(std::max(1, m_bounds.maxWindows)))
        release(m_kept.begin());
    rearm();
}

std::vector<X11TransferDrain::Kept>::iterator X11TransferDrain::find(xcb_window_t window)
{
    return std::find_if(m_kept.begin(), m_kept.end(), [window](const Kept &k) { return k.window == window; });
}

bool X11TransferDrain::handle(const xcb_generic_event_t *event)
{
    switch (event->response_type & 0x7f) {
    case XCB_SELECTION_NOTIFY: {
        const auto *n = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
        const auto kept = find(n->requestor);
        if (kept == m_kept.end())
            return false;
        if (kept->stage != Stage::Asked)
            return true;
        // A late answer: one in full needs only its property deleted; an incremental one
        // starts once the property announcing it is deleted, and is drained from there.
        xcb_atom_t type = XCB_ATOM_NONE;
        quint32 size = 0;
        quint32 announced = 0;
        if (n->property != kept->property || !takeProperty(*kept, &type, &size, &announced) || type != m_incr) {
            release(kept);
        } else {
            kept->stage = Stage::Incremental;
            kept->budget = budgetFor(announced, 0);
            kept->quiet = QDeadlineTimer(m_bounds.quietMs);
        }
        rearm();
        return true;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        const auto kept = find(p->window);
        if (kept == m_kept.end())
            return false;
        // The owner's own writes only: deleting a property reports a change too.
        if (kept->stage != Stage::Incremental || p->atom != kept->property || p->state != XCB_PROPERTY_NEW_VALUE)
            return true;
        takeChunk(kept);
        rearm();
        return true;
    }
    default:
        return false;
    }
}

void X11TransferDrain::handleReceived()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
        handle(event);
        std::free(event);
    }
    // A broken connection reads as ready for ever: nothing more can come through it.
    if (xcb_connection_has_error(m_c) && m_notifier)
        m_notifier->setEnabled(false);
}

bool X11TransferDrain::takeProperty(const Kept &kept, xcb_atom_t *type, quint32 *size, quint32 *announced)
{
    // Asked for the first 32-bit unit of the value only: the rest's size comes as the bytes
    // after it, and nothing more is read.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(m_c, 0, kept.window, kept.property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1);
    xcb_delete_property(m_c, kept.window, kept.property);
    xcb_flush(m_c);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(m_c, cookie, nullptr);
    if (!reply)
        return false;
    const int length = xcb_get_property_value_length(reply);
    *type = reply->type;
    *size = reply->bytes_after + quint32(std::max(0, length));
    if (announced) {
        *announced = 0;
        if (reply->format == 32 && length >= 4)
            std::memcpy(announced, xcb_get_property_value(reply), 4);
    }
    std::free(reply);
    return true;
}

qint64 X11TransferDrain::budgetFor(qint64 announced, qint64 read) const
{
    // An owner that announces nothing may still send a large copy (xclip never announces).
    if (announced <= 0)
        return m_bounds.maxBytes;
    return std::min(std::max<qint64>(0, announced - read) + m_bounds.slackBytes, m_bounds.maxBytes);
}

void X11TransferDrain::takeChunk(std::vector<Kept>::iterator kept)
{
    if (m_period.hasExpired()) {
        m_period = QDeadlineTimer(m_bounds.periodMs);
        m_periodLeft = m_bounds.bytesPerPeriod;
    }
    // The owner waits on the chunk it wrote until it is taken: the period's end takes it.
    kept->waiting = m_periodLeft <= 0;
    if (kept->waiting)
        return;
    xcb_atom_t type = XCB_ATOM_NONE;
    quint32 size = 0;
    // The final chunk is empty.
    if (!takeProperty(*kept, &type, &size) || size == 0) {
        release(kept);
        return;
    }
    const qint64 cost = std::max<qint64>(size, kChunkFloor);
    m_periodLeft -= cost;
    kept->budget -= cost;
    if (kept->budget <= 0)
        release(kept);
    else
        kept->quiet = QDeadlineTimer(m_bounds.quietMs);
}

void X11TransferDrain::release(std::vector<Kept>::iterator kept)
{
    xcb_destroy_window(m_c, kept->window);
    xcb_flush(m_c);
    m_kept.erase(kept);
}

void X11TransferDrain::releaseExpired()
{
    // What came before a window is called silent. The socket no longer reports what the
    // connection read along with a reply (a chunk written while this thread waited for one),
    // and a thread left unscheduled past a deadline finds the timer and the socket ready at once.
    handleReceived();
    // A new period: the chunks left waiting are taken, oldest window first, as far as its
    // budget goes.
    if (m_period.hasExpired()) {
        std::vector<xcb_window_t> waiting;
        for (const Kept &kept : m_kept) {
            if (kept.waiting)
                waiting.push_back(kept.window);
        }
        for (const xcb_window_t window : waiting) {
            if (const auto kept = find(window); kept != m_kept.end() && kept->waiting)
                takeChunk(kept);
        }
        handleReceived();
    }
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        // A window whose chunk waits for the budget is silent by our doing, not its owner's.
        if ((it->quiet.hasExpired() && !it->waiting) || it->life.hasExpired()) {
            xcb_destroy_window(m_c, it->window);
            it = m_kept.erase(it);
        } else {
            ++it;
        }
    }
    xcb_flush(m_c);
    rearm();
}

void X11TransferDrain::rearm()
{
    if (!m_notifier)
        return;
    // Nothing is watched, and no timer runs, once no window is kept.
    m_notifier->setEnabled(!m_kept.empty() && !xcb_connection_has_error(m_c));
    if (m_kept.empty()) {
        m_timer->stop();
        return;
    }
    qint64 next = std::numeric_limits<qint64>::max();
    for (const Kept &kept : m_kept) {
        next = std::min(next, kept.life.remainingTime());
        next = std::min(next, kept.waiting ? m_period.remainingTime() : kept.quiet.remainingTime());
    }
    m_timer->start(int(std::clamp<qint64>(next, 0, std::numeric_limits<int>::max())));
}
