// Memo fields of new tables: the header and memo file a table with one gets,
// texts stored through fields and write streams in new memo blocks, cancel,
// emptying, and an independent reader of what was written.
#include "dbf/file/DsDbfMemoFile.h"
#include "platform/data/ErrorReport.h"
#include "platform/text/cp1250.h"
#include "tests/dbf/support/dbf_test_support.h"
#include "tests/dbf/support/dbftable_test_support.h"

#include <QFile>
#include <QProcess>

using namespace dbftest;
using plat::FieldType;

namespace
{

// Assembles four bytes with the least significant first, so 0C 00 00 00 reads as 12. The widening
// before each shift matters: a plain byte promotes to int, and a high byte shifted by 24 could
// overflow it. The caller must make sure that at + 3 lies inside the vector.
uint32_t littleEndian32(const std::vector<uint8_t> &bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// 5,000 Czech characters: more than nine blocks.
QString longCzech()
{
    QString text;
    while (text.size() < 5000)
        text += QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. ");
    // The sentence has 40 characters, so 125 copies reach 5,000 exactly and the text ends with a
    // space, which the round trip has to keep.
    return text.left(5000);
}

// Creates the table and attaches to it without opening it, so that a test can inspect or remove
// the files first. Each test that needs records opens the table itself.
class MemoWrite : public DbfFolder
{
protected:
    void SetUp() override
    {
        DbfFolder::SetUp();
        plat::FieldDefs defs;
        defs.add(QStringLiteral("NAZEV"), FieldType::String, 20);
        defs.add(QStringLiteral("POCET"), FieldType::Integer);
        defs.add(QStringLiteral("CENA"), FieldType::Float);
        defs.add(QStringLiteral("OD"), FieldType::Date);
        defs.add(QStringLiteral("POZN"), FieldType::Memo);
        createTable(QStringLiteral("cenik"), defs);
        attach(table, QStringLiteral("cenik"));
    }
    QString tableFile() const { return path(QStringLiteral("cenik.dbf")); }
    QString memoFile() const { return path(QStringLiteral("cenik.dbt")); }
    // Spells a null memo as "(null)" to tell it from an empty text. The walk leaves the table past
    // its last record, so a test that goes on to edit must call first() again.
    QStringList memos()
    {
        QStringList texts;
        for (table.first(); !table.eof(); table.next())
            texts.append(table.fieldByName(QStringLiteral("POZN")).isNull()
                             ? QStringLiteral("(null)")
                             : table.fieldByName(QStringLiteral("POZN")).asString());
        return texts;
    }

    TDsDbfTable table;
};

// The four-type table with one memo field added.
TEST_F(MemoWrite, ATableWithAMemoFieldGetsItsVersionAndAnEmptyMemoFile)
{
    const std::vector<uint8_t> bytes = fileBytes(tableFile());
    EXPECT_EQ(bytes.at(0), 0x8B);
    EXPECT_EQ(bytes.at(29), 0x57);
    // Field descriptors of 32 bytes follow a 32-byte header. POZN is the fifth, so its descriptor
    // starts at 160, with the type letter at 171 and the length at 176.
    EXPECT_EQ(bytes.at(32 + 4 * 32 + 11), 'M');
    EXPECT_EQ(bytes.at(32 + 4 * 32 + 16), 10);
    EXPECT_EQ(bytes.at(32 + 5 * 32), 0x0D);
    const std::array<uint8_t, 512> header = EmptyDbtHeader();
    EXPECT_EQ(fileBytes(memoFile()), std::vector<uint8_t>(header.begin(), header.end()));
    // Block 0 is the header itself, so the first free block of an empty memo file is 1.
    EXPECT_EQ(littleEndian32(fileBytes(memoFile()), 0), 1u);
    // Bytes 20 and 21 read 0x0200 with the low byte first: blocks of 512 bytes.
    EXPECT_EQ(fileBytes(memoFile()).at(20), 0x00);
    EXPECT_EQ(fileBytes(memoFile()).at(21), 0x02);
}

TEST_F(MemoWrite, TextsComeBackExactlyAndReadTheSameElsewhere)
{
    const QString longText = longCzech();
    table.open();
    // An empty text and a null are both given here, and both are expected back as null: the table
    // file has blanks for either.
    appendRows(table, {{"prazdny", 1, 1.5, QDate(2024, 1, 2), QString()},
                       {"null", 2, 2.5, QDate(2024, 1, 3), QVariant()},
                       {"jeden", 3, 3.5, QDate(2024, 1, 4), QStringLiteral("ř")},
                       {"dlouhy", 4, 4.5, QDate(2024, 1, 5), longText}});
    table.close();
    table.open();
    EXPECT_EQ(memos(), (QStringList{"(null)", "(null)", QStringLiteral("ř"), longText}));

    // Blank fields for the empty memos, block numbers right-aligned for the others.
    const std::vector<uint8_t> bytes = fileBytes(tableFile());
    const size_t header = 32 + 5 * 32 + 1;
    // The deletion mark takes one byte and the five fields 20, 11, 19, 8 and 10, which makes 69.
    // The memo field is the last ten bytes, so for record 2 it starts at 193 + 138 + 59 = 390.
    const size_t recordSize = 1 + 20 + 11 + 19 + 8 + 10;
    const auto memoField = [&](int record) {
        const size_t at = header + size_t(record) * recordSize + recordSize - 10;
        return std::string(bytes.begin() + long(at), bytes.begin() + long(at + 10));
    };
    EXPECT_EQ(memoField(0), std::string(10, ' '));
    EXPECT_EQ(memoField(1), std::string(10, ' '));
    // The one-letter text fits block 1 with its 8-byte block header, so the long text starts at
    // block 2.
    EXPECT_EQ(memoField(2), "         1");
    EXPECT_EQ(memoField(3), "         2");
    const std::vector<uint8_t> memo = fileBytes(memoFile());
    // The long text needs 5,000 + 8 bytes, which is ten blocks. With the header and block 1 that
    // makes twelve, and 12 is also the next free block.
    EXPECT_EQ(memo.size(), size_t(512 * (2 + 10)));
    EXPECT_EQ(littleEndian32(memo, 0), 12u);
    // Block 1 starts at byte 512: four marker bytes, then the length, then the text. The length
    // counts the 8 bytes before the text, so a single letter gives 9; 0xF8 is "ř" in cp1250.
    EXPECT_EQ(std::vector<uint8_t>(memo.begin() + 512, memo.begin() + 521),
              (std::vector<uint8_t>{0xFF, 0xFF, 0x08, 0x00, 9, 0, 0, 0, 0xF8}));
    EXPECT_EQ(littleEndian32(memo, 1024 + 4), 5008u);
    table.close();

    // The skip stands after the byte checks, so those run even where Python is missing.
    const auto python = dbfreadPython();
    if (!python)
        GTEST_SKIP() << "python3-dbfread is not installed";
    // dbfread takes 8 bytes past a dBase IV memo's text and guesses cp1252 for 0x57.
    static const char *script =
        "import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1], encoding='cp1250', char_decode_errors='strict')\n"
        "for r in t:\n"
        "    m = r['POZN']\n"
        "    print(repr(None if m is None else m.rstrip('\\x00')))\n";
    QProcess process;
    process.start(*python, {QStringLiteral("-c"), QString::fromLatin1(script), tableFile()});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Has to stop the test on a wrong count, because the lines are indexed below.
    ASSERT_EQ(lines.size(), 4) << process.readAllStandardError().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("None"));
    EXPECT_EQ(lines[1], QStringLiteral("None"));
    EXPECT_EQ(lines[2], QStringLiteral("'ř'"));
    // Python's repr puts the text in single quotes and leaves the Czech letters as they are.
    EXPECT_EQ(lines[3], u'\'' + longText + u'\'');
}

TEST_F(MemoWrite, StreamAndFieldWritesStoreAtPostAndCancelKeepsTheStoredMemo)
{
    table.open();
    appendRows(table, {{"a", 1, 1.0, QDate(2024, 1, 2), QStringLiteral("Původní")}});
    const plat::Field &memo = table.fieldByName(QStringLiteral("POZN"));

    table.edit();
    {
        // The stream hands its text to the field when it is destroyed, hence the inner block. Both
        // writes are cp1250 bytes and end up as one text.
        const std::unique_ptr<QIODevice> stream = table.CreateBlobStream(memo, QIODevice::WriteOnly);
        stream->write(plat::toCp1250(QStringLiteral("Nový ")));
        stream->write(plat::toCp1250(QStringLiteral("text")));
    }
    EXPECT_EQ(memo.asString(), QStringLiteral("Nový text"));
    // The field already shows the new text here, while the memo file still has to grow at post.
    const size_t beforePost = fileBytes(memoFile()).size();
    table.post();
    EXPECT_GT(fileBytes(memoFile()).size(), beforePost) << "stored at post";

    table.edit();
    {
        // Opened for reading and writing, the stream starts with the stored text. Reading it all
        // leaves the position at the end, so the "!" is appended.
        const std::unique_ptr<QIODevice> stream = table.CreateBlobStream(memo, QIODevice::ReadWrite);
        EXPECT_EQ(stream->readAll(), plat::toCp1250(QStringLiteral("Nový text")));
        stream->write("!");
    }
    table.post();
    EXPECT_EQ(memos(), QStringList{QStringLiteral("Nový text!")});

    // Taken before the cancelled edit, to show that setting a memo and cancelling leaves the memo
    // file unchanged byte for byte.
    const std::vector<uint8_t> memoBefore = fileBytes(memoFile());
    table.first();
    table.edit();
    table.fieldByName(QStringLiteral("POZN")).setAsString(QStringLiteral("Zahozený"));
    table.cancel();
    EXPECT_EQ(memos(), QStringList{QStringLiteral("Nový text!")});
    EXPECT_EQ(fileBytes(memoFile()), memoBefore);

    table.first();
    table.edit();
    table.fieldByName(QStringLiteral("POZN")).setValue(QVariant());
    table.post();
    EXPECT_EQ(memos(), QStringList{QStringLiteral("(null)")});
}

TEST_F(MemoWrite, AStreamClosedAfterTheEditEndedReportsInsteadOfWriting)
{
    table.open();
    appendRows(table, {{"a", 1, 1.0, QDate(2024, 1, 2), QStringLiteral("Původní")}});
    QStringList reported;
    // The lambda refers to the local list, so the previous reporter has to be put back before the
    // test ends.
    const plat::ErrorReporter previous =
        plat::setErrorReporter([&](const QString &message) { reported.append(message); });
    table.edit();
    {
        const std::unique_ptr<QIODevice> stream =
            table.CreateBlobStream(table.fieldByName(QStringLiteral("POZN")), QIODevice::WriteOnly);
        stream->write("pozde");
        // Ends the edit while the stream is still open. Its destruction at the closing brace then
        // finds no edit to write to, and must report once and leave the stored memo alone.
        table.cancel();
    }
    plat::setErrorReporter(previous);
    EXPECT_EQ(reported.size(), 1);
    EXPECT_EQ(memos(), QStringList{QStringLiteral("Původní")});
}

TEST_F(MemoWrite, EmptyingCutsTheMemoFileToItsHeader)
{
    table.open();
    appendRows(table, {{"a", 1, 1.0, QDate(2024, 1, 2), longCzech()}});
    table.EmptyTable();
    const std::array<uint8_t, 512> header = EmptyDbtHeader();
    EXPECT_EQ(fileBytes(memoFile()), std::vector<uint8_t>(header.begin(), header.end()));
    appendRows(table, {{"b", 2, 2.0, QDate(2024, 1, 3), QStringLiteral("Znovu")}});
    EXPECT_EQ(memos(), QStringList{QStringLiteral("Znovu")});
    // Block numbering starts over after emptying: the new text takes block 1, and 2 is the next
    // free one.
    EXPECT_EQ(littleEndian32(fileBytes(memoFile()), 0), 2u);
}

// A table with a memo field whose memo file is gone (copied without it) opens;
// its first memo lays the memo file down as a new table gets it.
TEST_F(MemoWrite, ATableWithoutItsMemoFileGetsOneAtItsFirstMemo)
{
    // Removed while the table is still closed, so that opening it meets the missing file.
    ASSERT_TRUE(QFile::remove(memoFile()));
    table.open();
    appendRows(table, {{"a", 1, 1.0, QDate(2024, 1, 2), QVariant()}});
    EXPECT_FALSE(QFile::exists(memoFile())) << "no memo, no memo file";
    appendRows(table, {{"b", 2, 2.0, QDate(2024, 1, 3), QStringLiteral("Žluťoučký")}});
    EXPECT_EQ(memos(), (QStringList{QStringLiteral("(null)"), QStringLiteral("Žluťoučký")}));
    table.close();
    const std::vector<uint8_t> memo = fileBytes(memoFile());
    // One header block and one block of text. The length also guards the fixed offsets read below.
    ASSERT_EQ(memo.size(), 1024u);
    EXPECT_EQ(littleEndian32(memo, 0), 2u);
    EXPECT_EQ(memo.at(20), 0x00);
    EXPECT_EQ(memo.at(21), 0x02);
    // Nine letters at one cp1250 byte each, plus the 8 bytes before the text.
    EXPECT_EQ(littleEndian32(memo, 512 + 4), 8u + 9u);
    table.open();
    EXPECT_EQ(memos(), (QStringList{QStringLiteral("(null)"), QStringLiteral("Žluťoučký")}));
}

} // namespace
