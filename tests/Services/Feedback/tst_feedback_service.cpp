#include "Services/Feedback/FeedbackDeviceInfo.h"
#include "Services/Feedback/FeedbackService.h"
#include "fakes/CoarseTimerPhase.h"
#include "fakes/LocalHttpServer.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <sys/socket.h>

namespace {

const QString kKey = QStringLiteral("sb_publishable_TESTKEY0123456789abcdefghijklm");

// A one-shot HTTP server on 127.0.0.1 that keeps the raw request it received and answers
// with a status, or never answers (stall), or hangs up once the whole request is in: closing
// the connection, or resetting it.
class CapturingServer : public QObject {
public:
    enum class HangUp { never, close, reset };
    int status = 201;
    bool stall = false;
    HangUp hangUp = HangUp::never;
    QByteArray request;  // head and body as received (the last request)
    int connections = 0;
    int deliveries = 0;  // whole requests received

    CapturingServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++connections;
                request.clear();
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    request += socket->readAll();
                    const qsizetype headEnd = request.indexOf("\r\n\r\n");
                    if (headEnd < 0)
                        return;
                    const qsizetype lengthAt = request.toLower().indexOf("content-length:");
                    const int length = lengthAt < 0 ? 0
                        : request.mid(lengthAt + 15, request.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toInt();
                    if (request.size() < headEnd + 4 + length)
                        return;
                    ++deliveries;
                    if (stall)
                        return;
                    if (hangUp == HangUp::reset) {
                        const linger now{1, 0};  // closing sends a reset
                        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
                    }
                    if (hangUp != HangUp::never) {
                        socket->abort();
                        return;
                    }
                    socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: 0\r\n"
                                  "Connection: close\r\n\r\n");
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl origin() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    QByteArray head() const { return request.left(request.indexOf("\r\n\r\n")); }
    QByteArray body() const { return request.mid(request.indexOf("\r\n\r\n") + 4); }

private:
    QTcpServer m_server;
};

FeedbackService::Environment environment()
{
    return {QStringLiteral("1.4"), QStringLiteral("27"), QStringLiteral("12.0.0"), QStringLiteral("ThinkPad X1")};
}

// Runs one submission to its end and returns what done received.
std::optional<FeedbackFailure> run(FeedbackService &service, const FeedbackSubmission &submission)
{
    bool finished = false;
    std::optional<FeedbackFailure> outcome;
    service.submit(submission, [&](std::optional<FeedbackFailure> failure) {
        finished = true;
        outcome = failure;
    });
    // The main thread is not blocked: the answer comes through the event loop.
    Q_ASSERT(!finished);
    if (!QTest::qWaitFor([&] { return finished; }, 15000))
        qFatal("no answer");
    return outcome;
}

QStringList capturedMessages;
void capture(QtMsgType, const QMessageLogContext &, const QString &message) { capturedMessages << message; }

} // namespace

class TestFeedbackService : public QObject {
    Q_OBJECT
private slots:
    void requestShapeAndHeaderOrder()
    {
        CapturingServer server;
        FeedbackService service({server.origin(), kKey}, environment(), true);
        QVERIFY(service.isConfigured());
        QVERIFY(!run(service, {4, QStringLiteral("  Love the swatches\n\nweather too \n ")}));

        const QByteArray head = server.head();
        QVERIFY2(head.startsWith("POST /rest/v1/app_feedback HTTP/1.1\r\n"), head.constData());
        const QList<QByteArray> order = {"apikey: " + kKey.toUtf8(), "Authorization: Bearer " + kKey.toUtf8(),
                                         "Content-Type: application/json", "Prefer: return=minimal"};
        qsizetype last = -1;
        for (const QByteArray &line : order) {
            const qsizetype at = head.indexOf("\r\n" + line + "\r\n");
            QVERIFY2(at > last, line.constData());
            last = at;
        }
        // Compact JSON, outer white space of the review gone, inner line breaks kept.
        QVERIFY(!server.body().contains("\": "));
        QVERIFY(!server.body().contains("\n"));
        const QJsonObject body = QJsonDocument::fromJson(server.body()).object();
        QCOMPARE(body.value("rating").toInt(), 4);
        QCOMPARE(body.value("review").toString(), QStringLiteral("Love the swatches\n\nweather too"));
        QCOMPARE(body.value("app_version").toString(), QStringLiteral("1.4"));
        QCOMPARE(body.value("build").toString(), QStringLiteral("27"));
        QCOMPARE(body.value("os_version").toString(), QStringLiteral("12.0.0"));
        QCOMPARE(body.value("device_model").toString(), QStringLiteral("ThinkPad X1"));
    }

