#pragma once
// Kinds and values of the filter expression language. Tokens and values share
// the kind codes; as a value, kind 0 is the error value. Errors inside an
// expression are values of that kind, never exceptions.

#include <QString>
#include <cstdint>

enum class DsFilterKind : std::uint8_t {
    Error = 0, // as a token: the end of the list, or a token the tokenizer cannot place
    LParen = 1,
    RParen = 2,
    Comma = 3,
    Function = 5,
    Field = 6,
    String = 7,
    Boolean = 8,
    Integer = 9,
    Float = 10,
    Equal = 11,
    NotEqual = 12,
    Greater = 13,
    Less = 14,
    GreaterEqual = 15,
    LessEqual = 16,
    And = 17,
    Or = 18,
    Xor = 19,
    Not = 20,
    Plus = 21,
    Minus = 22,
    Multiply = 23,
    Divide = 24,
    Date = 25,
    Time = 26,
    DateTime = 27,
    Null = 28,
};

inline bool IsComparisonKind(DsFilterKind kind)
{
    return kind >= DsFilterKind::Equal && kind <= DsFilterKind::LessEqual;
}

// Option bits of an expression, as the owners' filter options give them.
enum DsFilterOption : std::uint8_t {
    DsFilterCaseInsensitive = 1,
    DsFilterNoPartialCompare = 2,
};

// Every string value (literal, field value, function result, concatenation) is
// cut to this many characters.
inline constexpr qsizetype kDsFilterMaxText = 255;

// One value. Which member holds the payload follows from the kind: text for
// strings, integer for integers, boolean for Booleans, number for floats and
// for dates, times and date-times (days since 30 December 1899).
struct TDsFilterValue {
    DsFilterKind kind = DsFilterKind::Error;
    QString text;
    qint32 integer = 0;
    double number = 0;
    bool boolean = false;

    static TDsFilterValue error() { return {}; }
    static TDsFilterValue null();
    static TDsFilterValue string(QString text);
    static TDsFilterValue fromBoolean(bool value);
    static TDsFilterValue fromInteger(qint32 value);
    static TDsFilterValue fromFloat(double value);
    // kind is Date, Time or DateTime.
    static TDsFilterValue fromDateTime(DsFilterKind kind, double days);

    bool isError() const { return kind == DsFilterKind::Error; }
    // What a filter accepts: the Boolean true and nothing else.
    bool isTrue() const { return kind == DsFilterKind::Boolean && boolean; }
    bool isNumeric() const { return kind == DsFilterKind::Integer || kind == DsFilterKind::Float; }
    bool isTemporal() const
    {
        return kind == DsFilterKind::Date || kind == DsFilterKind::Time || kind == DsFilterKind::DateTime;
    }
    // The value of an integer or float as a double.
    double asDouble() const { return kind == DsFilterKind::Integer ? double(integer) : number; }
};
