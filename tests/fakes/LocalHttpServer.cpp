#include "fakes/LocalHttpServer.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer()
{
    m_handler = [](const QByteArray &) { return Answer{404, "{}"}; };
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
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
    const QByteArray target = requestLine.size() >= 2 ? requestLine.at(1) : QByteArray();
    targets.append(target);

    const Answer a = m_handler(target);
    if (a.stall)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + " Status\r\n"
                     "Content-Type: application/json\r\n";
    if (!a.noLength)
        out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += a.cutAfter >= 0 ? a.body.left(a.cutAfter) : a.body;
    socket->write(out);
    socket->disconnectFromHost();
}
