#pragma once
// The Czech and Slovak letters (and ä, ö, ü, Ä, Ö, Ü) in the four encodings that
// character-mode output can be written in. Columns are numbered as TSestLanguage:
// 1 the letter without its accent, 2 Kamenický, 3 CP852, 4 Windows-1250. Only these
// 44 letters are converted; every other byte passes unchanged.

#include "report/engine/template/TSestLanguage.h"

#include <QByteArray>

inline constexpr int kLetterCount = 44;

// The code of `ch` in column `toColumn`, found by its code in column `fromColumn`;
// `ch` itself when the columns are equal, `ch` is below 80 hex, no letter has that
// code or a column is not 1 to 4.
unsigned char ConvertLetter(int fromColumn, int toColumn, unsigned char ch);
// ConvertLetter on every byte.
QByteArray ConvertText(int fromColumn, int toColumn, QByteArray text);
