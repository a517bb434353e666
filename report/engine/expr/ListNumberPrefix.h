#pragma once
// The number that heads a line of the designer's lists of fields and functions:
// the number followed by two blanks, cut to three characters ("1  ", "12 ", "100").

#include <QString>

QString ListNumberPrefix(int number);
