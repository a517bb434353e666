// The dBase file format: tables laid down at every level against golden files and
// the independent reader, field coding, records, emptying, memo reading, damaged
// files and sharing.
#include "tests/dbf/support/dbf_test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <sys/resource.h>

using namespace dbftest;
using plat::FieldType;

namespace
{

// Gives each test a temporary folder of its own, removed when the fixture is destroyed. Handles
// local to a test body are gone by then, so no table is still open in the folder.
class DbfFile : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // The buffer takes its size from the open table, because field lengths depend on the level.
    // The check is an EXPECT, since a fatal ASSERT can't be used in a function that returns a
    // value.
    std::vector<uint8_t> newRecord(TDbfHandle *handle) const
    {
        std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle)));
        EXPECT_EQ(DbfInitRecord(handle, record), DsErr::Ok);
        return record;
    }
    // Reads one field by its number, counted from 1, and fails the test on any result but Ok.
    // Callers unpack the value with std::get, which throws on another type, so they check the kind
    // of value as well as its content.
    static TDsFieldValue get(TDbfHandle *handle, const std::vector<uint8_t> &record, int fieldNo,
                             bool *null = nullptr)
    {
        TDsFieldValue value;
        bool isNull = false;
        EXPECT_EQ(DbfGetField(handle, fieldNo, record, &value, isNull), DsErr::Ok);
        if (null)
            *null = isNull;
        return value;
    }

    QTemporaryDir dir;
};

const std::vector<FieldSpec> kLevel4Fields = {
    {"NAZEV", FieldType::String, 20}, {"KOD", FieldType::Integer}, {"CENA", FieldType::Float}};

// Compares whole files byte for byte. A dBase header holds the date of its last update, so the
// golden bytes pass through goldenWithToday before the comparison.
TEST_F(DbfFile, CreatedTablesMatchTheGoldenFiles)
{
    struct Case {
        int level;
        std::vector<FieldSpec> fields;
        const char *golden;
    };
    // Levels 3 and 4 share one golden file: with these fields, which include no memo, both must
    // give the same bytes.
    const Case cases[] = {
        {4, kLevel4Fields, "created_level4.dbf"},
        {3, kLevel4Fields, "created_level4.dbf"},
        {5, kLevel4Fields, "created_level5.dbf"},
        {7,
         {{"ID", FieldType::AutoInc},
          {"POCET", FieldType::Integer},
          {"CENA", FieldType::Float},
          {"KDY", FieldType::DateTime},
          {"NAZEV", FieldType::String, 10}},
         "created_level7.dbf"},
    };
    for (const Case &c : cases) {
        const QString file = path(QStringLiteral("new%1.dbf").arg(c.level));
        ASSERT_EQ(createTable(file, c.level, c.fields), DsErr::Ok);
        EXPECT_EQ(fileBytes(file), goldenWithToday(QString::fromLatin1(c.golden))) << c.golden;
    }
}

// Creates a table of one field per case, reopens it and checks the letter, length and decimals
// found in the file, so the expected values have passed through both writing and reading.
TEST_F(DbfFile, DescribeByLevel)
{
    struct Case {
        int level;
        FieldType type;
        int size, precision;
        char letter;
        int length, decimals;
    };
    // For BCD the size is the number of decimals and the precision the total width: 2 and 10 give
    // N 10,2. Pairs that aren't taken as given, such as 9 decimals in 10 or a width of 21, become
    // N 20,4. Time is text of 11 characters at level 7 too, and a Guid without a size gets 10.
    const Case cases[] = {
        {4, FieldType::Smallint, 0, 0, 'N', 6, 0},  {4, FieldType::Word, 0, 0, 'N', 6, 0},
        {4, FieldType::Boolean, 0, 0, 'L', 1, 0},   {4, FieldType::Date, 0, 0, 'D', 8, 0},
        {4, FieldType::Time, 0, 0, 'C', 11, 0},     {4, FieldType::DateTime, 0, 0, 'C', 30, 0},
        {4, FieldType::AutoInc, 0, 0, 'N', 11, 0},  {4, FieldType::Currency, 0, 0, 'N', 19, 4},
        {5, FieldType::Currency, 0, 0, 'N', 20, 4}, {4, FieldType::BCD, 2, 10, 'N', 10, 2},
        {4, FieldType::BCD, 9, 10, 'N', 20, 4},     {4, FieldType::BCD, 0, 1, 'N', 1, 0},
        {4, FieldType::BCD, 2, 21, 'N', 20, 4},     {7, FieldType::Time, 0, 0, 'C', 11, 0},
        {4, FieldType::Guid, 0, 0, 'C', 10, 0},
    };
    for (const Case &c : cases) {
        // Every round creates the same file again. That works because the handle is local to the
        // loop and has closed the file by then; creation is refused while another handle holds the
        // table exclusively.
        const QString file = path(QStringLiteral("describe.dbf"));
        ASSERT_EQ(createTable(file, c.level, {{"POLE", c.type, c.size, c.precision}}), DsErr::Ok);
        const TDbfHandlePtr handle = openTable(file);
        ASSERT_TRUE(handle);
        // Header().Fields counts from 0, whereas the Dbf functions count fields from 1.
        const TDsCustomField *field = handle->Header().Fields(0);
        EXPECT_EQ(field->GetTypeLetter(), c.letter) << int(c.type);
        EXPECT_EQ(field->GetLength(), c.length) << int(c.type);
        EXPECT_EQ(field->GetDecimals(), c.decimals) << int(c.type);
        EXPECT_EQ(field->GetName(), "POLE");
    }
}

