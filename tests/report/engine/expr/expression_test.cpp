/*
 * Runs formula texts through the expression evaluator and compares the error code, the position
 * and the resulting value with tables of expected results. Texts go through evaluate(), which
 * builds a new evaluator for each one, so no case depends on another; only the test of the empty
 * text calls the evaluator directly, to preset its outputs. The tables fix operator priorities,
 * the double nature of values as number and text, error positions, the depth of the pending stack,
 * the built-in functions and IN lists. No resolver is passed, so a bracketed name simply yields
 * its own text.
 */
#include "RecordingResolver.h"
#include "report/engine/expr/ExprError.h"
#include "report/engine/expr/ExprFunctions.h"
#include "report/engine/expr/ExpressionEvaluator.h"
#include "report/engine/expr/IdentResolver.h"

#include <gtest/gtest.h>
#include <numbers>

namespace
{

struct Result {
    int error = 0;
    // Minus one is no valid offset, so a position the evaluator did not write stays recognisable
    // in a failure message.
    int position = -1;
    TCalcType value;
};

Result evaluate(const QString &text, IdentResolver *resolver = nullptr)
{
    Result r;
    r.error = ExpressionEvaluator(resolver).Evaluate(text, r.value, r.position);
    return r;
}

struct NumberCase {
    const char *text;
    double number;
};

// Only the number is compared; the kind and the text of the result may be anything. Cases that
// depend on those belong in expectValues().
void expectNumbers(const std::vector<NumberCase> &cases)
{
    for (const NumberCase &c : cases) {
        // Positions count the characters of the QString, not the UTF-8 bytes of the literal, which
        // matters for texts with accented letters.
        const Result r = evaluate(QString::fromUtf8(c.text));
        EXPECT_EQ(r.error, exprOk) << c.text << " at " << r.position;
        EXPECT_NEAR(r.value.Number, c.number, 1e-12) << c.text;
    }
}

struct ValueCase {
    const char *text;
    int kind;
    double number;
    const char *resultText;
};

// Checks all three sides of a value, since its number and its text can differ: 1+2 has the number
// 3 and the text "12".
void expectValues(const std::vector<ValueCase> &cases)
{
    for (const ValueCase &c : cases) {
        const Result r = evaluate(QString::fromUtf8(c.text));
        EXPECT_EQ(r.error, exprOk) << c.text << " at " << r.position;
        EXPECT_EQ(r.value.Kind, c.kind) << c.text;
        EXPECT_NEAR(r.value.Number, c.number, 1e-12) << c.text;
        EXPECT_EQ(r.value.Text, QString::fromUtf8(c.resultText)) << c.text;
    }
}

} // namespace

TEST(Expressions, PrecedenceLevelsAndLeftAssociation)
{
    // Many cases are chosen so that another grouping would give another result. 1 OR 0 AND 0 is 1
    // because AND goes first; from left to right it would be 0. In 1=1 AND 2=2 the middle is taken
    // first: 1 AND 2 is 1, 1=1 is 1, and 1=2 is 0.
    expectNumbers({
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"2^3^2", 64}, // equal priorities go left to right
        {"2*3^2", 18},
        {"10-4-3", 3},
        {"12/4/3", 1},
        {"-2*3", -6},
        {"-(2+3)", -5},
        {"2*(-3)", -6},
        {"ABS(-3)+1", 4},
        {"1=1 AND 2=2", 0}, // comparisons bind looser than AND: 1=(1 AND 2)=2
        {"(1=1) AND (2=2)", 1},
        {"1 OR 0 AND 0", 1},
        {"2 OR 1 = 1", 1}, // (2 OR 1) = 1
        {"2*3=6", 1},
        {"3>2=1", 1},
        {"NOT 1 AND 0", 0},
        {"NOT 0", 1},
        {"NOT NOT 5", 1},
        {"NOT (0-1)", 1}, // negative numbers are false
        {"1 AND NOT 0", 1},
        {"-1 AND 1", 0},
        {"-1 OR 0", 0},
        {"1<2", 1},
        {"2<=2", 1},
        {"3>=4", 0},
        {"1<>2", 1},
        {"3 > 2", 1},
        {"(((1)))", 1},
    });
}

