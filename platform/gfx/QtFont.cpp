#include "platform/gfx/QtFont.h"

#include "platform/gfx/DrawingTools.h"

#include <QHash>

namespace plat
{

QFont qtFont(const QString &name, int styleBits, bool fixedPitch)
{
    QFont font(name);
    font.setBold(styleBits & fsBold);
    font.setItalic(styleBits & fsItalic);
    font.setUnderline(styleBits & fsUnderline);
    font.setStrikeOut(styleBits & fsStrikeOut);
    font.setFixedPitch(fixedPitch);
    if (fixedPitch)
        font.setStyleHint(QFont::TypeWriter);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setPixelSize(100);
    return font;
}

QRawFont rawFont(const QString &name, int styleBits, bool fixedPitch, double pixelSize)
{
    // Finding a font is slow, and each new raw font draws its glyphs afresh: a painter
    // that replays many small recordings (the designer's elements) asks for the same
    // few fonts at the same few sizes again and again. Each thread keeps what it found,
    // up to a bound.
    constexpr qsizetype kKeptFonts = 256;
    thread_local QHash<QString, QRawFont> found;
    const QString key = QStringLiteral("%1/%2/%3/%4")
                            .arg(styleBits)
                            .arg(int(fixedPitch))
                            .arg(pixelSize, 0, 'g', 17)
                            .arg(name);
    if (const auto known = found.constFind(key); known != found.cend())
        return *known;
    QRawFont raw = QRawFont::fromFont(qtFont(name, styleBits, fixedPitch));
    raw.setPixelSize(pixelSize);
    if (found.size() >= kKeptFonts)
        found.clear();
    found.insert(key, raw);
    return raw;
}

} // namespace plat
