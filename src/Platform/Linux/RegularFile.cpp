/*
 * Reads a small file through one non-blocking descriptor, so the type check, the size check and
 * the read all apply to the same file.
 */
#include "Platform/Linux/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

std::optional<QByteArray> read(const QString &path, qint64 maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK keeps a FIFO from blocking the open; O_NOCTTY keeps a terminal from becoming the
    // controlling terminal.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> result;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes) {
        // One byte more than allowed tells a file that grew since fstat from one that did not.
        QByteArray data(qsizetype(maxBytes) + 1, Qt::Uninitialized);
        qsizetype filled = 0;
        bool failed = false;
        while (filled < data.size()) {
            const ssize_t n = ::read(fd, data.data() + filled, size_t(data.size() - filled));
            // A read cut short by a signal is retried; end of file or an error ends the loop, and
            // an error discards the result.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failed = n < 0;
                break;
            }
            filled += n;
        }
        // Filling all maxBytes + 1 bytes means the file grew past the limit, so nothing is
        // returned.
        if (!failed && filled <= maxBytes) {
            data.truncate(filled);
            result = std::move(data);
        }
    }
    ::close(fd);
    return result;
}

} // namespace RegularFile
