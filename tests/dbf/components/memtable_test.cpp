// The memory table: loading from a positioned source, sorting with ties and
// nulls, locating from the current record, auto-increment, deletion and
// positioning, filtering, writing out to another data set, and the copy of one
// record between data sets.
#include "dbf/components/DsMemTable.h"
#include "dbf/components/DsMemTableCopy.h"
#include "platform/data/ErrorReport.h"
#include "platform/text/LocalFormat.h"
#include "tests/dbf/support/dbftable_test_support.h"

#include <QFile>

using namespace dbftest;
using plat::FieldType;

namespace
{

// The structure shared by most tests here. A table file created from it gives CISLO back as Float,
// not Integer.
plat::FieldDefs nameAndNumber()
{
    plat::FieldDefs defs;
    defs.add(QStringLiteral("NAZEV"), FieldType::String, 20);
    defs.add(QStringLiteral("CISLO"), FieldType::Integer);
    return defs;
}

// The memory table starts closed and without fields. The folder underneath serves the tests that
// also need table files.
class MemTable : public DbfFolder
{
protected:
    // The table open with NAZEV, CISLO and these rows.
    void fill(const QList<QVariantList> &rows)
    {
        // The definitions go in before the open. A test that fills the table twice closes it in
        // between, which also drops the earlier rows.
        table.setFieldDefs(nameAndNumber());
        table.open();
        appendRows(table, rows);
    }
    // n records A1..An with CISLO 1..n.
    void fillNumbered(TDsMemTable &target, int n)
    {
        target.setFieldDefs(nameAndNumber());
        target.open();
        for (int i = 1; i <= n; ++i)
            appendRows(target, {{QStringLiteral("A%1").arg(i), i}});
    }
    // Lists the names in the table's present order, without the records an active filter hides. A
    // null name shows as nothing between its commas.
    QString names() { return columnText(table, QStringLiteral("NAZEV")); }
    QString current() { return table.fieldByName(QStringLiteral("NAZEV")).asString(); }

