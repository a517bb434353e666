/*
 * Ties each item number to its table name and to its digit in a work list, and capitalises names
 * for messages.
 */
#include "codelists/CodeListItems.h"

namespace kertu
{

const QStringList &codeListNames()
{
    // Indexed by CodeListItem, so the order must match the enum: Cenik is 1 and names[1] is
    // "cenik".
    static const QStringList names = {QStringLiteral("adresar"), QStringLiteral("cenik"),
                                      QStringLiteral("prace"),   QStringLiteral("okres"),
                                      QStringLiteral("ku"),      QStringLiteral("dealertopc"),
                                      QStringLiteral("druh"),    QStringLiteral("odruda")};
    return names;
}

QList<int> workListItems(const QString &workList)
{
    QList<int> items;
    for (int item = 0; item < CodeListItemCount; ++item) {
        // Walking the items rather than the text gives the order and drops repeats: "313" yields
        // 1, 3.
        if (workList.contains(QChar(u'0' + item)))
            items.append(item);
    }
    return items;
}

QString upperAscii(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return upper;
}

} // namespace kertu