TEST(Expressions, ComparisonOfTextsAndNumbers)
{
    // A text also has a number, 0 when it does not read as one, which is why 'x'=0 holds. '10'<'9'
    // fails because 10 is not below 9, although it would come first by spelling. Equality of two
    // texts respects case.
    expectNumbers({
        {"'abc'='abc'", 1},
        {"'abc'='ABC'", 0},
        {"'a'<>'a'", 0},
        {"'10'<'9'", 0}, // < compares the numbers, also of texts
        {"'1.0'=1", 1},  // = compares numbers unless both are texts
        {"'1.0'='1'", 0},
        {"'x'=0", 1},
    });
}

TEST(Expressions, PlusAddsTheNumbersAndJoinsTheTexts)
{
    // Plus works on both sides of a value at once: '5'+'6' has the number 11 and the text "56". A
    // literal keeps its spelling, as in "1.50", while other arithmetic writes the text anew from
    // the number with a decimal comma, so 0.5*1 becomes "0,5". A number plus a text remains of the
    // number kind.
    expectValues({
        {"'ab'+'cd'", ckText, 0, "abcd"},
        {"1+2", ckNumber, 3, "12"},
        {"1+2+3", ckNumber, 6, "123"},
        {"1.50+'x'", ckNumber, 1.5, "1.50x"},
        {"'5'+'6'", ckText, 11, "56"},
        {"(1+2)*1", ckNumber, 3, "3"},
        {"0.5*1", ckNumber, 0.5, "0,5"},
        {"1.50", ckNumber, 1.5, "1.50"},
        {"'12,5'", ckText, 12.5, "12,5"},
        {"[jméno]", ckName, 0, "jméno"},
    });
}

TEST(Expressions, NumberLiterals)
{
    // A point without decimals and an E without an exponent are accepted as they stand.
    expectNumbers({
        {"1.5E2", 150},
        {"25e-1", 2.5},
        {"1E+02", 100},
        {"7.", 7},
        {"1E", 1},
    });
}

// The position is the zero-based offset expected together with the error.
struct ErrorCase {
    const char *text;
    int error;
    int position;
};

TEST(Expressions, ErrorCodesWithPositions)
{
    // A failing calculation is noticed only when the next token forces it, so 5/0+1 reports the
    // plus at 3, and 5/0 its last token at 2. A missing closing parenthesis is reported at the end
    // of the text instead, at 4 for (1+2. The chain of 1E99 overflows only in its last product, as
    // 1E297 still fits a double. The base of a power must be positive, hence the errors for -2^2,
    // read as (-2)^2, and for 0^2.
    const ErrorCase cases[] = {
        {"FOO(1)", exprUnknownWord, 0},
        {"12x", exprUnknownWord, 2}, // the last character is read as a word of its own
        {"#", exprUnknownWord, 0},
        {"1+#$a", exprUnknownWord, 2},
        {"&abc", exprUnknownWord, 0},
        {"1 2", exprMisplaced, 2},
        {"1 ABS(2)", exprMisplaced, 2},
        {"1 (2)", exprMisplaced, 2},
        {"1 'a'", exprMisplaced, 2},
        {"1+", exprMisplaced, 1},
        {"1+)", exprMisplaced, 2},
        {"2*-3", exprMisplaced, 2},
        {"--1", exprMisplaced, 1},
        {"NOT -1", exprMisplaced, 4},
        {"1 NOT 2", exprMisplaced, 2},
        {"(1) NOT 2", exprMisplaced, 4},
        {"ABS()", exprMisplaced, 4},
        {"()", exprMisplaced, 1},
        {")", exprMisplaced, 0},
        {"(", exprMisplaced, 0},
        {"*2", exprMisplaced, 0},
        {"NOT", exprMisplaced, 0},
        {"   ", exprMisplaced, 0},
        {"1 ? 2", exprMisplaced, 2},
        {"1 + č", exprMisplaced, 4},
        {"ABS 5", exprMisplaced, 4},
        {"ABS", exprMisplaced, 0},
        {"MAX(1,)", exprMisplaced, 6},
        {"MAX(,1)", exprMisplaced, 4},
        {"1+2)", exprUnmatchedClose, 3},
        {"(1+2", exprUnclosedParen, 4},
        {"MAX(1,(2", exprUnclosedParen, 8},
        {"5/0", exprDomain, 2},
        {"5/0+1", exprDomain, 3}, // reported at the token that made the reduction
        {"-2^2", exprDomain, 3},  // prefix minus binds tighter than ^
        {"0^2", exprDomain, 2},
        {"COTG(0)", exprDomain, 6},
        {"ACOS(2)", exprDomain, 6},
        {"ASIN(-1.5)", exprDomain, 9},
        {"LOG(0)", exprDomain, 5},
        {"EXP(1000)", exprDomain, 8},
        {"1E99*1E99*1E99*1E99", exprDomain, 15},
        {"12xy", exprBadNumber, 0},
        {"1E123", exprBadNumber, 0},
        {"1+2#1", exprBadNumber, 2},
        {"1+2#", exprUnknownWord, 3},
        {"MAX(1)", exprTooFewArguments, 5},
        {"IIF(1,2)", exprTooFewArguments, 7},
        {"MAX(1,2,3)", exprTooManyArguments, 7},
        {"1,2", exprTooManyArguments, 1},
        {"(1,2)", exprTooManyArguments, 2},
        {"'abc", exprUnclosedText, 0},
        {"1+'abc", exprUnclosedText, 2},
        {"[name", exprUnclosedName, 0},
    };
    for (const ErrorCase &c : cases) {
        const Result r = evaluate(QString::fromUtf8(c.text));
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.position, c.position) << c.text;
    }
}

