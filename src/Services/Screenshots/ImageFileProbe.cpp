#include "Services/Screenshots/ImageFileProbe.h"

#include <QByteArray>
#include <QFile>
#include <QMimeDatabase>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for the magic of every raster format a capture tool writes (PNG, JPEG, WebP, AVIF,
// JPEG XL, BMP, TIFF, PNM).
constexpr qsizetype kHeadBytes = 512;

QByteArray readHead(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat before {};
    if (::lstat(native.constData(), &before) != 0 || !S_ISREG(before.st_mode))
        return {};
    // Checked again on the open file, in case the name changed hands in between. Non-blocking so that a pipe that slipped in between the check and the open cannot hang
    // the main thread; no links followed; no terminal taken over.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    QByteArray head;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        head.resize(kHeadBytes);
        ssize_t got = -1;
        do {
            got = ::read(fd, head.data(), static_cast<size_t>(head.size()));
        } while (got < 0 && errno == EINTR);
        head.resize(got > 0 ? got : 0);
    }
    ::close(fd);
    return head;
}

} // namespace

namespace ImageFileProbe {

bool isImage(const QString &path)
{
    const QByteArray head = readHead(path);
    if (head.isEmpty())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForData(head);
    // A vector drawing is text that happens to describe a picture; no capture tool saves one.
    return type.name().startsWith(QLatin1String("image/"))
        && !type.inherits(QStringLiteral("text/plain"));
}

} // namespace ImageFileProbe