TEST_F(DbfFile, CreationRefusesWhatItCannotStore)
{
    const QString file = path(QStringLiteral("refused.dbf"));
    // A field's length is one byte in its descriptor, so 255 is the largest that can be written
    // there.
    EXPECT_EQ(createTable(file, 4, {{"NAZEV", FieldType::String, 256}}), DsErr::InvalidFieldSize);
    EXPECT_EQ(createTable(file, 4, {{"NAZEV", FieldType::String, 0}}), DsErr::InvalidFieldSize);
    // The name has 11 bytes in the descriptor including its closing zero: 11 letters are refused
    // and the 10 letters below are accepted.
    EXPECT_EQ(createTable(file, 4, {{"NAZEVDLOUHY", FieldType::String, 10}}), DsErr::InvalidFieldName);
    EXPECT_EQ(createTable(file, 4, {{"ABCDEFGHIJ", FieldType::String, 10}}), DsErr::Ok);
    // Memo and blob types are stored as block numbers, M 10 at this level.
    for (FieldType memo : {FieldType::Memo, FieldType::Blob, FieldType::Graphic, FieldType::FmtMemo,
                           FieldType::TypedBinary, FieldType::DBaseOle}) {
        EXPECT_EQ(createTable(file, 4, {{"POZN", memo}}), DsErr::Ok) << int(memo);
        EXPECT_EQ(fileBytes(file).at(0), 0x8B) << int(memo);
        // The first descriptor follows the 32-byte header; within it, byte 11 is the type letter
        // and byte 16 the length.
        EXPECT_EQ(fileBytes(file).at(32 + 11), 'M') << int(memo);
        EXPECT_EQ(fileBytes(file).at(32 + 16), 10) << int(memo);
    }
    // These fields would need 300 * 255 + 1 = 76501 bytes a record, while the header's 16-bit
    // record size ends at 65535.
    std::vector<FieldSpec> wide(300, {"C", FieldType::String, 255});
    EXPECT_EQ(createTable(file, 4, wide), DsErr::TooManyFields);
}

TEST_F(DbfFile, AppendedRecordsMatchTheGoldenFile)
{
    const QString file = path(QStringLiteral("two.dbf"));
    // The record is 26 bytes: a status byte, then 10, 6, 1 and 8 for the fields. The header is 32
    // + 4 * 32 + 1 = 161 bytes, or 0xA1, the offset of the first record that later tests on this
    // fixture use.
    ASSERT_EQ(createTable(file, 4,
                          {{"NAZEV", FieldType::String, 10},
                           {"KOD", FieldType::Smallint},
                           {"PLATNY", FieldType::Boolean},
                           {"OD", FieldType::Date}}),
              DsErr::Ok);
    {
        TDbfHandlePtr handle = openTable(file);
        auto record = newRecord(handle.get());
        // The literal is split because a hexadecimal escape takes every hex digit that follows,
        // and the e of "enice" is one.
        putField(handle.get(), record, 1,
                 std::string("P\x9A"
                             "enice"));
        // A whole number is stored as decimal text at this level, so the field takes a double here
        // and an integer in the second record.
        putField(handle.get(), record, 2, 123.0);
        putField(handle.get(), record, 3, true);
        putField(handle.get(), record, 4, QDate(2024, 2, 29));
        ASSERT_EQ(DbfAppendRecord(handle.get(), record), DsErr::Ok);
        // A new buffer instead of the old one keeps the first record's date out of the second,
        // where OD has to stay null.
        record = newRecord(handle.get());
        putField(handle.get(), record, 1, std::string("Oves"));
        putField(handle.get(), record, 2, int32_t(-4));
        putField(handle.get(), record, 3, false);
        ASSERT_EQ(DbfAppendRecord(handle.get(), record), DsErr::Ok);
        int32_t count = 0;
        DbfGetRecordCount(handle.get(), count);
        EXPECT_EQ(count, 2);
    }
    // The handle's scope has ended, so the comparison sees the file as closing leaves it.
    EXPECT_EQ(fileBytes(file), goldenWithToday(QStringLiteral("two_records.dbf")));
}

// Lets a separate program read the tables, so that a mistake shared by the engine's own writing
// and reading can't hide. Level 7 is left out of the loop.
TEST_F(DbfFile, IndependentReaderReadsWhatTheEngineWrites)
{
    const auto python = dbfreadPython();
    // A missing reader fails the test instead of skipping it.
    ASSERT_TRUE(python) << "python3-dbfread is missing: scripts/bootstrap installs it";
    for (int level : {3, 4, 5}) {
        const QString file = path(QStringLiteral("reader%1.dbf").arg(level));
        ASSERT_EQ(createTable(file, level,
                              {{"NAZEV", FieldType::String, 12},
                               {"POCET", FieldType::Integer},
                               {"CENA", FieldType::Float},
                               {"PLATNY", FieldType::Boolean},
                               {"OD", FieldType::Date},
                               {"OBJEM", FieldType::BCD, 2, 8}}),
                  DsErr::Ok);
        TDbfHandlePtr handle = openTable(file);
        auto record = newRecord(handle.get());
        putField(handle.get(), record, 1,
                 std::string("\x8Ei\x9E"
                             "ala"));
        putField(handle.get(), record, 2, int32_t(-42));
        putField(handle.get(), record, 3, 1234.5678);
        putField(handle.get(), record, 4, true);
        putField(handle.get(), record, 5, QDate(2024, 5, 1));
        // The field keeps two decimals, so the reader must see the rounded 12.35.
        putField(handle.get(), record, 6, 12.346);
        ASSERT_EQ(DbfAppendRecord(handle.get(), record), DsErr::Ok);
        // A blank second record is added and then deleted. The dump must show one line, which
        // proves that the other program recognises the deletion mark too.
        ASSERT_EQ(DbfAppendRecord(handle.get(), newRecord(handle.get())), DsErr::Ok);
        ASSERT_EQ(DbfSetRecNo(handle.get(), 2), DsErr::Ok);
        ASSERT_EQ(DbfDeleteRecord(handle.get()), DsErr::Ok);
        // Closes the table before another process reads it.
        handle.reset();
        EXPECT_EQ(dbfreadDump(*python, file),
                  QStringLiteral("'Žižala'|-42|1234.5678|True|datetime.date(2024, 5, 1)|12.35\n"))
            << level;
    }
}

