/*
 * Builds platform fonts from template values and answers for Roman fonts, whose pitch is read from
 * the font name. ApplyTemplateFont makes the font, and ReplaceRomanFont turns a Roman one into a
 * font for graphic devices. That replaces the name and with it the pitch, so RomanCharWidth and
 * RomanLineHeight must be given the original name.
 */
#include "report/engine/page/TemplateFonts.h"

#include "report/engine/page/PageSetup.h"
#include "report/engine/page/Palette.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace
{

// The last slot, 7, holds the default set 1, so a charset missing here goes through CharsetToIndex
// and IndexToCharset and comes back as the default.
const std::array<int, 8> kCharsets = {0, 161, 162, 186, 238, 204, 2, 1};

struct CharsetSuffix {
    const char16_t *suffix;
    int charset;
};
const CharsetSuffix kSuffixes[] = {
    {u" CE", 238}, {u" Greek", 161}, {u" TUR", 162}, {u" Baltic", 186}, {u" CYR", 204}};

const QString kRomanPrefix = QStringLiteral("Roman ");
constexpr int kCentralEuropean = 238;

// The number after "Roman " (two characters, or what there is of them); 10 when they
// are no number. A number below 1 would give no width at all, so it counts as none.
int romanPitch(const QString &name)
{
    // "Roman 17cpi" gives 17; "Roman 5cpi" gives 10, because "5c" is no number.
    bool ok = false;
    const int pitch = name.mid(kRomanPrefix.size(), 2).toInt(&ok);
    return ok && pitch >= 1 ? pitch : 10;
}

bool isRomanName(const QString &name)
{
    return name.startsWith(kRomanPrefix);
}

} // namespace

int FontStyleToBits(const plat::Font &font)
{
    return font.style & (plat::fsBold | plat::fsItalic | plat::fsUnderline | plat::fsStrikeOut);
}

void SetFontStyleBits(plat::Font &font, int bits)
{
    font.style = bits & (plat::fsBold | plat::fsItalic | plat::fsUnderline | plat::fsStrikeOut);
}

int CharsetToIndex(int charset)
{
    for (std::size_t i = 0; i < kCharsets.size(); ++i)
        if (kCharsets[i] == charset)
            return int(i);
    return 7;
}

int IndexToCharset(int index)
{
    return index >= 0 && index < int(kCharsets.size()) ? kCharsets[std::size_t(index)]
                                                       : plat::kDefaultCharset;
}

void ApplyTemplateFont(plat::Font &font, QString name, int size, int colorIndex, int styleBits, int charset)
{
    if (!PageSetup().ReportFonts.contains(name)) {
        for (const CharsetSuffix &suffix : kSuffixes) {
            // The suffix is found anywhere in the name and everything from it on is dropped: "Name
            // CE Bold" becomes "Name" with charset 238.
            const qsizetype at = name.indexOf(QStringView(suffix.suffix));
            if (at >= 0) {
                name.truncate(at);
                charset = suffix.charset;
                break;
            }
        }
    }
    font.color = PaletteColor(colorIndex);
    font.name = name;
    // A height of -100 (one inch) becomes 72 points. The product is taken in 64 bits because a
    // large negative size times -72 would overflow an int.
    const std::int64_t points = size >= 0 ? size : std::int64_t(size) * -72 / 100;
    font.size = int(std::clamp<std::int64_t>(points, 0, kMaxTemplateFontSize));
    SetFontStyleBits(font, styleBits);
    font.charset = charset;
}

bool IsRomanFont(const plat::Font &font)
{
    return isRomanName(font.name);
}

int RomanFontSize(const plat::Font &font)
{
    if (!IsRomanFont(font))
        return font.size;
    switch (romanPitch(font.name)) {
    case 12:
        return 10;
    case 17:
        return 8;
    default:
        return 11;
    }
}

void ReplaceRomanFont(plat::Font &font)
{
    if (!IsRomanFont(font))
        return;
    // The size depends on the pitch in the name, so it must be set before the name is replaced.
    font.size = RomanFontSize(font);
    font.name = QStringLiteral("Courier New");
    font.fixedPitch = true;
    font.charset = kCentralEuropean;
}

float RomanCharWidth(const QString &name, float defaultWidth)
{
    // 12 cpi gives 8.33; romanPitch never returns less than 1, so the division is defined.
    return isRomanName(name) ? 100.0f / float(romanPitch(name)) : defaultWidth;
}

float RomanLineHeight(const QString &name, float defaultHeight)
{
    return isRomanName(name) ? 16.666666f : defaultHeight;
}

void GetFontSizes(QStringList &list)
{
    for (const char *size :
         {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"})
        list << QString::fromLatin1(size);
}
