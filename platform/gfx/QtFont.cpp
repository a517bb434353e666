#include "platform/gfx/QtFont.h"

#include "platform/gfx/DrawingTools.h"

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
    QRawFont raw = QRawFont::fromFont(qtFont(name, styleBits, fixedPitch));
    raw.setPixelSize(pixelSize);
    return raw;
}

} // namespace plat