// Follows single fields through DbfPutField and DbfGetField at level 7, where integers, floats and
// date-times are binary, and checks the stored bytes as well as the values. Every case works on
// one record buffer, so the order of the steps matters wherever a value must survive a refused
// write.
TEST_F(DbfFile, FieldCodings)
{
    const QString file = path(QStringLiteral("codings.dbf"));
    ASSERT_EQ(createTable(file, 7,
                          {{"POCET", FieldType::Integer},
                           {"KDY", FieldType::DateTime},
                           {"CENA", FieldType::Float},
                           {"NAZEV", FieldType::String, 5}}),
              DsErr::Ok);
    TDbfHandlePtr handle = openTable(file);
    auto record = newRecord(handle.get());
    // Copies raw bytes out of the buffer by offset. Byte 0 is the record's status; POCET takes
    // bytes 1 to 4, KDY 5 to 12, CENA 13 to 20 and NAZEV 21 to 25.
    auto bytesOf = [&](int offset, int count) {
        return std::vector<uint8_t>(record.begin() + offset, record.begin() + offset + count);
    };

    bool null = false;
    get(handle.get(), record, 1, &null);
    EXPECT_TRUE(null) << "a new record holds null in its binary fields too";
    get(handle.get(), record, 2, &null);
    EXPECT_TRUE(null);
    putField(handle.get(), record, 1, int32_t(0));
    // Integers are stored high byte first with the sign bit inverted: 0 becomes 80 00 00 00 and -1
    // becomes 7F FF FF FF. That keeps the bytes in numeric order and leaves four zero bytes free
    // to mean null.
    EXPECT_EQ(bytesOf(1, 4), (std::vector<uint8_t>{0x80, 0, 0, 0}));
    putField(handle.get(), record, 1, int32_t(-1));
    EXPECT_EQ(bytesOf(1, 4), (std::vector<uint8_t>{0x7F, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(std::get<int32_t>(get(handle.get(), record, 1)), -1);
    ASSERT_EQ(DbfPutField(handle.get(), 1, record, nullptr), DsErr::Ok);
    EXPECT_EQ(bytesOf(1, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    get(handle.get(), record, 1, &null);
    EXPECT_TRUE(null);
    // The lowest integer would be coded as the null mark: it cannot be stored.
    putField(handle.get(), record, 1, std::numeric_limits<int32_t>::min() + 1);
    // Inverting the sign bit of this value gives four zero bytes, the same as null. The value one
    // above it, stored just before, becomes 00 00 00 01 and must still be there after the refusal.
    const TDsFieldValue lowest = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(DbfPutField(handle.get(), 1, record, &lowest), DsErr::InvalidFieldSize);
    EXPECT_EQ(std::get<int32_t>(get(handle.get(), record, 1, &null)),
              std::numeric_limits<int32_t>::min() + 1);
    EXPECT_FALSE(null);

    // The milliseconds are not zero, so a coding that kept whole seconds would fail the round
    // trip.
    const QDateTime stamp(QDate(2024, 2, 29), QTime(13, 45, 10, 250), Qt::UTC);
    putField(handle.get(), record, 2, stamp);
    EXPECT_EQ(std::get<QDateTime>(get(handle.get(), record, 2)), stamp);
    // The double's bytes in reverse order: the sign byte comes first.
    EXPECT_EQ(record[5], 0x42);
    putField(handle.get(), record, 3, 2.5);
    EXPECT_EQ(std::get<double>(get(handle.get(), record, 3)), 2.5);

    putField(handle.get(), record, 4, std::string("ABC"));
    // Short text is filled with blanks on the right, and reading takes them off again.
    EXPECT_EQ(bytesOf(21, 5), (std::vector<uint8_t>{'A', 'B', 'C', ' ', ' '}));
    EXPECT_EQ(std::get<std::string>(get(handle.get(), record, 4)), "ABC");
    // Text that is too long is cut to the field's length and still reports success, unlike a
    // number, which is refused.
    putField(handle.get(), record, 4, std::string("ABCDEFG"));
    EXPECT_EQ(std::get<std::string>(get(handle.get(), record, 4)), "ABCDE");
    ASSERT_EQ(DbfPutField(handle.get(), 4, record, nullptr), DsErr::Ok);
    // A null text field still yields a value, one blank; the flag is what tells it from real text.
    EXPECT_EQ(std::get<std::string>(get(handle.get(), record, 4, &null)), " ");
    EXPECT_TRUE(null);

    // No conversion takes place: the text 12 is refused for an integer field although it spells a
    // number. The two checks after it use field numbers on either side of the valid range, 1 to 4.
    const TDsFieldValue wrongKind = std::string("12");
    EXPECT_EQ(DbfPutField(handle.get(), 1, record, &wrongKind), DsErr::InvalidParameter);
    EXPECT_EQ(DbfPutField(handle.get(), 5, record, &wrongKind), DsErr::FieldNotFound);
    EXPECT_EQ(DbfPutField(handle.get(), 0, record, &wrongKind), DsErr::FieldNotFound);
}

TEST_F(DbfFile, ReadingTheGoldenRecords)
{
    const TDbfHandlePtr handle = openTable(copyFixture(QStringLiteral("two_records.dbf"), dir.path()));
    std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle.get())));
    TDbfRecInfo info;
    // A freshly opened table stands before its first record, so DbfNext delivers record 1 without
    // a DbfFirst.
    ASSERT_EQ(DbfNext(handle.get(), record, info), DsErr::Ok);
    EXPECT_EQ(std::get<std::string>(get(handle.get(), record, 1)), "P\x9A"
                                                                   "enice");
    // A numeric field stored as text comes back as a double, even though it was created as
    // Smallint.
    EXPECT_EQ(std::get<double>(get(handle.get(), record, 2)), 123.0);
    EXPECT_EQ(std::get<bool>(get(handle.get(), record, 3)), true);
    EXPECT_EQ(std::get<QDate>(get(handle.get(), record, 4)), QDate(2024, 2, 29));
    // The accessors read the current record.
    const TDsCustomField *kod = handle->Header().FindField("kod");
    ASSERT_NE(kod, nullptr);
    EXPECT_EQ(kod->AsInteger(), 123);
    EXPECT_EQ(kod->AsString(), "123");
    EXPECT_EQ(handle->Header().Fields(2)->AsString(), "True");
    // A date read as a date-time is its day number counted from 30 December 1899, here 45351.
    EXPECT_EQ(handle->Header().Fields(3)->AsDateTime(),
              double(QDate(1899, 12, 30).daysTo(QDate(2024, 2, 29))));
    ASSERT_EQ(DbfNext(handle.get(), record, info), DsErr::Ok);
    // The second golden record was written without a date.
    bool null = false;
    get(handle.get(), record, 4, &null);
    EXPECT_TRUE(null);
    EXPECT_EQ(DbfNext(handle.get(), record, info), DsErr::EndOfFile);
}

// A number that doesn't fit its column is refused whole, because cutting off digits would store a
// different number.
TEST_F(DbfFile, NumbersAreNeverCut)
{
    const QString file = path(QStringLiteral("numbers.dbf"));
    ASSERT_EQ(createTable(file, 4, {{"N", FieldType::Smallint}, {"P", FieldType::BCD, 2, 5}}), DsErr::Ok);
    TDbfHandlePtr handle = openTable(file);
    auto record = newRecord(handle.get());
    struct Case {
        int field;
        double value;
        const char *text; // nullptr: refused
    };
    // The first field has 6 characters and the second 5 with two decimals. The minus sign takes a
    // place, so -99999 fits and -100000 doesn't. Rounding comes before the width check: 99.999
    // becomes 100.00, six characters, and is refused. A value that rounds to zero loses its sign,
    // so -0.001 is stored as 0.00.
    const Case cases[] = {{1, 123456, "123456"}, {1, 1234567, nullptr}, {1, -99999, "-99999"},
                          {1, -100000, nullptr}, {2, 12.346, "12.35"},  {2, 99.999, nullptr},
                          {2, -1.5, "-1.50"},    {2, -0.001, " 0.00"}};
    for (const Case &c : cases) {
        putField(handle.get(), record, c.field, 7.0); // a known value before the attempt
        // The copy is taken after the known value is in place, so a refused write that blanked or
        // half filled the field would show.
        const std::vector<uint8_t> before = record;
        const TDsFieldValue value = c.value;
        const TDsResult r = DbfPutField(handle.get(), c.field, record, &value);
        if (!c.text) {
            EXPECT_EQ(r, DsErr::InvalidFieldSize) << c.value;
            EXPECT_EQ(record, before) << "a refused value leaves the field as it was";
            continue;
        }
        ASSERT_EQ(r, DsErr::Ok) << c.value;
        // The first field starts after the status byte, at 1, and the second after its six
        // characters, at 7.
        const int offset = c.field == 1 ? 1 : 7;
        const int length = c.field == 1 ? 6 : 5;
        // Numbers are aligned to the right, so the expected text is filled with blanks on the left
        // up to the field's length.
        EXPECT_EQ(std::string(record.begin() + offset, record.begin() + offset + length),
                  std::string(c.text).insert(0, size_t(length) - std::strlen(c.text), ' '));
    }
}

// Bytes that are no valid logical value or date must read as null rather than fail or yield an
// invented value.
TEST_F(DbfFile, LogicalAndDateBytesThatMeanNothingAreNull)
{
    const QString file = path(QStringLiteral("ld.dbf"));
    ASSERT_EQ(createTable(file, 4, {{"L", FieldType::Boolean}, {"D", FieldType::Date}}), DsErr::Ok);
    TDbfHandlePtr handle = openTable(file);
    auto record = newRecord(handle.get());
    struct Case {
        int field;
        const char *bytes;
        bool null;
    };
    // Capital T, Y, N and F are the accepted letters tried here; a small n reads as null. The date
    // 20230229 consists of digits but names a day that doesn't exist, since 2023 isn't a leap
    // year.
    const Case cases[] = {{1, "T", false},       {1, "Y", false},        {1, "N", false},
                          {1, "F", false},       {1, "n", true},         {1, "?", true},
                          {1, " ", true},        {2, "20240229", false}, {2, "20230229", true},
                          {2, "2024AB01", true}, {2, "        ", true}};
    for (const Case &c : cases) {
        const int offset = c.field == 1 ? 1 : 2;
        // Writes straight into the buffer, because DbfPutField takes typed values and couldn't
        // produce these bytes.
        std::copy_n(c.bytes, std::strlen(c.bytes), record.begin() + offset);
        bool null = false;
        get(handle.get(), record, c.field, &null);
        EXPECT_EQ(null, c.null) << c.bytes;
        bool nullWithoutValue = false;
        // The value pointer may be null when a caller needs just the null flag, and the answer
        // must be the same.
        ASSERT_EQ(DbfGetField(handle.get(), c.field, record, nullptr, nullWithoutValue), DsErr::Ok);
        EXPECT_EQ(nullWithoutValue, c.null);
    }
}

// Puts different version and language bytes, 0 and 29 of the header, into one good table and
// checks the level that opening derives from them.
TEST_F(DbfFile, VersionBytesAndLevels)
{
    struct Case {
        uint8_t version;
        uint8_t ldid;
        TDsResult open;
        int level;
    };
    // Version 0x03 alone doesn't settle the level: with language byte 0x57 it gives 2, with 0x00
    // it gives 1. The level in the last row isn't compared, because that file must not open.
    const Case cases[] = {{0x03, 0x57, DsErr::Ok, 2},
                          {0x03, 0x00, DsErr::Ok, 1},
                          {0x83, 0, DsErr::Ok, 1},
                          {0x8B, 0, DsErr::Ok, 2},
                          {0x05, 0, DsErr::Ok, 3},
                          {0x30, 0, DsErr::Ok, 5},
                          {0x31, 0, DsErr::InvalidDatabaseFile, 0}};
    for (const Case &c : cases) {
        auto bytes = fileBytes(fixturePath(QStringLiteral("created_level4.dbf")));
        bytes[0] = c.version;
        bytes[29] = c.ldid;
        const QString file = path(QStringLiteral("version.dbf"));
        writeFileBytes(file, bytes);
        // Declared inside the loop so that it starts empty each time; DbfOpenTable answers
        // InvalidHandle when the handle it should fill is already in use.
        TDbfHandlePtr handle;
        EXPECT_EQ(DbfOpenTable(file, true, false, nullptr, handle), c.open) << int(c.version);
        if (handle) {
            EXPECT_EQ(handle->DbfHeader().Level(), c.level) << int(c.version);
            EXPECT_EQ(handle->Header().FieldCount(), 3);
        }
    }
}

// Each case damages one header property of a good table and expects opening to refuse it, before
// any record is read by sizes that don't agree.
TEST_F(DbfFile, DamagedFilesAreRefused)
{
    // Starts from the untouched fixture every time, so damage doesn't add up between cases. It
    // also checks that a handle comes back exactly when the result is Ok.
    auto patched = [&](auto change) {
        auto bytes = fileBytes(fixturePath(QStringLiteral("two_records.dbf")));
        change(bytes);
        const QString file = path(QStringLiteral("damaged.dbf"));
        writeFileBytes(file, bytes);
        TDbfHandlePtr handle;
        const TDsResult r = DbfOpenTable(file, true, false, nullptr, handle);
        EXPECT_EQ(r == DsErr::Ok, handle != nullptr);
        return r;
    };
    using Bytes = std::vector<uint8_t>;
    // The unchanged copy must open, otherwise the refusals below would prove nothing.
    EXPECT_EQ(patched([](Bytes &) {}), DsErr::Ok);
    EXPECT_EQ(patched([](Bytes &b) { b[15] = 1; }), DsErr::TableCrypted);
    // 20 bytes are fewer than the fixed 32-byte header.
    EXPECT_EQ(patched([](Bytes &b) { b.resize(20); }), DsErr::CannotReadFile);
    // The fields and the status byte need 26 bytes, so a record size of 5 can't hold them.
    EXPECT_EQ(patched([](Bytes &b) {
                  b[10] = 5;
                  b[11] = 0;
              }),
              DsErr::InvalidDatabaseFile); // record too short
    EXPECT_EQ(patched([](Bytes &b) {
                  b[10] = 0;
                  b[11] = 0;
              }),
              DsErr::InvalidDatabaseFile); // no record size
    EXPECT_EQ(patched([](Bytes &b) {
                  b[8] = 20;
                  b[9] = 0;
              }),
              DsErr::InvalidDatabaseFile); // header inside itself
    // The header size becomes 0x0400, or 1024 bytes, while the whole file has little more than
    // 200.
    EXPECT_EQ(patched([](Bytes &b) {
                  b[8] = 0;
                  b[9] = 4;
              }),
              DsErr::InvalidDatabaseFile);                                         // header past the file
    // 0x90 is 144: the header would end halfway through the fourth descriptor, which occupies
    // bytes 128 to 159.
    EXPECT_EQ(patched([](Bytes &b) { b[8] = 0x90; }), DsErr::InvalidDatabaseFile); // descriptor cut off
    EXPECT_EQ(patched([](Bytes &b) { b[32 + 16] = 200; }),
              DsErr::InvalidDatabaseFile);                                         // field past the record
    // The count is four bytes, low byte first; setting the top bit makes it negative as a signed
    // 32-bit number.
    EXPECT_EQ(patched([](Bytes &b) { b[7] = 0x80; }), DsErr::InvalidDatabaseFile); // absurd record count
    // The count becomes 2147483647. The position behind the last record is the count plus one,
    // which a signed 32-bit number can no longer hold.
    EXPECT_EQ(patched([](Bytes &b) {
                  b[4] = b[5] = b[6] = 0xFF;
                  b[7] = 0x7F;
              }),
              DsErr::InvalidDatabaseFile); // no record number left after the last
    EXPECT_EQ(patched([](Bytes &b) { b[32 + 16] = 0; }), DsErr::InvalidDatabaseFile); // field of no length
}

TEST_F(DbfFile, TheLargestRecordCountStillNavigates)
{
    // A table without fields: one status byte per record, so the largest count
    // leaves a sparse file of about 2 GB if anything were appended.
    const QString file = path(QStringLiteral("full.dbf"));
    ASSERT_EQ(createTable(file, 4, {}), DsErr::Ok);
    auto bytes = fileBytes(file);
    // One below the largest integer, so the position behind the last record, count + 1, is still a
    // valid number. Opening accepts the count although the file holds no records at all.
    const int32_t count = std::numeric_limits<int32_t>::max() - 1;
    for (int i = 0; i < 4; ++i)
        bytes[size_t(4 + i)] = uint8_t(uint32_t(count) >> (8 * i));
    writeFileBytes(file, bytes);

    TDbfHandlePtr handle = openTable(file);
    ASSERT_TRUE(handle);
    // Without fields a record is its status byte alone.
    std::vector<uint8_t> record(1, ' ');
    TDbfRecInfo info;
    DbfLast(handle.get());
    int32_t recNo = 0;
    DbfGetRecNo(handle.get(), recNo);
    // DbfLast goes behind the last record, so that a following DbfPrior would deliver the last
    // one.
    EXPECT_EQ(recNo, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(DbfPrior(handle.get(), record, info), DsErr::BeginOfFile) << "the file holds none of them";
    EXPECT_EQ(DbfNext(handle.get(), record, info), DsErr::EndOfFile);
    // Stands on the largest possible number: stepping forward from here must report the end and
    // not overflow the record number.
    DbfSetRecNo(handle.get(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(DbfNext(handle.get(), record, info), DsErr::EndOfFile);

    // One more record would raise the count to the value that DamagedFilesAreRefused shows can't
    // be opened. The append must fail before it changes the count or the file.
    EXPECT_EQ(DbfAppendRecord(handle.get(), record), DsErr::CannotWriteFile) << "no room for another";
    int32_t after = 0;
    DbfGetRecordCount(handle.get(), after);
    EXPECT_EQ(after, count);
    EXPECT_EQ(fileBytes(file), bytes);
}

// Deleting only sets a mark in the record's status byte and recall takes it off, while emptying
// removes the records and needs the table open for writing and for one user.
TEST_F(DbfFile, DeleteRecallAndEmpty)
{
    const QString file = copyFixture(QStringLiteral("two_records.dbf"), dir.path());
    const auto original = fileBytes(file);
    {
        TDbfHandlePtr handle = openTable(file);
        ASSERT_EQ(DbfSetRecNo(handle.get(), 1), DsErr::Ok);
        ASSERT_EQ(DbfDeleteRecord(handle.get()), DsErr::Ok);
        std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle.get())));
        TDbfRecInfo info;
        ASSERT_EQ(DbfFirst(handle.get()), DsErr::Ok);
        ASSERT_EQ(DbfNext(handle.get(), record, info), DsErr::Ok);
        EXPECT_EQ(info.RecNo, 2) << "the deleted record is skipped";
        // DbfNext has moved to record 2, so the position must go back to the deleted record before
        // it can be recalled.
        ASSERT_EQ(handle->SetRecNo(1), DsErr::Ok);
        ASSERT_EQ(handle->RecallRecord(true), DsErr::Ok);
    }
    // The whole file is compared, header included, so neither operation may leave any other trace.
    EXPECT_EQ(fileBytes(file), original) << "recall writes the live flag back";

    TDbfHandlePtr handle = openTable(file);
    ASSERT_EQ(DbfSetRecNo(handle.get(), 1), DsErr::Ok);
    ASSERT_EQ(DbfDeleteRecord(handle.get()), DsErr::Ok);
    // 0xA1 is the offset of the first record's status byte, where a star means deleted.
    EXPECT_EQ(fileBytes(file)[0xA1], '*');
    // 0 lies before the first record and 3 behind the last. The position can be set to either, but
    // there is no record there to change. The buffer has the right 26 bytes, so the position is
    // what gets refused.
    for (int32_t recNo : {0, 3}) {
        DbfSetRecNo(handle.get(), recNo);
        EXPECT_EQ(DbfDeleteRecord(handle.get()), DsErr::NotCurrentRecord) << recNo;
        EXPECT_EQ(DbfUpdateRecord(handle.get(), std::vector<uint8_t>(26, ' ')), DsErr::NotCurrentRecord)
            << recNo;
    }
    ASSERT_EQ(DbfEmptyTable(handle.get()), DsErr::Ok);
    int32_t count = -1;
    DbfGetRecordCount(handle.get(), count);
    EXPECT_EQ(count, 0);
    handle.reset();
    const auto emptied = fileBytes(file);
    // The file is cut right behind the header, so the end mark 0x1A goes as well as the records.
    ASSERT_EQ(emptied.size(), 0xA1u);
    EXPECT_EQ(emptied.back(), 0x0D) << "an emptied file ends with the descriptor terminator";
    EXPECT_EQ(emptied[4], 0);

    // Opened for writing but shared: emptying is refused because other handles could be using the
    // records.
    TDbfHandlePtr shared = openTable(file, false, false);
    EXPECT_EQ(DbfEmptyTable(shared.get()), DsErr::TableBusy);
    // Must be closed first, since the exclusive open that follows would fail beside another
    // handle.
    shared.reset();
    TDbfHandlePtr readOnly = openTable(file, true, true);
    EXPECT_EQ(DbfEmptyTable(readOnly.get()), DsErr::TableReadOnly);
    EXPECT_EQ(DbfAppendRecord(readOnly.get(), std::vector<uint8_t>(26, ' ')), DsErr::TableReadOnly);
}

// An exclusive handle shuts out every other one, shared handles tolerate each other whether they
// read or write, and one shared handle is enough to prevent an exclusive open.
TEST_F(DbfFile, SharingFollowsTheOpenMode)
{
    const QString file = copyFixture(QStringLiteral("two_records.dbf"), dir.path());
    const auto original = fileBytes(file);
    TDbfHandlePtr second;
    {
        TDbfHandlePtr exclusive = openTable(file, false, true);
        EXPECT_EQ(DbfOpenTable(file, true, false, nullptr, second), DsErr::CannotOpenFile);
        EXPECT_EQ(DbfOpenTable(file, false, true, nullptr, second), DsErr::CannotOpenFile);
        EXPECT_EQ(second, nullptr);
        // Creation has to obtain the file before it clears it; the other order would lose the data
        // and then report the error.
        EXPECT_EQ(createTable(file, 4, kLevel4Fields), DsErr::CannotOpenFile);
        EXPECT_EQ(fileBytes(file), original) << "create never wipes a file another handle holds";
        try {
            // DbfCheck turns a result other than Ok into an exception carrying the message for
            // that result.
            DbfCheck(DbfOpenTable(file, true, false, nullptr, second));
            FAIL();
        } catch (const EDsDbfError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Cannot open file"));
        }
    }
    TDbfHandlePtr sharedA = openTable(file, true, false);
    TDbfHandlePtr sharedB = openTable(file, false, false);
    EXPECT_TRUE(sharedA && sharedB);
    EXPECT_EQ(DbfOpenTable(file, false, true, nullptr, second), DsErr::CannotOpenFile);
    EXPECT_EQ(DbfOpenTable(path(QStringLiteral("missing.dbf")), true, false, nullptr, second),
              DsErr::CannotOpenFile);
    // A handle already in use is refused rather than replaced, so the table it holds isn't closed
    // unnoticed.
    EXPECT_EQ(DbfOpenTable(file, true, false, nullptr, sharedA), DsErr::InvalidHandle);
}

TEST_F(DbfFile, FilesAreFoundWhateverTheirLetterCase)
{
    copyFixture(QStringLiteral("memo3.dbf"), dir.path());
    QFile::rename(path(QStringLiteral("memo3.dbf")), path(QStringLiteral("ADRESAR.DBF")));
    copyFixture(QStringLiteral("memo3.dbt"), dir.path());
    // The memo's name differs in case from both the table's real name and the name asked for, so
    // the memo has to be searched for separately.
    QFile::rename(path(QStringLiteral("memo3.dbt")), path(QStringLiteral("Adresar.Dbt")));
    TDbfHandlePtr handle = openTable(path(QStringLiteral("adresar.dbf")), true, false);
    ASSERT_TRUE(handle);
    // A missing memo file is no error at open, so a successful open alone wouldn't show that it
    // was found.
    EXPECT_TRUE(handle->BlobHandle().IsOpen());
}

TEST_F(DbfFile, MemoReading)
{
    struct Case {
        const char *table;
        int recNo;
        std::string text;
    };
    // 606 bytes are more than one 512-byte block, so reading has to continue into the next one.
    const std::string longText = "Dlouha" + std::string(600, 'x');
    const Case cases[] = {{"memo3", 1, "Prvni poznamka"},
                          {"memo3", 3, longText},
                          {"memo3", 2, ""},
                          {"memo4", 1, "Text \x8A"},
                          {"memo4", 3, "Druhy"}};
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.table);
        // The memo file is copied before the table is opened, because opening is when it gets
        // attached.
        copyFixture(name + QStringLiteral(".dbt"), dir.path());
        TDbfHandlePtr handle = openTable(copyFixture(name + QStringLiteral(".dbf"), dir.path()), true, false);
        ASSERT_EQ(handle->Header().Fields(1)->GetDataType(), FieldType::Memo);
        std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle.get())));
        // The records are visited out of order, so a memo must come from the record in hand and
        // not from the last one read.
        DbfSetRecNo(handle.get(), c.recNo);
        TDbfRecInfo info;
        ASSERT_EQ(DbfGetRecord(handle.get(), record, info), DsErr::Ok);
        int32_t size = -1;
        ASSERT_EQ(DbfGetBlobSize(handle.get(), record, 2, size), DsErr::Ok);
        EXPECT_EQ(size, int32_t(c.text.size())) << c.table << c.recNo;
        std::vector<uint8_t> text(static_cast<size_t>(size));
        int32_t read = -1;
        // With an empty record the memo is taken from the handle's current record, the one
        // DbfGetRecord has just read.
        EXPECT_EQ(DbfGetBlob(handle.get(), {}, 2, 0, text, read), DsErr::Ok);
        EXPECT_EQ(std::string(text.begin(), text.end()), c.text);
        std::vector<uint8_t> more(4096);
        if (size > 0) {
            // Asks for 4096 bytes from offset 2, more than the memo has. EndOfBlob isn't a plain
            // failure here: the bytes up to the end are delivered and read tells how many.
            EXPECT_EQ(DbfGetBlob(handle.get(), record, 2, 2, more, read), DsErr::EndOfBlob);
            EXPECT_GE(read, size - 2);
        }
        EXPECT_EQ(DbfPutBlob(handle.get(), record, 2, 0, text), DsErr::TableReadOnly);
        EXPECT_EQ(DbfTruncateBlob(handle.get(), record, 2, 5), DsErr::FieldReadOnly);
        const TDsFieldValue block = int32_t(5);
        // A memo field holds a block number in the table. Storing one directly is refused, since
        // it could point the record at another memo.
        EXPECT_EQ(DbfPutField(handle.get(), 2, record, &block), DsErr::FieldReadOnly);
    }
}

