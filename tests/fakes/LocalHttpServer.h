#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <functional>

class QTcpSocket;

// A tiny HTTP/1.1 server on 127.0.0.1 for network tests: every request gets the scripted
// answer, and the request lines it saw are kept. Nothing leaves the machine.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        // Never answers (and keeps the connection open): a stalled server.
        bool stall = false;
        // Announces the whole body's length but sends only this many bytes, then closes.
        qsizetype cutAfter = -1;
        // Leaves out Content-Length and closes after the body.
        bool noLength = false;
        // Sends the head and then body bytes without end, one byte every 50 ms (drip) or as
        // fast as the client reads (endless), until the client closes the connection; or sends
        // even the head a byte at a time (dripHead).
        bool drip = false;
        bool endless = false;
        bool dripHead = false;
    };

    // Listens on the given port of 127.0.0.1, or on any free one.
    explicit LocalHttpServer(quint16 port = 0);
    bool isListening() const { return m_server.isListening(); }
    // The server's address with the given path ("/v1/forecast").
    QUrl url(const QString &path) const;

    // Answers every request with this, or with what the handler gives for the request target
    // (path and query, as sent).
    void answer(const Answer &a) { m_handler = [a](const QByteArray &) { return a; }; }
    void setHandler(std::function<Answer(const QByteArray &target)> handler) { m_handler = std::move(handler); }

    // Request targets in arrival order ("/v1/search?name=...").
    QList<QByteArray> targets;
    // Connections the client has not closed yet, and the bytes sent on all of them.
    int openConnections = 0;
    qint64 bytesSent = 0;

private:
    void serve(QTcpSocket *socket);
    enum class Flow { drip, dripHead, endless };
    void flow(QTcpSocket *socket, const QByteArray &head, Flow how);

    QTcpServer m_server;
    std::function<Answer(const QByteArray &)> m_handler;
};