    TDsMemTable table;
};

TEST_F(MemTable, LoadingNothingGivesAnOpenEmptyTableWithTheSourceStructure)
{
    TDsMemTable source;
    source.setFieldDefs(nameAndNumber());
    source.open();
    // A count of 0 asks for all records, and false replaces the contents and structure instead of
    // appending. The result is the number of records copied.
    EXPECT_EQ(table.LoadFromDataSet(source, 0, false), 0);
    EXPECT_TRUE(table.isActive());
    EXPECT_EQ(table.fieldDefs(), nameAndNumber());
    EXPECT_EQ(table.recordCount(), 0);
    // Record numbers start at 1, so 0 means that there is no current record.
    EXPECT_EQ(table.recNo(), 0);
}

TEST_F(MemTable, LoadsCountRecordsFromTheSourcesCurrentRecord)
{
    TDsMemTable source;
    fillNumbered(source, 20);
    source.setRecNo(10);
    EXPECT_EQ(table.LoadFromDataSet(source, 5, false), 5);
    EXPECT_EQ(names(), QStringLiteral("A10,A11,A12,A13,A14"));
    EXPECT_TRUE(source.isActive());
    // The source stops on the last record copied, 10 + 5 - 1 = 14, not on the one after it.
    EXPECT_EQ(source.recNo(), 14);

    // Appending keeps what is there; all records come from the first.
    EXPECT_EQ(table.LoadFromDataSet(source, 0, true), 20);
    EXPECT_EQ(table.recordCount(), 25);
    EXPECT_EQ(table.recNo(), 1);
}

TEST_F(MemTable, LoadingPostsTheSourcesEditDropsFilterAndSortAndClosesAClosedSource)
{
    TDsMemTable source;
    fillNumbered(source, 3);
    // This edit is deliberately left unposted. The load has to post it, or the copy would still
    // say "A1".
    source.first();
    source.edit();
    source.fieldByName(QStringLiteral("NAZEV")).setAsString(QStringLiteral("Upraveno"));

    fill({{QStringLiteral("X"), 9}});
    // Left active, this filter would hide all three loaded records, whose numbers are 1 to 3, and
    // the descending sort would put A3 first.
    table.SetFilter(QStringLiteral("CISLO = 9"));
    table.SetFiltered(true);
    table.SortOnFields(QStringLiteral("CISLO"), false, true);
    EXPECT_EQ(table.LoadFromDataSet(source, 0, false), 3);
    EXPECT_FALSE(table.Filtered());
    EXPECT_FALSE(table.IsIndexField(table.fieldByName(QStringLiteral("CISLO"))));
    EXPECT_EQ(names(), QStringLiteral("Upraveno,A2,A3"));
    EXPECT_EQ(source.state(), plat::DataSetState::Browse);

    // Closing a memory table drops its rows, so the load opens an empty source, copies nothing and
    // closes it again.
    source.close();
    source.setFieldDefs(nameAndNumber());
    EXPECT_EQ(table.LoadFromDataSet(source, 0, false), 0);
    EXPECT_FALSE(source.isActive());
}

TEST_F(MemTable, LoadsADbfTableAndLeavesItClosed)
{
    createTable(QStringLiteral("adresar"), nameAndNumber());
    TDsDbfTable file;
    attach(file, QStringLiteral("adresar"));
    file.open();
    appendRows(file, {{QStringLiteral("Žatec"), 1}, {QStringLiteral("Brno"), 2}});
    file.close();

    EXPECT_EQ(table.LoadFromDataSet(file, 0, false), 2);
    EXPECT_FALSE(file.isActive());
    // The replacing load takes over the structure the file reports, so the number arrives as Float
    // although it was defined as Integer.
    EXPECT_EQ(table.fieldByName(QStringLiteral("CISLO")).dataType(), FieldType::Float);
    EXPECT_EQ(names(), QStringLiteral("Žatec,Brno"));
}

TEST_F(MemTable, AFailedLoadKeepsWhatWasCopiedAndRestoresTheSource)
{
    plat::FieldDefs textual;
    // CISLO is text in the source, so its second record can hold a value that no integer field
    // accepts.
    textual.add(QStringLiteral("NAZEV"), FieldType::String, 20);
    textual.add(QStringLiteral("CISLO"), FieldType::String, 5);
    createTable(QStringLiteral("zdroj"), textual);
    TDsDbfTable file;
    attach(file, QStringLiteral("zdroj"));
    file.open();
    appendRows(file, {{QStringLiteral("A"), QStringLiteral("1")},
                      {QStringLiteral("B"), QStringLiteral("x")},
                      {QStringLiteral("C"), QStringLiteral("3")}});
    file.close();

    // Opens the table empty with an integer CISLO. Loading with append set keeps that structure; a
    // replacing load would take the text field over and "x" would fit.
    fill({});
    EXPECT_EQ(errorText([&] { table.LoadFromDataSet(file, 0, true); }),
              QStringLiteral("Hodnota „x“ v poli „CISLO“ není platné celé číslo."));
    // A failure must leave both data sets usable: the source closed as it was, controls enabled on
    // both sides, and no half-filled record. The record with "x" is dropped, and "C" after it is
    // not reached.
    EXPECT_FALSE(file.isActive());
    EXPECT_FALSE(file.controlsDisabled());
    EXPECT_FALSE(table.controlsDisabled());
    EXPECT_EQ(table.state(), plat::DataSetState::Browse);
    EXPECT_EQ(table.recNo(), 1);
    EXPECT_EQ(names(), QStringLiteral("A"));
}

TEST_F(MemTable, StructureCopyLeavesOutWhatMemoryCannotHold)
{
    TDsMemTable source;
    plat::FieldDefs defs = nameAndNumber();
    // Memory tables have no support for this type, so the source cannot even open. Copying the
    // structure works from the definitions alone and needs no open source.
    defs.add(QStringLiteral("RAZITKO"), FieldType::TimeStamp);
    plat::FieldDef readOnly{QStringLiteral("ID"), FieldType::AutoInc, 0, 0, false, true};
    defs.add(readOnly);
    source.setFieldDefs(defs);
    EXPECT_EQ(errorText([&] { source.open(); }), QStringLiteral("Field 'RAZITKO' is of an unknown type"));

    table.CopyFieldStructure(source);
    QStringList names;
    for (const plat::FieldDef &def : table.fieldDefs()) {
        names.append(def.name);
        // The read-only mark on ID is dropped in the copy, so the field can be filled there.
        EXPECT_FALSE(def.readOnly) << def.name.toStdString();
    }
    EXPECT_EQ(names.join(u','), QStringLiteral("NAZEV,CISLO,ID"));
}

TEST_F(MemTable, SortWithTiesBothWays)
{
    fill({{QStringLiteral("A"), 2}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 2}});
    table.SortOnFields(QStringLiteral("CISLO"), false, false);
    // A and C tie on 2 and keep the order in which they were added.
    EXPECT_EQ(names(), QStringLiteral("B,A,C"));
    table.SortOnFields(QStringLiteral("CISLO"), false, true);
    // Descending is the exact reverse of ascending, ties included: B,A,C turns into C,A,B. A sort
    // that kept ties in order would give A,C,B.
    EXPECT_EQ(names(), QStringLiteral("C,A,B"));
    EXPECT_TRUE(table.IsIndexField(table.fieldByName(QStringLiteral("CISLO"))));
    EXPECT_FALSE(table.IsIndexField(table.fieldByName(QStringLiteral("NAZEV"))));
}

