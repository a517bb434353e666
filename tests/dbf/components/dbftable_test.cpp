// The DBF table component: where its file lies, the structure read from the
// file at every open, editing, deletion, filtering, locating, emptying and the
// memo read stream.
#include "dbf/components/DsDbfTablePath.h"
#include "platform/text/cp1250.h"
#include "tests/dbf/support/dbf_test_support.h"
#include "tests/dbf/support/dbftable_test_support.h"

#include <QFile>
#include <QFileInfo>

using namespace dbftest;
using plat::FieldType;

namespace
{

// KOD takes 11 bytes in the file and NAZEV 12, so with the deletion flag a record is 24 bytes. The
// deletion test computes its offsets from these widths.
plat::FieldDefs codeListDefs()
{
    plat::FieldDefs defs;
    defs.add(QStringLiteral("KOD"), FieldType::Integer);
    defs.add(QStringLiteral("NAZEV"), FieldType::String, 12);
    return defs;
}

// A table KOD, NAZEV holding the rows given, opened exclusively through table.
class DbfTable : public DbfFolder
{
protected:
    // The file must exist before the table is attached and opened. The table is left open and
    // exclusive, so a test that wants a second table on the same file has to close this one first.
    void makeTable(const QList<QVariantList> &rows)
    {
        createTable(QStringLiteral("ciselnik"), codeListDefs());
        attach(table, QStringLiteral("ciselnik"));
        table.open();
        appendRows(table, rows);
    }
    // KOD equals the record number in each row, which lets the tests below check a position
    // through either KOD or recNo.
    void makeThree()
    {
        makeTable({{1, QStringLiteral("Alfa")}, {2, QStringLiteral("Beta")}, {3, QStringLiteral("Gama")}});
    }

