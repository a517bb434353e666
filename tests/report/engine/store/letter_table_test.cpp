/*
 * Checks the conversion of accented letters between Windows-1250, CP852, Kamenický (slCP867) and
 * plain ASCII, one byte at a time and for whole texts. One string of letters in Kamenický order
 * drives the tests: a letter's place in it gives its Kamenický code, and a python3 process
 * supplies the other codes, so the table is never compared with itself. Bytes outside the letters
 * must come through unchanged. python3 has to be on the path.
 */
#include "platform/text/cp1250.h"
#include "report/engine/store/LetterTable.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{

// The letters in the order of their Kamenický codes 80 to AB hex.
const char16_t kKamenickyOrder[] = u"ČüéďäĎŤčěĚĹÍľĺÄÁÉžŽôöÓůÚýÖÜŠĽÝŘťáíóúňŇŮÔšřŕŔ";

struct Codes {
    unsigned char plain, cp852, cp1250;
};

// Python's own codecs as the independent reference: each letter's Windows-1250 and
// CP852 byte and its base letter without the accent.
std::map<char16_t, Codes> codesFromPython()
{
    // Prints one line a letter with three hex bytes: Windows-1250, base letter, CP852; č gives "e8
    // 63 9f". NFD splits a letter into its base and the accent, and [0] keeps the base.
    const char *script = R"(
import sys, unicodedata
for c in sys.argv[1]:
    base = unicodedata.normalize('NFD', c)[0]
    print(c.encode('cp1250').hex(), base.encode('ascii').hex(), c.encode('cp852').hex())
)";
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(script), QString::fromUtf16(kKamenickyOrder)});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::map<char16_t, Codes> codes;
    // trimmed() drops the last line end, which would otherwise give an empty line without the
    // three bytes.
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> hex = line.split(' ');
        const auto byte = [&](int i) { return static_cast<unsigned char>(hex.at(i).toUInt(nullptr, 16)); };
        // The script's order differs from that of the fields, so the indexes 1, 2, 0 must change
        // together with its print call.
        codes[plat::cp1250ToUnicode(byte(0))] = Codes{byte(1), byte(2), byte(0)};
    }
    return codes;
}

TEST(LetterTable, EveryLetterInEveryColumnAgreesWithPythonsCodecs)
{
    const std::map<char16_t, Codes> codes = codesFromPython();
    // A letter given twice would fall together in the map, so the size also shows that the letters
    // are all different.
    ASSERT_EQ(codes.size(), size_t(kLetterCount));
    for (int row = 0; row < kLetterCount; ++row) {
        const char16_t letter = kKamenickyOrder[row];
        const Codes &c = codes.at(letter);
        // For instance č stands at index 7 and so has the code 87 hex.
        const unsigned char kamenicky = static_cast<unsigned char>(0x80 + row);
        const QString name = QString(QChar(letter));
        EXPECT_EQ(ConvertLetter(slCP1250, slASCII, c.cp1250), c.plain) << name.toStdString();
        EXPECT_EQ(ConvertLetter(slCP1250, slCP867, c.cp1250), kamenicky) << name.toStdString();
        EXPECT_EQ(ConvertLetter(slCP1250, slCP852, c.cp1250), c.cp852) << name.toStdString();
        EXPECT_EQ(ConvertLetter(slCP1250, slCP1250, c.cp1250), c.cp1250) << name.toStdString();
        // And back from each code page.
        EXPECT_EQ(ConvertLetter(slCP867, slCP1250, kamenicky), c.cp1250) << name.toStdString();
        EXPECT_EQ(ConvertLetter(slCP852, slCP1250, c.cp852), c.cp1250) << name.toStdString();
        EXPECT_EQ(ConvertLetter(slCP852, slCP867, c.cp852), kamenicky) << name.toStdString();
    }
}

// Only the 44 letters are converted: every other Windows-1250 byte (ł, ą, ß, the
// quotes, the C1 bytes ...) passes unchanged in every language.
TEST(LetterTable, OtherBytesPassUnchanged)
{
    std::set<unsigned char> letters;
    for (int row = 0; row < kLetterCount; ++row) {
        unsigned char byte = 0;
        ASSERT_TRUE(plat::unicodeToCp1250(kKamenickyOrder[row], byte));
        letters.insert(byte);
    }
    // An int, because an unsigned char would wrap from 255 to 0 and the loop would never end.
    for (int byte = 0; byte < 256; ++byte) {
        if (letters.count(static_cast<unsigned char>(byte)))
            continue;
        for (int language : {slUndefined, slASCII, slCP867, slCP852, slCP1250})
            EXPECT_EQ(ConvertLetter(slCP1250, language, static_cast<unsigned char>(byte)), byte)
                << std::hex << byte << " in " << language;
    }
}

TEST(LetterTable, TextsConvertLetterByLetter)
{
    struct Case {
        TSestLanguage language;
        QByteArray expected;
    };
    const QByteArray text = plat::toCp1250(u"řídký ł, Žluťoučký kůň: 12 Kč");
    // ł is not among the letters and stays B3 in every row. A hex escape takes in all hex digits
    // that follow, so the d after \xa1 is written as \x64 in one row and split off into a literal
    // of its own in the other.
    const Case cases[] = {
        {slUndefined, text},
        {slASCII, "ridky \xb3, Zlutoucky kun: 12 Kc"},
        {slCP867, "\xa9\xa1\x64k\x98 \xb3, \x92lu\x9fou\x87k\x98 k\x96\xa4: 12 K\x87"},
        {slCP852, "\xfd\xa1"
                  "dk\xec \xb3, \xa6lu\x9cou\x9fk\xec k\x85\xe5: 12 K\x9f"},
        {slCP1250, text},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConvertText(slCP1250, c.language, text).toHex(' '), c.expected.toHex(' ')) << c.language;
    // It comes back whole because the one foreign byte, B3 for ł, lies outside the Kamenický codes
    // 80 to AB and can't be taken for a letter on the way back.
    EXPECT_EQ(ConvertText(slCP867, slCP1250, ConvertText(slCP1250, slCP867, text)), text) << "round trip";
    EXPECT_EQ(ConvertText(slCP1250, slCP867, QByteArray("\xf8\xed", 2)), QByteArray("\xa9\xa1", 2));
}

} // namespace
