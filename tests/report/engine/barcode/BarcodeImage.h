#pragma once
// Barcodes drawn into images for the tests, with a white quiet zone around them, and
// what can be read back from the pixels.

#include <QImage>
#include <QString>
#include <string>
#include <vector>

struct BarcodeDrawing {
    int symbology = 0;
    QString text;
    bool checkDigit = false;
    int module = 2;
    int rotation = 0;
    bool showText = false;
};

// The code of `d`, `height` tall (30 modules when 0), in an image with a white margin of
// ten modules on every side; rotations 0, 90, 180 and 270 only.
QImage drawBarcodeImage(const BarcodeDrawing &d, int height = 0);

// The lengths of the runs of black and white pixels along one row, starting with the
// first black pixel and ending with the last.
std::vector<int> blackWhiteRuns(const QImage &image, int row);

struct ScannedSymbol {
    std::string type; // zbar's name of the symbology
    std::string data;
};
// Every symbol that zbar finds in the image, with the I25 minimum length lowered to 2.
// Code 39 reads raw: full-ASCII pairs stay as they are in the bars.
std::vector<ScannedSymbol> scanWithZbar(const QImage &image);
