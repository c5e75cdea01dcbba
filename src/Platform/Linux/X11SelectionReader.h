#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>

class QThread;

// What another program's copy holds, read once per change: its formats as MIME names, the
// bytes of the few formats a clipboard history uses, and its picture decoded.
struct ClipboardSnapshot {
    QStringList formats;  // the first Limits::maxFormats, and a marker wherever it stood
    QHash<QString, QByteArray> data;  // by MIME name
    QString text;                     // the plain text, decoded here
    QImage image;                     // null when there is none or none decodes
    QByteArray png;                   // the picture as PNG: as copied, or made from it here
};

// Reads the X CLIPBOARD selection on a thread and a connection of its own, so an owner that
// never answers, answers slowly or offers thousands of formats costs the main thread nothing:
// QClipboard asks again for every call and waits up to 5 s on the main thread for each answer
// that does not come. Every answer here is waited for with a deadline, each transfer is
// cut at a size limit, and one copy has a deadline and a byte budget of its own; a format that
// fails is left out of the snapshot, and a text cut short by a deadline keeps what came. The
// owner of a transfer cut short is never left waiting: X11TransferDrain takes it to its end. A copy that marks itself concealed (also by a password
// manager's hint that cannot be read) or transient is reported with that marker among its
// formats and nothing of its data.
class X11SelectionReader : public QObject {
    Q_OBJECT
public:
    struct Limits {
        int maxFormats = 512;  // formats whose names are read; the markers are looked for in all
        qint64 maxFormatListBytes = 1024 * 1024;  // a longer list is not read whole: concealed
        qint64 maxTextBytes = 32 * 1024 * 1024;   // beyond it the text is cut here
        qint64 maxImageBytes = 64 * 1024 * 1024;  // beyond it there is no picture
        qint64 maxUriListBytes = 4 * 1024 * 1024;
        qint64 maxHintBytes = 256;
        qint64 maxCopyBytes = 96 * 1024 * 1024;  // all that is read of one copy
        int maxPictureFormats = 3;      // picture formats tried, PNG first
        // An owner's answer may come late: a program that serves one request at a time
        // converts a large copy before it answers, more slowly on a busy machine, and sends
        // no chunk while it converts another program's; a request given up on and asked again
        // in another format only queues behind it. So each answer, first or chunk, is waited
        // for as long as QClipboard waits, until one of the copy's went unanswered that long:
        // from then on the copy's answers are given answerTimeoutMs.
        int patientAnswerTimeoutMs = 5000;
        int answerTimeoutMs = 1000;
        int transferTimeoutMs = 10000;  // for one format's whole transfer
        int copyTimeoutMs = 15000;      // for the whole copy
        // A transfer given up on is still seen to its end, unread, so that its owner can serve
        // the next program: its window is kept until then, but not after the owner has been
        // silent for drainQuietMs or drainLifetimeMs have passed, and at most drainWindows.
        int drainQuietMs = 30000;
        int drainLifetimeMs = 300000;
        int drainWindows = 16;
        // Nor past what it may drain: what its owner announced and was not read, plus
        // drainSlackBytes, at most drainMaxBytes (all of it when nothing was announced); and
        // all windows together drain at most drainBytesPerPeriod each drainPeriodMs.
        qint64 drainSlackBytes = 64 * 1024 * 1024;
        qint64 drainMaxBytes = 256 * 1024 * 1024;
        qint64 drainBytesPerPeriod = 256 * 1024 * 1024;
        int drainPeriodMs = 60000;
    };

    // The reader of the display Qt runs on; null when there is none (another platform, or no
    // connection to the X server).
    static std::unique_ptr<X11SelectionReader> create(const Limits &limits);
    static std::unique_ptr<X11SelectionReader> create() { return create(Limits{}); }
    ~X11SelectionReader() override;

    // Reads the selection as it is now; the answer arrives by snapshotRead on this object's
    // thread. A request made while a read runs ends that read, whose answer never comes, and
    // is read next. Generations start at 1.
    void request(quint64 generation);
    // Gives up the read under way and those asked for: their answers never come.
    void cancel();

Q_SIGNALS:
    void snapshotRead(quint64 generation, const ClipboardSnapshot &snapshot);

private:
    class Worker;
    X11SelectionReader(Worker *worker, QThread *thread);

    Worker *m_worker;
    QThread *m_thread;
    std::atomic<quint64> m_newest{0};
};

Q_DECLARE_METATYPE(ClipboardSnapshot)
