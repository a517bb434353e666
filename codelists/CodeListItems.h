#pragma once
// The code lists that the updater knows, in the order of its " Soubor " choice;
// an item's number is its digit in the work list.

#include <QString>
#include <QStringList>

namespace kertu
{

enum CodeListItem { Adresar, Cenik, Prace, Okres, Ku, Dealertopc, Druh, Odruda, CodeListItemCount };

// "adresar", "cenik", ... in item order.
const QStringList &codeListNames();

// The items that a work list names: each digit 0-7 that occurs in it, ascending,
// once each; other characters name none.
QList<int> workListItems(const QString &workList);

// A table name as the messages show it: only a-z become capitals.
QString upperAscii(const QString &text);

} // namespace kertu
