// Decoding the bytes of character and numeric fields as a record holds them, and
// the code page's translation that the open table hands to its fields.
#include "tests/dbf/support/dbf_test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dbftest;
using plat::FieldType;

namespace
{

class FieldDecode : public ::testing::Test
{
protected:
    static constexpr size_t kTextLength = 20;
    static constexpr size_t kNumberLength = 19;

    // NAZEV C 20 at offset 1, CENA N 19,4 at offset 21.
    TDbfHandlePtr open(CP_TYPE codePage = ascii_ANSI)
    {
        const QString file = dir.filePath(QStringLiteral("decode.dbf"));
        EXPECT_EQ(createTable(file, 4, {{"NAZEV", FieldType::String, 20}, {"CENA", FieldType::Float}}),
                  DsErr::Ok);
        TDbfOptions options;
        options.CodePage = codePage;
        TDbfHandlePtr handle;
        EXPECT_EQ(DbfOpenTable(file, false, true, &options, handle), DsErr::Ok);
        record.assign(size_t(DbfGetRecordSize(handle.get())), ' ');
        return handle;
    }
    // The field's bytes: text, then blanks up to the field's length.
    void setBytes(size_t offset, size_t length, std::string_view text)
    {
        ASSERT_LE(text.size(), length);
        std::fill_n(record.begin() + std::ptrdiff_t(offset), length, uint8_t(' '));
        std::copy(text.begin(), text.end(), record.begin() + std::ptrdiff_t(offset));
    }

    QTemporaryDir dir;
    std::vector<uint8_t> record;
};

TEST_F(FieldDecode, TextsLoseTheirTrailingBlanksAndEndAtAZeroByte)
{
    using namespace std::string_literals;
    const TDbfHandlePtr handle = open();
    struct Case {
        std::string bytes;
        std::string text;
        bool null;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST", false},
        {"X                  Y", "X                  Y", false},
        {"ABCDEFGH", "ABCDEFGH", false},
        {"ABCDEFGHI", "ABCDEFGHI", false},
        {"  odsazeno", "  odsazeno", false},
        {"P\x9A"
         "enice ozim\xE1",
         "P\x9A"
         "enice ozim\xE1",
         false},
        {"", " ", true},
        {"AB \0CD"s, "AB", false},
        {"ABCDEFGHIJ\0KLMN"s, "ABCDEFGHIJ", false},
        {" \0"s, " ", false},
        {"\0"s, "", false},
    };
    // One value serves every case, as a caller keeps it from record to record:
    // a shorter text must not keep the end of a longer one.
    TDsFieldValue reused = 1.5;
    for (const Case &c : cases) {
        setBytes(1, kTextLength, c.bytes);
        bool null = !c.null;
        ASSERT_EQ(DbfGetField(handle.get(), 1, record, &reused, null), DsErr::Ok);
        EXPECT_EQ(std::get<std::string>(reused), c.text) << c.bytes;
        EXPECT_EQ(null, c.null) << c.bytes;
        TDsFieldValue fresh;
        ASSERT_EQ(DbfGetField(handle.get(), 1, record, &fresh, null), DsErr::Ok);
        EXPECT_EQ(std::get<std::string>(fresh), c.text) << c.bytes;
        ASSERT_EQ(DbfGetField(handle.get(), 1, record, nullptr, null), DsErr::Ok);
        EXPECT_EQ(null, c.null) << "null without a value: " << c.bytes;
    }
}

TEST_F(FieldDecode, NumbersReadAsTheNearestDouble)
{
    using namespace std::string_literals;
    const TDbfHandlePtr handle = open();
    struct Case {
        std::string bytes; // right-aligned in the field
        double value;
        bool null;
    };
    const Case cases[] = {
        {"123.4500", 123.45, false},
        {"-0.5000", -0.5, false},
        {"0.0003", 0.0003, false},
        {"99.9900", 99.99, false},
        {"1234567890.1234", 1234567890.1234, false},
        // More digits than a double holds exactly: rounded like any decimal text.
        {"9007199254740993", 9007199254740993.0, false},
        {"1234567890123456789", 1234567890123456789.0, false},
        {"1.5e3", 1500, false},
        {"+5", 5, false},
        {".5", 0.5, false},
        {"5.", 5, false},
        {"12\0ab"s, 12, false},
        {"", 0, true},
        // Texts that are no number read as 0.
        {"12 3", 0, false},
        {"1.2.3", 0, false},
        {"-", 0, false},
        {"abc", 0, false},
    };
    for (const Case &c : cases) {
        setBytes(21, kNumberLength, "");
        std::copy(c.bytes.begin(), c.bytes.end(),
                  record.begin() + std::ptrdiff_t(21 + kNumberLength - c.bytes.size()));
        TDsFieldValue value;
        bool null = !c.null;
        ASSERT_EQ(DbfGetField(handle.get(), 2, record, &value, null), DsErr::Ok);
        EXPECT_EQ(std::get<double>(value), c.value) << c.bytes;
        EXPECT_EQ(null, c.null) << c.bytes;
    }
}

TEST_F(FieldDecode, TheTablesCodePageReachesItsFields)
{
    // Windows-1250 0xB0 (degree sign) is 0xF8 in code page 852; 0x9F 0x82
    // there read as the plain letters "ce".
    const TDbfHandlePtr handle = open(dBASE_CSY_cp852);
    const TDsFieldValue degrees = std::string("20\xB0"
                                              "C");
    ASSERT_EQ(DbfPutField(handle.get(), 1, record, &degrees), DsErr::Ok);
    EXPECT_EQ(std::string(record.begin() + 1, record.begin() + 5), "20\xF8"
                                                                   "C");
    TDsFieldValue value;
    bool null = true;
    ASSERT_EQ(DbfGetField(handle.get(), 1, record, &value, null), DsErr::Ok);
    EXPECT_EQ(std::get<std::string>(value), "20\xB0"
                                            "C");

    setBytes(1, kTextLength, "\x9F\x82 ok");
    ASSERT_EQ(DbfGetField(handle.get(), 1, record, &value, null), DsErr::Ok);
    EXPECT_EQ(std::get<std::string>(value), "ce ok");

    // A code page changed on the open table applies to its fields from then on.
    handle->SetCodePage(ascii_ANSI);
    ASSERT_EQ(DbfGetField(handle.get(), 1, record, &value, null), DsErr::Ok);
    EXPECT_EQ(std::get<std::string>(value), "\x9F\x82 ok");
    ASSERT_EQ(DbfPutField(handle.get(), 1, record, &degrees), DsErr::Ok);
    EXPECT_EQ(std::string(record.begin() + 1, record.begin() + 5), "20\xB0"
                                                                   "C");
}

} // namespace
