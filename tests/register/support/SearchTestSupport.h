#pragma once
// What the search tests share: running the modal search dialog with steps
// taken while it is up, memory tables filled from rows, and typing keys.

#include "dbf/components/DsMemTable.h"
#include "register/search/DBSearch.h"
#include "register/search/fmsearch2.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;

namespace searchtest
{

// Opens the memory table with the fields and appends the rows (values in field order).
void fill(TDsMemTable &table, const plat::FieldDefs &defs, const QList<QVariantList> &rows);

// Runs `open`; while the search dialog it opens is shown modally, `steps`
// run on it, and a dialog they leave open is closed with "storno". Whether a
// dialog came up at all.
bool whileSearching(const std::function<void()> &open,
                    const std::function<void(dunra::TSearchForm2 &)> &steps);

// whileSearching for the component's Execute.
struct SearchRun {
    bool accepted = false;
    bool dialogShown = false;
};
SearchRun runSearch(dunra::TRaDBSearch &search, plat::Field *startField,
                    const std::function<void(dunra::TSearchForm2 &)> &steps);

// The texts the value list shows, in order.
QStringList shownValues(const dunra::TSearchForm2 &form);
// The text of the selected value; empty when none is selected.
QString selectedValue(const dunra::TSearchForm2 &form);
// The row of the selected value; -1 when none is selected.
int selectedRow(const dunra::TSearchForm2 &form);

// A key press and release as the user types it, delivered to the widget.
void typeKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The text typed character by character into the widget.
void typeText(QWidget *widget, const QString &text);

} // namespace searchtest
