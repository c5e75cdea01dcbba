#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

// The picture operations the clipboard history needs.
namespace ClipboardImage {

// The picture as PNG bytes; none when it cannot be encoded.
std::optional<QByteArray> pngRepresentation(const QImage &image);
QSize pixelSize(const QImage &image);
// A copy whose longer side is at most maxEdge; never enlarged, never below 1 pixel a side.
QImage thumbnail(const QImage &image, int maxEdge);
// A byte count as a file size is shown, in units of 1000: "512 bytes", "14 KB", "1.2 MB".
QString byteCountText(qint64 bytes);

} // namespace ClipboardImage