TEST_F(MemTable, NullsComeFirstAscendingAndLastDescending)
{
    // The third record has an empty name, which sorts as a null does: last in the descending sort
    // by name and first in the ascending one.
    fill({{QStringLiteral("A"), 5}, {QStringLiteral("B"), QVariant()}, {QString(), 3}});
    table.SortOnFields(QStringLiteral("CISLO"), false, false);
    EXPECT_EQ(names(), QStringLiteral("B,,A"));
    table.SortOnFields(QStringLiteral("NAZEV"), false, true);
    EXPECT_EQ(names(), QStringLiteral("B,A,"));
    table.SortOnFields(QStringLiteral("NAZEV;CISLO"), false, false);
    EXPECT_EQ(names(), QStringLiteral(",A,B"));
}

TEST_F(MemTable, TextSortsByTheCzechCollation)
{
    fill({{QStringLiteral("gama"), 1},
          {QStringLiteral("chata"), 2},
          {QStringLiteral("Beta"), 3},
          {QStringLiteral("čert"), 4},
          {QStringLiteral("hrad"), 5},
          {QStringLiteral("alfa"), 6},
          {QStringLiteral("cesta"), 7}});
    // The field is found although its name is given in small letters; true makes the comparison
    // ignore case. In Czech "ch" is a letter of its own after "h", so "chata" follows "hrad", and
    // "č" follows "c".
    table.SortOnFields(QStringLiteral("nazev"), true, false);
    EXPECT_EQ(names(), QStringLiteral("alfa,Beta,cesta,čert,gama,hrad,chata"));

    // Case decides only between texts that differ in nothing else.
    table.close();
    fill({{QStringLiteral("Beta"), 1}, {QStringLiteral("beta"), 2}, {QStringLiteral("alfa"), 3}});
    table.SortOnFields(QStringLiteral("NAZEV"), false, false);
    // Kept now, because the next sort changes the order.
    const QString ascending = names();
    table.SortOnFields(QStringLiteral("NAZEV"), true, false);
    // With case ignored the two texts tie and return to the order they were added in, Beta before
    // beta, although the sort before had them the other way round.
    EXPECT_EQ(names(), QStringLiteral("alfa,Beta,beta"));
    // The Czech rule puts the small letter first.
    EXPECT_EQ(ascending, QStringLiteral("alfa,beta,Beta"));
}

TEST_F(MemTable, SortKeepsTheCurrentRecordAndRefusesFieldsItCannotSortOn)
{
    table.setFieldDefs([] {
        plat::FieldDefs defs = nameAndNumber();
        defs.add(QStringLiteral("POZN"), FieldType::Memo);
        return defs;
    }());
    table.open();
    appendRows(table, {{QStringLiteral("B"), 1}, {QStringLiteral("A"), 2}, {QStringLiteral("C"), 3}});
    // "B" is current at position 1. Sorting moves it to position 2, and the table must follow the
    // record, not the number.
    table.first();
    table.SortOnFields(QStringLiteral("NAZEV"), false, false);
    EXPECT_EQ(current(), QStringLiteral("B"));
    EXPECT_EQ(table.recNo(), 2);

    // One unsuitable field refuses the whole list, even after a valid one.
    EXPECT_EQ(errorText([&] { table.SortOnFields(QStringLiteral("CISLO;POZN"), false, true); }),
              QStringLiteral("Type mismatch for field 'POZN', expecting: String actual: Memo"));
    EXPECT_EQ(errorText([&] { table.SortOnFields(QStringLiteral("JMENO"), false, true); }),
              QStringLiteral("Field 'JMENO' not found"));
    // A refused sort forgets the sort fields but leaves the records in the order they had.
    EXPECT_FALSE(table.IsIndexField(table.fieldByName(QStringLiteral("NAZEV"))));
    EXPECT_EQ(names(), QStringLiteral("A,B,C"));

    // A record added after the sort stays where it is put.
    table.SortOnFields(QStringLiteral("NAZEV"), false, false);
    // "AA" belongs between A and B, yet it stays last: the sort arranges the records once and does
    // not maintain their order.
    appendRows(table, {{QStringLiteral("AA"), 4}});
    EXPECT_EQ(names(), QStringLiteral("A,B,C,AA"));
}

