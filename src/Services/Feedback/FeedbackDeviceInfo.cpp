/*
 * Reads small text files under a given root to describe the machine for feedback. readSmall caps
 * each read at kMaxRead bytes and gives empty when the file cannot be opened. cleaned keeps the
 * text before the first NUL, then its first line, then strips control characters and keeps at most
 * 200 characters. releaseValue finds a KEY= line in os-release text and unquotes it. hardwareModel
 * and osVersion try their files in order and fall back to "unknown".
 */
#include "Services/Feedback/FeedbackDeviceInfo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Small system files only: a planted huge file must not be read whole.
constexpr qint64 kMaxRead = 4096;

QByteArray readSmall(const QString &root, const QString &relative)
{
    QFile file(QDir(root).filePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(kMaxRead);
}

// One line of text, printable, without outer white space.
QString cleaned(const QByteArray &bytes)
{
    // Text after the first NUL is dropped, as after the device tree's NUL-terminated model.
    QString text = QString::fromUtf8(bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0')));
    text = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    // Trimming only clears the ends; this also removes control characters inside the line, such as
    // tabs.
    text.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")));
    return text.left(200);
}

// A value of os-release: KEY=value, KEY="value" or KEY='value'.
QString releaseValue(const QByteArray &file, const QByteArray &key)
{
    for (const QByteArray &raw : file.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!line.startsWith(key + '='))
            continue;
        QByteArray value = line.mid(key.size() + 1);
        // Quotes are stripped only when both ends carry the same quote: "12" gives 12, while "12'
        // stays as written. The first matching line wins.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return cleaned(value);
    }
    return {};
}

} // namespace

QString FeedbackDeviceInfo::hardwareModel(const QString &root)
{
    for (const char *relative : {"sys/class/dmi/id/product_name", "proc/device-tree/model"}) {
        const QString model = cleaned(readSmall(root, QString::fromLatin1(relative)));
        if (!model.isEmpty())
            return model;
    }
    return QStringLiteral("unknown");
}

QString FeedbackDeviceInfo::osVersion(const QString &root)
{
    QByteArray file = readSmall(root, QStringLiteral("etc/os-release"));
    // usr/lib/os-release is read only when etc/os-release is missing, unreadable or empty.
    if (file.isEmpty())
        file = readSmall(root, QStringLiteral("usr/lib/os-release"));
    const QString id = releaseValue(file, "VERSION_ID");
    if (!id.isEmpty()) {
        static const QRegularExpression numeric(QStringLiteral("^\\d+(\\.\\d+){0,2}$"));
        if (!numeric.match(id).hasMatch())
            return id;
        QStringList parts = id.split(QLatin1Char('.'));
        // Pads with zeros to three parts: 1.2 becomes 1.2.0, and a three-part id is left as it is.
        while (parts.size() < 3)
            parts << QStringLiteral("0");
        return parts.join(QLatin1Char('.'));
    }
    const QString pretty = releaseValue(file, "PRETTY_NAME");
    return pretty.isEmpty() ? QStringLiteral("unknown") : pretty;
}
