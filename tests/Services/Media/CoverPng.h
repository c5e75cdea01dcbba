#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A plain cover image of the given size, as PNG bytes a server or a player's file would hold.
inline QByteArray coverPng(int width = 4, int height = 4)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
