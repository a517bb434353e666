#pragma once
// The character tables of the symbologies, as the barcode standards define them.
// Wide/narrow tables use '1' for a wide and '0' for a narrow element; width tables give
// each element's width in modules.

#include <array>
#include <string_view>

namespace barcode
{

// The five elements of each digit in the 2 of 5 codes.
extern const std::array<std::string_view, 10> twoOfFiveDigits;

// Code 39: the 43 characters in the order of their check values, their nine
// elements (bar, space, bar, ...), and the start/stop character.
inline constexpr std::string_view code39Characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
extern const std::array<std::string_view, 43> code39Elements;
inline constexpr std::string_view code39StartStop = "010010100";

// Full ASCII: the Code 39 characters that stand for each character 0x00-0x7F. The
// shift characters are '$', '%', '/' and '+'; Code 93 uses its own four in their place.
extern const std::array<std::string_view, 128> fullAsciiCode39;

// Code 128: the widths of the symbols 0-105 (bar first) and of the stop symbol.
extern const std::array<std::string_view, 106> code128Widths;
inline constexpr std::string_view code128Stop = "2331112";
inline constexpr int code128StartA = 103;
inline constexpr int code128StartB = 104;
inline constexpr int code128StartC = 105;

// Code 93: the 47 characters in the order of their values, with "[", "]", "{", "}"
// standing for the shift symbols, their widths (bar first), start and stop.
inline constexpr std::string_view code93Characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%[]{}";
extern const std::array<std::string_view, 47> code93Widths;
inline constexpr std::string_view code93Start = "111141";
inline constexpr std::string_view code93Stop = "1111411";

// Codabar: the characters and their seven elements (bar first).
inline constexpr std::string_view codabarCharacters = "0123456789-$:/.+ABCD";
extern const std::array<std::string_view, 20> codabarElements;

// POSTNET: the five bars of each digit, '1' tall and '0' short.
extern const std::array<std::string_view, 10> postnetDigits;

// EAN/UPC: the widths of each digit in the odd-parity left-hand set (set A, space
// first). The right-hand set (C) has the same widths bar first; the even-parity set
// (B) is set C mirrored.
extern const std::array<std::string_view, 10> eanWidths;
// Parity rows: 'o' odd (set A), 'E' even (set B).
extern const std::array<std::string_view, 10> ean13FirstDigitParity;
extern const std::array<std::string_view, 10> upcEParity; // by check digit, number system 0
extern const std::array<std::string_view, 4> ean2Parity;  // by value modulo 4
extern const std::array<std::string_view, 10> ean5Parity; // by check value

} // namespace barcode
