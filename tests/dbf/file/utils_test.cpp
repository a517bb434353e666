/*
 * Exercises the engine's small helpers: wildcard matching on byte strings, character and
 * byte-order routines, path endings, a byte search through a file, and the step from an error code
 * to an exception. The tests are independent of each other and mostly compare a call with a
 * literal result. The file search is the one with setup: it writes a temporary file, opens it,
 * searches it and closes it before the next content is written to the same path.
 */
#include "dbf/file/DsConsts.h"
#include "dbf/file/DsDbUtils.h"
#include "dbf/file/DsFile.h"
#include "tests/dbf/support/dbf_test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

TEST(DbUtils, PatternMatch)
{
    struct Case {
        const char *text;
        const char *mask;
        bool sensitive;
        bool insensitive;
    };
    // The accented literals are split after the escape because 'e' and 'E' are hexadecimal digits
    // and would otherwise be read as part of it.
    const Case cases[] = {
        {"", "*", true, true},
        {"anything", "*", true, true},
        {"ABC", "AB*", true, true},
        {"AB", "AB*", true, true},
        {"A", "AB*", false, false},
        {"xxAB", "*AB", true, true},
        {"ABC", "A?C", true, true},
        {"ABBC", "A?C", false, false},
        {"abc", "ABC", false, true},
        {"", "", false, false},
        {"ABC", "", false, false},
        {"AB", "ABC", false, false},
        {"\xE8"
         "ep",
         "\xC8"
         "EP",
         false, true},
        {"PSENICE", "P*N*E", true, true},
        {"PSENICE", "P*X*E", false, false},
        {"ABAB", "*B*B", true, true},
        {"AXB", "A**B", true, true},
        {"AB", "A*?B", false, false},
        {"ACB", "A*?B", true, true},
        {"xyz", "?y*", true, true},
    };
    // Every pair goes through both functions. In "A*?B" the star may be empty but the '?' may not,
    // so "AB" fails and "ACB" passes.
    for (const Case &c : cases) {
        EXPECT_EQ(MatchMask(c.text, c.mask, '?', '*'), c.sensitive) << c.text << " ~ " << c.mask;
        EXPECT_EQ(MatchMaskText(c.text, c.mask, '?', '*'), c.insensitive) << c.text << " ~ " << c.mask;
    }
    EXPECT_TRUE(MatchSameLength("ABC", "A?C", '?'));
    // Two empty strings have the same length and still do not match, as with the empty mask above.
    EXPECT_FALSE(MatchSameLength("", "", '?'));
}

TEST(DbUtils, SmallRoutines)
{
    // Positions count from 1 and 0 means not found. The search includes the start position, and a
    // start beyond the end, like 9 here, gives 0 as well.
    EXPECT_EQ(PosCharFrom("a;b;c", ';', 1), 2);
    EXPECT_EQ(PosCharFrom("a;b;c", ';', 3), 4);
    EXPECT_EQ(PosCharFrom("a;b;c", ';', 5), 0);
    EXPECT_EQ(PosCharFrom("a;b;c", ';', 9), 0);
    const uint8_t blanks[] = {' ', 'x', ' ', ' '};
    EXPECT_EQ(CountChar(' ', blanks), 3u);
    EXPECT_EQ(SwapLong(0x11223344u), 0x44332211u);
    EXPECT_EQ(SwapInt64(0x0102030405060708ull), 0x0807060504030201ull);
    EXPECT_EQ(BoolToText(true), QStringLiteral("True"));
    EXPECT_EQ(BoolToText(false), QStringLiteral("False"));
    // An empty path stays empty; adding a delimiter would make it the root directory.
    EXPECT_EQ(IncludePathDelimiter(QString()), QString());
    EXPECT_EQ(IncludePathDelimiter(QStringLiteral("data")), QStringLiteral("data/"));
    EXPECT_EQ(IncludePathDelimiter(QStringLiteral("data/")), QStringLiteral("data/"));
    // A trailing backslash is replaced, not followed by a second delimiter.
    EXPECT_EQ(IncludePathDelimiter(QStringLiteral("data\\")), QStringLiteral("data/"));
}

TEST(DbUtils, FindBytesInFile)
{
    // Declared before the file object, so it is destroyed after it and the directory outlives the
    // open file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memo.bin"));
    const uint8_t pattern[] = {0x1A, 0x1A};

    std::vector<uint8_t> bytes(20000, 'x');
    bytes[8191] = 0x1A; // straddles the first two chunks
    bytes[8192] = 0x1A;
    dbftest::writeFileBytes(path, bytes);
    TDsFile file;
    ASSERT_TRUE(file.Open(path, TDsFile::Access::ReadOnly, TDsFile::Share::Shared));
    EXPECT_EQ(FindBytesInFile(file, 0, pattern), 8191);
    // Starting at 8192 leaves just the second byte of the pair in range, so half a pattern must
    // not count.
    EXPECT_EQ(FindBytesInFile(file, 8192, pattern), -1);
    file.Close();

    // The pattern's first byte is the last byte of the file; the search has to stop there without
    // a match.
    std::vector<uint8_t> single(100, 'x');
    single.back() = 0x1A;
    dbftest::writeFileBytes(path, single);
    ASSERT_TRUE(file.Open(path, TDsFile::Access::ReadOnly, TDsFile::Share::Shared));
    EXPECT_EQ(FindBytesInFile(file, 0, pattern), -1);
    file.Close();

    std::vector<uint8_t> tail(9000, 'x');
    tail[8998] = 0x1A;
    tail[8999] = 0x1A;
    dbftest::writeFileBytes(path, tail);
    ASSERT_TRUE(file.Open(path, TDsFile::Access::ReadOnly, TDsFile::Share::Shared));
    // The match ends with the file and the start is not at a chunk boundary. The result is counted
    // from the start of the file, not from 10, which would give 8988.
    EXPECT_EQ(FindBytesInFile(file, 10, pattern), 8998);
}

TEST(DbUtils, DbfCheckRaisesTheCodesMessage)
{
    EXPECT_NO_THROW(DbfCheck(DsErr::Ok));
    try {
        DbfCheck(DsErr::EndOfFile);
        // Without this a call that returns quietly would skip the handler and let the test pass.
        FAIL() << "no exception";
    } catch (const plat::EDatabaseError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("End of file"));
    }
    EXPECT_THROW(DbfCheck(DsErr::CannotOpenFile), EDsDbfError);
    // Looks the texts up by code without raising anything, which pins these codes to their
    // messages.
    EXPECT_STREQ(DsErrorMessages[DsErr::RecordDeleted],
                 "The cursor is positioned on a record that has been deleted");
    EXPECT_STREQ(DsErrorMessages[DsErr::UnexpectedIdentifier], "Unexpected identifier");
}

} // namespace
