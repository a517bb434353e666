/*
 * Supplies the starting columns of the grid and converts a layout to and from a tab-separated text
 * file. Loading judges each line by itself, so a damaged line costs one column and not the whole
 * layout. Saving flattens the title to one line, which keeps one line equal to one column for the
 * next load. The order of the lines is the order of the columns in both directions.
 */
#include "register/list/ListColumns.h"

#include "platform/text/NumberText.h"
#include "register/shared/StringListFile.h"

#include <QRegularExpression>
#include <optional>

namespace dunra
{

QList<ListColumn> builtInListColumns()
{
    static const char *const names[] = {
        "ROK",       "DATUM",      "PODNIK",    "ICO",        "NAZEVPODNI", "KODPAR",    "MICO",
        "MNOZITEL",  "CISLO_PRIH", "NOMENKLA",  "NAZEVOSIVA", "ODRUDA",     "DRUH",      "STUPEN",
        "NAZ_DRU",   "NAZ_ODRU",   "VYMERA",    "MJ_P",       "KOEF",       "MNOZSTVI",  "MJ",
        "KOEF_M",    "PLAN",       "POPLATEK",  "SUMA",       "SKUTEK",     "KCSKUTEK",  "OECD",
        "UZN_LIST1", "MNOZSTVI1",  "UZN_LIST2", "MNOZSTVI2",  "UZN_LIST3",  "MNOZSTVI3", "UZN_LIST4",
        "MNOZSTVI4", "IDENTIFIK",  "UZN_PLOCH", "NEUZN_PLO",  "ZRUSENA"};
    QList<ListColumn> columns;
    for (const char *name : names)
        columns.append(ListColumn{QString::fromLatin1(name), QString::fromLatin1(name)});
    return columns;
}

QList<ListColumn> loadListColumns(const QString &fileName)
{
    QList<ListColumn> columns;
    for (const QString &line : loadStringList(fileName)) {
        const QStringList parts = line.split(u'\t');
        if (parts.size() < 4 || parts[0].isEmpty())
            continue;
        const std::optional<std::int64_t> width = plat::textToInteger(parts[1]);
        // A rejected width or flag drops the whole column instead of falling back to a default.
        // The upper bound also lets the 64-bit number be cast to int below without loss.
        if (!width || *width < 0 || *width > 100000 || (parts[2] != u"0" && parts[2] != u"1"))
            continue;
        // Tabs after the third belong to the title and are joined back: "ROK", "60", "1", "A", "B"
        // gives width 60, visible and the title "A", tab, "B".
        columns.append(ListColumn{parts[0], parts.mid(3).join(u'\t'), int(*width), parts[2] == u"1"});
    }
    return columns;
}

void saveListColumns(const QString &fileName, const QList<ListColumn> &columns)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const ListColumn &column : columns) {
        lines.append(column.fieldName + u'\t' + QString::number(column.width) + u'\t' +
                     (column.visible ? u'1' : u'0') + u'\t' +
                     QString(column.title).replace(lineBreak, QStringLiteral(" ")));
    }
    saveStringList(fileName, lines);
}

} // namespace dunra
