#include "Platform/Linux/X11SelectionReader.h"

#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/X11TransferDrain.h"
#include "Platform/Pasteboard.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

// Formats named as QClipboard names them, for the names it changes.
QString mimeName(const QByteArray &atomName)
{
    if (atomName == "UTF8_STRING" || atomName == "STRING" || atomName == "TEXT")
        return QStringLiteral("text/plain");
    return QString::fromLatin1(atomName);
}

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

// The picture formats in the order they are tried: PNG, TIFF, then any other.
int pictureRank(const QString &format)
{
    return format == QLatin1String("image/png") ? 0 : format == QLatin1String("image/tiff") ? 1 : 2;
}

} // namespace

class X11SelectionReader::Worker : public QObject {
public:
    Worker(xcb_connection_t *connection, const Limits &limits) : m_c(connection), m_limits(limits) {}

    ~Worker() override
    {
        delete m_drain;  // its windows go while the connection is still open
        if (m_c)
            xcb_disconnect(m_c);
    }

    bool setUp()
    {
        const xcb_setup_t *setup = xcb_get_setup(m_c);
        const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(setup);
        if (screen.rem == 0)
            return false;
        m_root = screen.data->root;
        m_clipboard = intern("CLIPBOARD");
        m_targets = intern("TARGETS");
        m_incr = intern("INCR");
        m_concealed = intern(Pasteboard::concealedType.toLatin1());
        m_transient = intern(Pasteboard::transientType.toLatin1());
        m_hint = intern(kHintName);
        for (int i = 0; i < kProperties; ++i)
            m_properties[i] = intern("VOREL_SELECTION_" + QByteArray::number(i));
        xcb_flush(m_c);
        m_drain = new X11TransferDrain(m_c, m_incr,
                                       {m_limits.drainQuietMs, m_limits.drainLifetimeMs, m_limits.drainWindows,
                                        m_limits.drainSlackBytes, m_limits.drainMaxBytes,
                                        m_limits.drainBytesPerPeriod, m_limits.drainPeriodMs},
                                       this);
        return !xcb_connection_has_error(m_c) && m_clipboard && m_targets && m_incr && m_concealed && m_transient
            && m_hint;
    }

    // The copy as it is now, read within the copy's deadline and byte budget; none when a
    // newer copy came meanwhile (superseded() turned true), which is then read instead.
    std::optional<ClipboardSnapshot> read(std::function<bool()> superseded)
    {
        m_superseded = std::move(superseded);
        m_copyDeadline = QDeadlineTimer(m_limits.copyTimeoutMs);
        m_bytesLeft = m_limits.maxCopyBytes;
        m_patient = true;
        m_atomOf.clear();
        ClipboardSnapshot snapshot = readCopy();
        // No transfer into the last window is open: those given up on went to the drain.
        if (m_window != XCB_WINDOW_NONE)
            xcb_destroy_window(m_c, m_window);
        m_window = XCB_WINDOW_NONE;
        xcb_flush(m_c);
        // What came meanwhile for the drain, which reads the connection itself from here on.
        m_drain->handleReceived();
        if (m_superseded())
            return std::nullopt;
        return snapshot;
    }

private:
    static constexpr int kProperties = 8;
    static constexpr char kHintName[] = "x-kde-passwordManagerHint";

    ClipboardSnapshot readCopy()
    {
        ClipboardSnapshot snapshot;
        bool listCut = false;
        const auto targetList = convert(m_targets, m_limits.maxFormatListBytes, &listCut);
        if (!targetList)
            return snapshot;
        // A marker might lie in what was not read.
        if (listCut)
            return concealed(snapshot);
        const auto *atoms = reinterpret_cast<const xcb_atom_t *>(targetList->constData());
        const qsizetype total = targetList->size() / 4;
        // The markers are looked for in the whole list, by their atoms; the names of the first
        // maxFormats formats, asked for all at once, are enough for everything else.
        bool isConcealed = false;
        bool isTransient = false;
        bool hinted = false;
        for (qsizetype i = 0; i < total; ++i) {
            isConcealed = isConcealed || atoms[i] == m_concealed;
            isTransient = isTransient || atoms[i] == m_transient;
            hinted = hinted || atoms[i] == m_hint;
        }
        const qsizetype named = std::min<qsizetype>(total, m_limits.maxFormats);
        QList<xcb_get_atom_name_cookie_t> cookies;
        for (qsizetype i = 0; i < named; ++i)
            cookies.append(xcb_get_atom_name(m_c, atoms[i]));
        for (qsizetype i = 0; i < named; ++i) {
            XcbReply<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(m_c, cookies[i], nullptr));
            if (!name)
                continue;
            const QByteArray atomName(xcb_get_atom_name_name(name.get()),
                                      xcb_get_atom_name_name_length(name.get()));
            const QString format = mimeName(atomName);
            if (!snapshot.formats.contains(format))
                snapshot.formats.append(format);
            m_atomOf.insert(atomName, atoms[i]);
        }

