/*
 * Checks the code page tables that turn stored file bytes into the program's text bytes and back.
 * Two small helpers look up one byte for one direction, and several tests compare those lookups
 * with rows of expected pairs. Reading loses information: accented letters may come in plain and
 * bytes without a counterpart become '#', so the two directions are not inverses. The last tests
 * run whole strings through the translation calls and check the upper-case table.
 */
#include "dbf/file/DsCP.h"
#include "dbf/file/DsDbUtils.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Gives the byte to store for a text byte. The uint8_t parameter keeps the index within 0 to 255,
// so int loop counters are cast first.
uint8_t toFile(CP_TYPE cp, uint8_t b)
{
    return ToFileTable(cp)[b];
}

// Gives the text byte for a stored one. Several stored bytes can share a result: in code page 852
// both 0x82 and 0xD8 read as 'e'.
uint8_t fromFile(CP_TYPE cp, uint8_t b)
{
    return FromFileTable(cp)[b];
}

TEST(CodePages, LanguageDriverBytesAndNames)
{
    struct Row {
        CP_TYPE cp;
        uint8_t ldid;
        const char *driver;
    };
    // A driver name does not identify a page: "ascii" stands here with 0x75 and with 0x83, so the
    // driver byte has to be checked too.
    const Row rows[] = {{Access_General, 0x5A, "ACCGEN"},    {ascii_ANSI, 0x57, "DBWINUS0"},
                        {dBASE_BUL_868, 0x8E, "BGDB868"},    {dBASE_CSY_cp852, 0x1F, "DB852CZ0"},
                        {dBASE_TRK_cp857, 0x88, "DB857TR0"}, {FoxPro_Czech_1250, 0x9B, "FOXCZWIN"},
                        {Paradox_ascii, 0x75, "ascii"},      {Pdox_ascii_Japan, 0x83, "ascii"},
                        {pdx_ISO_L_2_Czech, 0x65, "il2czw"}, {WEurope_ANSI, 0x58, "DBWINWE0"}};
    for (const Row &row : rows) {
        EXPECT_EQ(CodePageInfo(row.cp).LanguageDriver, row.ldid) << int(row.cp);
        EXPECT_STREQ(CodePageInfo(row.cp).DriverName, row.driver) << int(row.cp);
    }
    // Ties the count to the last enumerator, so a page added after it makes this fail until the
    // count is settled.
    EXPECT_EQ(int(WEurope_ANSI) + 1, kCodePageCount);
}

TEST(CodePages, AnsiPagesTranslateNothing)
{
    for (CP_TYPE cp : {ascii_ANSI, Access_General, Borland_DEU_Latin1, FoxPro_Czech_1250, Pdox_ANSI_Czech,
                       pdx_ANSI_ISO_L_2_CZ, WEurope_ANSI, dBASE_JPN_cp932}) {
        // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
        for (int b = 0; b < 256; ++b) {
            ASSERT_EQ(toFile(cp, uint8_t(b)), b) << int(cp);
            ASSERT_EQ(fromFile(cp, uint8_t(b)), b) << int(cp);
        }
    }
}

TEST(CodePages, Cp852PairFollowsTheRule)
{
    // Three outcomes are covered: accented letters lose their accent (0x9F gives 'c'), signs with
    // an equal keep it (0xF8 gives 0xB0), and the rest, 0x7F included, become '#'.
    const std::pair<uint8_t, uint8_t> fromRows[] = {
        {0x82, 'e'},  {0x9F, 'c'},  {0xAC, 'C'},  {0xA6, 'Z'},  {0xD8, 'e'},  {0xFD, 'r'},
        {0x85, 'u'},  {0xDE, 'U'},  {0xE6, 'S'},  {0xEC, 'y'},  {0xF8, 0xB0}, {0xF5, 0xA7},
        {0xCF, 0xA4}, {0xAE, 0xAB}, {0xAF, 0xBB}, {0xAA, 0xAC}, {0xF0, 0xAD}, {0xFF, 0xA0},
        {0x9E, '#'},  {0xB0, '#'},  {0xB4, '#'},  {0x7F, '#'},  {'A', 'A'}};
    for (CP_TYPE cp : {dBASE_CSY_cp852, Paradox_Czech_852, pdx_Czech_852_CH}) {
        for (const auto &[file, text] : fromRows)
            EXPECT_EQ(fromFile(cp, file), text) << std::hex << int(file);
    }
    // The same eight sign pairs as above, turned round. From 0x7F up nothing else has a way back,
    // so accented letters are written as '#'.
    const std::vector<std::pair<int, int>> toRows = {{0xA0, 0xFF}, {0xA4, 0xCF}, {0xA7, 0xF5}, {0xAB, 0xAE},
                                                     {0xAC, 0xAA}, {0xAD, 0xF0}, {0xB0, 0xF8}, {0xBB, 0xAF}};
    for (int c = 0x7F; c < 256; ++c) {
        int expected = '#';
        for (const auto &[text, file] : toRows) {
            if (text == c)
                expected = file;
        }
        EXPECT_EQ(toFile(dBASE_CSY_cp852, uint8_t(c)), expected) << std::hex << c;
    }
}

