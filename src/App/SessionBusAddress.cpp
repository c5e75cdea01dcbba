#include "App/SessionBusAddress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// A value as the bus library reads it: `%` and two hex digits stand for that byte.
QByteArray unescaped(QStringView value) { return QByteArray::fromPercentEncoding(value.toUtf8()); }

// One spelling of a value that need not be a path: every byte but the plainest escaped.
QString escaped(const QByteArray &value) { return QString::fromLatin1(value.toPercentEncoding("/")); }

// The socket's path with `.`, `..` and linked folders resolved. The socket of a bus that has
// gone may be missing, so only what exists is resolved: the whole path when it does, else its
// folder, else the path as written.
QString canonicalSocketPath(const QString &written)
{
    const QString clean = QDir::cleanPath(QFileInfo(written).absoluteFilePath());
    const QFileInfo socket(clean);
    const QString whole = socket.canonicalFilePath();
    if (!whole.isEmpty())
        return whole;
    const QString folder = QFileInfo(socket.path()).canonicalFilePath();
    return folder.isEmpty() ? clean : QDir(folder).filePath(socket.fileName());
}

QString defaultBusSocket()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime))
        return {};
    return runtime + QStringLiteral("/bus");
}

} // namespace

QString SessionBusAddress::canonical(const QString &address)
{
    // The first non-empty entry of a list is the one a client tries first.
    QStringView first;
    for (QStringView entry : QStringView(address).split(u';')) {
        if (!entry.trimmed().isEmpty()) {
            first = entry.trimmed();
            break;
        }
    }
    if (first.isEmpty()) {
        const QString socket = defaultBusSocket();
        return socket.isEmpty() ? QString() : QStringLiteral("unix:path=") + canonicalSocketPath(socket);
    }
    const qsizetype colon = first.indexOf(u':');
    if (colon <= 0)
        return first.toString();
    const QStringView transport = first.left(colon);
    QList<std::pair<QString, QByteArray>> keys;
    for (QStringView pair : first.mid(colon + 1).split(u',', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals <= 0)
            return first.toString();
        const QString key = pair.left(equals).toString();
        // The server's identity says nothing about where it is, and may or may not be given.
        if (key != QLatin1String("guid"))
            keys.append({key, unescaped(pair.mid(equals + 1))});
    }
    if (transport == u"unix") {
        for (const auto &[key, value] : std::as_const(keys)) {
            if (key == QLatin1String("path") && value.isEmpty())
                return first.toString();  // names no socket: kept as written
            if (key == QLatin1String("path"))
                return QStringLiteral("unix:path=") + canonicalSocketPath(QFile::decodeName(value));
            if (key == QLatin1String("abstract"))
                return QStringLiteral("unix:abstract=") + escaped(value);
            if (key == QLatin1String("runtime") && value == "yes") {
                const QString socket = defaultBusSocket();
                if (!socket.isEmpty())
                    return QStringLiteral("unix:path=") + canonicalSocketPath(socket);
            }
        }
    }
    // Any other transport: its keys in one order, each value spelt one way.
    std::sort(keys.begin(), keys.end());
    QString spelt = transport.toString() + u':';
    for (qsizetype i = 0; i < keys.size(); ++i)
        spelt += (i ? QStringLiteral(",") : QString()) + keys.at(i).first + u'=' + escaped(keys.at(i).second);
    return spelt;
}
