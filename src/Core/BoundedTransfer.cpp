#include "Core/BoundedTransfer.h"

#include <QTimer>

namespace {
// What the network layer may hold for us between two reads.
constexpr qint64 kReadChunkBytes = 64 * 1024;
}

BoundedTransfer::BoundedTransfer(QNetworkReply *reply, Limits limits, Done done)
    : m_reply(reply), m_context(std::make_unique<QObject>()), m_limits(limits), m_done(std::move(done))
{
    reply->setReadBufferSize(kReadChunkBytes);

    auto *deadline = new QTimer(m_context.get());
    deadline->setSingleShot(true);
    // A coarse timer may fire up to 5 % early (from 20 s on, to the whole second): a request's
    // time-out is a promise to wait that long.
    deadline->setTimerType(Qt::PreciseTimer);
    QObject::connect(deadline, &QTimer::timeout, m_context.get(), [this] { settle({Failure::timeout}); });
    deadline->start(m_limits.deadlineMs);

    // An announced length over the cap ends the transfer before any body is read.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, m_context.get(), [this] {
        if (!m_reply)
            return;
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (m_limits.statusOnly && status.isValid()) {
            Outcome outcome;
            outcome.status = status.toInt();
            settle(std::move(outcome));
            return;
        }
        bool known = false;
        const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > m_limits.maxBodyBytes)
            settle({Failure::tooLarge});
    });
    QObject::connect(reply, &QNetworkReply::readyRead, m_context.get(), [this] { readAvailable(); });
    QObject::connect(reply, &QNetworkReply::finished, m_context.get(), [this] { finished(); });
}

BoundedTransfer::~BoundedTransfer()
{
    m_done = nullptr;
    release();
}

void BoundedTransfer::cancel()
{
    m_settled = true;
    m_done = nullptr;
    release();
}

void BoundedTransfer::readAvailable()
{
    if (m_settled || !m_reply)
        return;
    m_body.append(m_reply->read(m_limits.maxBodyBytes + 1 - m_body.size()));
    if (m_body.size() > m_limits.maxBodyBytes)
        settle({Failure::tooLarge});
}

void BoundedTransfer::finished()
{
    if (m_settled || !m_reply)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = m_reply->error();
    // An HTTP answer, whatever its status; a transfer cut off midway is not one.
    const bool answered = error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownServerError);
    if (!status.isValid() || !answered) {
        Outcome outcome{Failure::transport};
        outcome.networkError = error;
        settle(std::move(outcome));
        return;
    }
    m_body.append(m_reply->read(m_limits.maxBodyBytes + 1 - m_body.size()));
    if (m_body.size() > m_limits.maxBodyBytes) {
        settle({Failure::tooLarge});
        return;
    }
    Outcome outcome;
    outcome.networkError = error;
    outcome.status = status.toInt();
    outcome.body = std::exchange(m_body, {});
    settle(std::move(outcome));
}

void BoundedTransfer::settle(Outcome outcome)
{
    if (m_settled)
        return;
    m_settled = true;
    Done done = std::move(m_done);
    m_done = nullptr;
    release();
    if (done)
        done(outcome);
}

void BoundedTransfer::release()
{
    // Deleting the context stops the deadline and cuts our connections, so nothing of ours
    // runs again for this reply.
    if (QObject *context = m_context.release()) {
        if (m_reply)
            QObject::disconnect(m_reply.data(), nullptr, context, nullptr);
        for (QTimer *timer : context->findChildren<QTimer *>())
            timer->stop();
        // It may be the receiver of the signal being handled right now: gone on a later turn.
        context->deleteLater();
    }
    m_body.clear();
    if (QNetworkReply *reply = m_reply.data()) {
        m_reply.clear();
        // Deleting the reply ends its request and closes the connection. It is not aborted
        // first: an abort racing a failure the network layer is about to report makes it
        // report a second error (and warn).
        reply->deleteLater();
    }
}
