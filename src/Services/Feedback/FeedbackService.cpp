#include "Services/Feedback/FeedbackService.h"

#include "Core/BoundedTransfer.h"
#include "Platform/BundleInfo.h"
#include "Services/Feedback/FeedbackDeviceInfo.h"
#include "Services/Feedback/SinglePassBody.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <memory>

#ifndef VOREL_FEEDBACK_URL
#define VOREL_FEEDBACK_URL ""
#endif
#ifndef VOREL_FEEDBACK_KEY
#define VOREL_FEEDBACK_KEY ""
#endif

namespace {

// The network layer's own messages can name the endpoint's host, which is never shown: the
// user reads what went wrong in plain words instead.
QString transportText(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("The request timed out.");
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError:  // hung up before answering; not sent again
        return QStringLiteral("Could not connect to the server.");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("The server could not be found.");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("A secure connection to the server could not be made.");
    default:
        return QStringLiteral("The network connection failed.");
    }
}

} // namespace

FeedbackService::Environment FeedbackService::Environment::current()
{
    const BundleInfo bundle = BundleInfo::main();
    return Environment{bundle.shortVersion, bundle.build, FeedbackDeviceInfo::osVersion(),
                       FeedbackDeviceInfo::hardwareModel()};
}

FeedbackService::FeedbackService(QObject *parent)
    : FeedbackService(Endpoint{QUrl(QStringLiteral(VOREL_FEEDBACK_URL)), QStringLiteral(VOREL_FEEDBACK_KEY)},
                      Environment::current(), false, parent)
{
}

FeedbackService::FeedbackService(Endpoint endpoint, Environment environment, bool allowLoopbackHttp,
                                 QObject *parent)
    : QObject(parent), m_endpoint(std::move(endpoint)), m_environment(std::move(environment)),
      m_allowLoopbackHttp(allowLoopbackHttp)
{
    // A redirect would carry the key elsewhere: a 3xx is judged like any other refusal.
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

bool FeedbackService::isConfigured() const
{
    const QUrl &origin = m_endpoint.origin;
    if (!origin.isValid() || origin.host().isEmpty() || m_endpoint.key.isEmpty())
        return false;
    if (origin.scheme() == QLatin1String("https"))
        return true;
    return m_allowLoopbackHttp && origin.scheme() == QLatin1String("http")
        && QHostAddress(origin.host()) == QHostAddress(QHostAddress::LocalHost);
}

QByteArray FeedbackService::bodyFor(const FeedbackSubmission &submission, const Environment &environment)
{
    QJsonObject body;
    body.insert(QStringLiteral("rating"), submission.rating);
    const QString review = submission.review.trimmed();
    if (!review.isEmpty())
        body.insert(QStringLiteral("review"), review);
    if (environment.appVersion)
        body.insert(QStringLiteral("app_version"), *environment.appVersion);
    if (environment.build)
        body.insert(QStringLiteral("build"), *environment.build);
    body.insert(QStringLiteral("os_version"), environment.osVersion);
    body.insert(QStringLiteral("device_model"), environment.deviceModel);
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

void FeedbackService::submit(const FeedbackSubmission &submission, Done done)
{
    if (!isConfigured()) {
        // Later, like a real answer, so the caller sees one order of events.
        QMetaObject::invokeMethod(this, [done = std::move(done)] {
            if (done)
                done(FeedbackFailure::unavailable());
        }, Qt::QueuedConnection);
        return;
    }

    QUrl url = m_endpoint.origin;
    url.setPath(QStringLiteral("/rest/v1/app_feedback"));
    url.setQuery(QString());
    url.setFragment(QString());
    // The time-out is the transfer's deadline below alone: the network layer's own transfer
    // time-out runs on a coarse timer, which may fire before its time.
    QNetworkRequest request(url);
    const QByteArray key = m_endpoint.key.toUtf8();
    request.setRawHeader("apikey", key);
    request.setRawHeader("Authorization", "Bearer " + key);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Prefer", "return=minimal");

    // Sent once: a server that hangs up before answering may have stored the feedback
    // already, and the network layer would otherwise send it again on a new connection.
    const QByteArray body = bodyFor(submission, m_environment);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *once = new SinglePassBody(body);
    QNetworkReply *reply = m_network.post(request, once);
    once->setParent(reply);
    // The answer's status decides; its body is never read, and the whole exchange, not only
    // each silence, is held to the time-out.
    auto transfer = std::make_shared<std::unique_ptr<BoundedTransfer>>();
    *transfer = std::make_unique<BoundedTransfer>(
        reply, BoundedTransfer::Limits{m_timeoutMs, 0, true},
        [self = QPointer<FeedbackService>(this), transfer, done = std::move(done)](
            const BoundedTransfer::Outcome &outcome) mutable {
            // Kept alive to the end of this call, then let go.
            const auto keep = std::move(*transfer);
            if (!self)
                return;
            std::optional<FeedbackFailure> failure;
            if (outcome.failure == BoundedTransfer::Failure::transport && outcome.networkError == QNetworkReply::NoError)
                failure = FeedbackFailure::server(0);  // an answer that was not HTTP
            else if (outcome.failure == BoundedTransfer::Failure::timeout)
                failure = FeedbackFailure::transport(transportText(QNetworkReply::TimeoutError));
            else if (outcome.failure)
                failure = FeedbackFailure::transport(transportText(outcome.networkError));
            else if (outcome.status < 200 || outcome.status > 299)
                failure = FeedbackFailure::server(outcome.status);
            if (done)
                done(failure);
        });
}
