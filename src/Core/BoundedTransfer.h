#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

// One HTTP transfer held to a deadline and a body cap. The body is read as it arrives, a chunk
// at a time, so a body past the cap stops the transfer instead of being buffered; the deadline
// covers the whole transfer, so a server that drips bytes cannot hold it open. Giving up, or
// cancelling, ends the reply: the connection is closed, not merely ignored.
class BoundedTransfer {
public:
    struct Limits {
        int deadlineMs = 15000;
        qint64 maxBodyBytes = 4 * 1024 * 1024;
        // The answer's status is all that is wanted: the transfer ends when it arrives, and no
        // body is read.
        bool statusOnly = false;
    };
    enum class Failure {
        transport,  // no HTTP answer: refused, reset, cut short, no network
        timeout,
        tooLarge,
    };
    struct Outcome {
        std::optional<Failure> failure;
        QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
        int status = 0;  // the HTTP status; 0 without an HTTP answer
        QByteArray body;
    };
    using Done = std::function<void(const Outcome &)>;

    // Takes over a reply that was just sent. done runs at most once, on the reply's thread, and
    // never after cancel() or after the transfer is destroyed.
    BoundedTransfer(QNetworkReply *reply, Limits limits, Done done);
    ~BoundedTransfer();
    BoundedTransfer(const BoundedTransfer &) = delete;
    BoundedTransfer &operator=(const BoundedTransfer &) = delete;

    void cancel();

private:
    void readAvailable();
    void finished();
    void settle(Outcome outcome);
    void release();

    QPointer<QNetworkReply> m_reply;
    // The receiver of every connection made here: deleting it cuts exactly these, never the
    // reply's own connections inside the network layer (the end of its request travels
    // through them).
    std::unique_ptr<QObject> m_context;
    Limits m_limits;
    Done m_done;
    QByteArray m_body;
    bool m_settled = false;
};