TEST(CodePages, CyrillicPairsMapWindows1251Letters)
{
    EXPECT_EQ(toFile(dBASE_RUS_cp866, 0xC0), 0x80);
    EXPECT_EQ(fromFile(dBASE_RUS_cp866, 0x80), 0xC0);
    // The letters need two offsets because box drawing splits them in the file page: 0xC0-0xEF go
    // to 0x80-0xAF, while 0xF0-0xFF skip 0xB0-0xDF and land on 0xE0-0xEF.
    for (int c = 0xC0; c < 0xF0; ++c)
        EXPECT_EQ(toFile(Paradox_Cyrr_866, uint8_t(c)), c - 0x40);
    for (int c = 0xF0; c < 0x100; ++c)
        EXPECT_EQ(toFile(Paradox_Cyrr_866, uint8_t(c)), c - 0x10);
    // The last four rows go to the byte of a similar letter: 0x81 and 0xC3 both give 0x83, so
    // these cannot be read back.
    const std::pair<uint8_t, uint8_t> extra866[] = {
        {0xA8, 0xF0}, {0xB8, 0xF1}, {0xAA, 0xF2}, {0xBA, 0xF3}, {0xAF, 0xF4}, {0xBF, 0xF5},
        {0xA1, 0xF6}, {0xA2, 0xF7}, {0xB0, 0xF8}, {0xB7, 0xFA}, {0xB9, 0xFC}, {0xA4, 0xFD},
        {0xA0, 0xFF}, {0x81, 0x83}, {0x83, 0xA3}, {0x8D, 0x8A}, {0x9D, 0xAA}};
    for (const auto &[text, file] : extra866)
        EXPECT_EQ(toFile(dBASE_RUS_cp866, text), file) << std::hex << int(text);
    // Box drawing reads as '#'.
    for (int b = 0xB0; b < 0xE0; ++b)
        EXPECT_EQ(fromFile(dBASE_RUS_cp866, uint8_t(b)), '#');

    // MIK: А-я at 0x80-0xBF, and the letters it lacks go to the nearest one.
    EXPECT_EQ(fromFile(dBASE_BUL_868, 0x80), 0xC0);
    // One offset serves this page throughout, since its 64 letters are not split: 0xFF - 0x40 is
    // 0xBF.
    EXPECT_EQ(fromFile(Paradox_BUL_868, 0xBF), 0xFF);
    const std::pair<uint8_t, uint8_t> extra868[] = {{0xA1, 0x93}, {0xA2, 0xB3}, {0xA8, 0x85},
                                                    {0xB8, 0xA5}, {0x81, 0x83}, {0xE0, 0xA0}};
    for (const auto &[text, file] : extra868)
        EXPECT_EQ(toFile(dBASE_BUL_868, text), file) << std::hex << int(text);
}

TEST(CodePages, KamenickyLettersReadPlain)
{
    for (CP_TYPE cp : {dBASE_CSY_cp867, FoxPro_Czech_DOS895, Paradox_Czech_867, pdx_Czech_867_CH}) {
        EXPECT_EQ(fromFile(cp, 0x80), 'C');  // Č
        EXPECT_EQ(fromFile(cp, 0x87), 'c');  // č
        EXPECT_EQ(fromFile(cp, 0xA9), 'r');  // ř
        EXPECT_EQ(fromFile(cp, 0xAD), 0xA7); // §
        EXPECT_EQ(fromFile(cp, 0xC4), '#');  // box drawing
        EXPECT_EQ(toFile(cp, 0xA7), 0xAD);
        EXPECT_EQ(toFile(cp, 0xE8), '#'); // Windows-1250 č has no way back
    }
}

TEST(CodePages, DeleteByteBecomesHashOnlyInItsSets)
{
    for (CP_TYPE cp : {dBASE_TRK_cp857, dBASE_PTG_cp860, Paradox_ISL_861, dBASE_FRC_cp863, pdx_ISO_L_2_Czech})
        EXPECT_EQ(fromFile(cp, 0x7F), '#') << int(cp);
    for (CP_TYPE cp : {dBASE_ENU_cp437, dBASE_DEU_cp850, dBASE_RUS_cp866, SQL_Link_ROMAN8})
        EXPECT_EQ(fromFile(cp, 0x7F), 0x7F) << int(cp);
    EXPECT_EQ(fromFile(pdx_ISO_L_2_Czech, 0xE8), 'c');
    EXPECT_EQ(fromFile(dBASE_ENU_cp437, 0x81), 'u'); // ü
    EXPECT_EQ(fromFile(dBASE_ENU_cp437, 0xE1), '#'); // ß has no plain form
}

TEST(CodePages, TranslationThroughTheTables)
{
    // Both calls work in place and byte for byte, so the length stays the same.
    std::string text = "\x9F\x82 ok";
    TranslateFromFile(dBASE_CSY_cp852, std::span(reinterpret_cast<uint8_t *>(text.data()), text.size()));
    EXPECT_EQ(text, "ce ok");
    std::string out = "\xE8\xB0";
    TranslateToFile(dBASE_CSY_cp852, std::span(reinterpret_cast<uint8_t *>(out.data()), out.size()));
    EXPECT_EQ(out, "#\xF8");
}

TEST(CodePages, UpperCaseTable)
{
    const uint8_t *upper = UpperCaseTable();
    // No single offset gives the upper case: 0xE8 drops by 0x20, 0x9A by 0x10 and 0xBE by 1. Bytes
    // without an upper form, such as 0xB5 and '1', map to themselves.
    const std::pair<int, int> rows[] = {{'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {0xE8, 0xC8}, {0xFF, 0xDF},
                                        {0x9A, 0x8A}, {0x9E, 0x8E}, {0xBE, 0xBD}, {0xB3, 0xB2}, {0xBF, 0xAF},
                                        {0x83, 0x81}, {0xB5, 0xB5}, {'1', '1'}};
    for (const auto &[lower, up] : rows)
        EXPECT_EQ(upper[lower], up) << std::hex << lower;
}

} // namespace
