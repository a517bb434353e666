#pragma once
// One paper format: a name and a size in 1/100 inch, portrait sense.

#include <QString>

// Longer names are cut to this length.
inline constexpr int kFormatNameLength = 31;

struct TFormatPapiru {
    QString Name;
    int Width = 0;
    int Height = 0;
};
