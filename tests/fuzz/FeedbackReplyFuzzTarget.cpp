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

// The status of the answer's status line as Qt's HTTP client reads it, or -1: separators left
// over from an earlier answer (space, CR, LF, VT, 0x1f) are skipped, then "HTTP/x.y code …"
// up to the first LF, a CR before it dropped.
inline int statusOf(const QByteArray &answer)
{
    qsizetype from = 0;
    while (from < answer.size() && QByteArrayView(" \r\n\v\x1f").contains(answer.at(from)))
        ++from;
    const qsizetype end = answer.indexOf('\n', from);
    if (end < 0)
        return -1;
    QByteArray line = answer.mid(from, end - from);
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.size() < 11 || !line.startsWith("HTTP/") || line.at(6) != '.' || line.at(8) != ' ')
        return -1;
    const qsizetype space = line.indexOf(' ', 9);
    bool ok = false;
    const int status = line.mid(9, space < 0 ? -1 : space - 9).toInt(&ok);
    return ok ? status : -1;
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