// A wrong memo header stops the table from opening, while a wrong length inside one memo shows up
// when that memo is read.
TEST_F(DbfFile, DamagedMemoFilesAreRefused)
{
    copyFixture(QStringLiteral("memo4.dbf"), dir.path());
    const QString memo = path(QStringLiteral("memo4.dbt"));
    auto bytes = fileBytes(fixturePath(QStringLiteral("memo4.dbt")));

    // The memo header takes 512 bytes; the first memo follows with a 4-byte mark and then its
    // length, low byte first.
    bytes[512 + 4] = 0xF0; // the first memo claims more than the file holds
    writeFileBytes(memo, bytes);
    {
        TDbfHandlePtr handle = openTable(path(QStringLiteral("memo4.dbf")), true, false);
        std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle.get())));
        TDbfRecInfo info;
        ASSERT_EQ(DbfNext(handle.get(), record, info), DsErr::Ok);
        int32_t size = -1;
        EXPECT_EQ(DbfGetBlobSize(handle.get(), record, 2, size), DsErr::InvalidDatabaseFile);
        // A failed call sets the size to 0, so a caller who allocates by it doesn't use an old or
        // damaged number.
        EXPECT_EQ(size, 0);
    }
    bytes[20] = 0; // no block size
    writeFileBytes(memo, bytes);
    // The same handle serves all the attempts below, because a failed open leaves it empty.
    TDbfHandlePtr handle;
    EXPECT_EQ(DbfOpenTable(path(QStringLiteral("memo4.dbf")), true, false, nullptr, handle),
              DsErr::InvalidDatabaseFile);
    writeFileBytes(memo, std::vector<uint8_t>(100, 0)); // memo header cut short
    EXPECT_EQ(DbfOpenTable(path(QStringLiteral("memo4.dbf")), true, false, nullptr, handle),
              DsErr::InvalidDatabaseFile);
    QFile::remove(memo); // a missing memo file is no error at open
    EXPECT_EQ(DbfOpenTable(path(QStringLiteral("memo4.dbf")), true, false, nullptr, handle), DsErr::Ok);
}

