#pragma once
// One row of the character grid: a string for each of the three pitches (10, 12
// and 17 characters per inch) and eight combinations of bold (1), italic (2) and
// underline (4). String number = pitch slot × 8 + style bits; each string holds
// the row's characters from column 1, blanks where nothing was written.

#include <QString>
#include <array>

struct TZnakovyRadek {
    static constexpr int kStringCount = 24;
    std::array<QString, kStringCount> Strings;

    void Clear()
    {
        for (QString &s : Strings)
            s.clear();
    }
};