TEST_F(MemTable, LocateTriesTheCurrentRecordFirst)
{
    fill({{QStringLiteral("Novák"), 1}, {QStringLiteral("Dvořák"), 2}, {QStringLiteral("Novák"), 3}});
    // The current record matches here, so the search ends on 3 although record 1 matches too.
    table.last();
    EXPECT_TRUE(table.locate(QStringLiteral("NAZEV"), QStringLiteral("Novák")));
    EXPECT_EQ(table.recNo(), 3);
    EXPECT_TRUE(table.locate(QStringLiteral("CISLO"), 2));
    EXPECT_EQ(table.recNo(), 2);
    // Record 2 does not match, so the search starts over from the first record and finds 1, not
    // the nearer following match at 3.
    EXPECT_TRUE(table.locate(QStringLiteral("NAZEV"), QStringLiteral("Novák")));
    EXPECT_EQ(table.recNo(), 1);

    // Without the partial option the whole text must be equal, so a beginning such as "Nov" finds
    // nothing.
    EXPECT_FALSE(table.locate(QStringLiteral("NAZEV"), QStringLiteral("Nov")));
    EXPECT_TRUE(table.locate(QStringLiteral("NAZEV"), QStringLiteral("dvo"),
                             plat::LocateOption::PartialKey | plat::LocateOption::CaseInsensitive));
    EXPECT_EQ(table.recNo(), 2);
    // A value that cannot become a number counts as not found instead of raising an error, and the
    // current record stays.
    EXPECT_FALSE(table.locate(QStringLiteral("CISLO"), QStringLiteral("abc")));
    EXPECT_EQ(table.recNo(), 2);
}

TEST_F(MemTable, AutoIncrementNumbersNewRecordsAndKeepsGivenValues)
{
    plat::FieldDefs defs;
    defs.add(QStringLiteral("ID"), FieldType::AutoInc);
    defs.add(QStringLiteral("NAZEV"), FieldType::String, 10);
    table.setFieldDefs(defs);
    table.open();
    appendRows(table, {{QVariant(), QStringLiteral("a")}, {QVariant(), QStringLiteral("b")}});
    // The given 50 is kept but does not move the counter: the next record gets 3, not 51.
    appendRows(table, {{50, QStringLiteral("c")}, {QVariant(), QStringLiteral("d")}});
    EXPECT_EQ(columnText(table, QStringLiteral("ID")), QStringLiteral("1,2,50,3"));
    // Closing discards the rows and the counter, so numbering begins at 1 again.
    table.close();
    table.open();
    appendRows(table, {{QVariant(), QStringLiteral("e")}});
    EXPECT_EQ(columnText(table, QStringLiteral("ID")), QStringLiteral("1"));
}

TEST_F(MemTable, InsertGoesBeforeTheCurrentRecordAndAppendAfterTheLast)
{
    fill({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 3}});
    // The insert takes the place of the current record: X becomes number 2 and B moves on to 3.
    table.setRecNo(2);
    table.insert();
    table.fieldByName(QStringLiteral("NAZEV")).setAsString(QStringLiteral("X"));
    table.post();
    EXPECT_EQ(current(), QStringLiteral("X"));
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_EQ(names(), QStringLiteral("A,X,B,C"));
}

