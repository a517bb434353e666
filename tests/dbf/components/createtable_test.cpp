// Creating a table file from field definitions: the bytes laid down, the types
// refused, and the old table kept whole whenever creation fails.
#include "tests/dbf/support/dbf_test_support.h"
#include "tests/dbf/support/dbftable_test_support.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <cstring>

using namespace dbftest;
using plat::FieldType;

namespace
{

// Lays out one 32-byte field descriptor: the name from byte 0, the type letter at 11, the length
// at 16 and the decimals at 17. The zero fill ends the name and covers the unused bytes. A name
// may have at most ten characters, or the letter at byte 11 would overwrite it.
std::vector<uint8_t> descriptor(const char *name, char letter, int length, int decimals = 0)
{
    std::vector<uint8_t> bytes(32, 0);
    std::copy(name, name + std::strlen(name), bytes.begin());
    bytes[11] = uint8_t(letter);
    bytes[16] = uint8_t(length);
    bytes[17] = uint8_t(decimals);
    return bytes;
}

// A dBase III header (version 0x03, no language driver) dated today, its
// descriptors, the terminator and the end-of-file mark: an empty table.
std::vector<uint8_t> emptyTable(const std::vector<std::vector<uint8_t>> &descriptors, int recordSize)
{
    const QDate today = QDate::currentDate();
    // Four fields give 32 + 4 * 32 + 1 = 161. The terminator counts towards the header size, the
    // end-of-file mark does not. Both sizes are stored low byte first.
    const int headerSize = 32 + 32 * int(descriptors.size()) + 1;
    std::vector<uint8_t> bytes(32, 0);
    bytes[0] = 0x03;
    // The year is kept as an offset from 1900 in one byte, so 2024 becomes 124.
    bytes[1] = uint8_t(today.year() - 1900);
    bytes[2] = uint8_t(today.month());
    bytes[3] = uint8_t(today.day());
    bytes[8] = uint8_t(headerSize);
    bytes[9] = uint8_t(headerSize >> 8);
    bytes[10] = uint8_t(recordSize);
    bytes[11] = uint8_t(recordSize >> 8);
    for (const auto &d : descriptors)
        bytes.insert(bytes.end(), d.begin(), d.end());
    // Bytes 4 to 7, the record count, stay zero, so the end-of-file mark follows the terminator
    // directly.
    bytes.push_back(0x0D);
    bytes.push_back(0x1A);
    return bytes;
}

// Only the text field states a size. The widths of the others are chosen by the component, and the
// golden test below pins them.
plat::FieldDefs fourTypes()
{
    plat::FieldDefs defs;
    defs.add(QStringLiteral("NAZEV"), FieldType::String, 20);
    defs.add(QStringLiteral("POCET"), FieldType::Integer);
    defs.add(QStringLiteral("CENA"), FieldType::Float);
    defs.add(QStringLiteral("OD"), FieldType::Date);
    return defs;
}

class CreateTable : public DbfFolder
{
protected:
    QString tableFile() const { return path(QStringLiteral("cenik.dbf")); }
    // Lists bare file names, so comparing it with the single expected name also shows that
    // creation left no helper file behind.
    QStringList folderEntries() const { return QDir(dir.path()).entryList(QDir::Files); }
};

TEST_F(CreateTable, StringIntegerFloatAndDateGoldenBytes)
{
    createTable(QStringLiteral("cenik"), fourTypes());
    // The record length is 59: one byte for the deletion flag, then the four field widths. Integer
    // and Float both become letter N and differ only in width and decimals.
    EXPECT_EQ(fileBytes(tableFile()), emptyTable({descriptor("NAZEV", 'C', 20), descriptor("POCET", 'N', 11),
                                                  descriptor("CENA", 'N', 19, 4), descriptor("OD", 'D', 8)},
                                                 1 + 20 + 11 + 19 + 8));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("cenik.dbf")});
}

TEST_F(CreateTable, TheNewTableTakesRecordsAndTheIndependentReaderReadsThem)
{
    createTable(QStringLiteral("cenik"), fourTypes());
    TDsDbfTable table;
    attach(table, QStringLiteral("cenik"));
    table.open();
    // The file has just the letter N for numbers, so a field defined as Integer comes back as
    // Float.
    EXPECT_EQ(table.fieldByName(QStringLiteral("POCET")).dataType(), FieldType::Float);
    // The second row leaves CENA and OD null, and the dump below must show them as None.
    appendRows(table, {{QStringLiteral("Ječmen jarní"), 42, 1234.5678, QDate(2024, 5, 1)},
                       {QStringLiteral("Oves"), -7, QVariant(), QVariant()}});
    EXPECT_EQ(columnText(table, QStringLiteral("POCET")), QStringLiteral("42,-7"));
    table.close();

    // The component's own checks have already run by now, so a machine without the Python reader
    // skips only the cross-check.
    const auto python = dbfreadPython();
    if (!python)
        GTEST_SKIP() << "python3-dbfread is not installed";
    EXPECT_EQ(dbfreadDump(*python, tableFile()),
              QStringLiteral("'Ječmen jarní'|42|1234.5678|datetime.date(2024, 5, 1)\n"
                             "'Oves'|-7|None|None\n"));
}

