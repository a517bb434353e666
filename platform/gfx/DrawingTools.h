#pragma once
// The three drawing tools of a canvas as the report engine knows them: a pen, a
// brush and a font, with the style numbers that report templates store.

#include <QRgb>
#include <QString>
#include <cstdint>

namespace plat
{

// Numbered as templates store them.
enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1; // logical units; 0 and 1 draw one device pixel
    QRgb color = qRgb(0, 0, 0);
    bool operator==(const Pen &) const = default;
};

// Numbered as templates store them: solid, clear, then the six hatches.
enum class BrushStyle : std::uint8_t {
    Solid,
    Clear,
    Horizontal,
    Vertical,
    FDiagonal,
    BDiagonal,
    Cross,
    DiagCross
};

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    QRgb color = qRgb(255, 255, 255);
    bool operator==(const Brush &) const = default;
};

// Style bits as templates store them.
enum FontStyleBit : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// The default character set.
inline constexpr int kDefaultCharset = 1;

// A font as a canvas holds it: a size in points that becomes a height in logical
// units at the font's own pixels per inch.
struct Font {
    QString name = QStringLiteral("Arial");
    int size = 10; // points
    int pixelsPerInch = 96;
    int style = 0; // FontStyleBit values
    int charset = kDefaultCharset;
    bool fixedPitch = false;
    int escapement = 0; // tenths of a degree, counter-clockwise
    QRgb color = qRgb(0, 0, 0);
    bool operator==(const Font &) const = default;

    // The character height in logical units; a size below one point is drawn at one.
    int height() const;
};

} // namespace plat