TEST_F(MemTable, DeletionAndPositioning)
{
    fill({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 3}});
    EXPECT_EQ(table.recordCount(), 3);
    table.last();
    // With no record after the deleted one, the previous record becomes current.
    table.deleteRecord();
    EXPECT_EQ(current(), QStringLiteral("B"));
    EXPECT_EQ(table.recNo(), 2);

    // Two records are left, so 0 and 3 are both out of range and are ignored, leaving record 2
    // current.
    table.setRecNo(0);
    table.setRecNo(3);
    EXPECT_EQ(table.recNo(), 2);
    table.setRecNo(1);
    EXPECT_EQ(current(), QStringLiteral("A"));

    // Marks A, which is then deleted together with B.
    const plat::Bookmark deleted = table.bookmark();
    table.deleteRecord();
    table.deleteRecord();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.recNo(), 0);
    EXPECT_FALSE(table.bookmarkValid(deleted));

    // Identifiers are not given again while the table stays open.
    appendRows(table, {{QStringLiteral("D"), 4}});
    // A reused identifier would let the old bookmark lead to the unrelated new record.
    EXPECT_NE(table.bookmark(), deleted);
    EXPECT_TRUE(table.bookmarkValid(table.bookmark()));
    EXPECT_FALSE(table.bookmarkValid(deleted));
}

TEST_F(MemTable, EmptyTextReadsAsNull)
{
    fill({{QString(), 1}});
    table.edit();
    // Writes an empty text explicitly, where the row above may have left the field unset. Both
    // read as null, while "x" below does not.
    table.fieldByName(QStringLiteral("NAZEV")).setAsString(QString());
    table.post();
    EXPECT_TRUE(table.fieldByName(QStringLiteral("NAZEV")).isNull());
    table.edit();
    table.fieldByName(QStringLiteral("NAZEV")).setAsString(QStringLiteral("x"));
    table.post();
    EXPECT_FALSE(table.fieldByName(QStringLiteral("NAZEV")).isNull());
}

TEST_F(MemTable, FilterExpressionRefusedTextAndEmptyText)
{
    fill({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 3}});
    // Setting the text alone hides nothing; the filter works once it is switched on.
    table.SetFilter(QStringLiteral("CISLO > 1"));
    EXPECT_EQ(names(), QStringLiteral("A,B,C"));
    table.SetFiltered(true);
    EXPECT_EQ(names(), QStringLiteral("B,C"));
    // The count includes the records the filter hides.
    EXPECT_EQ(table.recordCount(), 3);

    EXPECT_EQ(errorText([&] { table.SetFilter(QStringLiteral("CISLO >")); }),
              QStringLiteral("Invalid filter expression."));
    // A refused text leaves the former filter in force, both its text and its effect.
    EXPECT_EQ(table.Filter(), QStringLiteral("CISLO > 1"));
    EXPECT_EQ(names(), QStringLiteral("B,C"));
    // The brackets are balanced, so depth is the one thing wrong with this text. It must end in
    // the ordinary error, not exhaust the stack.
    const int deep = 20000;
    EXPECT_EQ(errorText([&] {
                  table.SetFilter(QStringLiteral("(").repeated(deep) + QStringLiteral("CISLO = 1") +
                                  QStringLiteral(")").repeated(deep));
              }),
              QStringLiteral("Invalid filter expression."));
    EXPECT_EQ(names(), QStringLiteral("B,C"));

    // Text comparison observes case by default, so 'c' does not match "C". Changing the options
    // takes effect at once on the active filter.
    table.SetFilter(QStringLiteral("NAZEV = 'c'"));
    EXPECT_EQ(names(), QString());
    table.SetFilterOptions(TFilterOption::foCaseInsensitive);
    EXPECT_EQ(names(), QStringLiteral("C"));

    // An empty text lets every record through, even with filtering still switched on.
    table.SetFilter(QString());
    EXPECT_EQ(names(), QStringLiteral("A,B,C"));
}

TEST_F(MemTable, FilterIsCompiledAgainAtEveryOpen)
{
    fill({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}});
    table.SetFilter(QStringLiteral("NAZEV = 'B'"));
    table.SetFiltered(true);
    table.close();
    // NAZEV moves from the first position to the second. A filter still bound to the old position
    // would compare CISLO with 'B' and hide both records.
    plat::FieldDefs reversed;
    reversed.add(QStringLiteral("CISLO"), FieldType::Integer);
    reversed.add(QStringLiteral("NAZEV"), FieldType::String, 20);
    table.setFieldDefs(reversed);
    table.open();
    appendRows(table, {{1, QStringLiteral("A")}, {2, QStringLiteral("B")}});
    EXPECT_EQ(columnText(table, QStringLiteral("CISLO")), QStringLiteral("2"));

    table.close();
    plat::FieldDefs without;
    without.add(QStringLiteral("KOD"), FieldType::Integer);
    table.setFieldDefs(without);
    // The filter names a field the new structure lacks, so the open itself fails and must leave
    // the table closed.
    EXPECT_EQ(errorText([&] { table.open(); }), QStringLiteral("Invalid filter expression."));
    EXPECT_FALSE(table.isActive());
}

