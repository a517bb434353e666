/*
 * Drives a modal search dialog from inside a blocking call. A zero timer is armed before the call,
 * fires in the event loop the dialog runs, and hands the dialog to the test's steps; control
 * returns once it closes. The remaining helpers fill tables, read back the value list and send key
 * events.
 */
#include "tests/register/support/SearchTestSupport.h"

#include "register/search/SearchValueList.h"
#include "tests/platform/data/AppendRows.h"

#include <QApplication>
#include <QListView>
#include <QTimer>
#include <QtTest/QTest>

namespace searchtest
{

void fill(TDsMemTable &table, const plat::FieldDefs &defs, const QList<QVariantList> &rows)
{
    table.close();
    table.setFieldDefs(defs);
    table.open();
    appendRows(table, rows);
    table.first();
}

bool whileSearching(const std::function<void()> &open,
                    const std::function<void(dunra::TSearchForm2 &)> &steps)
{
    // Stays false if `open` returns without running an event loop, since the timer is then
    // destroyed before it can fire.
    bool shown = false;
    // A timer of this call only: one left pending would fire in a later test.
    QTimer whileShown;
    whileShown.setSingleShot(true);
    QObject::connect(&whileShown, &QTimer::timeout, [&] {
        auto *form = qobject_cast<dunra::TSearchForm2 *>(QApplication::activeModalWidget());
        if (!form)
            return;
        shown = true;
        steps(*form);
        // Steps that already accepted or closed the dialog have hidden it, so their result is
        // kept; otherwise rejecting it lets `open` return.
        if (form->isVisible())
            form->reject();
    });
    whileShown.start(0);
    open();
    return shown;
}

SearchRun runSearch(dunra::TRaDBSearch &search, plat::Field *startField,
                    const std::function<void(dunra::TSearchForm2 &)> &steps)
{
    SearchRun run;
    // Execute's result is stored from within the lambda because whileSearching returns only
    // whether the dialog was seen.
    run.dialogShown = whileSearching([&] { run.accepted = search.Execute(startField); }, steps);
    return run;
}

QStringList shownValues(const dunra::TSearchForm2 &form)
{
    QStringList texts;
    for (int row = 0; row < form.values()->rowCount(); ++row)
        texts.append(form.values()->textAt(row));
    return texts;
}

int selectedRow(const dunra::TSearchForm2 &form)
{
    const QModelIndex current = form.valueList()->currentIndex();
    // Qt keeps the current index and the selection apart: a row can be current yet not selected,
    // and that counts as no selection here.
    return current.isValid() && form.valueList()->selectionModel()->isSelected(current) ? current.row() : -1;
}

QString selectedValue(const dunra::TSearchForm2 &form)
{
    // With nothing selected this asks textAt for row -1 and relies on it giving an empty text.
    return form.values()->textAt(selectedRow(form));
}

void typeKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, key, modifiers);
}

void typeText(QWidget *widget, const QString &text)
{
    QTest::keyClicks(widget, text);
}

} // namespace searchtest