    TDsDbfTable table;
};

TEST(DbfTablePath, FolderAndNameRules)
{
    // The table's extension is dropped whatever it is and .dbf put in its place, while a dot in
    // the folder, as in data.2024, is kept. Backslashes become slashes, a trailing separator is
    // not doubled, and an empty folder adds no leading slash. A subfolder within the table name
    // survives.
    const struct {
        const char *folder;
        const char *table;
        const char *path;
    } cases[] = {
        {"data", "adresar", "data/adresar.dbf"},
        {"data", "adresar.dbf", "data/adresar.dbf"},
        {"data", "adresar.xyz", "data/adresar.dbf"},
        {"data\\", "adresar", "data/adresar.dbf"},
        {"data/", "adresar.DBF", "data/adresar.dbf"},
        {"", "adresar", "adresar.dbf"},
        {"c:\\tarvek\\polnar", "cenik", "c:/tarvek/polnar/cenik.dbf"},
        {"data.2024", "cenik", "data.2024/cenik.dbf"},
        {"data", "sub\\cenik.old", "data/sub/cenik.dbf"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DbfTablePath(QString::fromLatin1(c.folder), QString::fromLatin1(c.table)),
                  QString::fromLatin1(c.path))
            << c.folder << " + " << c.table;
    }
}

TEST_F(DbfTable, EveryFormOfTheNameOpensTheSameFile)
{
    makeThree();
    // The exclusive table must let go of the file, or the shared opens below would fail.
    table.close();
    for (const char *name : {"ciselnik", "ciselnik.dbf", "ciselnik.xyz"}) {
        TDsDbfTable other;
        attach(other, QString::fromLatin1(name), false);
        other.open();
        EXPECT_EQ(columnText(other, QStringLiteral("NAZEV")), QStringLiteral("Alfa,Beta,Gama")) << name;
    }
}

TEST_F(DbfTable, ComponentMessages)
{
    // The messages show the order of the checks: first the database, then the table name, then the
    // folder name of the database, and last the file itself. Each step supplies what the previous
    // message asked for.
    TDsDbfTable unnamed;
    EXPECT_EQ(errorText([&] { unnamed.open(); }), QStringLiteral("Missing Database property"));
    EXPECT_EQ(errorText([&] { unnamed.CreateTable(); }), QStringLiteral("Missing Database property"));
    unnamed.SetDatabase(&database);
    EXPECT_EQ(errorText([&] { unnamed.open(); }), QStringLiteral("Missing TableName property"));
    EXPECT_EQ(errorText([&] { unnamed.CreateTable(); }), QStringLiteral("Missing TableName property"));

    TDsDatabase nameless;
    // Hides the fixture's table, so this test starts from one with no properties set.
    TDsDbfTable table;
    table.SetDatabase(&nameless);
    table.SetTableName(QStringLiteral("adresar"));
    EXPECT_EQ(errorText([&] { table.open(); }), QStringLiteral("Database name missing"));
    EXPECT_FALSE(table.isActive());

    // Attaching again moves the table from the nameless database to the fixture's, so the only
    // thing left to fail is the file, which does not exist.
    attach(table, QStringLiteral("chybi"));
    EXPECT_EQ(errorText([&] { table.open(); }), QStringLiteral("Cannot open file"));
    EXPECT_FALSE(table.isActive());
}

TEST_F(DbfTable, StructureComesFromTheFileAtEveryOpen)
{
    plat::FieldDefs defs;
    defs.add(QStringLiteral("id"), FieldType::Integer);
    defs.add(QStringLiteral("NAZEV"), FieldType::String, 20);
    defs.add(QStringLiteral("CENA"), FieldType::Float);
    defs.add(QStringLiteral("OD"), FieldType::Date);
    defs.add(QStringLiteral("KDY"), FieldType::DateTime);
    defs.add(QStringLiteral("PLATNY"), FieldType::Boolean);
    createTable(QStringLiteral("dunra"), defs);

    attach(table, QStringLiteral("dunra"));
    // Reads the structure from the file while the table is still closed.
    table.updateFieldDefs();
    const plat::FieldDefs &read = table.fieldDefs();
    ASSERT_EQ(read.count(), 6);
    // What the file can express, not what was defined: Integer returns as Float and DateTime as
    // text of 30 characters. Sizes are reported for text fields only, and the lower-case name id
    // is kept.
    const struct {
        const char *name;
        FieldType type;
        int size;
    } expected[] = {{"id", FieldType::Float, 0},    {"NAZEV", FieldType::String, 20},
                    {"CENA", FieldType::Float, 0},  {"OD", FieldType::Date, 0},
                    {"KDY", FieldType::String, 30}, {"PLATNY", FieldType::Boolean, 0}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(read.at(i).name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(read.at(i).type, expected[i].type) << expected[i].name;
        EXPECT_EQ(read.at(i).size, expected[i].size) << expected[i].name;
    }

    // Definitions set on the closed table are replaced when it opens.
    table.setFieldDefs(codeListDefs());
    table.open();
    EXPECT_EQ(table.fieldDefs(), read);
    appendRows(table, {{123, QStringLiteral("Pšenice"), 12.5, QDate(2024, 3, 1),
                        QDateTime(QDate(2024, 3, 1), QTime(8, 30), Qt::UTC), true}});
    // The number is held as a double, yet its text has no decimal part.
    EXPECT_EQ(table.fieldByName(QStringLiteral("id")).asString(), QStringLiteral("123"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("id")).value(), QVariant(123.0));
    EXPECT_EQ(table.fieldByName(QStringLiteral("CENA")).value(), QVariant(12.5));
    EXPECT_EQ(table.fieldByName(QStringLiteral("OD")).value(), QVariant(QDate(2024, 3, 1)));
    // The moment is stored as text, with no leading zeros in the day, month or hour.
    EXPECT_EQ(table.fieldByName(QStringLiteral("KDY")).asString(), QStringLiteral("1.3.2024 8:30:00"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("PLATNY")).value(), QVariant(true));
}

TEST_F(DbfTable, RepeatedFieldNamesGetTheFirstFreeCounter)
{
    // The qualified name is needed because the fixture's own createTable hides this function,
    // which takes a full path and returns an error code.
    ASSERT_EQ(dbftest::createTable(path(QStringLiteral("dvoji.dbf")), 4,
                                   {{"NAZEV", FieldType::String, 5},
                                    {"NAZEV", FieldType::String, 5},
                                    {"NAZEV_2", FieldType::String, 5},
                                    {"nazev", FieldType::String, 5}}),
              DsErr::Ok);
    attach(table, QStringLiteral("dvoji"));
    table.open();
    QStringList names;
    for (const plat::FieldDef &def : table.fieldDefs())
        names.append(def.name);
    // The second NAZEV becomes NAZEV_1. The third field is really called NAZEV_2 and keeps its
    // name. The last one clashes with NAZEV regardless of case, finds 1 and 2 taken and gets 3,
    // keeping its own lower-case spelling.
    EXPECT_EQ(names.join(u','), QStringLiteral("NAZEV,NAZEV_1,NAZEV_2,nazev_3"));
}

TEST_F(DbfTable, EditUpdatesInPlaceAndInsertAppendsAtTheEnd)
{
    makeThree();
    table.first();
    table.next();
    table.edit();
    table.fieldByName(QStringLiteral("NAZEV")).setAsString(QStringLiteral("Béta"));
    table.post();
    // Posting an edit keeps the record's position and adds no record.
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_EQ(table.recordCount(), 3);

    // Inserted before Beta, the record lands after Gama and is current.
    table.insert();
    table.fieldByName(QStringLiteral("KOD")).setValue(4);
    table.fieldByName(QStringLiteral("NAZEV")).setValue(QStringLiteral("Delta"));
    table.post();
    EXPECT_EQ(table.recNo(), 4);
    EXPECT_EQ(table.fieldByName(QStringLiteral("NAZEV")).asString(), QStringLiteral("Delta"));
    // A bookmark is made from the record number, so one can be built for any record without
    // visiting it first.
    EXPECT_EQ(table.bookmark(), plat::bookmarkFromNumber(4));
    EXPECT_EQ(columnText(table, QStringLiteral("NAZEV")), QStringLiteral("Alfa,Béta,Gama,Delta"));

    table.gotoBookmark(plat::bookmarkFromNumber(2));
    EXPECT_EQ(table.fieldByName(QStringLiteral("KOD")).asString(), QStringLiteral("2"));
    table.close();
    // Reopening shows that the edit and the new record reached the file and were not just held in
    // memory.
    table.open();
    EXPECT_EQ(columnText(table, QStringLiteral("NAZEV")), QStringLiteral("Alfa,Béta,Gama,Delta"));
}

TEST_F(DbfTable, EmptyTextIsStoredAsBlanksAndReadsAsNull)
{
    makeTable({{1, QString()}});
    table.edit();
    // The row was appended with a null text and is now overwritten with an empty one. Blanks in
    // the file cannot tell the two apart, so the field reads as null.
    table.fieldByName(QStringLiteral("NAZEV")).setAsString(QString());
    table.post();
    EXPECT_TRUE(table.fieldByName(QStringLiteral("NAZEV")).isNull());
}

TEST_F(DbfTable, TextKeepsEveryByteOnItsWayToTheFileAndBack)
{
    // The five bytes Windows-1250 leaves unassigned, which the DOS-era export writes.
    const QString text = QString::fromUtf8("Žluť\u0081\u0083\u0088\u0090\u0098");
    makeTable({{1, text}});
    table.close();
    const std::vector<uint8_t> bytes = fileBytes(path(QStringLiteral("ciselnik.dbf")));
    const QByteArray file(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    // The letters Ž and ť become 8E and 9D, the five unassigned bytes pass through with their own
    // values, and three blanks fill the field up to twelve.
    EXPECT_TRUE(file.contains("\x8Elu\x9D\x81\x83\x88\x90\x98   "));
    table.open();
    EXPECT_EQ(table.fieldByName(QStringLiteral("NAZEV")).asString(), text);
}

TEST_F(DbfTable, DeletedRecordsAreFlaggedAndShownOnlyOnRequest)
{
    makeThree();
    table.first();
    table.next();
    table.deleteRecord();
    // After the deletion the cursor stands on the next visible record. The count stays at 3
    // because the record is flagged and not removed.
    EXPECT_EQ(table.fieldByName(QStringLiteral("NAZEV")).asString(), QStringLiteral("Gama"));
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(columnText(table, QStringLiteral("NAZEV")), QStringLiteral("Alfa,Gama"));

    // Takes effect on the open table, with no need to reopen it.
    table.SetShowDeleted(true);
    EXPECT_EQ(columnText(table, QStringLiteral("NAZEV")), QStringLiteral("Alfa,Beta,Gama"));
    table.close();
    const std::vector<uint8_t> bytes = fileBytes(path(QStringLiteral("ciselnik.dbf")));
    // Header 32 + 2 descriptors + terminator, then records of 1 + 11 + 12 bytes.
    const size_t second = 32 + 2 * 32 + 1 + 24;
    ASSERT_GT(bytes.size(), second);
    EXPECT_EQ(bytes[second], '*');
    EXPECT_EQ(bytes[32 + 2 * 32 + 1], ' ');
}

TEST_F(DbfTable, RecordCountAndRecNoAreThoseOfTheFile)
{
    makeThree();
    table.SetFilter(QStringLiteral("KOD <> 1"));
    table.SetFiltered(true);
    // Turning the filter on moves to the first match, which is record 2 of the file and not number
    // 1 of the filtered view.
    EXPECT_EQ(table.recNo(), 2);
    table.next();
    EXPECT_EQ(table.recNo(), 3);
    EXPECT_EQ(table.recordCount(), 3);

    // Numbers outside 1 to 3 are ignored and the cursor stays where it was.
    table.setRecNo(0);
    EXPECT_EQ(table.recNo(), 3);
    table.setRecNo(4);
    EXPECT_EQ(table.recNo(), 3);
    table.setRecNo(2);
    EXPECT_EQ(table.fieldByName(QStringLiteral("NAZEV")).asString(), QStringLiteral("Beta"));
}

TEST_F(DbfTable, FilterRefusedTextKeepsTheFilterInForce)
{
    makeThree();
    table.SetFilter(QStringLiteral("KOD > 1"));
    // A filter text alone hides nothing until Filtered is set.
    EXPECT_EQ(columnText(table, QStringLiteral("KOD")), QStringLiteral("1,2,3"));
    table.SetFiltered(true);
    EXPECT_EQ(columnText(table, QStringLiteral("KOD")), QStringLiteral("2,3"));

    // While the filter is active a new text is checked at once, and a refused one leaves both the
    // old text and its effect in place.
    EXPECT_EQ(errorText([&] { table.SetFilter(QStringLiteral("KOD >")); }),
              QStringLiteral("Invalid filter expression."));
    EXPECT_EQ(table.Filter(), QStringLiteral("KOD > 1"));
    EXPECT_EQ(columnText(table, QStringLiteral("KOD")), QStringLiteral("2,3"));

    // The stored text is Gama, so an exact comparison finds nothing. Changing the option
    // afterwards is enough to apply the filter again.
    table.SetFilter(QStringLiteral("NAZEV = 'gama'"));
    EXPECT_EQ(columnText(table, QStringLiteral("KOD")), QString());
    table.SetFilterOptions(TFilterOption::foCaseInsensitive);
    EXPECT_EQ(columnText(table, QStringLiteral("KOD")), QStringLiteral("3"));

    // A stored text that is refused keeps the table unfiltered.
    table.SetFiltered(false);
    // With filtering off the text is stored unchecked, so the error comes only when filtering is
    // turned on.
    table.SetFilter(QStringLiteral("NAZEV ="));
    EXPECT_EQ(errorText([&] { table.SetFiltered(true); }), QStringLiteral("Invalid filter expression."));
    EXPECT_FALSE(table.Filtered());
    EXPECT_EQ(columnText(table, QStringLiteral("KOD")), QStringLiteral("1,2,3"));
}

TEST_F(DbfTable, FilterChangeMovesToTheFirstRecordAndOpenAppliesIt)
{
    makeThree();
    // The last record also satisfies the filter, so ending on record 2 shows that the cursor moves
    // to the first match instead of staying on a record that is still visible.
    table.last();
    table.SetFilter(QStringLiteral("KOD >= 2"));
    table.SetFiltered(true);
    EXPECT_EQ(table.recNo(), 2);
    table.close();
    // The filter text and the Filtered state outlive closing, and open applies them again.
    table.open();
    EXPECT_EQ(columnText(table, QStringLiteral("KOD")), QStringLiteral("2,3"));
}

TEST_F(DbfTable, FindRecordsIgnoreTheFilterTextUnlessFiltered)
{
    makeThree();
    table.SetFilter(QStringLiteral("KOD = 2"));
    // Filtering is off, so the find methods visit all three records although the text matches only
    // the second.
    ASSERT_TRUE(table.FindFirst());
    EXPECT_EQ(table.recNo(), 1);
    EXPECT_TRUE(table.FindNext());
    EXPECT_TRUE(table.FindNext());
    // A failed search leaves the cursor on the last record found.
    EXPECT_FALSE(table.FindNext());
    EXPECT_EQ(table.recNo(), 3);
    EXPECT_TRUE(table.FindPrior());
    EXPECT_EQ(table.recNo(), 2);

    table.SetFiltered(true);
    ASSERT_TRUE(table.FindLast());
    // Record 2 is the only match, so it is the last one and has nothing before it.
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_FALSE(table.FindPrior());
}

TEST_F(DbfTable, LocateAndLookup)
{
    makeTable({{1, QStringLiteral("Novák")}, {2, QStringLiteral("Čech")}, {3, QStringLiteral("Novotný")}});
    EXPECT_TRUE(table.locate(QStringLiteral("NAZEV"), QStringLiteral("Novotný")));
    EXPECT_EQ(table.recNo(), 3);
    // Comparison is exact by default, and a failed search does not move the cursor.
    EXPECT_FALSE(table.locate(QStringLiteral("NAZEV"), QStringLiteral("čech")));
    EXPECT_EQ(table.recNo(), 3);
    EXPECT_TRUE(
        table.locate(QStringLiteral("NAZEV"), QStringLiteral("čech"), plat::LocateOption::CaseInsensitive));
    // Ignoring case has to work for accented letters too, here č against Č.
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_TRUE(table.locate(QStringLiteral("NAZEV"), QStringLiteral("Nov"), plat::LocateOption::PartialKey));
    // Both Novák and Novotný begin with Nov. The cursor stood on record 2, so finding record 1
    // shows that the search starts from the beginning of the table.
    EXPECT_EQ(table.recNo(), 1);
    // An unknown field is an error and not just a failed search.
    EXPECT_EQ(errorText([&] { table.locate(QStringLiteral("JMENO"), QStringLiteral("x")); }),
              QStringLiteral("Field 'JMENO' not found"));

    EXPECT_EQ(table.Lookup(QStringLiteral("KOD"), 2, QStringLiteral("NAZEV")),
              QVariant(QStringLiteral("Čech")));
    // Lookup moves the cursor to the record it finds, here from 1 to 2.
    EXPECT_EQ(table.recNo(), 2);
    // Several result fields, separated by semicolons, come back as a list in the order asked for.
    // KOD is a double, as elsewhere.
    EXPECT_EQ(table.Lookup(QStringLiteral("KOD"), 3, QStringLiteral("NAZEV;KOD")),
              QVariant(QVariantList{QStringLiteral("Novotný"), 3.0}));
    // A key that is not found gives an invalid value and leaves the cursor on record 3 from the
    // lookup before.
    EXPECT_FALSE(table.Lookup(QStringLiteral("KOD"), 9, QStringLiteral("NAZEV")).isValid());
    EXPECT_EQ(table.recNo(), 3);
}

TEST_F(DbfTable, BookmarkValidityLeavesTheRecordAlone)
{
    makeThree();
    table.first();
    EXPECT_TRUE(table.bookmarkValid(plat::bookmarkFromNumber(3)));
    // Valid bookmarks run from 1 to the record count, so 0 and 4 lie just outside on either side.
    EXPECT_FALSE(table.bookmarkValid(plat::bookmarkFromNumber(0)));
    EXPECT_FALSE(table.bookmarkValid(plat::bookmarkFromNumber(4)));
    EXPECT_EQ(table.recNo(), 1);
    // Stepping on reaches record 2, so the checks did not disturb the position that next starts
    // from either.
    table.next();
    EXPECT_EQ(table.recNo(), 2);
}

TEST_F(DbfTable, EmptyTableNeedsAnExclusiveWritableTable)
{
    makeThree();
    table.close();
    table.EmptyTable(); // closed: nothing happens

    TDsDbfTable shared;
    attach(shared, QStringLiteral("ciselnik"), false);
    shared.open();
    // A table opened shared cannot be emptied, even when no one else has it open.
    EXPECT_EQ(errorText([&] { shared.EmptyTable(); }), QStringLiteral("Table is busy"));
    EXPECT_EQ(shared.recordCount(), 3);
    shared.close();

    // The mode is changed while the table is closed. It still opens exclusively, so the refusal
    // below is about writing and not about sharing.
    table.SetReadOnly(true);
    table.open();
    EXPECT_EQ(errorText([&] { table.EmptyTable(); }), QStringLiteral("Table is read only"));
    table.close();

    table.SetReadOnly(false);
    table.open();
    table.EmptyTable();
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_TRUE(table.isEmpty());
    // A record appended right after emptying must become the only one in the file, which the
    // reopening below confirms.
    appendRows(table, {{7, QStringLiteral("Nova")}});
    table.close();
    table.open();
    EXPECT_EQ(columnText(table, QStringLiteral("NAZEV")), QStringLiteral("Nova"));
    EXPECT_EQ(table.recordCount(), 1);
}

TEST_F(DbfTable, ReadOnlyTableRefusesChanges)
{
    makeThree();
    table.close();
    table.SetReadOnly(true);
    table.open();
    EXPECT_FALSE(table.canModify());
    // The refusal comes already at edit, before a field can be changed.
    EXPECT_FALSE(errorText([&] { table.edit(); }).isEmpty());
}

class DbfMemoTable : public DbfFolder
{
protected:
    // Copies the table and its memo file into the temporary folder under the same base name, so
    // that the memos are found and the stored fixtures are never changed by a test. The table is
    // then opened exclusively on the copy.
    void open(const char *fixture)
    {
        copyFixture(QString::fromLatin1(fixture) + QStringLiteral(".dbf"), dir.path());
        copyFixture(QString::fromLatin1(fixture) + QStringLiteral(".dbt"), dir.path());
        attach(table, QString::fromLatin1(fixture));
        table.open();
    }
    // Reads the memo of the current record through a new stream, which starts at the beginning and
    // is released on return. An empty part ends the loop, so an empty memo gives an empty result.
    // The total must also agree with the size the stream reports.
    QByteArray readInPieces(int piece)
    {
        const plat::Field &memo = table.fieldByName(QStringLiteral("POZN"));
        const std::unique_ptr<QIODevice> stream = table.CreateBlobStream(memo, QIODevice::ReadOnly);
        QByteArray all;
        for (QByteArray part = stream->read(piece); !part.isEmpty(); part = stream->read(piece))
            all += part;
        EXPECT_EQ(all.size(), stream->size());
        return all;
    }

    TDsDbfTable table;
};

TEST_F(DbfMemoTable, MemosReadAsValuesAndThroughTheStream)
{
    open("memo4");
    // This reference stays bound to the field and not to one record, so after next it shows the
    // memo of the new record.
    const plat::Field &memo = table.fieldByName(QStringLiteral("POZN"));
    EXPECT_EQ(memo.dataType(), FieldType::Memo);
    EXPECT_EQ(memo.asString(), QStringLiteral("Text Š"));
    // The stream delivers the bytes as stored, with Š as the single byte 8A, while asString above
    // decodes them. The six bytes arrive in parts of 4 and 2.
    EXPECT_EQ(readInPieces(4), QByteArray("Text \x8A"));
    table.next();
    EXPECT_TRUE(memo.isNull());
    EXPECT_EQ(readInPieces(4), QByteArray());
    table.next();
    EXPECT_EQ(readInPieces(2), QByteArray("Druhy"));
}

TEST_F(DbfMemoTable, LongDBase3MemoReadsWhole)
{
    open("memo3");
    table.last();
    // With 606 bytes the memo is longer than one 512-byte dBase III block, so reading must go on
    // into the next one. Parts of 100 also leave a short last part of 6.
    const QByteArray expected = "Dlouha" + QByteArray(600, 'x');
    EXPECT_EQ(table.fieldByName(QStringLiteral("POZN")).asString(), QString::fromLatin1(expected));
    EXPECT_EQ(readInPieces(100), expected);
}

TEST_F(DbfMemoTable, MemoWritesNeedEditModeAndKeepOtherFieldsMemos)
{
    open("memo4");
    const plat::Field &memo = table.fieldByName(QStringLiteral("POZN"));
    // Outside edit mode a stream for writing is refused when it is created, before anything could
    // be written to it.
    EXPECT_EQ(errorText([&] { table.CreateBlobStream(memo, QIODevice::WriteOnly); }),
              QStringLiteral("Dataset not in edit or insert mode"));
    table.edit();
    // Now that edit mode is on, the field's own read-only flag has to be what stops the write.
    table.fieldByName(QStringLiteral("POZN")).setReadOnly(true);
    EXPECT_EQ(errorText([&] { table.CreateBlobStream(memo, QIODevice::ReadWrite); }),
              QStringLiteral("Field 'POZN' cannot be modified"));
    EXPECT_EQ(errorText([&] {
                  // A text field is refused even for reading, since it has no memo behind it.
                  table.CreateBlobStream(table.fieldByName(QStringLiteral("NAZEV")), QIODevice::ReadOnly);
              }),
              QStringLiteral("Not a blob field"));
    table.cancel();
    // The flag belongs to the field and is not undone by cancel, so it is reset for the second
    // half of the test.
    table.fieldByName(QStringLiteral("POZN")).setReadOnly(false);

    // A change of another field leaves the memo as stored.
    table.edit();
    table.fieldByName(QStringLiteral("NAZEV")).setAsString(QStringLiteral("Prvni"));
    table.post();
    table.close();
    // Reading again from the file shows that posting kept the memo although only NAZEV was
    // changed.
    table.open();
    EXPECT_EQ(table.fieldByName(QStringLiteral("NAZEV")).asString(), QStringLiteral("Prvni"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("POZN")).asString(), QStringLiteral("Text Š"));
}

TEST_F(DbfMemoTable, DBase3MemosAreRefusedAndNothingIsWritten)
{
    open("memo3");
    // Both files are recorded before the edit, because a memo change could touch either the record
    // or the memo file.
    const std::vector<uint8_t> table3 = fileBytes(path(QStringLiteral("memo3.dbf")));
    const std::vector<uint8_t> memo3 = fileBytes(path(QStringLiteral("memo3.dbt")));
    table.edit();
    table.fieldByName(QStringLiteral("POZN")).setAsString(QStringLiteral("Jiný text"));
    // Setting the text is accepted, and the refusal comes only when the record is posted.
    EXPECT_EQ(errorText([&] { table.post(); }), QStringLiteral("Field is read only"));
    // Drops the refused change before closing, so that the byte comparison below covers only what
    // the failed post did.
    table.cancel();
    table.close();
    EXPECT_EQ(fileBytes(path(QStringLiteral("memo3.dbf"))), table3);
    EXPECT_EQ(fileBytes(path(QStringLiteral("memo3.dbt"))), memo3);
}

} // namespace
