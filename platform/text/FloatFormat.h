#pragma once
// Numbers as the user reads and writes them: the platform's float-to-text styles,
// format pictures and the strict local text-to-number reading, all in the local
// format (LocalFormat.h). Files and SQL use NumberText instead.

#include <QString>
#include <QStringView>
#include <optional>

namespace plat
{

// Numbered as report templates store them.
enum class FloatStyle {
    General = 0,  // shortest of fixed and exponent form, trailing zeros dropped
    Exponent = 1, // d,ddd...E+ddd with `precision` digits
    Fixed = 2,    // ddd,dd with `digits` decimals
    Number = 3,   // as Fixed with thousands separators
    Currency = 4, // as Number followed by the currency symbol
};

// Doubles carry no more than this many significant digits.
inline constexpr int kMaxFloatPrecision = 15;

// The general form with 15 significant digits: "1234,5", "0,0001", "1E-5", "1,5E20".
QString floatToText(double value);

// `precision` is the count of significant digits (1-15), `digits` the decimals of the
// fixed styles (0-18) or the least count of exponent digits (0-4). A value with more
// integer digits than `precision` falls back to the general form.
QString floatToText(double value, FloatStyle style, int precision, int digits);

// A format picture: 0 digit, # optional digit, . decimal point, , thousands
// separators, E+ E- e+ e- exponent, ; sections (positive;negative;zero), text in
// '...' or "..." and any other character literally. An empty picture gives the
// general form.
QString formatFloat(QStringView picture, double value);

// The local notation only: optional blanks, sign, digits with the local decimal
// separator, optional exponent. Nothing when the text is anything else.
std::optional<double> localTextToFloat(QStringView text);

} // namespace plat