TEST_F(DbfFile, FailedWritesAreReported)
{
    const QString file = copyFixture(QStringLiteral("two_records.dbf"), dir.path());
    TDbfHandlePtr handle = openTable(file);
    auto record = newRecord(handle.get());
    {
        // The file may grow by the new record but not by the end mark behind it.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        // A limit on file size stands in for a full disk. With SIGXFSZ ignored, a write beyond the
        // limit returns an error; by default the signal would end the test process.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        // 161 + 3 * 26 = 239 bytes: the header and three records, with no byte for the end mark.
        // The soft limit alone is lowered, because a process without privileges can't raise its
        // hard limit again.
        limited.rlim_cur = rlim_t(0xA1 + 3 * 26);
        setrlimit(RLIMIT_FSIZE, &limited);
        const TDsResult r = DbfAppendRecord(handle.get(), record);
        // The limit applies to every file the process writes, so it's lifted before any check can
        // report a failure.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(r, DsErr::CannotWriteFile);
        // The new record had fitted and reached the file before the end mark failed, so it must be
        // cut off again and the old end mark put back.
        EXPECT_EQ(fileBytes(file), fileBytes(fixturePath(QStringLiteral("two_records.dbf"))))
            << "a failed append leaves the table as it was";
        // The handle's own count has to go back as well, or it would offer a third record that the
        // file doesn't hold.
        EXPECT_EQ(readForward(handle.get()), (std::vector<int>{1, 2}));
    }
    // A retry once there is room stores the record once.
    ASSERT_EQ(DbfAppendRecord(handle.get(), record), DsErr::Ok);
    EXPECT_EQ(readForward(handle.get()), (std::vector<int>{1, 2, 3}));
    const auto bytes = fileBytes(file);
    EXPECT_EQ(bytes[4], 3);
    // Header, three records and one end mark, 240 bytes: a remnant of the failed attempt would
    // make the file longer.
    ASSERT_EQ(bytes.size(), size_t(0xA1 + 3 * 26 + 1));
    EXPECT_EQ(bytes.back(), 0x1A);
    // Take the file away underneath the handle: every later write fails.
    handle->File().Close();
    EXPECT_EQ(DbfAppendRecord(handle.get(), record), DsErr::CannotWriteFile);
    // Setting the position doesn't touch the file, so it succeeds even with the file closed; the
    // deletion after it is what has to write.
    EXPECT_EQ(DbfSetRecNo(handle.get(), 1), DsErr::Ok);
    EXPECT_EQ(DbfDeleteRecord(handle.get()), DsErr::CannotWriteFile);
    // Emptying reports this failure by an exception, unlike the two calls above, which return a
    // result.
    EXPECT_THROW(DbfEmptyTable(handle.get()), EDsDbfError);
}