TEST_F(CreateTable, AnExistingTableIsReplaced)
{
    createTable(QStringLiteral("cenik"), fourTypes());
    TDsDbfTable table;
    attach(table, QStringLiteral("cenik"));
    table.open();
    appendRows(table, {{QStringLiteral("Oves"), 1, 2.0, QDate(2024, 1, 1)}});
    table.close();

    plat::FieldDefs other;
    other.add(QStringLiteral("KOD"), FieldType::String, 4);
    // Opening the table loaded the old structure into its definitions, so the new ones must be set
    // after closing and before creation.
    table.setFieldDefs(other);
    table.CreateTable();
    // Creation leaves the table closed. It has to be opened before the new structure and the empty
    // contents can be seen.
    EXPECT_FALSE(table.isActive());
    table.open();
    EXPECT_EQ(table.recordCount(), 0);
    ASSERT_EQ(table.fieldDefs().count(), 1);
    EXPECT_EQ(table.fieldDefs().at(0).name, QStringLiteral("KOD"));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("cenik.dbf")});
}

TEST_F(CreateTable, RefusedDefinitionsLeaveTheOldTableAsItWas)
{
    createTable(QStringLiteral("cenik"), fourTypes());
    const std::vector<uint8_t> before = fileBytes(tableFile());
    // Each type here has no counterpart that creation accepts. The last case has a valid type, but
    // 300 exceeds the 255 that the one-byte length in a descriptor can hold.
    const struct {
        FieldType type;
        int size;
        const char *message;
    } cases[] = {
        {FieldType::Largeint, 0, "Invalid field type"},  {FieldType::FixedChar, 10, "Invalid field type"},
        {FieldType::Bytes, 8, "Invalid field type"},     {FieldType::VarBytes, 8, "Invalid field type"},
        {FieldType::TimeStamp, 0, "Invalid field type"}, {FieldType::Guid, 38, "Invalid field type"},
        {FieldType::String, 300, "Invalid field size"},
    };
    for (const auto &c : cases) {
        plat::FieldDefs defs = fourTypes();
        // The refused field sits between valid ones, so a failure partway through the list must
        // still leave the old file untouched.
        defs.add(QStringLiteral("NAVIC"), c.type, c.size);
        defs.add(QStringLiteral("POSLEDNI"), FieldType::String, 5);
        TDsDbfTable table;
        attach(table, QStringLiteral("cenik"));
        table.setFieldDefs(defs);
        EXPECT_EQ(errorText([&] { table.CreateTable(); }), QString::fromLatin1(c.message)) << int(c.type);
        EXPECT_EQ(fileBytes(tableFile()), before) << int(c.type);
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("cenik.dbf")}) << int(c.type);
    }

    plat::FieldDefs longName;
    // Twelve characters, while a descriptor has room for ten and the closing zero before the type
    // letter.
    longName.add(QStringLiteral("PRILISDLOUHE"), FieldType::String, 5);
    TDsDbfTable table;
    attach(table, QStringLiteral("cenik"));
    table.setFieldDefs(longName);
    EXPECT_EQ(errorText([&] { table.CreateTable(); }), QStringLiteral("Invalid field name"));
    EXPECT_EQ(fileBytes(tableFile()), before);
}

TEST_F(CreateTable, ATableSomeoneHasOpenIsNotReplaced)
{
    createTable(QStringLiteral("cenik"), fourTypes());
    const std::vector<uint8_t> before = fileBytes(tableFile());
    TDsDbfTable reader;
    // Opened shared, which is already enough to block the replacement.
    attach(reader, QStringLiteral("cenik"), false);
    reader.open();

    TDsDbfTable writer;
    attach(writer, QStringLiteral("cenik"));
    writer.setFieldDefs(fourTypes());
    EXPECT_EQ(errorText([&] { writer.CreateTable(); }), QStringLiteral("Cannot open file"));
    EXPECT_EQ(fileBytes(tableFile()), before);
    reader.close();
    // The same writer succeeds with no further setup once the reader is gone, so the failed
    // attempt neither lost its definitions nor left the file locked.
    writer.CreateTable();
}

TEST_F(CreateTable, OpenTableRefusesCreation)
{
    createTable(QStringLiteral("cenik"), fourTypes());
    TDsDbfTable table;
    attach(table, QStringLiteral("cenik"));
    table.open();
    // Only the presence of an error is checked, not its wording. The refusal must also leave the
    // table open.
    EXPECT_FALSE(errorText([&] { table.CreateTable(); }).isEmpty());
    EXPECT_TRUE(table.isActive());
}

TEST_F(CreateTable, EmptyFolderNameCreatesInTheCurrentFolder)
{
    const QString previous = QDir::currentPath();
    // The current folder is moved to the temporary one, so the file created without a folder name
    // lands there.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    TDsDatabase here;
    TDsDbfTable table;
    table.SetDatabase(&here);
    // The database has no folder name, which open refuses but CreateTable accepts. The foreign
    // extension is replaced, giving tady.dbf.
    table.SetTableName(QStringLiteral("tady.xyz"));
    table.setFieldDefs(fourTypes());
    table.CreateTable();
    QDir::setCurrent(previous);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("tady.dbf"))));
}

} // namespace
