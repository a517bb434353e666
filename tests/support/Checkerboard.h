#pragma once
// A picture of square cells in two colours, so that a test sees where a picture was
// stretched, cut or shrunk.

#include <QImage>

inline QImage checkerboard(int width, int height, int cell, QRgb odd, QRgb even)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x / cell + y / cell) % 2 ? odd : even);
    return image;
}
