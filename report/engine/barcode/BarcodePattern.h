#pragma once
// Turns a barcode element's text into its row of bars and spaces. A text that the
// symbology cannot hold draws no bars at all: a code that scans as other data than
// the text is worse than none.

#include <QString>
#include <string>

namespace barcode
{

// The symbologies, numbered as templates store them.
enum Symbology : int {
    Interleaved2of5 = 0,
    Industrial2of5 = 1,
    Matrix2of5 = 2,
    Code39 = 3,
    Code39Full = 4,
    Code128A = 5,
    Code128B = 6,
    Code128C = 7,
    Code93 = 8,
    Code93Full = 9,
    Msi = 10,
    PostNet = 11,
    Codabar = 12,
    Ean8 = 13,
    Ean13 = 14,
    UpcA = 15,
    UpcE0 = 16,
    UpcE1 = 17,
    UpcSupp2 = 18,
    UpcSupp5 = 19,
};
inline constexpr int symbologyCount = 20;

enum class Problem {
    None,
    UnknownSymbology,
    EmptyText,
    NotADigit,           // in a digits-only symbology, after the blanks at both ends are gone
    OutsideCharacterSet, // a character the symbology (or its code set) lacks
    BeyondAscii,         // a full-ASCII variant holds only the characters below 0x80
    TooManyDigits,       // more digits than an EAN/UPC code holds
    WrongCheckDigit,     // an EAN/UPC number of full length whose last digit is not its check digit
};

// Element codes, drawn left to right: '0'-'3' a space of width class 1-4, '5'-'8' a
// bar of width class 1-4, '9' and 'A' a short bar of class 1, 'B', 'C', 'D' a short
// bar of class 2, 3, 4, any other character a short bar of class 4.
struct Pattern {
    std::string elements;
    QString text; // the text to write under the code: the encoded one, or the given one
    Problem problem = Problem::None;
    qsizetype position = -1; // the offending character of the given text, -1 when none
};

// Symbologies whose text holds digits only; their text loses blanks and control
// characters at both ends first.
bool isDigitsOnly(int symbology);

Pattern buildPattern(int symbology, const QString &text, bool checkDigit);

} // namespace barcode
