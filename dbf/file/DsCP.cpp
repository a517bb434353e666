/*
 * Finds the translation tables of a code page and builds the upper-case table. A code page leads
 * through CodePageInfo to the index of its table pair, and TranslationOf replaces tables that
 * change nothing by nullptr.
 */
#include "dbf/file/DsCP.h"

#include <array>

namespace
{

#include "dbf/file/DsCPTables.inc"

std::array<uint8_t, 256> makeUpperCaseTable()
{
    std::array<uint8_t, 256> table{};
    // Every byte starts as itself, so those not touched below stay unchanged.
    for (int b = 0; b < 256; ++b)
        table[size_t(b)] = uint8_t(b);
    for (int b = 'a'; b <= 'z'; ++b)
        table[size_t(b)] = uint8_t(b - 'a' + 'A');
    // This half moves down by a fixed 0x20, for example 0xE8 to 0xC8.
    for (int b = 0xE0; b <= 0xFF; ++b)
        table[size_t(b)] = uint8_t(b - 0x20);
    // These letters lie at no common distance from their capitals, so each is listed as lower,
    // then upper.
    static const uint8_t pairs[][2] = {{0x83, 0x81}, {0x90, 0x80}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D},
                                       {0x9E, 0x8E}, {0x9F, 0x8F}, {0xA2, 0xA1}, {0xB3, 0xB2}, {0xB4, 0xA5},
                                       {0xB8, 0xA8}, {0xBA, 0xAA}, {0xBC, 0xA3}, {0xBE, 0xBD}, {0xBF, 0xAF}};
    for (const auto &pair : pairs)
        table[pair[0]] = pair[1];
    return table;
}

const uint8_t *unlessIdentity(const uint8_t *table)
{
    for (int b = 0; b < 256; ++b) {
        if (table[b] != b)
            return table;
    }
    return nullptr;
}

} // namespace

const TDsCodePageInfo &CodePageInfo(CP_TYPE codePage)
{
    // A value past the table falls back to ascii_ANSI.
    return kCodePages[codePage < kCodePageCount ? codePage : ascii_ANSI];
}

const uint8_t *ToFileTable(CP_TYPE codePage)
{
    return kToFileTables[CodePageInfo(codePage).TablePair];
}

const uint8_t *FromFileTable(CP_TYPE codePage)
{
    return kFromFileTables[CodePageInfo(codePage).TablePair];
}

TDsTranslation TranslationOf(CP_TYPE codePage)
{
    return {unlessIdentity(ToFileTable(codePage)), unlessIdentity(FromFileTable(codePage))};
}

const uint8_t *UpperCaseTable()
{
    // Built on the first call and kept until the program ends, so the pointer stays valid.
    static const std::array<uint8_t, 256> table = makeUpperCaseTable();
    return table.data();
}
