#pragma once
// A small red picture as the bytes of a PNG file, for picture columns and files.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

inline QByteArray redPngBytes(int width = 7, int height = 3)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