TEST(Expressions, EmptyTextIsTheEmptyValueAndKeepsThePosition)
{
    // Both outputs start with values that success must treat differently: the value is cleared,
    // the position is left alone. A text of blanks only is no empty text and gives exprMisplaced.
    TCalcType value = numberField(5);
    int position = 42;
    EXPECT_EQ(ExpressionEvaluator(nullptr).Evaluate(QString(), value, position), exprOk);
    EXPECT_EQ(value.Kind, ckEmpty);
    EXPECT_EQ(value.Number, 0);
    EXPECT_TRUE(value.Text.isEmpty());
    EXPECT_EQ(position, 42);
}

TEST(Expressions, NestingLimitIsNineteenPendingEntries)
{
    const auto nested = [](int depth) { return QString(depth, u'(') + u'1' + QString(depth, u')'); };
    // Each open parenthesis waits on the stack and the number takes one more entry: 18 + 1 = 19
    // just fits. With 19 parentheses the digit at offset 19 is the entry too many.
    EXPECT_EQ(evaluate(nested(18)).error, exprOk);
    const Result tooDeep = evaluate(nested(19));
    EXPECT_EQ(tooDeep.error, exprStackFull);
    EXPECT_EQ(tooDeep.position, 19);

    // A function and its parenthesis take two entries.
    const auto functions = [](int depth) {
        return QStringLiteral("ABS(").repeated(depth) + u'1' + QString(depth, u')');
    };
    // Nine calls take 18 entries and the number the last one. The tenth ABS fills entry 19, so its
    // parenthesis at 9 * 4 + 3 = 39 fails.
    const Result nine = evaluate(functions(9));
    EXPECT_EQ(nine.error, exprOk);
    EXPECT_EQ(nine.value.Number, 1);
    const Result ten = evaluate(functions(10));
    EXPECT_EQ(ten.error, exprStackFull);
    EXPECT_EQ(ten.position, 39);

    const auto prefixes = [](int count) { return QStringLiteral("NOT ").repeated(count) + u'1'; };
    // A waiting NOT takes one entry, like a parenthesis, so the same limit of 18 applies.
    EXPECT_EQ(evaluate(prefixes(18)).error, exprOk);
    EXPECT_EQ(evaluate(prefixes(19)).error, exprStackFull);
}

TEST(Expressions, ThreeArgumentFunctionAtTheDeepestLevel)
{
    // The deepest a function can sit with all its arguments on the stack.
    const QString deep = QString(14, u'(') + QStringLiteral("SUBSTR('abcdef',2,3)") + QString(14, u')');
    // Fourteen parentheses, the function, its own parenthesis and three arguments make 14 + 2 + 3
    // = 19 entries. One more parenthesis, as below, leaves no room for the third argument.
    const Result r = evaluate(deep);
    EXPECT_EQ(r.error, exprOk);
    EXPECT_EQ(r.value.Text, "bcd");
    EXPECT_EQ(evaluate(QString(15, u'(') + QStringLiteral("SUBSTR('abcdef',2,3)") + QString(15, u')')).error,
              exprStackFull);
}

