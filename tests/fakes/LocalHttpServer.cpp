/*
 * Connections are parented to the server and routed to serve(), which gathers a full request head
 * and asks the handler for an Answer. It then writes a complete response, or passes the socket to
 * flow() for streamed bodies.
 */
#include "fakes/LocalHttpServer.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

LocalHttpServer::LocalHttpServer(quint16 port)
{
    // Until answer() or setHandler() is called, every request gets a 404 with an empty JSON
    // object.
    m_handler = [](const QByteArray &) { return Answer{404, "{}"}; };
    m_server.listen(QHostAddress::LocalHost, port);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Parenting keeps sockets owned by the server; on disconnect they are deleted later.
            socket->setParent(this);
            ++openConnections;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::bytesWritten, this, [this](qint64 n) { bytesSent += n; });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                --openConnections;
                socket->deleteLater();
            });
        }
    });
}

QUrl LocalHttpServer::url(const QString &path) const
{
    QUrl u;
    u.setScheme(QStringLiteral("http"));
    u.setHost(QStringLiteral("127.0.0.1"));
    u.setPort(m_server.serverPort());
    u.setPath(path);
    return u;
}

void LocalHttpServer::serve(QTcpSocket *socket)
{
    // Requests are GETs without a body: the head is all there is.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    if (!head.contains("\r\n\r\n"))
        return;
    socket->setProperty("head", QByteArray());
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    // A request line such as "GET /v1/forecast?x=1 HTTP/1.1" yields "/v1/forecast?x=1"; a line
    // without a space yields an empty target.
    const QByteArray target = requestLine.size() >= 2 ? requestLine.at(1) : QByteArray();
    targets.append(target);

    const Answer a = m_handler(target);
    if (a.stall)
        return;
    if (a.drip || a.dripHead || a.endless) {
        // Streamed answers never send Content-Length, and dripHead wins over drip, which wins over
        // endless.
        flow(socket, "HTTP/1.1 " + QByteArray::number(a.status) + " Status\r\n"
                     "Content-Type: application/json\r\nConnection: close\r\n\r\n",
             a.dripHead ? Flow::dripHead : a.drip ? Flow::drip : Flow::endless);
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + " Status\r\n"
                     "Content-Type: application/json\r\n";
    if (!a.noLength)
        out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    // With cutAfter 10 and a 25-byte body, Content-Length says 25 but only 10 body bytes go out
    // before the close.
    out += a.cutAfter >= 0 ? a.body.left(a.cutAfter) : a.body;
    socket->write(out);
    socket->disconnectFromHost();
}

void LocalHttpServer::flow(QTcpSocket *socket, const QByteArray &head, Flow how)
{
    if (how != Flow::endless) {
        // Body bytes a byte at a time, after the head (at once, or dripped too).
        auto *timer = new QTimer(socket);
        // For drip the head is already written, so the counter starts past it and the timer sends
        // only "0" bytes.
        auto sent = std::make_shared<qsizetype>(how == Flow::drip ? head.size() : 0);
        if (how == Flow::drip)
            socket->write(head);
        connect(timer, &QTimer::timeout, socket, [socket, head, sent] {
            socket->write(*sent < head.size() ? head.mid((*sent)++, 1) : QByteArray("0"));
        });
        timer->start(50);
        return;
    }
    socket->write(head);
    const QByteArray chunk(64 * 1024, '0');
    const auto more = [socket, chunk] {
        // Writes only while less than four chunks (256 KiB) are buffered, so sending keeps pace
        // with the client's reading.
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk.size())
            socket->write(chunk);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}
