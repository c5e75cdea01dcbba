#include "Core/DebugTrace.h"

#include <QMutex>
#include <QTimeZone>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QMutex &pathMutex()
{
    static QMutex m;
    return m;
}

QString &currentPath()
{
    static QString p = DebugTrace::defaultPath();
    return p;
}

} // namespace

namespace DebugTrace {

QString defaultPath() { return QStringLiteral("/tmp/vorelharbor-debug.log"); }

QString path()
{
    QMutexLocker lock(&pathMutex());
    return currentPath();
}

void setPath(const QString &p)
{
    QMutexLocker lock(&pathMutex());
    currentPath() = p;
}

QString formatLine(const QDateTime &when, const QString &message)
{
    return when.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000 ")
        + message + QLatin1Char('\n');
}

bool appendLine(const QString &file, const QString &line)
{
    const QByteArray name = file.toLocal8Bit();
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;

    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    if (ok) {
        const QByteArray bytes = line.toUtf8();
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + written,
                                      static_cast<size_t>(bytes.size() - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = false;
                break;
            }
            written += n;
        }
    }
    ::close(fd);
    return ok;
}

} // namespace DebugTrace

void vorelDbg(const QString &message)
{
    DebugTrace::appendLine(DebugTrace::path(),
                           DebugTrace::formatLine(QDateTime::currentDateTimeUtc(), message));
}