TEST(Expressions, TextsLongerThan255CharactersAreEvaluatedWhole)
{
    const QString sum = u'1' + QStringLiteral("+1").repeated(149); // 299 characters
    const Result r = evaluate(sum);
    EXPECT_EQ(r.error, exprOk);
    EXPECT_EQ(r.value.Number, 150);

    // The plus is at offset 299 and the stray parenthesis at 300, so the position must be exact
    // beyond 255 too.
    const Result late = evaluate(sum + QStringLiteral("+)"));
    EXPECT_EQ(late.error, exprMisplaced);
    EXPECT_EQ(late.position, 300);

    const QString longText = QString(300, u'x');
    EXPECT_EQ(evaluate(u'\'' + longText + u'\'').value.Text, longText);
}

// The expected kind, number and text show which functions recompute the number from their text:
// UPPER('5') and ALLTRIM give a number, while LEFT('5',1) leaves 0. IIF hands on the chosen
// value's number and text, but its kind is text only when both choices are texts.
TEST(Functions, EachBuiltinFunction)
{
    // INT cuts toward zero, and so do the counts of LEFT, while CHR rounds: 65.5 gives 66. A
    // SUBSTR start below 1 counts as 1 without shortening the length, and arguments as large as
    // 1E20 must not overflow. CHR and ORD use Windows-1250 codes, so č is 232; CHR outside 1 to
    // 255 gives an empty text but keeps the number. FORMAT groups thousands with a no-break space.
    expectValues({
        {"ABS(-2.5)", ckNumber, 2.5, "2,5"},
        {"INT(-2.7)", ckNumber, -2, "-2"},
        {"INT(2.7)", ckNumber, 2, "2"},
        {"SGN(-3)", ckNumber, -1, "-1"},
        {"SGN(0)", ckNumber, 0, "0"},
        {"SGN(0.1)", ckNumber, 1, "1"},
        {"MAX(1,2)", ckNumber, 2, "2"},
        {"MAX(2,1)", ckNumber, 2, "2"},
        {"MAX('5','10')", ckNumber, 10, "10"},
        {"MIN(1,2)", ckNumber, 1, "1"},
        {"MIN(-1,-2)", ckNumber, -2, "-2"},
        {"IIF(1,'a','b')", ckText, 0, "a"},
        {"IIF(0,'a','b')", ckText, 0, "b"},
        {"IIF(-1,2,3)", ckNumber, 3, "3"},
        {"IIF(1,'a',2)", ckNumber, 0, "a"},
        {"IIF(1,2.50,'b')", ckNumber, 2.5, "2.50"},
        {"LEFT('abcdef',3)", ckText, 0, "abc"},
        {"LEFT('abcdef',2.9)", ckText, 0, "ab"},
        {"LEFT('abc',-1)", ckText, 0, ""},
        {"LEFT('abc',10)", ckText, 0, "abc"},
        {"LEFT('5',1)", ckText, 0, "5"},
        {"RIGHT('abcdef',2)", ckText, 0, "ef"},
        {"RIGHT('abc',5)", ckText, 0, "abc"},
        {"RIGHT('abc',-2)", ckText, 0, ""},
        {"SUBSTR('abcdef',2,3)", ckText, 0, "bcd"},
        {"SUBSTR('abcdef',0,2)", ckText, 0, "ab"},
        {"SUBSTR('abcdef',-5,2)", ckText, 0, "ab"},
        {"SUBSTR('abcdef',7,2)", ckText, 0, ""},
        {"SUBSTR('abcdef',5,10)", ckText, 0, "ef"},
        {"SUBSTR('abc',2,-1)", ckText, 0, ""},
        {"SUBSTR('abc',1E20,1E20)", ckText, 0, ""},
        {"UPPER('příliš žluťoučký kůň')", ckText, 0, "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ"},
        {"LOWER('ŠÍPY Ďábel')", ckText, 0, "šípy ďábel"},
        {"UPPER('µß')", ckText, 0, "µß"}, // their capitals are not Windows-1250 characters
        {"UPPER('5')", ckText, 5, "5"},
        {"LTRIM('  12 ')", ckText, 0, "12 "},
        {"RTRIM(' a ')", ckText, 0, " a"},
        {"ALLTRIM('  12,5  ')", ckText, 12.5, "12,5"},
        {"FORMAT(1234.5,'#,##0.00')", ckText, 1234.5, "1\u00A0234,50"},
        {"FORMAT(-7,'0;(0)')", ckText, -7, "(7)"},
        {"SIN(0)", ckNumber, 0, "0"},
        {"COS(0)", ckNumber, 1, "1"},
        {"TAN(0)", ckNumber, 0, "0"},
        {"COTG(1)", ckNumber, std::cos(1) / std::sin(1), "0,642092615934331"},
        {"EXP(0)", ckNumber, 1, "1"},
        {"LOG(1)", ckNumber, 0, "0"},
        {"LOG(EXP(2))", ckNumber, 2, "2"},
        {"ASIN(1)", ckNumber, std::numbers::pi / 2, "1,5707963267949"},
        {"ACOS(1)", ckNumber, 0, "0"},
        {"ATAN(1)", ckNumber, std::numbers::pi / 4, "0,785398163397448"},
        {"ACOTG(0)", ckNumber, std::numbers::pi / 2, "1,5707963267949"},
        {"CHR(65)", ckText, 65, "A"},
        {"CHR(138)", ckText, 138, "Š"},
        {"CHR(65.5)", ckText, 66, "B"},
        {"CHR(0)", ckText, 0, ""},
        {"CHR(256)", ckText, 256, ""},
        {"ORD('')", ckNumber, 0, "0"},
        {"ORD('A')", ckNumber, 65, "65"},
        {"ORD('č')", ckNumber, 232, "232"},
        {"LEFT(UPPER('abc'),2)+CHR(33)", ckText, 33, "AB!"},
    });
}

