#include "Services/Media/ArtworkData.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ArtworkData {

std::optional<QImage> decode(const QByteArray &data)
{
    if (data.isEmpty() || data.size() > kMaxBytes)
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    if (declared.isValid()) {
        if (declared.width() > kMaxDeclaredEdge || declared.height() > kMaxDeclaredEdge)
            return std::nullopt;
        if (declared.width() > kMaxEdge || declared.height() > kMaxEdge)
            reader.setScaledSize(declared.scaled(kMaxEdge, kMaxEdge, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK: a pipe planted under the name must not stall the reading thread.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> result;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes) {
        QByteArray data;
        data.resize(static_cast<qsizetype>(info.st_size));
        qsizetype filled = 0;
        bool failed = false;
        while (filled < data.size()) {
            const ssize_t n = ::read(fd, data.data() + filled, static_cast<size_t>(data.size() - filled));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failed = n < 0;
                break;
            }
            filled += n;
        }
        if (!failed) {
            data.truncate(filled);  // the file may have shrunk meanwhile
            result = data;
        }
    }
    ::close(fd);
    return result;
}

} // namespace ArtworkData
