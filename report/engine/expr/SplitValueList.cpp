/*
 * Walks the text once with a scanner, picking a reader by the first character of each item and
 * appending the text that reader yields.
 */
#include "report/engine/expr/SplitValueList.h"

#include "report/engine/expr/ExprScanner.h"
#include "report/engine/expr/IdentResolver.h"

void SplitValueList(const QString &text, QStringList &list)
{
    list.clear();
    if (text.isEmpty())
        return;
    vyrazy::ExprScanner scanner(text, IdentResolver::Installed());
    do {
        // A fresh item each turn keeps the previous item's text out of one whose reader sets
        // nothing.
        TCalcType item;
        if (!scanner.atEnd() && scanner.current() == u'\'') {
            scanner.readText(item);
        } else if (!scanner.atEnd() && vyrazy::isPrefix(scanner.current())) {
            scanner.readReference(item);
        } else {
            item.Text = scanner.readUpToComma();
        }
        list.append(item.Text);
    } while (scanner.skipPastComma());
}
