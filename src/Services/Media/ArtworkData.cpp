/*
 * decode refuses data that is empty, too big, or declares too many pixels as an image or as a GIF
 * screen. It caps the decoder's allocation and scales the result to kMaxEdge. readRegularFile does
 * all its checks and its reading through one descriptor.
 */
#include "Services/Media/ArtworkData.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ArtworkData {

namespace {

bool tooLarge(const QSize &size)
{
    // Each edge alone, or their product: 8000×3000 passes the edge test, but its 24 million pixels
    // exceed 4096², so it is refused.
    return size.width() > kMaxDeclaredEdge || size.height() > kMaxDeclaredEdge
        || qint64(size.width()) * size.height() > kMaxDeclaredPixels;
}

// The logical screen of a GIF ("GIF87a"/"GIF89a", then width and height, little-endian).
std::optional<QSize> gifScreen(const QByteArray &data)
{
    if (data.size() < 10 || !(data.startsWith("GIF87a") || data.startsWith("GIF89a")))
        return std::nullopt;
    const auto byte = [&](int i) { return int(static_cast<unsigned char>(data.at(i))); };
    return QSize(byte(6) | byte(7) << 8, byte(8) | byte(9) << 8);
}

} // namespace

std::optional<QImage> decode(const QByteArray &data)
{
    if (data.isEmpty() || data.size() > kMaxBytes)
        return std::nullopt;
    if (const auto screen = gifScreen(data); screen && tooLarge(*screen))
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kAllocationLimitMb);
    const QSize declared = reader.size();
    // An invalid size means the format declares none up front. Decoding then goes on, bounded by
    // the allocation limit and the final scale.
    if (declared.isValid()) {
        if (tooLarge(declared))
            return std::nullopt;
        // Asking the reader for the scaled size lets it decode smaller where it can: 3000×2000 is
        // read as 1024×682.
        if (declared.width() > kMaxEdge || declared.height() > kMaxEdge)
            reader.setScaledSize(declared.scaled(kMaxEdge, kMaxEdge, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // A decoder may return another size than it declared (a GIF's screen, not its frame).
    if (image.width() > kMaxEdge || image.height() > kMaxEdge)
        image = image.scaled(kMaxEdge, kMaxEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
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
    // The checks run on the opened descriptor, so they describe the very file that is read.
    // O_NOFOLLOW has already refused a symbolic link as the last path component.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes) {
        QByteArray data;
        data.resize(static_cast<qsizetype>(info.st_size));
        qsizetype filled = 0;
        bool failed = false;
        while (filled < data.size()) {
            const ssize_t n = ::read(fd, data.data() + filled, static_cast<size_t>(data.size() - filled));
            // A read cut short by a signal is retried. Zero means the file ended early; a negative
            // result is any other error, which gives none.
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
