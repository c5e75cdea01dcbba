// Owns the clipboard with the formats it is given, the way another program's copy would,
// and keeps it until it is killed or loses it. Prints "owned" once the copy is made, and then
// "asked FORMAT" for every format a reader asks it for.
//   clipboard_owner [OPTION | FORMAT=VALUE] ...
//     FORMAT=VALUE       offers FORMAT; VALUE "@path" reads the bytes of a file
//     --formats=N        offers N more formats of its own (no data) at this place in the list
//     --deaf             answers nothing at all once it owns the clipboard, not even its formats
//     --mute             lists its formats but never sends the data of any
//     --unanswered=NAME  never answers a request for NAME (others are answered); a NAME ending
//                        in "*" stands for every format beginning with what is before it
//     --trickle=NAME     answers NAME (same patterns) incrementally, a few bytes at a time, for
//                        as long as the reader takes them; keeps running after losing the
//                        clipboard, as an owner that means harm would
//     --late=NAME        answers NAME (same patterns) only 1.5 s after it is asked, in full or
//                        trickled, and then, like a program on Xlib's default error handler,
//                        dies ("x error") if the window it answers to has gone; prints "chunk"
//                        for every chunk of a trickle
//     --flood=NAME       answers NAME (same patterns) incrementally with chunks of 256 KiB, each
//                        sent as soon as the last is taken, without end; prints "sent BYTES",
//                        all it has sent so far, after every chunk
//     --announce=BYTES   the size its incremental answers announce (by default 1 GiB for a
//                        trickle and none for a flood, as xclip announces none)
//     --busy=MS          works MS ms on every request for data before it answers, its event
//                        loop blocked, as a program that serves one request at a time and
//                        converts a large copy first; requests that come meanwhile wait
// For the clipboard tests; runs on the xcb platform.

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// Lists what it holds in the order given, and hangs when asked for any data while mute.
class OrderedMimeData : public QMimeData {
public:
    QStringList order;
    bool mute = false;

    QStringList formats() const override { return order; }
    bool hasFormat(const QString &format) const override { return order.contains(format); }

protected:
    QVariant retrieveData(const QString &format, QMetaType type) const override
    {
        if (mute) {
            for (;;)
                QThread::sleep(3600);
        }
        return QMimeData::retrieveData(format, type);
    }
};

bool matchesAny(const QStringList &patterns, const QString &name)
{
    for (const QString &pattern : patterns) {
        if (pattern.endsWith(QLatin1Char('*')) ? name.startsWith(pattern.chopped(1)) : name == pattern)
            return true;
    }
    return false;
}

// Sees every request before Qt does: logs it, drops the unanswered ones and serves the
// trickled ones itself.
class RequestFilter : public QAbstractNativeEventFilter {
public:
    QStringList flooded;
    std::optional<uint32_t> announced;
    int busyMs = 0;

