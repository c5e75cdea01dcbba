#include "App/InstanceLock.h"

#include "App/SessionBusAddress.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString lockErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A folder of the user's own in the temporary folder, made owner-only; empty when the name
// there is taken by anything else (another user's folder, a link, a file).
QString ownTemporaryFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/vorel-%1").arg(::geteuid());
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()
        || (info.st_mode & 077) != 0)
        return {};
    return folder;
}

} // namespace

InstanceLock::InstanceLock(const QString &path) : m_path(path)
{
    if (path.isEmpty()) {
        m_error = QStringLiteral("no runtime folder to keep it in");
        return;
    }
    const QByteArray native = QFile::encodeName(path);
    int fd = -1;
    do {
        fd = ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_error = path + QStringLiteral(": ") + lockErrnoText(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        m_error = path + QStringLiteral(": not a file of the user's own");
        return;
    }
    // Ours, but readable by others: it holds nothing, yet it should be as it is made.
    if ((info.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            m_state = State::heldElsewhere;
        } else {
            m_error = path + QStringLiteral(": ") + lockErrnoText(error);
        }
        return;
    }
    m_fd = fd;
    m_state = State::taken;
}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString InstanceLock::pathFor(const QString &busAddress)
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        folder = ownTemporaryFolder();
    if (folder.isEmpty())
        return {};
    // Keyed on the bus the address names, not on its spelling: launches of one session whose
    // environments spell its bus differently must find the same lock.
    const QString bus = SessionBusAddress::canonical(busAddress);
    QString name = QStringLiteral("vorel");
    if (!bus.isEmpty()) {
        // Addresses hold characters a file name must not; a digest keeps each session apart.
        name += QLatin1Char('-')
            + QString::fromLatin1(QCryptographicHash::hash(bus.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    }
    return folder + QLatin1Char('/') + name + QStringLiteral(".lock");
}
