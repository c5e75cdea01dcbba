/*
 * Serves a fixed byte array as a read-only, forward-only device: readData copies from the m_read
 * offset and returns -1 once every byte is read.
 */
#include "Services/Feedback/SinglePassBody.h"

#include <algorithm>
#include <cstring>

SinglePassBody::SinglePassBody(QByteArray data, QObject *parent) : QIODevice(parent), m_data(std::move(data))
{
    open(QIODevice::ReadOnly);
}

qint64 SinglePassBody::bytesAvailable() const
{
    // Counts unread bytes plus any QIODevice still holds in its own buffer.
    return m_data.size() - m_read + QIODevice::bytesAvailable();
}

qint64 SinglePassBody::readData(char *data, qint64 maxSize)
{
    const qint64 n = std::min(maxSize, m_data.size() - m_read);
    if (n <= 0)
        return m_read >= m_data.size() ? -1 : 0;
    std::memcpy(data, m_data.constData() + m_read, size_t(n));
    m_read += n;
    return n;
}
