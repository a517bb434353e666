// The filter language case by case over one record: precedence, value kinds,
// the combining rules, the functions, the options and errors as values.

#include "dbf/filter/DsFilterEvalTokenizer.h"
#include "dbf/filter/DsFilterEvalTree.h"
#include "tests/dbf/filter/filter_records.h"

#include <gtest/gtest.h>
#include <ostream>

namespace
{

using Kind = DsFilterKind;
using FT = plat::FieldType;

// These four shorten the case tables below. Each fixes the kind as well as the value, so
// integer(7) and real(7.0) are different expectations.
TDsFilterValue str(const char16_t *text)
{
    return TDsFilterValue::string(QString::fromUtf16(text));
}
TDsFilterValue integer(qint32 value)
{
    return TDsFilterValue::fromInteger(value);
}
TDsFilterValue real(double value)
{
    return TDsFilterValue::fromFloat(value);
}
TDsFilterValue boolean(bool value)
{
    return TDsFilterValue::fromBoolean(value);
}
const TDsFilterValue kTrue = boolean(true);
const TDsFilterValue kFalse = boolean(false);
// An error value carries no cause that these tests look at: a division by zero and an unknown name
// are expected as the same thing.
const TDsFilterValue kError = TDsFilterValue::error();
const TDsFilterValue kNull = TDsFilterValue::null();

// One row of the tables: the expression, the value it must give and the option bits to evaluate it
// with.
struct ExpressionCase {
    const char16_t *text;
    TDsFilterValue expected;
    // With no bits set, text comparison minds case and '=' reads its right side as a mask.
    std::uint8_t options = 0;
};

// GoogleTest finds this overload by its name and parameter type and uses it to show a failing case
// as readable text instead of raw bytes.
void PrintTo(const ExpressionCase &c, std::ostream *os)
{
    *os << QString::fromUtf16(c.text).toStdString() << " [options " << int(c.options) << "]";
}

// Used for failure messages, where the kind matters as much as the value: "integer 7" and "kind
// ... 7.000000" would otherwise look alike.
std::string describe(const TDsFilterValue &v)
{
    switch (v.kind) {
    case Kind::Error:
        return "error";
    case Kind::Null:
        return "null";
    case Kind::String:
        return "string '" + v.text.toStdString() + "'";
    case Kind::Boolean:
        return v.boolean ? "true" : "false";
    case Kind::Integer:
        return "integer " + std::to_string(v.integer);
    // Floats and the date and time kinds share the number field, so the kind is printed as a
    // number beside it. std::to_string shows six decimals, so values that differ less than that
    // print the same.
    default:
        return "kind " + std::to_string(int(v.kind)) + " " + std::to_string(v.number);
    }
}

bool sameValue(const TDsFilterValue &a, const TDsFilterValue &b)
{
    // Nothing is converted before comparing. An expression that gives the float 5.0 where the
    // integer 5 is expected fails here.
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case Kind::String:
        return a.text == b.text;
    case Kind::Boolean:
        return a.boolean == b.boolean;
    case Kind::Integer:
        return a.integer == b.integer;
    // Null and error have no content to compare; equal kinds are enough.
    case Kind::Error:
    case Kind::Null:
        return true;
    // Compares doubles exactly, without a tolerance. New rows therefore need expected values that
    // the calculation reaches exactly, such as 0.25 or 115.5.
    default:
        return a.number == b.number;
    }
}

// One record with a field of every kind the language reads, and some nulls.
FilterRecords makeRecord()
{
    // The order of the fields is the order of the values in the row below, so a field added here
    // needs its value at the same place there.
    FilterRecords records({{u"KOD"_qs, FT::Integer},
                           {u"DRUH"_qs, FT::Smallint},
                           {u"NAZEV"_qs, FT::String},
                           {u"CENA"_qs, FT::Float},
                           {u"ACTIVE"_qs, FT::Boolean},
                           {u"DATUM"_qs, FT::Date},
                           {u"CAS"_qs, FT::Time},
                           {u"OKAMZIK"_qs, FT::DateTime},
                           {u"PRAZDNY"_qs, FT::String},
                           {u"NIC"_qs, FT::Integer},
                           {u"POZNAMKA"_qs, FT::Memo},
                           {u"NULA"_qs, FT::Integer}});
    // Dates are whole days and times are fractions of a day: 0.5 is noon and the added 0.25 is
    // 6:00. The two empty QVariants make PRAZDNY and NIC null, whereas NULA holds a real zero for
    // the division cases.
    records.addRow({5, 3, u"Pšenice"_qs, 120.5, true, filterDay(2024, 5, 1), 0.5,
                    filterDay(2024, 5, 1) + 0.25, QVariant(), QVariant(), u"text"_qs, 0});
    return records;
}

