// The element patterns and texts of the codes, worked out by hand from the published
// tables, and the texts that no code can hold.
#include "report/engine/barcode/BarcodePattern.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace barcode;

namespace
{

struct Expected {
    int symbology;
    QString text;
    bool checkDigit;
    QString shown;
    std::string elements; // the whole pattern, or its end when `tailOnly`
    bool tailOnly = false;
};

void expectPatterns(const std::vector<Expected> &cases)
{
    for (const Expected &c : cases) {
        const Pattern p = buildPattern(c.symbology, c.text, c.checkDigit);
        const std::string what = std::to_string(c.symbology) + " \"" + c.text.toStdString() + "\"";
        EXPECT_EQ(p.problem, Problem::None) << what;
        EXPECT_EQ(p.text, c.shown) << what;
        if (c.tailOnly) {
            EXPECT_TRUE(p.elements.ends_with(c.elements)) << what << ": " << p.elements;
        } else if (!c.elements.empty()) {
            EXPECT_EQ(p.elements, c.elements) << what;
        }
    }
}

TEST(BarcodePattern, CheckCharactersOfPublishedExamples)
{
    expectPatterns({
        {Ean13, "400638133393", true, "4006381333931", ""},
        {Ean13, "590123412345", true, "5901234123457", ""},
        // Thirteen digits: with CheckDigit the last one is replaced, without it stays.
        {Ean13, "5901234123450", true, "5901234123457", ""},
        {Ean13, "5901234123457", false, "5901234123457", ""},
        // Twelve digits without CheckDigit: the check digit is computed all the same.
        {Ean13, "590123412345", false, "5901234123457", ""},
        {Ean8, "9638507", true, "96385074", ""},
        {Ean8, "123", false, "00001236", ""},
        {Ean8, "123", true, "00001236", ""},
        {UpcA, "03600029145", true, "036000291452", ""},
        // UPC-E: checked over the UPC-A number it stands for (012345 00006 and 01200000345).
        {UpcE0, "123456", true, "1234565", ""},
        {UpcE0, "123450", true, "1234505", ""},
        // Code 39 "CODE39": (12 + 24 + 13 + 14 + 3 + 9) mod 43 = 32, "W" (W W W n n n n n n),
        // then the stop "*".
        {Code39, "CODE39", true, "CODE39",
         "6160505050"
         "515060605",
         true},
        // Code 93 "TEST93": C = "+" (1 1 3 1 2 1), K = "6" (1 2 1 3 1 1), then the stop.
        {Code93, "TEST93", false, "TEST93",
         "507060"
         "515250"
         "5050805",
         true},
        // MSI: "12" gets 5 (0101), "1234567" gets 4 (0100).
        {Msi, "12", false, "12",
         "51605160"
         "515",
         true},
        {Msi, "1234567", true, "1234567",
         "51605151"
         "515",
         true},
        // Code 128B "ABC": (104 + 33 + 2 * 34 + 3 * 35) mod 103 = 1 (2 2 2 1 2 2), then the stop.
        {Code128B, "ABC", false, "ABC",
         "616061"
         "6270506",
         true},
        // Code 128C "123": 01 and 23, check (105 + 1 + 2 * 23) mod 103 = 49.
        {Code128C, "123", false, "0123",
         "605171"
         "616061"
         "706070"
         "605270"
         "6270506"},
        // EAN-5 "52495": (3 * (5 + 4 + 5) + 9 * (2 + 9)) mod 10 = 1, parity even odd even odd odd.
        {UpcSupp5, "52495", true, "52495",
         "506"
         "0715"
         "05"
         "1516"
         "05"
         "1705"
         "05"
         "2506"
         "05"
         "0625"},
        // EAN-2 "13": 13 mod 4 = 1, parity odd even.
        {UpcSupp2, "13", true, "13",
         "506"
         "1615"
         "05"
         "0535"},
    });
}

TEST(BarcodePattern, CodesThatZbarCannotReadWorkedOutByHand)
{
    expectPatterns({
        // 2/5 industrial "1" (W n n n W): every element a bar with a narrow space.
        {Industrial2of5, "1", false, "1",
         "606050"
         "6050505060"
         "605060"},
        // 2/5 matrix "1": bars and spaces alternate, then a narrow space.
        {Matrix2of5, "1", false, "1",
         "705050"
         "605060"
         "70505"},
        // 2/5 interleaved "12": 1 (W n n n W) in the bars, 2 (n W n n W) in the spaces.
        {Interleaved2of5, "12", false, "12",
         "5050"
         "6051505061"
         "605"},
        {Msi, "12", false, "12",
         "60"
         "51515160"
         "51516051"
         "51605160"
         "515"},
        // POSTNET "1" (short short short tall tall).
        {PostNet, "1", false, "1",
         "51"
         "A1A1A15151"
         "5"},
        // UPC-E1 "123456": 11234500006 gives 2; row 2 reversed: odd odd even even odd even.
        {UpcE1, "123456", true, "1234562",
         "505"
         "1615"
         "1516"
         "0535"
         "1705"
         "0625"
         "3505"
         "050505"},
        // The same digits in UPC-E0 (check 5, row even odd odd even even odd).
        {UpcE0, "123456", true, "1234565",
         "505"
         "0616"
         "1516"
         "0805"
         "1705"
         "0715"
         "0508"
         "050505"},
    });
}

TEST(BarcodePattern, LosslessChangesToTheTextAreKept)
{
    expectPatterns({
        {Ean13, " \t5901234123457\r\n", false, "5901234123457", ""},
        {Ean8, "7", false, "00000079", ""},
        {UpcSupp5, "7", false, "00007", ""},
        {Interleaved2of5, "12345", false, "012345", ""},
        {Code128C, "123", false, "0123", ""},
        {Code128A, "abc_1", false, "ABC_1", ""},
        // Blanks are data in the symbologies that hold more than digits.
        {Code39, " A ", false, " A ", ""},
        {Code39Full, "abc", false, "abc", ""},
    });
}

TEST(BarcodePattern, TextsACodeCannotHoldDrawNoBarsAndSayWhy)
{
    struct Bad {
        int symbology;
        QString text;
        Problem problem;
        qsizetype position;
    };
    const std::vector<Bad> cases = {
        {Interleaved2of5, "12a4", Problem::NotADigit, 2},
        {Industrial2of5, " 1-2", Problem::NotADigit, 2},
        {Matrix2of5, QString::fromUtf8("١٢"), Problem::NotADigit, 0}, // Arabic-Indic digits
        {Code128C, "12 34", Problem::NotADigit, 2},
        {Msi, "12.5", Problem::NotADigit, 2},
        {PostNet, "12345-6789", Problem::NotADigit, 5},
        {Ean13, "59012341234-7", Problem::NotADigit, 11},
        {Code39, "abc", Problem::OutsideCharacterSet, 0},
        {Code39, "AB*", Problem::OutsideCharacterSet, 2},
        {Code39, QString::fromUtf8("Č"), Problem::OutsideCharacterSet, 0},
        {Code128A, "A\x01", Problem::OutsideCharacterSet, 1},
        {Code128A, "a{", Problem::OutsideCharacterSet, 1},
        {Code128B, QString::fromUtf8("ABč"), Problem::OutsideCharacterSet, 2},
        {Code128B, "\t", Problem::OutsideCharacterSet, 0},
        {Code93, "abc", Problem::OutsideCharacterSet, 0},
        {Code93, "A*B", Problem::OutsideCharacterSet, 1},
        {Codabar, "x", Problem::OutsideCharacterSet, 0},
        {Codabar, "12A3", Problem::OutsideCharacterSet, 2}, // A-D only start and stop a code
        {Code39Full, QString::fromUtf8("aé"), Problem::BeyondAscii, 1},
        {Code93Full, QString::fromUtf8("€"), Problem::BeyondAscii, 0},
        {Ean8, "123456789", Problem::TooManyDigits, -1},
        {Ean13, "12345678901234", Problem::TooManyDigits, -1},
        {UpcA, "1234567890123", Problem::TooManyDigits, -1},
        {UpcE0, "12345678", Problem::TooManyDigits, -1},
        {UpcE1, "12345678", Problem::TooManyDigits, -1},
        {UpcSupp2, "123", Problem::TooManyDigits, -1},
        {UpcSupp5, "123456", Problem::TooManyDigits, -1},
        {Ean13, "", Problem::EmptyText, -1},
        {Interleaved2of5, " \t\r\n", Problem::EmptyText, -1},
        {Code39, "", Problem::EmptyText, -1},
        {Code128B, "", Problem::EmptyText, -1},
        {20, "123", Problem::UnknownSymbology, -1},
        {255, "123", Problem::UnknownSymbology, -1},
        {-1, "123", Problem::UnknownSymbology, -1},
    };
    for (const Bad &c : cases) {
        const Pattern p = buildPattern(c.symbology, c.text, true);
        const std::string what = std::to_string(c.symbology) + " \"" + c.text.toStdString() + "\"";
        EXPECT_EQ(p.problem, c.problem) << what;
        EXPECT_EQ(p.position, c.position) << what;
        EXPECT_TRUE(p.elements.empty()) << what;
        EXPECT_EQ(p.text, c.text) << what << ": the text is written as given";
    }
}

// Every text either encodes to a pattern of known element codes or names its problem;
// random characters, lengths 0 to 1000, every symbology (out-of-range table reads show
// in the sanitizer build).
TEST(BarcodePattern, RandomTextsGiveAPatternOrAProblem)
{
    QRandomGenerator random(25);
    const auto randomText = [&random](int length, char16_t below) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar(char16_t(random.bounded(int(below))));
        return text;
    };
    for (int symbology = -1; symbology <= symbologyCount; ++symbology) {
        for (int round = 0; round < 200; ++round) {
            const int length = round == 0 ? 1000 : random.bounded(20);
            const QString text = randomText(length, round % 2 ? 0x80 : 0x180);
            const Pattern p = buildPattern(symbology, text, round % 3 == 0);
            if (p.problem != Problem::None) {
                EXPECT_TRUE(p.elements.empty());
                EXPECT_EQ(p.text, text);
                continue;
            }
            EXPECT_FALSE(p.elements.empty());
            EXPECT_EQ(p.elements.find_first_not_of("012356789A"), std::string::npos) << p.elements;
        }
    }
    // Digit texts of every length up to beyond what EAN holds.
    for (int symbology = 0; symbology < symbologyCount; ++symbology)
        for (int length = 0; length <= 16; ++length)
            buildPattern(symbology, QString(length, u'7'), length % 2 == 0);
}

} // namespace
