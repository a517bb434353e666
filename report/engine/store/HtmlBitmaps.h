#pragma once
// The bitmaps that stand beside an HTML page for its pictures and barcodes, each the
// size of its element in pixels (one pixel per 1/100 inch).

#include "report/engine/store/TVystPrvek.h"

#include <QImage>

// The element's picture fitted into its rectangle as the page fits it, on white.
// Both give a null image for an element too large to draw into memory (over 64
// million pixels); the page then shows nothing in its place.
QImage HtmlPictureBitmap(const TVystPrvek &element, const QImage &picture);

// The element's barcode drawn as the page draws it, at six pixels per 1/100 inch, and
// shrunk: a pixel is black when any pixel of its 6 x 6 block is, so that no bar turns
// grey or gets lost.
QImage HtmlBarcodeBitmap(const TVystPrvek &element);