    RequestFilter(xcb_connection_t *c, QStringList unanswered, QStringList trickled, QStringList late)
        : m_c(c), m_unanswered(std::move(unanswered)), m_trickled(std::move(trickled)), m_late(std::move(late))
    {
        const QByteArray incr("INCR");
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(incr.size()), incr.constData()), nullptr);
        m_incr = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
    }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        auto *event = static_cast<xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_SELECTION_REQUEST:
            return request(reinterpret_cast<xcb_selection_request_event_t *>(event));
        case XCB_PROPERTY_NOTIFY: {
            auto *p = reinterpret_cast<xcb_property_notify_event_t *>(event);
            for (const Transfer &t : std::as_const(m_transfers)) {
                if (t.requestor == p->window && t.property == p->atom && p->state == XCB_PROPERTY_DELETE) {
                    // The reader took the last chunk: the next one comes at once when
                    // flooding, else a little later.
                    if (t.flood)
                        sendFloodChunk(t);
                    else
                        QTimer::singleShot(100, [this, t] { sendChunk(t); });
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
        }
    }

private:
    struct Transfer {
        xcb_window_t requestor;
        xcb_atom_t property;
        xcb_atom_t target;
        bool flood = false;
    };

    QString atomName(xcb_atom_t atom)
    {
        xcb_get_atom_name_reply_t *reply = xcb_get_atom_name_reply(m_c, xcb_get_atom_name(m_c, atom), nullptr);
        if (!reply)
            return {};
        const QString name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
        return name;
    }

    bool request(xcb_selection_request_event_t *r)
    {
        const QString name = atomName(r->target);
        std::printf("asked %s\n", qPrintable(name));
        std::fflush(stdout);
        if (matchesAny(m_unanswered, name))
            return true;
        if (busyMs > 0 && name != QLatin1String("TARGETS"))
            QThread::msleep(busyMs);
        if (matchesAny(m_late, name) && r->property != XCB_ATOM_NONE) {
            const xcb_selection_request_event_t asked = *r;
            QTimer::singleShot(1500, [this, asked] { answerLate(asked); });
            return true;
        }
        const bool flood = matchesAny(flooded, name);
        if ((!matchesAny(m_trickled, name) && !flood) || r->property == XCB_ATOM_NONE)
            return false;
        startTrickle(*r, flood);
        return true;
    }

    void startTrickle(const xcb_selection_request_event_t &r, bool flood = false)
    {
        const Transfer t{r.requestor, r.property, r.target, flood};
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_c, t.requestor, XCB_CW_EVENT_MASK, &mask);
        // A lower bound of the size, as INCR announces it, or none.
        const uint32_t size = announced.value_or(1 << 30);
        const bool announces = announced || !flood;
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, t.requestor, t.property, m_incr, 32, announces ? 1 : 0,
                            &size);
        const xcb_selection_notify_event_t notify = notifyOf(r);
        xcb_send_event(m_c, 0, t.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&notify));
        xcb_flush(m_c);
        m_transfers.append(t);
    }

    static xcb_selection_notify_event_t notifyOf(const xcb_selection_request_event_t &r)
    {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = r.time;
        notify.requestor = r.requestor;
        notify.selection = r.selection;
        notify.target = r.target;
        notify.property = r.property;
        return notify;
    }

    void answerLate(const xcb_selection_request_event_t &r)
    {
        // Checked, as Xlib reports every error, and fatal, as its default handler makes them.
        const auto check = [this](xcb_void_cookie_t cookie) {
            if (xcb_generic_error_t *error = xcb_request_check(m_c, cookie)) {
                std::printf("x error %d\n", int(error->error_code));
                std::fflush(stdout);
                std::exit(1);
            }
        };
        if (matchesAny(m_trickled, atomName(r.target))) {
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            check(xcb_change_window_attributes_checked(m_c, r.requestor, XCB_CW_EVENT_MASK, &mask));
            startTrickle(r);
            return;
        }
        static const char value[] = "late answer";
        check(xcb_change_property_checked(m_c, XCB_PROP_MODE_REPLACE, r.requestor, r.property, r.target, 8,
                                          sizeof value - 1, value));
        const xcb_selection_notify_event_t notify = notifyOf(r);
        check(xcb_send_event_checked(m_c, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT,
                                     reinterpret_cast<const char *>(&notify)));
    }

    void sendChunk(const Transfer &t)
    {
        static const char chunk[] = "\x89PNG\r\n\x1a\n-never-ending-";
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, t.requestor, t.property, t.target, 8,
                            sizeof chunk - 1, chunk);
        xcb_flush(m_c);
        std::printf("chunk\n");
        std::fflush(stdout);
    }

    void sendFloodChunk(const Transfer &t)
    {
        // Within a request of 64 Ki units, so that no owner needs big requests for it.
        static const QByteArray chunk(256 * 1024 - 32, 'f');
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, t.requestor, t.property, t.target, 8,
                            uint32_t(chunk.size()), chunk.constData());
        xcb_flush(m_c);
        m_sent += chunk.size();
        std::printf("sent %lld\n", m_sent);
        std::fflush(stdout);
    }

    xcb_connection_t *m_c;
    long long m_sent = 0;
    QStringList m_unanswered;
    QStringList m_trickled;
    QStringList m_late;
    xcb_atom_t m_incr = XCB_ATOM_NONE;
    QList<Transfer> m_transfers;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    auto *mime = new OrderedMimeData;
    bool deaf = false;
    QStringList unanswered;
    QStringList trickled;
    QStringList late;
    int fillers = 0;
    QStringList flooded;
    std::optional<uint32_t> announced;
    int busyMs = 0;
    for (const QString &argument : app.arguments().mid(1)) {
        if (argument == QLatin1String("--deaf")) {
            deaf = true;
            continue;
        }
        if (argument == QLatin1String("--mute")) {
            mime->mute = true;
            continue;
        }
        if (argument.startsWith(QLatin1String("--unanswered="))) {
            unanswered.append(argument.mid(13));
            continue;
        }
        if (argument.startsWith(QLatin1String("--trickle="))) {
            trickled.append(argument.mid(10));
            continue;
        }
        if (argument.startsWith(QLatin1String("--flood="))) {
            flooded.append(argument.mid(8));
            continue;
        }
        if (argument.startsWith(QLatin1String("--announce="))) {
            announced = argument.mid(11).toUInt();
            continue;
        }
        if (argument.startsWith(QLatin1String("--busy="))) {
            busyMs = argument.mid(7).toInt();
            continue;
        }
        if (argument.startsWith(QLatin1String("--late="))) {
            late.append(argument.mid(7));
            continue;
        }
        if (argument.startsWith(QLatin1String("--formats="))) {
            const int n = argument.mid(10).toInt();
            for (int i = 0; i < n; ++i)
                mime->order.append(QStringLiteral("application/x-owner-format-%1").arg(fillers++));
            continue;
        }
        const qsizetype eq = argument.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return 2;
        const QString format = argument.left(eq);
        QByteArray value = argument.mid(eq + 1).toUtf8();
        if (value.startsWith('@')) {
            QFile file(QString::fromUtf8(value.mid(1)));
            if (!file.open(QIODevice::ReadOnly))
                return 3;
            value = file.readAll();
        }
        mime->setData(format, value);
        if (!mime->order.contains(format))
            mime->order.append(format);
    }
    auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return 4;
    RequestFilter filter(x11->connection(), unanswered, trickled, late);
    filter.flooded = flooded;
    filter.announced = announced;
    filter.busyMs = busyMs;
    app.installNativeEventFilter(&filter);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(mime, QClipboard::Clipboard);
    if (trickled.isEmpty() && flooded.isEmpty()) {
        QObject::connect(clipboard, &QClipboard::dataChanged, &app, [clipboard] {
            if (!clipboard->ownsClipboard())
                QCoreApplication::quit();
        });
    }
    std::printf("owned\n");
    std::fflush(stdout);
    if (deaf) {
        // Owns the selection and never again reads a request.
        for (;;)
            QThread::sleep(3600);
    }
    return app.exec();
}
