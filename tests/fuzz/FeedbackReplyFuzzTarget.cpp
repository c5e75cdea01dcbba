// Fuzz target for the feedback request's reply: the input is the whole HTTP answer a server on
// 127.0.0.1 gives the request (status line, headers, body), after which it hangs up. The
// request must end once, in time, and read as sent only for a 2xx status; a failure's text
// never names the endpoint. Built two ways: linked into the CTest driver tst_fuzz_feedbackreply
// (which includes this file) and, with clang, into a libFuzzer binary by run_libfuzzer.sh.

#include "Services/Feedback/FeedbackService.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace FeedbackReplyFuzz {

struct Rig {
    QTcpServer server;
    std::unique_ptr<FeedbackService> service;
    QByteArray answer;

    Rig()
    {
        if (!server.listen(QHostAddress::LocalHost))
            __builtin_trap();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                socket->write(answer);
                socket->disconnectFromHost();
            }
        });
        const QUrl origin(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
        service = std::make_unique<FeedbackService>(
            FeedbackService::Endpoint{origin, QStringLiteral("fuzz-key")},
            FeedbackService::Environment{QStringLiteral("1.0"), QStringLiteral("1"), QStringLiteral("Debian"),
                                         QStringLiteral("PC")},
            true);
        service->setTimeoutMs(2000);
    }
};

// The end of the header block that starts at `from` (just after a status line), as Qt's HTTP
// client finds it: a bare line end at once, or the first line end that follows another one
// (LF LF, LF CR LF); -1 when the answer ends first.
inline qsizetype headersEnd(const QByteArray &answer, qsizetype from)
{
    if (answer.mid(from, 1) == "\n")
        return from + 1;
    if (answer.mid(from, 2) == "\r\n")
        return from + 2;
    for (qsizetype at = answer.indexOf('\n', from); at >= 0; at = answer.indexOf('\n', at + 1)) {
        if ((at - 1 >= from && answer.at(at - 1) == '\n')
            || (at - 2 >= from && answer.at(at - 1) == '\r' && answer.at(at - 2) == '\n'))
            return at + 1;
    }
    return -1;
}

// The status Qt's HTTP client may read from the answer, or -1. For each status line:
// separators left over from an earlier answer (space, CR, LF, VT, 0x1f) are skipped, then
// "HTTP/x.y code …" up to the first LF, a CR before it dropped; the end of the answer also ends
// the line, since the client may take a line cut there. A "100 Continue" answer is dropped with
// its headers and the next status line read.
inline int statusOf(const QByteArray &answer)
{
    qsizetype from = 0;
    for (;;) {
        while (from < answer.size() && QByteArrayView(" \r\n\v\x1f").contains(answer.at(from)))
            ++from;
        const qsizetype lineEnd = answer.indexOf('\n', from);
        QByteArray line = answer.mid(from, lineEnd < 0 ? -1 : lineEnd - from);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() < 11 || !line.startsWith("HTTP/") || line.at(6) != '.' || line.at(8) != ' '
            || !std::isdigit(static_cast<unsigned char>(line.at(5)))
            || !std::isdigit(static_cast<unsigned char>(line.at(7))))
            return -1;
        const qsizetype space = line.indexOf(' ', 9);
        bool ok = false;
        const int status = line.mid(9, space < 0 ? -1 : space - 9).toInt(&ok);
        if (!ok)
            return -1;
        if (status != 100 || lineEnd < 0)
            return status;
        from = headersEnd(answer, lineEnd + 1);
        if (from < 0)
            return -1;
    }
}

} // namespace FeedbackReplyFuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_feedbackreply";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    // Made once and kept to the end of the process: it must not outlive the application object.
    static auto &rig = *new FeedbackReplyFuzz::Rig;
    rig.answer = QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    int calls = 0;
    std::optional<FeedbackFailure> outcome;
    QEventLoop loop;
    rig.service->submit(FeedbackSubmission{4, QStringLiteral("fine")}, [&](std::optional<FeedbackFailure> failure) {
        ++calls;
        outcome = std::move(failure);
        loop.quit();
    });
    // The request's own time-out is 2 s: an answer that outlives it by far hangs the form.
    QTimer::singleShot(6000, &loop, &QEventLoop::quit);
    QElapsedTimer waited;
    waited.start();
    loop.exec();
    if (calls != 1)
        __builtin_trap();
    // A late second call would show here; the finished reply and sockets go now, not at the
    // end of the run.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (calls != 1)
        __builtin_trap();
    if (!outcome) {
        const int status = FeedbackReplyFuzz::statusOf(rig.answer);
        if (status < 200 || status > 299)
            __builtin_trap();
    } else {
        const QString text = outcome->errorDescription();
        if (text.isEmpty() || text.contains(QLatin1String("127.0.0.1")) || text.contains(QLatin1String("fuzz-key")))
            __builtin_trap();
    }
    return 0;
}
