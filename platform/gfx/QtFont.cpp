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

namespace
{

// What tells one kept raw font from another.
struct RawFontKey {
    QString name;
    int styleBits;
    bool fixedPitch;
    double pixelSize;
    bool operator==(const RawFontKey &) const = default;
};

size_t qHash(const RawFontKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.name, key.styleBits, key.fixedPitch, key.pixelSize);
}

} // namespace

QRawFont rawFont(const QString &name, int styleBits, bool fixedPitch, double pixelSize)
{
    // Finding a font is slow, and each new raw font draws its glyphs afresh: a painter
    // that replays many small recordings (the designer's elements) asks for the same
    // few fonts at the same few sizes again and again. Each thread keeps what it found,
    // up to a bound.
    constexpr qsizetype kKeptFonts = 256;
    thread_local QHash<RawFontKey, QRawFont> found;
    RawFontKey key{name, styleBits, fixedPitch, pixelSize};
    if (const auto known = found.constFind(key); known != found.cend())
        return *known;
    QRawFont raw = QRawFont::fromFont(qtFont(name, styleBits, fixedPitch));
    raw.setPixelSize(pixelSize);
    if (found.size() >= kKeptFonts)
        found.clear();
    found.insert(std::move(key), raw);
    return raw;
}

} // namespace plat
