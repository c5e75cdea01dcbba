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
// What a drain costs is bounded by bytes as well: each chunk makes the X server copy it and
// costs the reader a round trip, so an owner that sends chunks as fast as they are taken
// would be acknowledged at full speed for the window's whole lifetime. A window goes once it
// has drained its budget (what its owner announced and was not yet read, plus a slack, up to
// a cap; the cap when it announced nothing), and all windows together drain at most a
// budget a minute: past it, a chunk is left in its property, the owner waiting, until the
// next minute begins. A chunk counts at least kChunkFloor, so tiny chunks cost their round
// trips too.
//
// Lives on the reader's thread and shares its connection: the reader hands over the events
// it does not expect while it reads, and the drain reads the connection itself in between.
class X11TransferDrain : public QObject {
public:
    struct Bounds {
        int quietMs = 30000;       // without a sign of the owner
        int lifetimeMs = 300000;   // since the transfer was given up
        int maxWindows = 16;
        qint64 slackBytes = 64 * 1024 * 1024;    // drained past what the owner announced
        qint64 maxBytes = 256 * 1024 * 1024;     // drained into one window
        qint64 bytesPerPeriod = 256 * 1024 * 1024;  // drained into all windows together
        int periodMs = 60000;                        // each period, a minute
    };
    // What one chunk counts at least against the budgets.
    static constexpr qint64 kChunkFloor = 4096;
    // How far the one open request of a window had come.
    enum class Stage {
        Asked,        // no answer yet
        Incremental,  // the owner sends chunks, each once the last one is deleted
    };

    X11TransferDrain(xcb_connection_t *connection, xcb_atom_t incr, const Bounds &bounds, QObject *parent = nullptr);
    ~X11TransferDrain() override;

    // Takes over window, whose request into property is still open at stage. For an
    // incremental transfer, announced is the size its owner announced (0: none), of which
    // read bytes were read already.
    void adopt(xcb_window_t window, xcb_atom_t property, Stage stage, qint64 announced = 0, qint64 read = 0);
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
        qint64 budget = 0;       // bytes it may still drain, once incremental
        bool waiting = false;    // a chunk waits in its property for the next period's budget
    };

    std::vector<Kept>::iterator find(xcb_window_t window);
    // The property's type and size in bytes, read as it is and then deleted in one go;
    // announced gets the first 32-bit value, the size an INCR announcement carries (0: none).
    bool takeProperty(const Kept &kept, xcb_atom_t *type, quint32 *size, quint32 *announced = nullptr);
    // Takes the chunk waiting in kept's property, within the budgets, or leaves it there
    // for the next period; releases the window at the transfer's end or past its budget.
    void takeChunk(std::vector<Kept>::iterator kept);
    qint64 budgetFor(qint64 announced, qint64 read) const;
    void release(std::vector<Kept>::iterator kept);
    void releaseExpired();
    void rearm();

    xcb_connection_t *m_c;
    xcb_atom_t m_incr;
    Bounds m_bounds;
    std::vector<Kept> m_kept;  // oldest first
    qint64 m_periodLeft = 0;  // of the shared budget, until m_period ends
    QDeadlineTimer m_period{0};
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_timer = nullptr;
};
