#pragma once
// The value record of the expression language: expression results, data fields,
// parameters and report functions all travel in it. Every value carries both a
// number and a text; Kind says which one is meant.

#include <QString>
#include <cstdint>

enum TCalcKind : std::uint8_t {
    ckEmpty = 0,
    ckNumber = 1,
    ckText = 2,
    ckName = 5, // a [bracketed name]
};

struct TCalcType {
    std::uint8_t Kind = ckEmpty;
    double Number = 0;
    QString Text;
    bool IsNull = false; // comes from a null data field, or from an operation on one
};

void ClearCalcValue(TCalcType &value);

// A number result: its text is the number in the general local form.
TCalcType NumberValue(double number, bool isNull);
