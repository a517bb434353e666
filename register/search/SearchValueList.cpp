/*
 * A list model whose filter leaves the loaded values alone. m_values keeps the texts in load order
 * with their upper-case forms, and m_rows maps each visible row to a position there. Filtering
 * rebuilds only m_rows, so recordAt still yields the position in the loaded list.
 */
#include "register/search/SearchValueList.h"

#include "platform/data/TextCollation.h"

#include <QLocale>

namespace dunra
{
namespace
{

// Upper-casing by Czech rules makes the filter ignore case; accents still count.
QString czechUpper(const QString &text)
{
    static const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    return czech.toUpper(text);
}

} // namespace

// Starts with row i showing value i, which drops any earlier filter.
void SearchValueList::setValues(const QList<QString> &texts)
{
    beginResetModel();
    m_values.clear();
    m_values.reserve(texts.size());
    m_rows.clear();
    m_rows.reserve(texts.size());
    for (const QString &text : texts) {
        m_rows.append(int(m_values.size()));
        m_values.append(Value{text, czechUpper(text)});
    }
    endResetModel();
}

int SearchValueList::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so an item has no rows beneath it.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SearchValueList::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    return m_values[m_rows[index.row()]].text;
}

QString SearchValueList::textAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_values[m_rows[row]].text : QString();
}

int SearchValueList::recordAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row] : -1;
}

// Searches all values each time, so a shorter text brings rows back. Example: "br" on Brno, Praha,
// Dobrá leaves m_rows as 0, 2, and recordAt(1) gives 2.
void SearchValueList::filter(const QString &contained)
{
    const QString upper = czechUpper(contained);
    beginResetModel();
    m_rows.clear();
    for (int i = 0; i < m_values.size(); ++i) {
        if (upper.isEmpty() || m_values[i].upper.contains(upper))
            m_rows.append(i);
    }
    endResetModel();
}

// Returns the first row beginning with the text, else the first row sorting after it, else -1.
// Example: in Brno, Olomouc, Praha, "ol" and "k" both give 1, while "z" gives -1.
int SearchValueList::findPrefix(const QString &text) const
{
    if (text.isEmpty())
        return -1;
    int firstAfter = -1;
    for (int row = 0; row < m_rows.size(); ++row) {
        const QStringView beginning = QStringView(m_values[m_rows[row]].text).left(text.size());
        const int order = plat::compareText(beginning, text, Qt::CaseInsensitive);
        if (order == 0)
            return row;
        if (order > 0 && firstAfter < 0)
            firstAfter = row;
    }
    return firstAfter;
}

} // namespace dunra