    void bodyDropsAbsentEntries_data()
    {
        QTest::addColumn<QString>("review");
        QTest::addColumn<bool>("withVersions");
        QTest::addColumn<QStringList>("keys");
        const QStringList base = {"device_model", "os_version", "rating"};
        QTest::newRow("empty review") << QString() << true
                                      << QStringList{"app_version", "build", "device_model", "os_version", "rating"};
        QTest::newRow("spaces and breaks only") << QStringLiteral(" \n\t \n") << false << base;
        QTest::newRow("one space") << QStringLiteral(" ") << false << base;
    }
    void bodyDropsAbsentEntries()
    {
        QFETCH(QString, review);
        QFETCH(bool, withVersions);
        QFETCH(QStringList, keys);
        FeedbackService::Environment env = environment();
        if (!withVersions)
            env.appVersion = env.build = std::nullopt;
        const QJsonObject body = QJsonDocument::fromJson(FeedbackService::bodyFor({3, review}, env)).object();
        QCOMPARE(body.keys(), keys);
        QCOMPARE(body.value("rating").toInt(), 3);
    }

    void statusJudged_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("success");
        for (int s : {200, 201, 204})
            QTest::addRow("%d", s) << s << true;
        for (int s : {300, 302, 400, 401, 500, 503})
            QTest::addRow("%d", s) << s << false;
    }
    void statusJudged()
    {
        QFETCH(int, status);
        QFETCH(bool, success);
        CapturingServer server;
        server.status = status;
        FeedbackService service({server.origin(), kKey}, environment(), true);
        const std::optional<FeedbackFailure> failure = run(service, {5, {}});
        QCOMPARE(!failure.has_value(), success);
        if (!success) {
            QCOMPARE(*failure, FeedbackFailure::server(status));
            QCOMPARE(failure->errorDescription(),
                     QStringLiteral("The server said %1. Try again in a moment.").arg(status));
        }
    }

    void noNetworkAndTimeout()
    {
        // Connection refused: a port nobody listens on any more.
        quint16 port = 0;
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            port = probe.serverPort();
        }
        FeedbackService refused({QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)), kKey}, environment(), true);
        const auto noNetwork = run(refused, {2, {}});
        QVERIFY(noNetwork);
        QCOMPARE(noNetwork->kind, FeedbackFailure::Kind::transport);
        QCOMPARE(noNetwork->errorDescription(), QStringLiteral("Could not connect to the server."));

        CapturingServer stalled;
        stalled.stall = true;
        FeedbackService service({stalled.origin(), kKey}, environment(), true);
        QCOMPARE(FeedbackService::kTimeoutMs, 20000);
        service.setTimeoutMs(300);
        const auto timedOut = run(service, {2, {}});
        QVERIFY(timedOut);
        QCOMPARE(timedOut->kind, FeedbackFailure::Kind::transport);
        QCOMPARE(timedOut->errorDescription(), QStringLiteral("The request timed out."));
    }

    // A server that never answers: the request gives up at its time-out, never before it.
    void theTimeOutIsNeverEarly()
    {
        CapturingServer stalled;
        stalled.stall = true;
        FeedbackService service({stalled.origin(), kKey}, environment(), true);
        constexpr int kTimeoutMs = 1000;
        service.setTimeoutMs(kTimeoutMs);
        CoarseTimerPhase::waitUntilACoarseTimerWouldFireEarly(kTimeoutMs);
        QElapsedTimer clock;
        clock.start();
        const auto timedOut = run(service, {2, {}});
        const qint64 elapsed = clock.elapsed();
        QVERIFY(timedOut);
        QCOMPARE(timedOut->errorDescription(), QStringLiteral("The request timed out."));
        QVERIFY2(elapsed >= kTimeoutMs, qPrintable(QStringLiteral("gave up after %1 ms").arg(elapsed)));
    }

    // A server that hangs up (closes or resets the connection) after taking the whole request
    // but before answering may or may not have stored it: the request is not sent again,
    // which could store one piece of feedback twice, and the user reads that it failed.
    void aHangUpBeforeTheAnswerIsNotSentAgain_data()
    {
        QTest::addColumn<CapturingServer::HangUp>("hangUp");
        QTest::newRow("closed") << CapturingServer::HangUp::close;
        QTest::newRow("reset") << CapturingServer::HangUp::reset;
    }

    void aHangUpBeforeTheAnswerIsNotSentAgain()
    {
        QFETCH(CapturingServer::HangUp, hangUp);
        CapturingServer server;
        server.hangUp = hangUp;
        FeedbackService service({server.origin(), kKey}, environment(), true);
        const auto failure = run(service, {5, QStringLiteral("once")});
        QVERIFY(failure);
        QCOMPARE(failure->kind, FeedbackFailure::Kind::transport);
        QCOMPARE(failure->errorDescription(), QStringLiteral("Could not connect to the server."));
        QTest::qWait(200);  // a repeat would be on its way by now
        QCOMPARE(server.deliveries, 1);
        QCOMPARE(QJsonDocument::fromJson(server.body()).object().value("review").toString(), QStringLiteral("once"));

        // The next submission is a request of its own, sent in full.
        server.hangUp = CapturingServer::HangUp::never;
        QVERIFY(!run(service, {4, QStringLiteral("again")}));
        QCOMPARE(server.deliveries, 2);
        QCOMPARE(QJsonDocument::fromJson(server.body()).object().value("review").toString(), QStringLiteral("again"));
    }

    // A server that drips its answer cannot hold the request past its time-out, and an answer
    // whose body has no end is judged by its status without being read; either way the
    // connection is closed.
    void dripsAndEndlessAnswersEndTheRequest_data()
    {
        QTest::addColumn<int>("flow");  // 0 dripping head, 1 dripping body, 2 endless body
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<QString>("description");  // empty: success
        // A time-out far longer than reading a head takes on a busy machine where the status
        // is what must end the request, so only a body read to its end would reach it.
        QTest::newRow("dripping head") << 0 << 800 << QStringLiteral("The request timed out.");
        QTest::newRow("dripping body after 201") << 1 << 10000 << QString();
        QTest::newRow("endless body after 201") << 2 << 10000 << QString();
    }

    void dripsAndEndlessAnswersEndTheRequest()
    {
        QFETCH(int, flow);
        QFETCH(int, timeoutMs);
        QFETCH(QString, description);
        LocalHttpServer server;
        LocalHttpServer::Answer a;
        a.status = 201;
        a.dripHead = flow == 0;
        a.drip = flow == 1;
        a.endless = flow == 2;
        server.answer(a);
        FeedbackService service({server.url(QString()).adjusted(QUrl::RemovePath), kKey}, environment(), true);
        // The silence between two bytes is short and the answer has no end: only the whole
        // exchange's time-out, or the status read before the body, can end the request, and
        // the outcome says which did.
        service.setTimeoutMs(timeoutMs);
        const auto outcome = run(service, {4, {}});
        QCOMPARE(outcome ? outcome->errorDescription() : QString(), description);
        QVERIFY(QTest::qWaitFor([&] { return server.openConnections == 0; }, 3000));
        QVERIFY2(server.bytesSent < 32 * 1024 * 1024, QByteArray::number(server.bytesSent));
    }

    void onlyHttpsOrTheTestLoopback_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("allowLoopback");
        QTest::addColumn<bool>("configured");
        QTest::newRow("https") << "https://example.invalid" << kKey << false << true;
        QTest::newRow("empty build") << "" << "" << false << false;
        QTest::newRow("no key") << "https://example.invalid" << "" << false << false;
        QTest::newRow("http in a real build") << "http://127.0.0.1:9" << kKey << false << false;
        QTest::newRow("http elsewhere in a test") << "http://example.invalid" << kKey << true << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1" << kKey << true << false;
    }
    void onlyHttpsOrTheTestLoopback()
    {
        QFETCH(QString, origin);
        QFETCH(QString, key);
        QFETCH(bool, allowLoopback);
        QFETCH(bool, configured);
        CapturingServer server;
        FeedbackService service({QUrl(origin), key}, environment(), allowLoopback);
        QCOMPARE(service.isConfigured(), configured);
        if (!configured) {
            const auto failure = run(service, {5, {}});
            QCOMPARE(failure, std::optional(FeedbackFailure::unavailable()));
            QVERIFY(!failure->errorDescription().isEmpty());
        }
        // The build's own service: nothing configured in a default build, never plain http.
        FeedbackService built;
        if (!built.isConfigured())
            QCOMPARE(run(built, {5, {}}), std::optional(FeedbackFailure::unavailable()));
    }

    void keyNeverInTheTrace()
    {
        capturedMessages.clear();
        QtMessageHandler previous = qInstallMessageHandler(capture);
        CapturingServer server;
        server.status = 500;
        FeedbackService service({server.origin(), kKey}, environment(), true);
        const auto failure = run(service, {1, QStringLiteral("secret review")});
        qInstallMessageHandler(previous);
        QVERIFY(failure);
        QVERIFY(!failure->errorDescription().contains(kKey));
        QVERIFY(!failure->errorDescription().contains(QStringLiteral("127.0.0.1")));
        for (const QString &message : std::as_const(capturedMessages))
            QVERIFY2(!message.contains(kKey) && !message.contains("secret review"), qPrintable(message));
    }

    void deviceInfoFromFixtures_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("os");
        QTest::newRow("firmware name, Debian") << "dmi" << "ThinkPad X1 Carbon Gen 11" << "12.0.0";
        QTest::newRow("device tree, rolling") << "devicetree" << "Raspberry Pi 4 Model B Rev 1.4" << "Arch Linux";
        QTest::newRow("nothing") << "empty" << "unknown" << "unknown";
    }
    void deviceInfoFromFixtures()
    {
        QFETCH(QString, root);
        QFETCH(QString, model);
        QFETCH(QString, os);
        const QString dir = QStringLiteral(VOREL_FIXTURES_DIR "/feedback/") + root;
        QCOMPARE(FeedbackDeviceInfo::hardwareModel(dir), model);
        QCOMPARE(FeedbackDeviceInfo::osVersion(dir), os);
    }
};

QTEST_GUILESS_MAIN(TestFeedbackService)
#include "tst_feedback_service.moc"
