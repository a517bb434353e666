#pragma once
// One code of every symbology that zbar reads, with a text per record (or page) r and
// what zbar reads from the code of that text; shared by the tests that put codes on
// pages, previews and printouts.

#include "report/engine/barcode/BarcodePattern.h"

#include <functional>
#include <string>
#include <vector>

struct ReadableCode {
    int symbology;
    bool checkDigit;
    const char *zbarType;
    // The element's text for record r (0, 1 or 2) and what zbar reads from it.
    std::function<std::string(int)> text;
    std::function<std::string(int)> read;
};

// The check digit of an EAN or UPC number: weights 3 and 1 from the right.
inline char eanCheckDigit(const std::string &digits)
{
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 ? 1 : 3);
    return char('0' + (10 - sum % 10) % 10);
}

inline const std::vector<ReadableCode> &readableCodes()
{
    using namespace barcode;
    const auto n = [](int r) { return std::to_string(r); };
    static const std::vector<ReadableCode> codes = {
        {Interleaved2of5, false, "I2/5", [=](int r) { return "1234567" + n(r); },
         [=](int r) { return "1234567" + n(r); }},
        {Code39, false, "CODE-39", [=](int r) { return "KOD-" + n(r); },
         [=](int r) { return "KOD-" + n(r); }},
        {Code39Full, false, "CODE-39", [=](int r) { return "kod" + n(r); },
         [=](int r) { return "+K+O+D" + n(r); }},
        {Code128A, false, "CODE-128", [=](int r) { return "PLODINA " + n(r); },
         [=](int r) { return "PLODINA " + n(r); }},
        {Code128B, false, "CODE-128", [=](int r) { return "Odruda " + n(r); },
         [=](int r) { return "Odruda " + n(r); }},
        {Code128C, false, "CODE-128", [=](int r) { return "123" + n(r); },
         [=](int r) { return "123" + n(r); }},
        {Code93, false, "CODE-93", [=](int r) { return "KOD93-" + n(r); },
         [=](int r) { return "KOD93-" + n(r); }},
        {Code93Full, false, "CODE-93", [=](int r) { return "kod93/" + n(r); },
         [=](int r) { return "kod93/" + n(r); }},
        {Codabar, false, "Codabar", [=](int r) { return "4711" + n(r); },
         [=](int r) { return "A4711" + n(r) + "B"; }},
        {Ean8, true, "EAN-8", [=](int r) { return "963850" + n(r); },
         [=](int r) { return ("963850" + n(r)) + eanCheckDigit("963850" + n(r)); }},
        {Ean13, true, "EAN-13", [=](int r) { return "40063813339" + n(r); },
         [=](int r) { return ("40063813339" + n(r)) + eanCheckDigit("40063813339" + n(r)); }},
        {UpcA, true, "UPC-A", [=](int r) { return "0360002914" + n(r); },
         [=](int r) { return ("0360002914" + n(r)) + eanCheckDigit("0360002914" + n(r)); }},
        {UpcE0, true, "UPC-E",
         [=](int r) {
             return std::vector<std::string>{"123456", "654321", "123450"}[r];
         },
         [=](int r) {
             return std::vector<std::string>{"01234565", "06543217", "01234505"}[r];
         }},
        {UpcSupp2, false, "EAN-2", [=](int r) { return "4" + n(r); }, [=](int r) { return "4" + n(r); }},
        {UpcSupp5, false, "EAN-5", [=](int r) { return "5249" + n(r); },
         [=](int r) { return "5249" + n(r); }},
    };
    return codes;
}
