// Every code that zbar can read is drawn and read back: the bars carry the text and
// the check characters, at small and large modules, turned, with the text written.
#include "BarcodeImage.h"
#include "report/engine/barcode/BarcodePattern.h"

#include <gtest/gtest.h>

using namespace barcode;

namespace
{

// What zbar reads back from one code: its symbology name and the data, which keeps
// the check characters zbar does not strip.
struct ReadBack {
    int symbology;
    QString text;
    bool checkDigit;
    const char *zbarType;
    std::string data;
};

std::string asciiFrom1To127()
{
    std::string text;
    for (int c = 1; c < 128; ++c)
        text += char(c);
    return text;
}

const std::vector<ReadBack> &readableCodes()
{
    static const std::string ascii = asciiFrom1To127();
    static const std::vector<ReadBack> codes = {
        {Interleaved2of5, "12", false, "I2/5", "12"},
        {Interleaved2of5, "1234567890", true, "I2/5", "1234567890"},
        {Interleaved2of5, " 12345\t", false, "I2/5", "012345"},
        {Code39, "CODE39", false, "CODE-39", "CODE39"},
        {Code39, "CODE39", true, "CODE-39", "CODE39W"},
        {Code39, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", false, "CODE-39",
         "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"},
        {Code39Full, "abc", false, "CODE-39", "+A+B+C"},
        {Code39Full, "Kod #1!", true, "CODE-39", "K+O+D /C1/AM"},
        {Code128A, "HELLO_123", false, "CODE-128", "HELLO_123"},
        {Code128A, "abc", false, "CODE-128", "ABC"},
        {Code128B, "ABC", false, "CODE-128", "ABC"},
        {Code128B, QString::fromLatin1(ascii.substr(31, 95)), false, "CODE-128", ascii.substr(31, 95)},
        {Code128C, "123", false, "CODE-128", "0123"},
        {Code128C,
         "000102030405060708091011121314151617181920212223242526272829303132333435363738394041424344454647484"
         "950515253545556575859606162636465666768697071727374757677787980818283848586878889909192939495969798"
         "99",
         false, "CODE-128",
         "000102030405060708091011121314151617181920212223242526272829303132333435363738394041424344454647484"
         "950515253545556575859606162636465666768697071727374757677787980818283848586878889909192939495969798"
         "99"},
        {Code93, "TEST93", false, "CODE-93", "TEST93"},
        // 25 characters: the C weights wrap after 20, the K weights after 15.
        {Code93, "ABCDEFGHIJKLMNOPQRSTUVWXY", false, "CODE-93", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {Code93, "0123456789-. $/+%", false, "CODE-93", "0123456789-. $/+%"},
        {Code93Full, "abc", false, "CODE-93", "abc"},
        {Code93Full, QString::fromLatin1(ascii), false, "CODE-93", ascii},
        {Codabar, "1234", false, "Codabar", "A1234B"},
        {Codabar, "0123456789-$:/.+", false, "Codabar", "A0123456789-$:/.+B"},
        {Ean8, "9638507", true, "EAN-8", "96385074"},
        {Ean8, "123", true, "EAN-8", "00001236"},
        {Ean13, "400638133393", true, "EAN-13", "4006381333931"},
        {Ean13, "5901234123457", false, "EAN-13", "5901234123457"},
        {Ean13, "5901234123450", true, "EAN-13", "5901234123457"},
        {UpcA, "03600029145", true, "UPC-A", "036000291452"},
        {UpcE0, "123456", true, "UPC-E", "01234565"},
        {UpcE0, "123450", true, "UPC-E", "01234505"},
        {UpcE0, "654321", true, "UPC-E", "06543217"},
        {UpcE0, "1233", true, "UPC-E", "00012338"},
        {UpcSupp2, "12", false, "EAN-2", "12"},
        {UpcSupp2, "13", true, "EAN-2", "13"},
        {UpcSupp2, "14", false, "EAN-2", "14"},
        {UpcSupp2, "15", false, "EAN-2", "15"},
        {UpcSupp5, "52495", true, "EAN-5", "52495"},
        {UpcSupp5, "123", false, "EAN-5", "00123"},
    };
    return codes;
}

std::string describe(const ReadBack &c, const BarcodeDrawing &d)
{
    return "symbology " + std::to_string(c.symbology) + " \"" + c.text.toStdString() + "\" module " +
           std::to_string(d.module) + " rotation " + std::to_string(d.rotation) +
           (d.showText ? " with text" : "");
}

TEST(BarcodeZbarRoundTrip, EveryReadableSymbologyReadsBackItsTextAndChecks)
{
    for (const ReadBack &c : readableCodes()) {
        for (const int module : {2, 8}) {
            for (const int rotation : {0, 90, 180}) {
                for (const bool showText : {false, true}) {
                    const BarcodeDrawing d{c.symbology, c.text, c.checkDigit, module, rotation, showText};
                    // Turned by 90 degrees, the text lies across the first bar: the code
                    // must be taller than the longest text is wide.
                    const std::vector<ScannedSymbol> symbols = scanWithZbar(drawBarcodeImage(d, 45 * module));
                    ASSERT_EQ(symbols.size(), 1u) << describe(c, d);
                    EXPECT_EQ(symbols[0].type, c.zbarType) << describe(c, d);
                    EXPECT_EQ(symbols[0].data, c.data) << describe(c, d);
                }
            }
        }
    }
}

// zbar verifies the check characters of these: a wrong one must not read.
TEST(BarcodeZbarRoundTrip, AWrongCheckDigitKeptAsGivenDoesNotRead)
{
    for (const auto &[symbology, text] : std::vector<std::pair<int, QString>>{
             {Ean13, "5901234123450"}, {Ean8, "96385070"}, {UpcA, "036000291450"}}) {
        const BarcodeDrawing d{symbology, text, false, 2, 0, false};
        EXPECT_TRUE(scanWithZbar(drawBarcodeImage(d)).empty()) << text.toStdString();
    }
}

// Without the check digit option a number one or more digits short is the number
// without its check digit, which is computed, so bars and text agree and scan; a
// number of full length keeps its own last digit, and a wrong one draws no bars.
TEST(BarcodeZbarRoundTrip, EanAndUpcWithoutTheCheckDigitOptionScanOrAreRefused)
{
    struct Case {
        int symbology;
        QString text;
        std::string read; // what zbar reads; empty when the value is refused
    };
    const std::vector<Case> cases = {
        {Ean13, "400638133393", "4006381333931"},
        {Ean13, "4006381333931", "4006381333931"},
        {Ean13, "4006381333930", ""},
        {Ean13, "590123412345", "5901234123457"},
        {Ean8, "9638507", "96385074"},
        {Ean8, "96385074", "96385074"},
        {Ean8, "96385070", ""},
        {Ean8, "7", "00000079"},
        {UpcA, "03600029145", "036000291452"},
        {UpcA, "036000291452", "036000291452"},
        {UpcA, "036000291450", ""},
        {UpcE0, "123456", "01234565"},
        {UpcE0, "1234565", "01234565"},
        {UpcE0, "1234560", ""},
        {UpcE0, "1233", "00012338"},
        {UpcE0, "654321", "06543217"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Pattern p = buildPattern(c.symbology, c.text, false);
        const std::vector<ScannedSymbol> symbols =
            scanWithZbar(drawBarcodeImage({c.symbology, c.text, false}));
        if (c.read.empty()) {
            EXPECT_EQ(p.problem, Problem::WrongCheckDigit);
            EXPECT_EQ(p.position, c.text.size() - 1);
            EXPECT_TRUE(p.elements.empty());
            EXPECT_TRUE(symbols.empty());
            continue;
        }
        ASSERT_EQ(symbols.size(), 1u);
        EXPECT_EQ(symbols[0].data, c.read);
        // The text written is what the bars hold (UPC-E: without its number system 0).
        const std::string shown = p.text.toStdString();
        EXPECT_EQ(c.symbology == UpcE0 ? "0" + shown : shown, c.read);
    }
}

} // namespace
