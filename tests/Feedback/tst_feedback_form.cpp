/*
 * Tests the feedback form model with a sender whose completion the test holds and fires by hand,
 * so that each phase (editing, sending, failed, sent) can be checked between a submit and its
 * answer. The first tests drive the model alone. A later test drives it through a loaded view with
 * the same fake sender. The last sends through FeedbackService to a local HTTP server, once for a
 * 201, once for a 500 and once for a port nobody listens on. ManualSender keeps only the latest
 * completion, so each answer must follow exactly one send.
 */
#include "Feedback/FeedbackFormModel.h"
#include "Services/Feedback/FeedbackService.h"
#include "fakes/LocalHttpServer.h"
#include "fakes/QmlViewHarness.h"

#include <QTcpServer>

#include <QSignalSpy>
#include <QTest>

namespace {

// A sender that keeps each request's completion so the test answers it when it likes.
struct ManualSender {
    // Every submission the form handed over, in order; tests check its size to prove that a
    // refused submit sent nothing.
    QList<FeedbackSubmission> sent;
    // Holds only the newest completion, so a second send before answer() would replace the first;
    // it is empty again after each answer.
    std::function<void(std::optional<FeedbackFailure>)> pending;

    FeedbackFormModel::Sender sender()
    {
        // The lambda captures this, so the ManualSender must outlive every form holding this
        // sender.
        return [this](const FeedbackSubmission &s, auto done) {
            sent << s;
            pending = std::move(done);
        };
    }
    void answer(std::optional<FeedbackFailure> failure)
    {
        // Moving the completion out and clearing pending before calling it leaves the sender
        // empty; answer() therefore needs a send still waiting.
        auto done = std::move(pending);
        pending = nullptr;
        done(failure);
    }
};

using Phase = FeedbackFormModel::Phase;

} // namespace

class TestFeedbackForm : public QObject {
    Q_OBJECT
private slots:
    void starsAndLabelFollowHoverAndRating()
    {
        ManualSender net;
        // The true flag lets the form send; buildWithoutEndpoint passes false.
        FeedbackFormModel form(net.sender(), true);
        QCOMPARE(form.ratingLabel(), QStringLiteral("Pick a rating"));
        QVERIFY(!form.canSubmit());
        form.submit();  // Return with no rating does nothing
        QCOMPARE(form.phase(), Phase::editing);
        QVERIFY(net.sent.isEmpty());

        form.setRating(2);
        // Hover 4 over rating 2: stars 1 to 4 light (the larger of the two), and only star 4 grows
        // to 1.18.
        form.setHoveredStar(4);
        for (int i = 1; i <= 5; ++i) {
            QCOMPARE(form.starLit(i), i <= 4);
            QCOMPARE(form.starScale(i), i == 4 ? 1.18 : 1.0);
        }
        // The label follows the hovered value 4; once hovering ends at 58, it falls back to rating
        // 2, "Needs work".
        QCOMPARE(form.ratingLabel(), QStringLiteral("Really good"));
        form.setHoveredStar(0);
        QVERIFY(form.starLit(2) && !form.starLit(3));
        QCOMPARE(form.ratingLabel(), QStringLiteral("Needs work"));

        // The same star again keeps the rating; nothing leads back to no rating.
        form.setRating(2);
        form.setRating(0);
        QCOMPARE(form.rating(), 2);

        // Labels are indexed by rating 0 to 5; any value outside that range, such as 9, gets the
        // label for 0.
        const QStringList labels = {"Pick a rating", "Rough", "Needs work", "Decent", "Really good", "Love it"};
        for (int v = 0; v <= 5; ++v)
            QCOMPARE(FeedbackFormModel::ratingLabelFor(v), labels[v]);
        QCOMPARE(FeedbackFormModel::ratingLabelFor(9), labels[0]);
    }

    void phasesFromSendingToSentOrFailed()
    {
        ManualSender net;
        FeedbackFormModel form(net.sender(), true);
        QSignalSpy closes(&form, &FeedbackFormModel::closeRequested);
        form.setRating(3);
        form.setReview(QStringLiteral(" "));
        QVERIFY(!form.placeholderVisible());  // one space hides it; the service drops it
        QCOMPARE(form.sendTitle(), QStringLiteral("Send"));

        form.submit();
        QCOMPARE(form.phase(), Phase::sending);
        QCOMPARE(form.sendTitle(), QStringLiteral("Sending…"));
        QVERIFY(!form.canSubmit());
        form.submit();  // a second press while sending sends nothing
        QCOMPARE(net.sent.size(), 1);
        QCOMPARE(net.sent[0].rating, 3);
        QCOMPARE(net.sent[0].review, QStringLiteral(" "));

        // A server failure carries its status, which shows up in the failure text.
        net.answer(FeedbackFailure::server(500));
        QCOMPARE(form.phase(), Phase::failed);
        QVERIFY(form.failureVisible());
        QCOMPARE(form.failureText(), QStringLiteral("The server said 500. Try again in a moment."));
        QVERIFY(form.canSubmit());
        QCOMPARE(form.rating(), 3);  // the rating and review stay

        form.submit();  // again: the row goes and it sends once more
        QVERIFY(!form.failureVisible());
        QCOMPARE(net.sent.size(), 2);
        // Closing only emits closeRequested; the form stays alive, so the answer at 105 still
        // moves it to sent.
        form.close();  // "Not now" still closes while sending
        QCOMPARE(closes.size(), 1);

        net.answer(std::nullopt);
        QCOMPARE(form.phase(), Phase::sent);
        QVERIFY(form.thankYouVisible());
        QVERIFY(!form.canSubmit());
    }