class FilterExpression : public ::testing::TestWithParam<ExpressionCase>
{
};

// Takes each case from text to tokens, to a tree, to a value. The tree is evaluated without asking
// whether it is well formed, so broken input must also yield a root, even for an empty text, and
// report its trouble as an error value.
TEST_P(FilterExpression, Evaluates)
{
    const ExpressionCase &c = GetParam();
    // Built anew for each case, so no case depends on what an earlier one did to the record.
    FilterRecords records = makeRecord();
    const DsFilterTree tree = dsfilter::parse(dsfilter::tokenize(QString::fromUtf16(c.text), records));
    const TDsFilterValue value = tree.root->evaluate(records, c.options);
    EXPECT_TRUE(sameValue(value, c.expected))
        << "got " << describe(value) << ", expected " << describe(c.expected);
}

// There are two levels: '*' and '/' bind tighter, while '+', '-', the comparisons and AND share
// the lower one and run from left to right. So 7 - 2 - 1 is (7 - 2) - 1 = 4, and a comparison
// needs parentheses when it stands on the right of AND. Division gives a float even for integers
// that divide evenly: 8 / 2 / 2 is expected as 2.0, not as the integer 2.
INSTANTIATE_TEST_SUITE_P(
    Precedence, FilterExpression,
    ::testing::Values(ExpressionCase{u"2 + 3 * 4", integer(14)}, ExpressionCase{u"2 * 3 + 4", integer(10)},
                      ExpressionCase{u"7 - 2 - 1", integer(4)}, ExpressionCase{u"10 / 4", real(2.5)},
                      ExpressionCase{u"8 / 2 / 2", real(2.0)}, ExpressionCase{u"2 * (3 + 4)", integer(14)},
                      ExpressionCase{u"1 + 2 = 3", kTrue},
                      // (3 = 1) + 2: a Boolean plus an integer
                      ExpressionCase{u"3 = 1 + 2", kError},
                      // ((KOD = 5) AND DRUH) = 3
                      ExpressionCase{u"KOD = 5 AND DRUH = 3", kError},
                      ExpressionCase{u"(KOD = 5) AND (DRUH = 3)", kTrue},
                      ExpressionCase{u"(KOD = 5) AND (DRUH = 4)", kFalse}));

// Field names and the words true and false are read in any case. A literal without its closing
// quote runs to the end of the text, and "5." is already a float. The Smallint field comes out as
// an ordinary integer. A null field gives null whatever its type, while the memo gives an error
// although the record holds text for it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FilterExpression,
    ::testing::Values(
        ExpressionCase{u"'abc'", str(u"abc")}, ExpressionCase{u"'abc", str(u"abc")},
        ExpressionCase{u"true", kTrue}, ExpressionCase{u"False", kFalse}, ExpressionCase{u"1.5", real(1.5)},
        ExpressionCase{u"5.", real(5.0)}, ExpressionCase{u"null", kNull}, ExpressionCase{u"kod", integer(5)},
        ExpressionCase{u"DRUH", integer(3)}, ExpressionCase{u"NAZEV", str(u"Pšenice")},
        ExpressionCase{u"CENA", real(120.5)}, ExpressionCase{u"ACTIVE", kTrue},
        ExpressionCase{u"DATUM", TDsFilterValue::fromDateTime(Kind::Date, filterDay(2024, 5, 1))},
        ExpressionCase{u"CAS", TDsFilterValue::fromDateTime(Kind::Time, 0.5)},
        ExpressionCase{u"OKAMZIK",
                       TDsFilterValue::fromDateTime(Kind::DateTime, filterDay(2024, 5, 1) + 0.25)},
        ExpressionCase{u"PRAZDNY", kNull}, ExpressionCase{u"NIC", kNull},
        // a data type the language does not read
        ExpressionCase{u"POZNAMKA", kError}));

