/*
 * Draws one short line of text at an angle, using the canvas font twice. The characters are first
 * measured unturned in an enlarged font and reduced to whole-unit advances. The font is then
 * replaced by the turned one at drawing size, and the text goes out in a single call centred on
 * the middle of the box. Canvas state is put back before returning.
 */
#include "report/engine/rtf/RotatedText.h"

#include "report/engine/rtf/Truncation.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

constexpr qsizetype kMaxCharacters = 256;

plat::Font scaledFont(const plat::Font &font, double scale, int pixelsPerInch)
{
    plat::Font scaled = font;
    scaled.pixelsPerInch = pixelsPerInch;
    // At least one point; beyond a million points a glyph is off any page anyway.
    scaled.size = int(std::clamp(std::trunc(font.size * scale), 1.0, 1e6));
    return scaled;
}

} // namespace

void DrawRotatedText(plat::RecordingCanvas &Canvas, const TRect &Rect, QStringView Text, double Angle,
                     double FontScale, double ScaleY, double ScaleX, const plat::Font &Font)
{
    const QStringView text = Text.first(std::min(Text.size(), kMaxCharacters));
    Canvas.save();
    const int pixelsPerInch = Canvas.font().pixelsPerInch;

    // Each character measured alone in the font enlarged 72 times, then scaled
    // down, so the advances add up to the width the layout would give.
    Canvas.font() = scaledFont(Font, 72 * FontScale, pixelsPerInch);
    const plat::FontMetrics metrics = Canvas.fontMetrics();
    std::vector<int> advances;
    advances.reserve(std::size_t(text.size()));
    double cumulative = 0;
    int previous = 0;
    for (QChar ch : text) {
        cumulative += metrics.charWidth(ch.unicode());
        // The running total is rounded, not each width, so errors do not pile up: with ScaleX 1
        // and three widths of 100 the edges are 1, 3 and 4 and the advances 1, 2 and 1.
        const int edge = TruncatedToInt(ScaleX * cumulative / 72 + 0.5);
        advances.push_back(edge - previous);
        previous = edge;
    }

    const int left = TruncatedToInt(ScaleX * (Rect.Left + 1));
    const int top = TruncatedToInt(ScaleY * (Rect.Top + 1));
    const int right = TruncatedToInt(ScaleX * (Rect.Right - 1));
    const int bottom = TruncatedToInt(ScaleY * (Rect.Bottom - 1));

    plat::Font turned = scaledFont(Font, FontScale, pixelsPerInch);
    // The escapement counts tenths of a degree, so 45 becomes 450.
    turned.escapement = TruncatedToInt(Angle * 10);
    Canvas.font() = turned;
    Canvas.setBackgroundMode(plat::BackgroundMode::Transparent);
    const plat::TextAlign align = Canvas.textAlign();
    Canvas.setTextAlign(plat::TextAlign::CentreBaseline);
    // A QRect made from two points includes both, hence the 1 taken off right and bottom.
    Canvas.setClipRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    Canvas.textOut((left + right) / 2, (top + bottom) / 2, text, advances);
    Canvas.clearClip();
    Canvas.setTextAlign(align);
    Canvas.restore();
}