    // The completion fires after the form is deleted; the test passes only if the form's
    // completion does nothing with the deleted model.
    void answerAfterTheFormIsGone()
    {
        ManualSender net;
        auto *form = new FeedbackFormModel(net.sender(), true);
        form->setRating(5);
        form->submit();
        delete form;
        net.answer(FeedbackFailure::transport(QStringLiteral("Could not connect to the server.")));
    }

    void buildWithoutEndpoint()
    {
        ManualSender net;
        FeedbackFormModel form(net.sender(), false);
        form.setRating(5);
        // Without an endpoint, a rating is not enough to submit.
        QVERIFY(!form.canSubmit());
        form.submit();
        QVERIFY(net.sent.isEmpty());
        QCOMPARE(form.unavailableText(), QStringLiteral("Feedback can't be sent from this build of Vorel."));
    }

    void viewLoadsAndFollowsTheModel()
    {
        QmlViewHarness harness(QSize(460, 470));
        ManualSender net;
        FeedbackFormModel form(net.sender(), true);
        // The form is passed in as the view's model property.
        QQuickItem *view = harness.load("import Vorel\nFeedbackView {}",
                                        {{QStringLiteral("model"), QVariant::fromValue<QObject *>(&form)}});
        QVERIFY(view);
        QQuickItem *send = QmlViewHarness::findItem(view, QStringLiteral("sendButton"));
        QVERIFY(send);
        QVERIFY(!send->isEnabled());
        form.setRating(4);
        QVERIFY(send->isEnabled());
        form.submit();
        // The button's text follows sendTitle as the phase changes.
        QCOMPARE(send->property("text").toString(), QStringLiteral("Sending…"));
        net.answer(FeedbackFailure::server(500));
        QVERIFY(QmlViewHarness::findItem(view, QStringLiteral("failureRow"))->isVisible());
        form.submit();
        net.answer(std::nullopt);
        QVERIFY(QmlViewHarness::findItem(view, QStringLiteral("thankYou"))->isVisible());
        // Once sent, the thank-you replaces the form.
        QVERIFY(!QmlViewHarness::findItem(view, QStringLiteral("feedbackForm"))->isVisible());
        // Loads on its own without a model too.
        QVERIFY(harness.load("import Vorel\nFeedbackView {}", {}, QStringLiteral("bare")));
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
    }

    // The whole path: the view's send button, the real service, a local server; the thank-you
    // view for an accepted request, the failure row for a refusal and for no server at all.
    void sendsThroughTheServiceToALocalServer_data()
    {
        QTest::addColumn<int>("status");  // 0: nobody listens
        QTest::addColumn<bool>("thanked");
        QTest::addColumn<QString>("failure");
        QTest::newRow("accepted") << 201 << true << QString();
        QTest::newRow("refused") << 500 << false << QStringLiteral("The server said 500. Try again in a moment.");
        QTest::newRow("no network") << 0 << false << QStringLiteral("Could not connect to the server.");
    }
    void sendsThroughTheServiceToALocalServer()
    {
        QFETCH(int, status);
        QFETCH(bool, thanked);
        QFETCH(QString, failure);
        LocalHttpServer server;
        server.answer({status, {}});
        QUrl origin = server.url(QString());
        if (status == 0) {
            // The probe takes a free local port and closes it when the block ends, so a connection
            // to that port finds no listener.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            origin.setPort(probe.serverPort());
        }
        origin.setPath(QString());
        FeedbackService service({origin, QStringLiteral("test-key")},
                                {QStringLiteral("1.0"), QStringLiteral("1"), QStringLiteral("12.0.0"),
                                 QStringLiteral("Test")},
                                true);
        // Built on the real service instead of a sender lambda.
        FeedbackFormModel form(service);
        QmlViewHarness harness(QSize(460, 470));
        QQuickItem *view = harness.load("import Vorel\nFeedbackView {}",
                                        {{QStringLiteral("model"), QVariant::fromValue<QObject *>(&form)}});
        QVERIFY(view);
        form.setRating(4);
        // Emits the button's clicked signal, so the view's own handler starts the submit.
        QVERIFY(QMetaObject::invokeMethod(QmlViewHarness::findItem(view, QStringLiteral("sendButton")), "clicked"));
        // The phase becomes sending at once, before any network reply arrives.
        QCOMPARE(form.phase(), FeedbackFormModel::Phase::sending);
        // Waits up to 10 seconds for the real reply or the connection failure.
        QTRY_VERIFY_WITH_TIMEOUT(form.phase() != FeedbackFormModel::Phase::sending, 10000);
        QCOMPARE(QmlViewHarness::findItem(view, QStringLiteral("thankYou"))->isVisible(), thanked);
        QCOMPARE(QmlViewHarness::findItem(view, QStringLiteral("failureRow"))->isVisible(), !thanked);
        QCOMPARE(form.failureText(), failure);
        // With status 0, no request reaches the server. Otherwise, exactly one request must have
        // gone to this path.
        if (status != 0)
            QCOMPARE(server.targets, QList<QByteArray>{"/rest/v1/app_feedback"});
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
    }
};

QTEST_MAIN(TestFeedbackForm)
#include "tst_feedback_form.moc"
