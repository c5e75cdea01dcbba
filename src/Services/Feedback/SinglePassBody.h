#pragma once

#include <QByteArray>
#include <QIODevice>

// A request body that can be read once only. The network layer sends a request again by
// reading its body again from the start (after the server hung up before answering); over this
// body it cannot, so a request that must not be repeated is sent once and fails instead.
// Posted with QNetworkRequest::DoNotBufferUploadDataAttribute and its Content-Length set, so
// that no buffered copy stands in for it.
class SinglePassBody final : public QIODevice {
    Q_OBJECT
public:
    explicit SinglePassBody(QByteArray data, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool reset() override { return false; }
    qint64 size() const override { return m_data.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};
