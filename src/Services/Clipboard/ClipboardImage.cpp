#include "Services/Clipboard/ClipboardImage.h"

#include <QBuffer>
#include <QString>

#include <algorithm>
#include <cmath>

namespace ClipboardImage {

std::optional<QByteArray> pngRepresentation(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return std::nullopt;
    return bytes;
}

QSize pixelSize(const QImage &image)
{
    return image.size();
}

QImage thumbnail(const QImage &image, int maxEdge)
{
    if (image.isNull() || maxEdge <= 0)
        return {};
    const QSize size = pixelSize(image);
    const double scale = double(maxEdge) / std::max(size.width(), size.height());
    QSize target = size;
    if (scale <= 1) {
        target = QSize(std::max(1, int(size.width() * scale)),
                       std::max(1, int(size.height() * scale)));
    }
    if (target == size)
        return image;
    // A picture of many megapixels is first brought near the size quickly, so the smooth
    // scaling works on a few times the thumbnail's pixels rather than on all of them.
    const QSize near = target * 4;
    if (near.width() < size.width() && near.height() < size.height())
        return image.scaled(near, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString byteCountText(qint64 bytes)
{
    if (bytes <= 0)
        return QStringLiteral("Zero KB");
    if (bytes == 1)
        return QStringLiteral("1 byte");
    if (bytes < 1000)
        return QString::number(bytes) + QStringLiteral(" bytes");
    // Kilobytes without a fraction, megabytes with one digit, larger units with two; a
    // figure that rounds up to 1000 moves to the next unit.
    const qint64 kilobytes = qint64(std::llround(double(bytes) / 1000));
    if (kilobytes < 1000)
        return QString::number(kilobytes) + QStringLiteral(" KB");
    const char *units[] = {"MB", "GB", "TB", "PB", "EB"};
    double value = double(bytes) / 1e6;
    int unit = 0;
    const auto shown = [&] { const double f = unit == 0 ? 10 : 100; return std::round(value * f) / f; };
    while (unit < 4 && shown() >= 1000) {
        value /= 1000;
        ++unit;
    }
    QString text = QString::number(value, 'f', unit == 0 ? 1 : 2);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text + QLatin1Char(' ') + QLatin1String(units[unit]);
}

} // namespace ClipboardImage
