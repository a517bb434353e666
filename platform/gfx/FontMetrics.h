#pragma once
// Measures text in a font at any height. Widths are taken once per typeface at a
// reference size from the unhinted outlines and scaled, so they stay exact at
// the huge heights the text layout measures with (Qt's own integer metrics
// overflow there) and cost a table look-up after the first use of a character.
// The typeface tables live per thread, for the few typefaces used last.

#include "platform/gfx/DrawingTools.h"

#include <QStringView>
#include <cstddef>
#include <memory>

namespace plat
{

class FaceMetrics;

class FontMetrics
{
public:
    // Typefaces whose tables a thread keeps.
    static constexpr std::size_t kCachedTypefaces = 32;

    // The font at its own pixels per inch.
    explicit FontMetrics(const Font &font);
    // A typeface at a character height in logical units.
    FontMetrics(const QString &name, int styleBits, bool fixedPitch, int height);

    // The advance of one character, in logical units.
    double exactCharWidth(char16_t ch) const;
    // Rounded to a whole unit, halves to even.
    int charWidth(char16_t ch) const;
    // The sum of the characters' exact widths, rounded.
    int textWidth(QStringView text) const;
    // The character height the font was asked for.
    int height() const { return m_height; }
    // The height of one line of text, as the height of "X" measures it: ascent plus descent.
    int textHeight() const;
    int ascent() const;
    int descent() const;

    // Typefaces whose tables this thread holds now.
    static std::size_t cachedTypefaces();

private:
    std::shared_ptr<FaceMetrics> m_face;
    int m_height;
};

} // namespace plat
