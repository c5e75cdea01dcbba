#pragma once

#include <QString>

// Why a feedback request did not go through. `server` is a refusal by the endpoint (its HTTP
// status, 0 when the answer was not HTTP); `transport` is no answer at all (no connection,
// time-out), carrying the network layer's own text; `unavailable` is a build that has no
// endpoint to send to.
struct FeedbackFailure {
    enum class Kind { server, transport, unavailable };
    Kind kind = Kind::server;
    int status = 0;
    QString transportText;

    static FeedbackFailure server(int status) { return {Kind::server, status, {}}; }
    static FeedbackFailure transport(const QString &text) { return {Kind::transport, 0, text}; }
    static FeedbackFailure unavailable() { return {Kind::unavailable, 0, {}}; }

    // What the form shows: "The server said 503. Try again in a moment." for a refusal.
    QString errorDescription() const;

    bool operator==(const FeedbackFailure &) const = default;
};