TEST_F(MemTable, AFailingRecordTestRejectsTheRecordAndIsReported)
{
    QStringList reported;
    const plat::ErrorReporter previous =
        plat::setErrorReporter([&reported](const QString &message) { reported.append(message); });
    fill({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 3}});
    // Throws for B and accepts the others. The error must not escape into the navigation: B is
    // treated as rejected and the message goes to the reporter.
    table.SetOnFilterRecord([](TDsMemTable &t) {
        if (t.fieldByName(QStringLiteral("CISLO")).asInteger() == 2)
            throw plat::EDatabaseError(QStringLiteral("chyba"));
        return true;
    });
    table.SetFiltered(true);
    // Evaluated while the test's reporter is installed; the previous one is put back before the
    // checks.
    const QString visible = names();
    plat::setErrorReporter(previous);
    EXPECT_EQ(visible, QStringLiteral("A,C"));
    // Asks for at least one report, not an exact number, since a record may be tested more than
    // once.
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_EQ(reported.first(), QStringLiteral("chyba"));
}

TEST_F(MemTable, DeletingUnderAFilterMovesBackToAVisibleRecord)
{
    fill({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 3}});
    table.SetFilter(QStringLiteral("CISLO <> 2"));
    table.SetFiltered(true);
    // C is current with the hidden B just before it. After the deletion the table must skip B and
    // stop on A.
    table.last();
    table.deleteRecord();
    EXPECT_EQ(current(), QStringLiteral("A"));
    EXPECT_EQ(names(), QStringLiteral("A"));
}

TEST_F(MemTable, SavingOpensAClosedTargetAndLeavesItOnItsFirstRecord)
{
    createTable(QStringLiteral("cil"), nameAndNumber());
    TDsDbfTable target;
    attach(target, QStringLiteral("cil"));

    fill({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 3}});
    // A count of 0 saves everything from the first record, which is why the memory table ends past
    // its last one.
    EXPECT_EQ(table.SaveToDataSet(target, 0), 3);
    EXPECT_TRUE(target.isActive());
    EXPECT_EQ(target.recNo(), 1);
    EXPECT_TRUE(table.eof());

    table.setRecNo(2);
    // A count of 1 starts at the current record, so B is added to the target a second time, and
    // the memory table stays on it.
    EXPECT_EQ(table.SaveToDataSet(target, 1), 1);
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_EQ(columnText(target, QStringLiteral("NAZEV")), QStringLiteral("A,B,C,B"));
    // A table saved into itself copies nothing; otherwise it would keep appending to what it is
    // reading.
    EXPECT_EQ(table.SaveToDataSet(table, 0), 0);
}

