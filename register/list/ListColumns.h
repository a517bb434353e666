#pragma once
// The columns of the list grid: the window's built-in set and the user's layout
// kept in the file `dunrahla.slo` (field, title, width, visibility, in the order
// shown).

#include <QList>
#include <QString>

namespace dunra
{

struct ListColumn {
    QString fieldName;
    QString title;
    // Pixels; 0 lets the grid size the column from the field.
    int width = 0;
    bool visible = true;

    friend bool operator==(const ListColumn &, const ListColumn &) = default;
};

inline constexpr char kListColumnsFile[] = "dunrahla.slo";

// ROK, DATUM, PODNIK ... ZRUSENA, each titled with its field name.
QList<ListColumn> builtInListColumns();

// One column a line: field, width, visibility (1 or 0) and title, separated by
// tabs; the title is last, so it may hold anything but a line break. Lines that
// do not read so are skipped.
QList<ListColumn> loadListColumns(const QString &fileName);
void saveListColumns(const QString &fileName, const QList<ListColumn> &columns);

} // namespace dunra