// The right side of '=' is a mask, but '<>' takes it literally, so the two are not opposites: for
// Pšenice both NAZEV = 'P*' and NAZEV <> 'P*' are true. A mask has to cover the whole text, so
// 'Pšenic' fails for want of the last letter. The ordering operators use the Czech order, which
// puts "ch" after "h" and č between c and d. '+' joins strings, and the other arithmetic or
// logical operators refuse them.
INSTANTIATE_TEST_SUITE_P(
    Strings, FilterExpression,
    ::testing::Values(ExpressionCase{u"NAZEV = 'P*'", kTrue}, ExpressionCase{u"NAZEV = 'p*'", kFalse},
                      ExpressionCase{u"NAZEV = '*nice'", kTrue}, ExpressionCase{u"NAZEV = 'Pšen?ce'", kTrue},
                      ExpressionCase{u"NAZEV = 'Pšenice'", kTrue},
                      ExpressionCase{u"NAZEV = 'Pšenic'", kFalse},
                      // <> compares plainly, without patterns
                      ExpressionCase{u"NAZEV <> 'P*'", kTrue}, ExpressionCase{u"NAZEV <> 'Pšenice'", kFalse},
                      // an empty mask matches nothing, not even an empty text
                      ExpressionCase{u"'' = ''", kFalse}, ExpressionCase{u"'ab' + 'cd'", str(u"abcd")},
                      ExpressionCase{u"'a' * 'b'", kError}, ExpressionCase{u"'abc' < 'abd'", kTrue},
                      ExpressionCase{u"'chata' > 'hrad'", kTrue}, ExpressionCase{u"'čap' > 'cuk'", kTrue},
                      ExpressionCase{u"'čap' < 'dub'", kTrue}, ExpressionCase{u"'abc' >= 'abc'", kTrue},
                      ExpressionCase{u"'abc' <= 'abb'", kFalse}, ExpressionCase{u"'abc' AND 'abc'", kError}));

// A string beside a number is converted first, on either side of the operator, and must use a
// decimal point: '2.5' * 2 is 5.0, '2,5' * 2 is an error. An integer combined with a float gives a
// float, even when the result is whole, as in KOD * 2.0. Booleans do not mix with numbers, and AND
// does not work on the bits of integers.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FilterExpression,
    ::testing::Values(ExpressionCase{u"CENA > '100'", kTrue}, ExpressionCase{u"'100' < CENA", kTrue},
                      ExpressionCase{u"'abc' > 5", kError}, ExpressionCase{u"'2.5' * 2", real(5.0)},
                      ExpressionCase{u"'2,5' * 2", kError}, ExpressionCase{u"KOD + 0.5", real(5.5)},
                      ExpressionCase{u"CENA - KOD", real(115.5)}, ExpressionCase{u"KOD * 2.0", real(10.0)},
                      ExpressionCase{u"KOD >= 5", kTrue}, ExpressionCase{u"KOD < 5.5", kTrue},
                      ExpressionCase{u"2.5 <> 2.5", kFalse}, ExpressionCase{u"KOD AND 1", kError},
                      ExpressionCase{u"KOD = TRUE", kError}));