TEST(Functions, BuiltinNamesForTheExpressionBuilder)
{
    QStringList list{"kept"};
    GetBuiltinFunctionNames(list);
    const QStringList expected{
        "kept",      "ABS()",     "INT()",      "SGN()",   "MAX(,)",  "MIN(,)",  "IIF(,,)",
        "LEFT(,)",   "RIGHT(,)",  "SUBSTR(,,)", "UPPER()", "LOWER()", "LTRIM()", "RTRIM()",
        "ALLTRIM()", "FORMAT(,)", "SIN()",      "COS()",   "TAN()",   "COTG()",  "EXP()",
        "LOG()",     "ASIN()",    "ACOS()",     "ATAN()",  "ACOTG()", "CHR()",   "ORD()",
    };
    EXPECT_EQ(list, expected);

    // Every listed template is accepted by the evaluator once its arguments are filled in.
    for (qsizetype i = 1; i < list.size(); ++i) {
        // The loop starts at 1 to pass over the entry that was in the list before.
        QString call = list[i];
        // The three patterns are exact, so each template is filled by just one of them. Ones are
        // used because they lie in the domain of every function, whereas LOG(0) and COTG(0) fail.
        call.replace("()", "(1)").replace("(,)", "(1,1)").replace("(,,)", "(1,1,1)");
        EXPECT_EQ(evaluate(call).error, exprOk) << call.toStdString();
    }
}

TEST(Expressions, InListItems)
{
    // An item matches by equal text or by an equal number other than 0. Without that exception 0
    // IN 'x' would hold, as x has the number 0. (1+2) IN [3] matches by number alone, since the
    // text is "12". Brackets allow quoted items that contain commas, and blanks before an item are
    // ignored. In the last case IN binds tighter than the equals sign; the other grouping would
    // give 0.
    expectNumbers({
        {"3 IN '1,2,3'", 1},
        {"4 IN '1,2,3'", 0},
        {"'B' IN 'A,B'", 1}, // B is a raw item
        {"'b' IN 'A,B'", 0},
        {"0 IN 'x'", 0}, // a zero number never matches
        {"0 IN '0'", 1}, // but the texts do
        {"'x' IN ''", 0},
        {"2 IN [1,2]", 1},
        {"'b' IN [a, b]", 1},
        {"-1 IN [-1]", 1},
        {"2 IN [1x,2]", 1},
        {"'a,b' IN ['a,b',c]", 1},
        {"'c' IN ['a,b',c]", 1},
        {"(1+2) IN [3]", 1}, // the number matches though the text is "12"
        {"2 IN [1,2] = 1", 1},
    });
}