        // Content a history must skip: nothing more is read of it.
        if (isConcealed)
            return concealed(snapshot);
        if (isTransient) {
            if (!snapshot.formats.contains(Pasteboard::transientType))
                snapshot.formats.append(Pasteboard::transientType);
            return snapshot;
        }
        if (hinted) {
            m_atomOf.insert(kHintName, m_hint);
            const auto hint = fetch(kHintName, m_limits.maxHintBytes, false);
            // A hint that cannot be read might have said "secret".
            if (!hint || hint->trimmed() == "secret")
                return concealed(snapshot);
            snapshot.data.insert(QString::fromLatin1(kHintName), *hint);
        }
        if (snapshot.formats.contains(QLatin1String("text/uri-list"))) {
            if (const auto uris = fetch("text/uri-list", m_limits.maxUriListBytes, false))
                snapshot.data.insert(QStringLiteral("text/uri-list"), *uris);
        }
        // The text before the pictures: an owner whose pictures drag on uses up the copy's
        // deadline and budget on them, not on the text.
        readText(snapshot);
        readPicture(snapshot);
        return snapshot;
    }

    static ClipboardSnapshot concealed(ClipboardSnapshot snapshot)
    {
        snapshot.data.clear();
        if (!snapshot.formats.contains(Pasteboard::concealedType))
            snapshot.formats.append(Pasteboard::concealedType);
        return snapshot;
    }

    xcb_atom_t intern(const QByteArray &name) { return internX11Atom(m_c, name); }

    // A window of its own for each copy, and a new one after each request given up on: an
    // answer to an earlier request, given up and answered late, never passes for the answer
    // to a later one, and its window stays until its owner is done with it (see the drain).
    void makeWindow()
    {
        m_window = xcb_generate_id(m_c);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, m_root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    }

    void readPicture(ClipboardSnapshot &snapshot)
    {
        QStringList pictures;
        for (const QString &format : std::as_const(snapshot.formats)) {
            if (format.startsWith(QLatin1String("image/")))
                pictures.append(format);
        }
        std::stable_sort(pictures.begin(), pictures.end(),
                         [](const QString &a, const QString &b) { return pictureRank(a) < pictureRank(b); });
        // A few tries: an owner may offer hundreds of pictures that never come or never decode.
        if (pictures.size() > m_limits.maxPictureFormats)
            pictures.resize(std::max(0, m_limits.maxPictureFormats));
        for (const QString &format : std::as_const(pictures)) {
            auto bytes = fetch(format.toLatin1(), m_limits.maxImageBytes, false);
            if (!bytes)
                continue;
            QBuffer buffer(&*bytes);
            buffer.open(QIODevice::ReadOnly);
            // The reader refuses pictures beyond its allocation limit before decoding them.
            QImageReader reader(&buffer, format.mid(6).toLatin1());
            QImage image = reader.read();
            if (image.isNull())
                continue;
            if (format == QLatin1String("image/png")) {
                snapshot.png = *bytes;
            } else {
                QBuffer out(&snapshot.png);
                out.open(QIODevice::WriteOnly);
                if (!image.save(&out, "PNG"))
                    snapshot.png.clear();
            }
            snapshot.data.insert(format, *bytes);
            snapshot.image = std::move(image);
            return;
        }
    }

    void readText(ClipboardSnapshot &snapshot)
    {
        // UTF-8 where the owner offers it; Latin-1 only as STRING.
        for (const char *name : {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"}) {
            if (const auto text = fetch(name, m_limits.maxTextBytes, true)) {
                snapshot.text = QString::fromUtf8(*text);
                return;
            }
        }
        if (const auto latin = fetch("STRING", m_limits.maxTextBytes, true))
            snapshot.text = QString::fromLatin1(*latin);
    }

    // One format's bytes, when the owner offers it under that name; a transfer past maxBytes
    // is cut there when cutOK, else given up.
    std::optional<QByteArray> fetch(const QByteArray &name, qint64 maxBytes, bool cutOK)
    {
        const auto atom = m_atomOf.constFind(name);
        if (atom == m_atomOf.constEnd())
            return std::nullopt;
        bool cut = false;
        auto bytes = convert(*atom, maxBytes, &cut);
        if (cut && !cutOK)
            return std::nullopt;
        return bytes;
    }

    // Asks the owner for the selection in target and reads the answer, incremental or not.
    // What is read counts against the copy's byte budget, and every wait ends by the copy's
    // deadline.
    std::optional<QByteArray> convert(xcb_atom_t target, qint64 maxBytes, bool *cut = nullptr)
    {
        if (maxBytes > m_bytesLeft) {
            maxBytes = m_bytesLeft;
            if (maxBytes <= 0) {
                if (cut)
                    *cut = true;
                return std::nullopt;
            }
        }
        // An owner asked now would send its answer to nobody.
        if (m_copyDeadline.hasExpired() || m_superseded())
            return std::nullopt;
        if (m_window == XCB_WINDOW_NONE)
            makeWindow();
        const xcb_atom_t property = m_properties[m_next++ % kProperties];
        xcb_delete_property(m_c, m_window, property);
        xcb_convert_selection(m_c, m_window, m_clipboard, target, property, XCB_CURRENT_TIME);
        xcb_flush(m_c);
        const QDeadlineTimer transfer = std::min(QDeadlineTimer(m_limits.transferTimeoutMs), m_copyDeadline);
        m_open = X11TransferDrain::Stage::Asked;
        auto out = transferOf(target, property, maxBytes, transfer, cut);
        if (m_open) {
            // Given up before the owner was done: its window goes to the drain, which sees the
            // transfer to its end without reading it.
            m_drain->adopt(m_window, property, *m_open, m_announced, m_received);
            m_window = XCB_WINDOW_NONE;
            m_open.reset();
        }
        if (out)
            m_bytesLeft -= out->size();
        return out;
    }

    std::optional<QByteArray> transferOf(xcb_atom_t target, xcb_atom_t property, qint64 maxBytes,
                                         const QDeadlineTimer &transfer, bool *cut)
    {
        m_announced = 0;
        m_received = 0;
        auto notify = waitForAnswer(transfer, [&](xcb_generic_event_t *e) {
            if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                return false;
            auto *n = reinterpret_cast<xcb_selection_notify_event_t *>(e);
            return n->requestor == m_window && n->selection == m_clipboard && n->target == target;
        });
        if (!notify)
            return std::nullopt;
        if (reinterpret_cast<xcb_selection_notify_event_t *>(notify.get())->property != property) {
            m_open.reset();
            return std::nullopt;  // refused
        }

        QByteArray out;
        xcb_atom_t type = XCB_ATOM_NONE;
        if (!readProperty(property, maxBytes, &out, &type, cut)) {
            m_open.reset();
            return std::nullopt;
        }
        if (type != m_incr) {
            m_open.reset();
            return out;
        }
        m_open = X11TransferDrain::Stage::Incremental;
        // The INCR value is a lower bound of the size, when the owner gives one.
        if (out.size() >= 4)
            std::memcpy(&m_announced, out.constData(), 4);

        // Incremental: each chunk arrives as a new value of the property, which deleting the
        // last one asks for; an empty chunk ends the transfer.
        out.clear();
        for (;;) {
            auto changed = waitForAnswer(transfer, [&](xcb_generic_event_t *e) {
                if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                    return false;
                auto *p = reinterpret_cast<xcb_property_notify_event_t *>(e);
                return p->window == m_window && p->atom == property && p->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!changed) {
                // Out of time, or the owner stalls: what came is kept, cut there as the size
                // limit cuts it, unless a newer copy made it of no use.
                if (out.isEmpty() || m_superseded() || xcb_connection_has_error(m_c))
                    return std::nullopt;
                if (cut)
                    *cut = true;
                return out;
            }
            QByteArray chunk;
            bool chunkCut = false;
            if (!readProperty(property, maxBytes - out.size(), &chunk, &type, &chunkCut)) {
                m_open.reset();
                return std::nullopt;
            }
            if (chunk.isEmpty() && !chunkCut) {
                m_open.reset();
                return out;
            }
            out += chunk;
            m_received = out.size();
            if (chunkCut || out.size() >= maxBytes) {
                // Enough: the rest is the drain's.
                if (cut)
                    *cut = true;
                return out;
            }
        }
    }

    // Reads and deletes the property, at most maxBytes of it.
    bool readProperty(xcb_atom_t property, qint64 maxBytes, QByteArray *out, xcb_atom_t *type, bool *cut)
    {
        qint64 offset = 0;  // in 32-bit units, as the protocol counts
        for (;;) {
            const qint64 room = std::max<qint64>(0, maxBytes - out->size());
            const uint32_t units = uint32_t(std::min<qint64>((room + 3) / 4, 1 << 20));
            XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, uint32_t(offset), units),
                nullptr));
            if (!reply)
                return false;
            *type = reply->type;
            const int length = xcb_get_property_value_length(reply.get());
            out->append(static_cast<const char *>(xcb_get_property_value(reply.get())),
                        std::min<qint64>(length, room));
            offset += length / 4;
            if (reply->bytes_after == 0)
                break;
            if (out->size() >= maxBytes) {
                if (cut)
                    *cut = true;
                break;
            }
        }
        xcb_delete_property(m_c, m_window, property);
        xcb_flush(m_c);
        return true;
    }

    // The owner's next answer within the transfer's deadline, waited for patiently until one
    // of the copy's answers did not come in that time.
    template <typename Match>
    std::unique_ptr<xcb_generic_event_t, FreeDeleter> waitForAnswer(const QDeadlineTimer &transfer, Match match)
    {
        const QDeadlineTimer answer = std::min(
            QDeadlineTimer(m_patient ? m_limits.patientAnswerTimeoutMs : m_limits.answerTimeoutMs), transfer);
        auto event = waitFor(answer, match);
        if (!event && answer.hasExpired() && !transfer.hasExpired())
            m_patient = false;
        return event;
    }

    template <typename Match>
    std::unique_ptr<xcb_generic_event_t, FreeDeleter> waitFor(const QDeadlineTimer &deadline, Match match)
    {
        for (;;) {
            while (xcb_generic_event_t *e = xcb_poll_for_event(m_c)) {
                std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(e);
                if (match(e))
                    return event;
                m_drain->handle(e);
            }
            if (xcb_connection_has_error(m_c) || deadline.hasExpired() || m_superseded())
                return nullptr;
            pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
            ::poll(&fd, 1, int(std::clamp<qint64>(deadline.remainingTime(), 0, 100)));
        }
    }

    xcb_connection_t *m_c;
    Limits m_limits;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;  // the current copy's, made with its first request
    std::optional<X11TransferDrain::Stage> m_open;  // how far the current request has come
    quint32 m_announced = 0;  // the size the owner announced for it, when incremental
    qint64 m_received = 0;    // the bytes of it read
    bool m_patient = true;    // whether the copy's owner gets patientAnswerTimeoutMs
    X11TransferDrain *m_drain = nullptr;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_targets = XCB_ATOM_NONE;
    xcb_atom_t m_incr = XCB_ATOM_NONE;
    xcb_atom_t m_concealed = XCB_ATOM_NONE;
    xcb_atom_t m_transient = XCB_ATOM_NONE;
    xcb_atom_t m_hint = XCB_ATOM_NONE;
    xcb_atom_t m_properties[kProperties] = {};
    unsigned m_next = 0;
    QHash<QByteArray, xcb_atom_t> m_atomOf;
    std::function<bool()> m_superseded = [] { return false; };
    QDeadlineTimer m_copyDeadline;
    qint64 m_bytesLeft = 0;
};