// Text beside a date is read as day.month.year, with or without leading zeros; another layout or a
// day that does not exist is an error, not a plain "not equal". Results keep a date kind: a date
// minus itself is the Date 0, and a DateTime minus a Date is a DateTime, here 0.25. Times add up
// without wrapping at midnight, 0.5 + 0.5 being 1.0. A DateTime at 6:00 does not equal its bare
// day.
INSTANTIATE_TEST_SUITE_P(
    Dates, FilterExpression,
    ::testing::Values(
        ExpressionCase{u"DATUM = '1.5.2024'", kTrue}, ExpressionCase{u"DATUM = '01.05.2024'", kTrue},
        ExpressionCase{u"'1.5.2024' = DATUM", kTrue}, ExpressionCase{u"DATUM > '30.4.2024'", kTrue},
        ExpressionCase{u"DATUM = '2024-05-01'", kError}, ExpressionCase{u"DATUM = '31.2.2024'", kError},
        ExpressionCase{u"DATUM - DATUM", TDsFilterValue::fromDateTime(Kind::Date, 0)},
        ExpressionCase{u"OKAMZIK - DATUM", TDsFilterValue::fromDateTime(Kind::DateTime, 0.25)},
        ExpressionCase{u"OKAMZIK > DATUM", kTrue}, ExpressionCase{u"OKAMZIK = '1.5.2024 6:00:00'", kTrue},
        ExpressionCase{u"OKAMZIK = '1.5.2024'", kFalse}, ExpressionCase{u"CAS = '12:00'", kTrue},
        ExpressionCase{u"CAS + CAS", TDsFilterValue::fromDateTime(Kind::Time, 1.0)},
        ExpressionCase{u"CAS = '25:00'", kError},
        // a number and a date, or a date and a time, do not combine
        ExpressionCase{u"DATUM + 1", kError}, ExpressionCase{u"DATUM + CAS", kError},
        ExpressionCase{u"DATUM * DATUM", kError}));

// Null here is a value that can be tested, unlike in SQL, where NULL = NULL is not true. Equality
// with null gives a Boolean in most kinds, but ordering and arithmetic give an error: NIC = 5 is
// false, NIC > 5 is an error. The sides are not interchangeable: '' = NULL is true, yet the null
// field PRAZDNY = '' is false. A Boolean field accepts <> NULL and refuses = NULL.
INSTANTIATE_TEST_SUITE_P(
    Nulls, FilterExpression,
    ::testing::Values(ExpressionCase{u"PRAZDNY = NULL", kTrue}, ExpressionCase{u"PRAZDNY = ''", kFalse},
                      ExpressionCase{u"PRAZDNY <> 'x'", kTrue}, ExpressionCase{u"NAZEV = NULL", kFalse},
                      ExpressionCase{u"NAZEV <> NULL", kTrue}, ExpressionCase{u"'' = NULL", kTrue},
                      ExpressionCase{u"'' < NULL", kError}, ExpressionCase{u"ACTIVE = NULL", kError},
                      ExpressionCase{u"ACTIVE <> NULL", kTrue}, ExpressionCase{u"NULL = NULL", kTrue},
                      ExpressionCase{u"NIC = 5", kFalse}, ExpressionCase{u"NIC <> 5", kTrue},
                      ExpressionCase{u"NIC > 5", kError}, ExpressionCase{u"KOD + NULL", kError},
                      ExpressionCase{u"DATUM <> NULL", kTrue}));

// False orders below true, so the comparison operators work on Booleans, and the word operators
// are read in any case. Arithmetic on them is an error.
INSTANTIATE_TEST_SUITE_P(
    Booleans, FilterExpression,
    ::testing::Values(ExpressionCase{u"ACTIVE = TRUE", kTrue}, ExpressionCase{u"TRUE > FALSE", kTrue},
                      ExpressionCase{u"FALSE >= TRUE", kFalse}, ExpressionCase{u"TRUE AND FALSE", kFalse},
                      ExpressionCase{u"TRUE OR FALSE", kTrue}, ExpressionCase{u"TRUE XOR TRUE", kFalse},
                      ExpressionCase{u"TRUE xor FALSE", kTrue}, ExpressionCase{u"TRUE + TRUE", kError},
                      // NOT never gives a value
                      ExpressionCase{u"NOT ACTIVE", kError}, ExpressionCase{u"ACTIVE NOT TRUE", kError}));