// While the header is held, appended records go to the file in blocks: a read
// writes what waits first, the release writes the header once, and a block the
// file cannot take is taken back whole.
TEST_F(DbfFile, AppendsWhileTheHeaderIsHeldGoInBlocks)
{
    const QString file = copyFixture(QStringLiteral("two_records.dbf"), dir.path());
    const auto original = fileBytes(file);
    TDbfHandlePtr handle = openTable(file);
    auto record = newRecord(handle.get());
    ASSERT_EQ(DbfHoldHeader(handle.get()), DsErr::Ok);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(DbfAppendRecord(handle.get(), record), DsErr::Ok);
    EXPECT_EQ(fileBytes(file), original) << "the block waits";
    // Reading must deliver the waiting records too, so it first writes them out: two old ones and
    // three new ones.
    EXPECT_EQ(readForward(handle.get()), (std::vector<int>{1, 2, 3, 4, 5}));
    auto bytes = fileBytes(file);
    // 161 + 5 * 26 + 1 = 292 bytes, so the block is written with one end mark behind it, not one
    // for each record.
    ASSERT_EQ(bytes.size(), size_t(0xA1 + 5 * 26 + 1));
    EXPECT_EQ(bytes.back(), 0x1A);
    // Byte 4 is the low byte of the record count. Until the release the file holds more records
    // than its header admits.
    EXPECT_EQ(bytes[4], 2) << "the header waits for the release";
    ASSERT_EQ(DbfReleaseHeader(handle.get()), DsErr::Ok);
    const auto released = fileBytes(file);
    EXPECT_EQ(released[4], 5);

    ASSERT_EQ(DbfHoldHeader(handle.get()), DsErr::Ok);
    ASSERT_EQ(DbfAppendRecord(handle.get(), record), DsErr::Ok);
    ASSERT_EQ(DbfAppendRecord(handle.get(), record), DsErr::Ok);
    {
        // Room for one more record, not for two.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        // 161 + 6 * 26 + 1 = 318 bytes. The two waiting records with their end mark need 344, so
        // the write stops partway through the block.
        limited.rlim_cur = rlim_t(0xA1 + 6 * 26 + 1);
        setrlimit(RLIMIT_FSIZE, &limited);
        const TDsResult r = DbfReleaseHeader(handle.get());
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(r, DsErr::CannotWriteFile);
    }
    // The first of the two records would have fitted, but the block counts as one unit and neither
    // may remain.
    EXPECT_EQ(fileBytes(file), released) << "a failed block leaves the table as it was";
    int32_t count = 0;
    EXPECT_EQ(DbfGetRecordCount(handle.get(), count), DsErr::Ok);
    // The refused records leave the handle's count too; it returns to the five records of the last
    // release.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(readForward(handle.get()), (std::vector<int>{1, 2, 3, 4, 5}));
}

// Every function of the interface tried here must answer a null handle with a result instead of
// using it.
TEST_F(DbfFile, NullHandles)
{
    TDbfHandlePtr none;
    std::vector<uint8_t> record(8);
    TDbfRecInfo info;
    int32_t n = 0;
    bool null = false;
    EXPECT_EQ(DbfCloseTable(none), DsErr::InvalidHandle);
    EXPECT_EQ(DbfFirst(nullptr), DsErr::InvalidHandle);
    EXPECT_EQ(DbfNext(nullptr, record, info), DsErr::InvalidHandle);
    EXPECT_EQ(DbfAppendRecord(nullptr, record), DsErr::InvalidHandle);
    EXPECT_EQ(DbfDeleteRecord(nullptr), DsErr::InvalidHandle);
    EXPECT_EQ(DbfGetRecordCount(nullptr, n), DsErr::InvalidHandle);
    EXPECT_EQ(DbfGetField(nullptr, 1, record, nullptr, null), DsErr::InvalidHandle);
    // This function returns a size and has no result code to give, so 0 stands for no table.
    EXPECT_EQ(DbfGetRecordSize(nullptr), 0);
}

} // namespace
