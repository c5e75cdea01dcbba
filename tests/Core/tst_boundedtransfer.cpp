/*
 * Checks that a BoundedTransfer of a request to a local server that never answers reports a
 * timeout, and that its outcome callback runs no sooner than the deadline, timed from just before
 * the transfer is built.
 */
#include "Core/BoundedTransfer.h"
#include "fakes/CoarseTimerPhase.h"
#include "fakes/LocalHttpServer.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTest>

class TestBoundedTransfer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A server that never answers: the transfer gives up at its deadline, never before it
    // (a request's time-out is a promise to wait that long).
    void theDeadlineIsNeverEarly()
    {
        LocalHttpServer server;
        LocalHttpServer::Answer stall;
        // The stalling answer keeps the request open with no reply, so the deadline is the only
        // way the transfer can end.
        stall.stall = true;
        server.answer(stall);
        QNetworkAccessManager network;
        constexpr int kDeadlineMs = 1000;

        // This runs before the clock starts, so its own wait is not counted in gaveUpAfterMs.
        CoarseTimerPhase::waitUntilACoarseTimerWouldFireEarly(kDeadlineMs);
        QElapsedTimer clock;
        clock.start();
        std::optional<BoundedTransfer::Outcome> outcome;
        qint64 gaveUpAfterMs = 0;
        BoundedTransfer transfer(network.get(QNetworkRequest(server.url(QStringLiteral("/slow")))),
                                 {kDeadlineMs, 1024}, [&](const BoundedTransfer::Outcome &o) {
                                     gaveUpAfterMs = clock.elapsed();
                                     outcome = o;
                                 });
        // Ten times the deadline: a transfer that never reports fails here rather than hanging the
        // run.
        QVERIFY(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
        QCOMPARE(outcome->failure, std::optional(BoundedTransfer::Failure::timeout));
        // Late is allowed; only an early give-up fails, and the message shows the measured
        // milliseconds.
        QVERIFY2(gaveUpAfterMs >= kDeadlineMs, qPrintable(QStringLiteral("gave up after %1 ms").arg(gaveUpAfterMs)));
    }
};

QTEST_GUILESS_MAIN(TestBoundedTransfer)
#include "tst_boundedtransfer.moc"