// Division by zero gives an error for floats too, never infinity or NaN, and OR TRUE does not
// rescue an expression that already failed. After a stray ')' or ',' the rest is not read: with
// it, KOD = 5) OR DRUH = 2 would combine a Boolean with an integer and fail. Integer literals must
// fit in 32 bits. Characters the language does not know, '#' and ';' here, are skipped, so the
// last row is just KOD = 5.
INSTANTIATE_TEST_SUITE_P(
    Errors, FilterExpression,
    ::testing::Values(ExpressionCase{u"1 / 0", kError}, ExpressionCase{u"1.5 / 0", kError},
                      ExpressionCase{u"KOD / NULA", kError}, ExpressionCase{u"(KOD / NULA) OR TRUE", kError},
                      ExpressionCase{u"0 / 0.0", kError}, ExpressionCase{u"UNKNOWNNAME = 1", kError},
                      // an unplaceable token after a complete expression ends it
                      ExpressionCase{u"KOD = 1 UNKNOWNNAME", kFalse},
                      ExpressionCase{u"KOD = 5 UNKNOWNNAME", kTrue},
                      ExpressionCase{u"KOD = 5) OR DRUH = 2", kTrue}, ExpressionCase{u"KOD = 5, DRUH", kTrue},
                      // any other leftover token spoils the value
                      ExpressionCase{u"KOD = 5 DRUH", kError}, ExpressionCase{u"KOD = 5 'x'", kError},
                      ExpressionCase{u"(KOD = 5", kError}, ExpressionCase{u"KOD =", kError},
                      ExpressionCase{u"", kError}, ExpressionCase{u")", kError},
                      ExpressionCase{u"1.2.3 = 1", kError}, ExpressionCase{u"99999999999 > 1", kError},
                      ExpressionCase{u"KOD # = ; 5", kTrue}));

// Integers are 32 bits wide and wrap: 65536 * 65536 is 2^32, whose low 32 bits are 0, and
// 2147483647 * 2 is 4294967294, which reads as -2. One float operand moves the sum to doubles and
// avoids this. The smallest value is written as -2147483647 - 1 because 2147483648 does not fit in
// an int.
INSTANTIATE_TEST_SUITE_P(Wraparound, FilterExpression,
                         ::testing::Values(ExpressionCase{u"2147483647 + 1", integer(-2147483647 - 1)},
                                           ExpressionCase{u"-2147483648 - 1", integer(2147483647)},
                                           ExpressionCase{u"65536 * 65536", integer(0)},
                                           ExpressionCase{u"2147483647 * 2", integer(-2)},
                                           ExpressionCase{u"2147483647.0 + 1", real(2147483648.0)}));

// A sign belongs to the number at the start of the text or after a comparison, if a digit follows
// directly. After a value it subtracts, so 5 -3 is 2. After another arithmetic operator or an
// opening parenthesis it is an operator without a left side, hence the error in TRUNC(-2.7). "!="
// means "<>", but with a blank between them the '!' is dropped and '=' remains: KOD ! = 5 is true
// because KOD is 5.
INSTANTIATE_TEST_SUITE_P(
    Signs, FilterExpression,
    ::testing::Values(ExpressionCase{u"-3 + 1", integer(-2)}, ExpressionCase{u"  -3", integer(-3)},
                      ExpressionCase{u"-1.5", real(-1.5)}, ExpressionCase{u"KOD > -6", kTrue},
                      ExpressionCase{u"KOD =-5", kFalse}, ExpressionCase{u"-5 =-5", kTrue},
                      // blanks may stand between the operator and the sign, not
                      // between the sign and the digit
                      ExpressionCase{u"KOD >   -6", kTrue}, ExpressionCase{u"KOD = - 5", kError},
                      ExpressionCase{u"KOD <> -5", kTrue}, ExpressionCase{u"KOD != -5", kTrue},
                      ExpressionCase{u"KOD >=-5", kTrue}, ExpressionCase{u"5 -3", integer(2)},
                      ExpressionCase{u"5-3", integer(2)}, ExpressionCase{u"KOD - -1", kError},
                      // before anything but a digit a sign is the minus operator
                      ExpressionCase{u"-KOD", kError}, ExpressionCase{u"KOD = -(5)", kError},
                      ExpressionCase{u"TRUNC(-2.7)", kError}, ExpressionCase{u"KOD != 3", kTrue},
                      ExpressionCase{u"KOD ! = 5", kTrue}));

