#pragma once
// Fonts as templates give them: style bits, character sets chosen by a name
// suffix, the printer-resident "Roman" fonts of text printers and the font sizes
// the designer offers.

#include "platform/gfx/DrawingTools.h"

#include <QString>
#include <QStringList>

int FontStyleToBits(const plat::Font &font);
// Clears the style, then sets each style whose bit is set.
void SetFontStyleBits(plat::Font &font, int bits);

// The position of `charset` in the designer's character-set list; 7 when absent.
int CharsetToIndex(int charset);
// The character set at that position; the default set (1) past the list.
int IndexToCharset(int index);

// Builds an element's font from its template values. A name that is no report font
// loses a character-set suffix (" CE", " Greek", " TUR", " Baltic", " CYR"), which
// then gives the character set; a negative size is a height in 1/100 inch; a colour
// index outside the palette gives black. Sizes are held within 0 to kMaxTemplateFontSize
// points, the largest a font dialog offers.
inline constexpr int kMaxTemplateFontSize = 1638;
void ApplyTemplateFont(plat::Font &font, QString name, int size, int colorIndex, int styleBits, int charset);

// "Roman 10cpi", "Roman 12cpi", "Roman 17cpi" and anything else starting "Roman ".
bool IsRomanFont(const plat::Font &font);
// 12 cpi gives 10 points, 17 cpi 8, anything else 11; other fonts their own size.
int RomanFontSize(const plat::Font &font);
// On a graphic device a Roman font is drawn as "Courier New", fixed pitch, Central European.
void ReplaceRomanFont(plat::Font &font);
// One character of a Roman font in 1/100 inch; `defaultWidth` for other fonts.
float RomanCharWidth(const QString &name, float defaultWidth);
// A sixth of an inch for a Roman font; `defaultHeight` for other fonts.
float RomanLineHeight(const QString &name, float defaultHeight);

void GetFontSizes(QStringList &list);
