#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// Turning fetched bytes into a cover image, and reading a player's local artwork file.
namespace ArtworkData {

inline constexpr qint64 kMaxBytes = 8 * 1024 * 1024;
// Covers are drawn small; larger images are scaled down on decoding so the cache stays small.
inline constexpr int kMaxEdge = 1024;
// An image declaring a larger side, or more pixels, is refused before any pixel memory is
// taken. An animated GIF is judged by its logical screen, which its decoder allocates whole
// whatever the frames declare.
inline constexpr int kMaxDeclaredEdge = 16384;
inline constexpr qint64 kMaxDeclaredPixels = 4096LL * 4096;
// No decoder may allocate more than this for one image (megabytes), whatever it declared.
inline constexpr int kAllocationLimitMb = 80;

// The image in data, scaled to fit kMaxEdge; none when it is not a decodable image or too
// large to decode.
std::optional<QImage> decode(const QByteArray &data);

// The bytes of a regular file of at most maxBytes. Symbolic links, devices, pipes and
// sockets give none (without blocking on them), as does any read error.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes = kMaxBytes);

} // namespace ArtworkData