// Many records go to a table file in blocks, with the header written once at
// the end: the file is the one record-by-record appends make, and a record the
// target refuses half-way keeps every record before it, counted and readable.
TEST_F(MemTable, SavingManyRecordsWritesWhatSingleAppendsWriteAndKeepsThoseBeforeAFailure)
{
    constexpr int kRecords = 3000; // several blocks of writes
    plat::FieldDefs narrow;
    narrow.add(QStringLiteral("NAZEV"), FieldType::String, 20);
    narrow.add({QStringLiteral("CISLO"), FieldType::BCD, 0, 4}); // N 4,0
    // Returns empty bytes when the file cannot be opened, so two unreadable files would compare
    // equal. The size check below rules that out.
    const auto fileBytes = [this](const QString &name) {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    fillNumbered(table, kRecords);

    createTable(QStringLiteral("run"), narrow);
    TDsDbfTable run;
    attach(run, QStringLiteral("run"));
    EXPECT_EQ(table.SaveToDataSet(run, 0), kRecords);
    EXPECT_EQ(run.recNo(), 1);
    // Closed before its bytes are read, so that the comparison sees the finished file.
    run.close();
    createTable(QStringLiteral("single"), narrow);
    TDsDbfTable single;
    attach(single, QStringLiteral("single"));
    single.open();
    // Builds the same table one posted record at a time, as the reference for the block-wise save.
    for (table.first(); !table.eof(); table.next()) {
        single.append();
        CopyRecordValues(table, single, true);
        single.post();
    }
    single.close();
    const QByteArray written = fileBytes(QStringLiteral("run.dbf"));
    // The header takes 32 bytes, two field descriptors 64 and their terminator 1, which makes 97.
    // Each record has 1 + 20 + 4 = 25 bytes, and the end mark adds one: 75,098 in all.
    EXPECT_EQ(written.size(), 1 + 32 * 3 + kRecords * 25 + 1);
    EXPECT_TRUE(written == fileBytes(QStringLiteral("single.dbf")));

    // Record 2500 gets a five-digit number that the four-digit field refuses, so exactly 2,499
    // records come before the failure.
    table.setRecNo(2500);
    table.edit();
    table.fieldByName(QStringLiteral("CISLO")).setValue(10000); // wider than N 4
    table.post();
    createTable(QStringLiteral("failed"), narrow);
    TDsDbfTable failed;
    attach(failed, QStringLiteral("failed"));
    EXPECT_FALSE(errorText([&] { table.SaveToDataSet(failed, 0); }).isEmpty());
    failed.close();
    // The expected file is the good one cut after 97 + 2499 * 25 = 62,572 bytes, with the end mark
    // added.
    QByteArray kept = written.left(1 + 32 * 3 + 2499 * 25) + '\x1A';
    // The count is stored low byte first: 2499 is 0x09C3, so C3 and then 09. The two higher bytes
    // are zero for 3000 as well and need no change.
    kept[4] = char(2499 & 0xFF); // the record count
    kept[5] = char(2499 >> 8);
    EXPECT_TRUE(fileBytes(QStringLiteral("failed.dbf")) == kept)
        << "the records before the refused one, their count and the end mark";
    // Opening the file again shows that the table itself accepts the shortened file and its count.
    failed.open();
    EXPECT_EQ(failed.recordCount(), 2499);
    failed.last();
    EXPECT_EQ(failed.fieldByName(QStringLiteral("NAZEV")).asString(), QStringLiteral("A2499"));
}

TEST_F(MemTable, CopyRecordValuesByNameAndByPosition)
{
    plat::FieldDefs sourceDefs;
    // The names differ from the target's in case, and JINE has no partner there. Copying by name
    // must pair the first two and pass over the third.
    sourceDefs.add(QStringLiteral("cislo"), FieldType::Integer);
    sourceDefs.add(QStringLiteral("KDY"), FieldType::DateTime);
    sourceDefs.add(QStringLiteral("JINE"), FieldType::String, 5);
    TDsMemTable source;
    source.setFieldDefs(sourceDefs);
    source.open();
    appendRows(source, {{7, QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC), QStringLiteral("j")}});

    plat::FieldDefs destDefs;
    destDefs.add(QStringLiteral("CISLO"), FieldType::String, 10);
    destDefs.add(QStringLiteral("kdy"), FieldType::String, 30);
    TDsMemTable dest;
    dest.setFieldDefs(destDefs);
    dest.open();
    // The target is open but no record is being edited: the copy expects the caller to call append
    // or edit before it and post after it.
    EXPECT_EQ(errorText([&] { CopyRecordValues(source, dest, true); }),
              QStringLiteral("Dataset not in edit or insert mode"));

    plat::LocalFormat format;
    format.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    // Sets the date format until the end of the test. The copied time is midnight, so the text
    // holds the date alone.
    const plat::ScopedLocalFormat updaterDates(format);
    dest.append();
    CopyRecordValues(source, dest, true);
    dest.post();
    EXPECT_EQ(dest.fieldByName(QStringLiteral("CISLO")).asString(), QStringLiteral("7"));
    EXPECT_EQ(dest.fieldByName(QStringLiteral("KDY")).asString(), QStringLiteral("05.03.2024"));

    // By position the first definitions pair up whatever their names.
    plat::FieldDefs other;
    other.add(QStringLiteral("A"), FieldType::String, 10);
    other.add(QStringLiteral("B"), FieldType::String, 10);
    TDsMemTable byPosition;
    byPosition.setFieldDefs(other);
    byPosition.open();
    byPosition.append();
    // Reads the record just posted to dest, so the texts made by the first copy are passed on
    // unchanged.
    CopyRecordValues(dest, byPosition, false);
    byPosition.post();
    EXPECT_EQ(byPosition.fieldByName(QStringLiteral("A")).asString(), QStringLiteral("7"));
    EXPECT_EQ(byPosition.fieldByName(QStringLiteral("B")).asString(), QStringLiteral("05.03.2024"));
}

} // namespace
