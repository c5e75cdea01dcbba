#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <vector>
#include <xcb/xcb.h>

class QSocketNotifier;
class QTimer;

// The requestor windows of selection transfers the clipboard reader gave up on, kept until
// their owners are done with them. An owner that serves one request at a time and never gives
// up (xclip, xsel, most Xlib programs) waits for ever on a requestor that stops acknowledging
// an incremental transfer, and every later paste waits behind it; an owner with Xlib's
// default error handler dies when it writes to a requestor window that no longer exists. So
// each remaining chunk of an incremental transfer is acknowledged (its property deleted)
// unread, at the owner's pace, an answer that comes late is cleaned up (and drained when it
// is incremental), and the window goes once the owner has sent its final, empty chunk.
// A window whose owner falls silent, or drags its transfer on without end, goes after a
// bound, and so does the oldest when too many are kept.
//
// Lives on the reader's thread and shares its connection: the reader hands over the events
// it does not expect while it reads, and the drain reads the connection itself in between.
class X11TransferDrain : public QObject {
public:
    struct Bounds {
        int quietMs = 30000;       // without a sign of the owner
        int lifetimeMs = 300000;   // since the transfer was given up
        int maxWindows = 16;
    };
    // How far the one open request of a window had come.
    enum class Stage {
        Asked,        // no answer yet
        Incremental,  // the owner sends chunks, each once the last one is deleted
    };

    X11TransferDrain(xcb_connection_t *connection, xcb_atom_t incr, const Bounds &bounds, QObject *parent = nullptr);
    ~X11TransferDrain() override;

    // Takes over window, whose request into property is still open at stage.
    void adopt(xcb_window_t window, xcb_atom_t property, Stage stage);
    // Handles event when it concerns a window kept here; true when it did.
    bool handle(const xcb_generic_event_t *event);
    // Handles the events the connection has received; any other event is dropped, so only
    // while the reader does not read.
    void handleReceived();

    qsizetype windowCount() const { return qsizetype(m_kept.size()); }

private:
    struct Kept {
        xcb_window_t window;
        xcb_atom_t property;
        Stage stage;
        QDeadlineTimer quiet;
        QDeadlineTimer life;
    };

    std::vector<Kept>::iterator find(xcb_window_t window);
    // The property's type and size in bytes, read as it is and then deleted in one go.
    bool takeProperty(const Kept &kept, xcb_atom_t *type, quint32 *size);
    void release(std::vector<Kept>::iterator kept);
    void releaseExpired();
    void rearm();

    xcb_connection_t *m_c;
    xcb_atom_t m_incr;
    Bounds m_bounds;
    std::vector<Kept> m_kept;  // oldest first
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_timer = nullptr;
};