// ROUND takes halves to the even neighbour: 2.5 gives 2, 3.5 gives 4. STRTOFLOAT and FLOATTOSTR
// use a decimal comma, unlike the conversion of a string beside a number. Arguments are not
// converted: FLOATTOSTR(3) fails on an integer. Positions count from 1, and 0 means not found,
// also for an empty search text. COPY treats start 0 as 1, cuts a count that is too long and gives
// an empty string for a negative one. Commas between arguments may be left out, arguments may not.
// Negative numbers are written as 0 - x because a sign cannot follow the parenthesis.
INSTANTIATE_TEST_SUITE_P(
    Functions, FilterExpression,
    ::testing::Values(
        ExpressionCase{u"TRUNC(7)", real(7.0)}, ExpressionCase{u"TRUNC(0 - 2.7)", real(-2.0)},
        ExpressionCase{u"TRUNC('7')", kError}, ExpressionCase{u"ROUND(2.5)", real(2.0)},
        ExpressionCase{u"ROUND(3.5)", real(4.0)}, ExpressionCase{u"ROUND(0 - 2.5)", real(-2.0)},
        ExpressionCase{u"ROUND(2.6)", real(3.0)}, ExpressionCase{u"FRAC(7)", real(0.0)},
        ExpressionCase{u"FRAC(2.25)", real(0.25)}, ExpressionCase{u"FRAC(0 - 2.25)", real(-0.25)},
        ExpressionCase{u"STRTOINT('42')", integer(42)}, ExpressionCase{u"STRTOINT('-7')", integer(-7)},
        ExpressionCase{u"STRTOINT('4.2')", kError}, ExpressionCase{u"STRTOINT('2147483648')", kError},
        ExpressionCase{u"STRTOINT('')", kError}, ExpressionCase{u"STRTOINT(42)", kError},
        ExpressionCase{u"STRTOFLOAT('2,5')", real(2.5)}, ExpressionCase{u"STRTOFLOAT('2.5')", kError},
        ExpressionCase{u"STRTOFLOAT('x')", kError}, ExpressionCase{u"INTTOSTR(0 - 12)", str(u"-12")},
        ExpressionCase{u"INTTOSTR(1.5)", kError}, ExpressionCase{u"FLOATTOSTR(2.5)", str(u"2,5")},
        ExpressionCase{u"FLOATTOSTR(3)", kError}, ExpressionCase{u"UPPER('žluťoučký')", str(u"ŽLUŤOUČKÝ")},
        ExpressionCase{u"LOWER('ŠÍP')", str(u"šíp")}, ExpressionCase{u"upper(1)", kError},
        ExpressionCase{u"FIELD('kod')", integer(5)}, ExpressionCase{u"FIELD('NA' + 'ZEV')", str(u"Pšenice")},
        // no null test: the accessor's value of a null field
        ExpressionCase{u"FIELD('PRAZDNY')", str(u"")}, ExpressionCase{u"FIELD('XYZ')", kError},
        ExpressionCase{u"FIELD(1)", kError}, ExpressionCase{u"POS('b', 'abc')", integer(2)},
        ExpressionCase{u"POS('x', 'abc')", integer(0)}, ExpressionCase{u"POS('', 'abc')", integer(0)},
        ExpressionCase{u"POS('B', 'abc')", integer(0)}, ExpressionCase{u"POSSTR('c', 'abc')", integer(3)},
        ExpressionCase{u"POSTEXT('B', 'abc')", integer(2)},
        ExpressionCase{u"POSTEXT('Č', 'ščř')", integer(2)}, ExpressionCase{u"POS(1, 'abc')", kError},
        ExpressionCase{u"COPY('abcdef', 2, 3)", str(u"bcd")}, ExpressionCase{u"COPY('abc', 5, 1)", str(u"")},
        ExpressionCase{u"COPY('abc', 2, 99)", str(u"bc")}, ExpressionCase{u"COPY('abc', 0, 2)", str(u"ab")},
        ExpressionCase{u"COPY('abc', 2, 0 - 1)", str(u"")}, ExpressionCase{u"COPY('abc' 2 1)", str(u"b")},
        ExpressionCase{u"COPY('abc', 2)", kError}, ExpressionCase{u"COPY('abc', '2', 1)", kError},
        ExpressionCase{u"TRIM('  a b \t')", str(u"a b")}, ExpressionCase{u"TRIM", kError},
        ExpressionCase{u"TRIM 'x'", kError}, ExpressionCase{u"TRIM('x', 'y')", kError},
        ExpressionCase{u"UPPER(COPY(NAZEV, 1, 3)) = 'PŠE'", kTrue}));

