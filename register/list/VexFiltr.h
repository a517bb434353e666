#pragma once
// The filter history of a window: two files named after it, name + ".Fi_" with
// one filter clause a line and name + ".Te_" with the caption of each, line n of
// one belonging to line n of the other. The last line is the current filter, so
// the filter survives a restart and steps can be taken back one by one.

#include <QString>

namespace dunra
{

struct FilterState {
    // Empty, or text that begins with "where ".
    QString clause;
    QString caption;

    friend bool operator==(const FilterState &, const FilterState &) = default;
};

// The caption that stands for no filter.
inline constexpr char16_t kNoFilterCaption[] = u"Žádný filtr";

// Appends the clause and the caption as new last lines, creating the files when
// missing. A caption that holds a line break keeps to one line: each break
// becomes a blank.
void PushFilter(const QString &name, const QString &clause, const QString &caption);

// The last line of each file; an empty text for a missing or empty file.
FilterState GetCurrentFilter(const QString &name);

// Empties both files and gives no filter.
FilterState ClearFilters(const QString &name);

// Takes the last step back: each existing file loses its last line and gives its
// new last line; a file of one line or none is emptied. Starts from no filter,
// so a missing file gives the empty clause or the no-filter caption.
FilterState PopFilter(const QString &name);

} // namespace dunra
