#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

// Writes a silent WAV file of the given length for a real player to play, with a title and
// artist in its INFO tags when given (players read them as the track's tags). 8-bit mono at
// 4 kHz keeps a long file small. False when the file could not be written.
inline bool writeSilentWav(const QString &path, int seconds, const QString &title = QString(),
                           const QString &artist = QString())
{
    constexpr quint32 kRate = 4000;
    const auto le32 = [](quint32 value) {
        QByteArray out(4, '\0');
        qToLittleEndian(value, out.data());
        return out;
    };
    const auto le16 = [](quint16 value) {
        QByteArray out(2, '\0');
        qToLittleEndian(value, out.data());
        return out;
    };
    const auto chunk = [&](const char *id, QByteArray data) {
        const quint32 size = quint32(data.size());
        if (data.size() % 2)
            data.append('\0');
        return QByteArray(id, 4) + le32(size) + data;
    };
    QByteArray info;
    if (!title.isEmpty())
        info += chunk("INAM", title.toUtf8() + '\0');
    if (!artist.isEmpty())
        info += chunk("IART", artist.toUtf8() + '\0');
    const QByteArray format = le16(1) + le16(1) + le32(kRate) + le32(kRate) + le16(1) + le16(8);
    QByteArray body = QByteArray("WAVE") + chunk("fmt ", format);
    if (!info.isEmpty())
        body += chunk("LIST", QByteArray("INFO") + info);
    body += chunk("data", QByteArray(qsizetype(kRate) * seconds, char(0x80)));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(QByteArray("RIFF") + le32(quint32(body.size())) + body) == 8 + body.size();
}
