#pragma once

#include "Services/Feedback/FeedbackFailure.h"
#include "Services/Feedback/FeedbackSubmission.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

// Sends one piece of feedback to the maker's endpoint: one JSON object posted to
// "<origin>/rest/v1/app_feedback". No queue, no local copy, no retry: one call is one request,
// and its outcome goes straight back to the caller, on the main thread, without blocking it.
//
// The endpoint and its publishable key come from the build (VOREL_FEEDBACK_URL and
// VOREL_FEEDBACK_KEY in the CMake cache, empty by default). They are never logged or shown.
// Only an https origin is used; a build without one sends nothing.
class FeedbackService : public QObject {
    Q_OBJECT
public:
    struct Endpoint {
        QUrl origin;
        QString key;
    };
    // What the request says about the application and the machine.
    struct Environment {
        std::optional<QString> appVersion;
        std::optional<QString> build;
        QString osVersion;
        QString deviceModel;
        // This process on this machine.
        static Environment current();
    };
    // Empty on success.
    using Done = std::function<void(std::optional<FeedbackFailure>)>;

    static constexpr int kTimeoutMs = 20000;

    // The build's endpoint and this machine.
    explicit FeedbackService(QObject *parent = nullptr);
    // Tests: a given endpoint; allowLoopbackHttp lets a plain-http origin on 127.0.0.1 through
    // (a local test server). Real builds use the constructor above, which never allows it.
    FeedbackService(Endpoint endpoint, Environment environment, bool allowLoopbackHttp,
                    QObject *parent = nullptr);

    // Whether this build has an endpoint it may send to.
    bool isConfigured() const;
    // Starts the request; done runs once, later, on this object's thread. Not configured:
    // done gets FeedbackFailure::unavailable() without any request.
    void submit(const FeedbackSubmission &submission, Done done);

    // The compact JSON body: rating, review (trimmed; left out when empty), app_version and
    // build (left out when unknown), os_version and device_model.
    static QByteArray bodyFor(const FeedbackSubmission &submission, const Environment &environment);

    // Tests: a short time-out for a stalled server.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

private:
    Endpoint m_endpoint;
    Environment m_environment;
    bool m_allowLoopbackHttp = false;
    int m_timeoutMs = kTimeoutMs;
    QNetworkAccessManager m_network;
};