std::unique_ptr<X11SelectionReader> X11SelectionReader::create(const Limits &limits)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return nullptr;
    }
    auto *worker = new Worker(c, limits);
    if (!worker->setUp()) {
        delete worker;
        return nullptr;
    }
    auto *thread = new QThread;
    thread->setObjectName(QStringLiteral("clipboard reader"));
    worker->moveToThread(thread);
    QObject::connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    thread->start();
    return std::unique_ptr<X11SelectionReader>(new X11SelectionReader(worker, thread));
}

X11SelectionReader::X11SelectionReader(Worker *worker, QThread *thread)
    : m_worker(worker), m_thread(thread)
{
    qRegisterMetaType<ClipboardSnapshot>();
}

X11SelectionReader::~X11SelectionReader()
{
    // A read in progress gives up at once.
    cancel();
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

void X11SelectionReader::cancel()
{
    m_newest.store(0);
}

void X11SelectionReader::request(quint64 generation)
{
    m_newest.store(generation);
    QPointer<X11SelectionReader> self(this);
    QMetaObject::invokeMethod(m_worker, [this, self, generation] {
        // Merged: a request with a newer one behind it is read by that one, also when the newer
        // one comes while this one is read.
        if (generation != m_newest.load())
            return;
        std::optional<ClipboardSnapshot> read =
            m_worker->read([this, generation] { return m_newest.load() != generation; });
        if (!read)
            return;
        QMetaObject::invokeMethod(self, [self, generation, snapshot = std::move(*read)] {
            if (self)
                Q_EMIT self->snapshotRead(generation, snapshot);
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}