// Being constexpr lets kCi | kExact stand in the braces below: the int it yields may narrow to
// uint8_t there because it is a constant that fits.
constexpr std::uint8_t kCi = DsFilterCaseInsensitive;
constexpr std::uint8_t kExact = DsFilterNoPartialCompare;

// The bits act separately. The first ignores case in '=', '<>' and the ordering, so 'a' and 'A'
// become equal: '<' turns false and '>=' true. The second makes '=' compare literally: 'P*' then
// matches the text "P*" but not Pšenice, and two empty strings become equal, which the mask rule
// denies.
INSTANTIATE_TEST_SUITE_P(
    Options, FilterExpression,
    ::testing::Values(
        ExpressionCase{u"'abc' = 'ABC'", kFalse}, ExpressionCase{u"'abc' = 'ABC'", kTrue, kCi},
        ExpressionCase{u"'abc' <> 'ABC'", kFalse, kCi}, ExpressionCase{u"'abc' = 'ABC'", kTrue, kCi | kExact},
        ExpressionCase{u"'čáp' = 'ČÁP'", kTrue, kCi}, ExpressionCase{u"NAZEV = 'p*'", kTrue, kCi},
        ExpressionCase{u"NAZEV = 'P*'", kFalse, kExact}, ExpressionCase{u"'P*' = 'P*'", kTrue, kExact},
        ExpressionCase{u"'p*' = 'P*'", kTrue, kCi | kExact}, ExpressionCase{u"'' = ''", kTrue, kExact},
        ExpressionCase{u"'a' < 'A'", kTrue}, ExpressionCase{u"'a' < 'A'", kFalse, kCi},
        ExpressionCase{u"'a' >= 'A'", kTrue, kCi}, ExpressionCase{u"'alfa' < 'Beta'", kTrue, kCi}));

TEST(FilterExpressionText, LiteralIsCutTo255Characters)
{
    FilterRecords records = makeRecord();
    const QString literal = QString(300, u'x');
    const DsFilterTree tree = dsfilter::parse(dsfilter::tokenize(u'\'' + literal + u'\'', records));
    EXPECT_EQ(tree.root->evaluate(records, 0).text, QString(255, u'x'));
    // The limit holds for results too: 250 characters plus the 7 of Pšenice make 257, which is cut
    // to 255.
    const DsFilterTree sum =
        dsfilter::parse(dsfilter::tokenize(u'\'' + QString(250, u'a') + u"' + NAZEV"_qs, records));
    EXPECT_EQ(sum.root->evaluate(records, 0).text.size(), 255);
}

} // namespace

namespace
{

TEST(FilterExpressionText, LongChainNeedsNoDeepRecursion)
{
    // Many terms on one level, as a program may build them.
    constexpr int terms = 300000;
    // One call per term while parsing, evaluating or freeing the tree could exhaust the stack at
    // this length.
    FilterRecords records = makeRecord();
    QString text = u"0"_qs;
    for (int i = 0; i < terms; ++i)
        text += u"+1"_qs;
    // The comparison has to come last. As '=' and '+' share a level, the whole sum is done before
    // it; written first, it would give a Boolean that the next "+1" could not be added to.
    text += u'=' + QString::number(terms);
    const DsFilterTree tree = dsfilter::parse(dsfilter::tokenize(text, records));
    // Checked first so that a parsing failure is told apart from a wrong sum.
    ASSERT_TRUE(tree.wellFormed);
    EXPECT_TRUE(tree.root->evaluate(records, 0).isTrue());
}

} // namespace
