#include "RecordingResolver.h"
#include "platform/text/LocalFormat.h"
#include "report/engine/expr/ExprError.h"
#include "report/engine/expr/ExpressionEvaluator.h"
#include "report/engine/expr/SplitValueList.h"
#include "report/engine/expr/TextToFloat.h"

#include <gtest/gtest.h>

namespace
{

// Field 0 "Cena" = 5, field 1 "Nazev" = 'abc', field 2 "Pozn" null; parameter 1 (0-based)
// "12,5"; function 0 "Suma" = 100.
class References : public ::testing::Test
{
protected:
    References()
    {
        resolver.fieldNames = {"Cena", "Nazev", "Pozn", "A_1$"};
        resolver.functionNames = {"Suma"};
        resolver.values[IdentResolver::kFieldBase + 0] = numberField(5);
        resolver.values[IdentResolver::kFieldBase + 1] = textField("abc");
        resolver.values[IdentResolver::kFieldBase + 2] = numberField(0, true);
        resolver.values[IdentResolver::kFieldBase + 3] = numberField(7);
        resolver.values[IdentResolver::kParameterBase + 1] = TCalcType{ckText, 12.5, "12,5", false};
        resolver.values[IdentResolver::kFunctionBase + 0] = numberField(100);
    }

    int evaluate(const QString &text)
    {
        resolver.codes.clear();
        return ExpressionEvaluator(&resolver).Evaluate(text, value, position);
    }

    RecordingResolver resolver;
    TCalcType value;
    int position = -1;
};

} // namespace

TEST_F(References, NumberedReferencesCountFromOne)
{
    ASSERT_EQ(evaluate("#1*2"), exprOk);
    EXPECT_EQ(value.Number, 10);
    EXPECT_EQ(resolver.codes, std::vector<int>({4000}));

    ASSERT_EQ(evaluate("&2+'x'"), exprOk);
    EXPECT_EQ(value.Text, "12,5x");
    EXPECT_EQ(resolver.codes, std::vector<int>({2001}));

    ASSERT_EQ(evaluate("@1/4"), exprOk);
    EXPECT_EQ(value.Number, 25);
    EXPECT_EQ(resolver.codes, std::vector<int>({6000}));
    EXPECT_TRUE(resolver.everyValueArrivedCleared);
}

TEST_F(References, NamesAreLookedUpThenRead)
{
    ASSERT_EQ(evaluate("#cena+@SUMA"), exprOk);
    EXPECT_EQ(value.Number, 105);
    EXPECT_EQ(resolver.codes, std::vector<int>({2, 4000, 3, 6000}));
    EXPECT_EQ(resolver.lookedUpNames, QStringList({"cena", "SUMA"}));

    ASSERT_EQ(evaluate("#A_1$"), exprOk);
    EXPECT_EQ(value.Number, 7);
}

TEST_F(References, FieldKindsDecideHowTheyCompare)
{
    ASSERT_EQ(evaluate("#2='abc'"), exprOk);
    EXPECT_EQ(value.Number, 1);
    ASSERT_EQ(evaluate("LEFT(#Nazev,2)+&2"), exprOk);
    EXPECT_EQ(value.Text, "ab12,5");
}

TEST_F(References, Errors)
{
    const struct {
        const char *text;
        int error;
        int position;
    } cases[] = {
        {"#Neni", exprUnknownWord, 0}, {"1+@Neni", exprUnknownWord, 2},
        {"&Cena", exprUnknownWord, 0}, {"#1234", exprMisplaced, 4}, // three digits at most
        {"#1 #2", exprMisplaced, 3},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(evaluate(c.text), c.error) << c.text;
        EXPECT_EQ(position, c.position) << c.text;
    }
    evaluate("&Cena");
    EXPECT_TRUE(resolver.codes.empty()); // parameters have no names to look up
}

TEST_F(References, ReferenceZeroNamesNothing)
{
    ASSERT_EQ(evaluate("#0"), exprOk);
    EXPECT_EQ(value.Kind, ckEmpty);
    EXPECT_TRUE(resolver.codes.empty());
}

TEST_F(References, NullSpreadsThroughOperatorsAndFunctions)
{
    const char *nullResults[] = {"#3+1", "1*#3", "NOT #3", "-#3", "ABS(#3)", "IIF(1,2,#3)", "#3 IN [0]"};
    for (const char *text : nullResults) {
        ASSERT_EQ(evaluate(text), exprOk) << text;
        EXPECT_TRUE(value.IsNull) << text;
    }
    ASSERT_EQ(evaluate("#1+1"), exprOk);
    EXPECT_FALSE(value.IsNull);
}

TEST_F(References, InListResolvesItsReferences)
{
    ASSERT_EQ(evaluate("5 IN [1,#1]"), exprOk);
    EXPECT_EQ(value.Number, 1);
    EXPECT_EQ(resolver.codes, std::vector<int>({4000}));
    ASSERT_EQ(evaluate("'abc' IN [x,#Nazev]"), exprOk);
    EXPECT_EQ(value.Number, 1);
}

TEST(ReferencesWithoutResolver, ValuesStayEmptyAndNamesAreUnknown)
{
    TCalcType value;
    int position = 0;
    ASSERT_EQ(ExpressionEvaluator(nullptr).Evaluate("#1+&1+@1", value, position), exprOk);
    EXPECT_EQ(value.Number, 0);
    EXPECT_EQ(ExpressionEvaluator(nullptr).Evaluate("#Cena", value, position), exprUnknownWord);
}

TEST(ReferencesThroughTheInstalledResolver, EvaluateExpressionUsesIt)
{
    TCalcType value;
    int position = 0;
    {
        RecordingResolver resolver;
        resolver.values[IdentResolver::kFieldBase] = numberField(3);
        IdentResolver::Install(&resolver);
        ASSERT_EQ(EvaluateExpression("#1*2", value, position), exprOk);
        EXPECT_EQ(value.Number, 6);
        EXPECT_EQ(resolver.codes.size(), 1u);
    }
    // A resolver that goes away takes itself out.
    EXPECT_EQ(IdentResolver::Installed(), nullptr);
    ASSERT_EQ(EvaluateExpression("#1*2", value, position), exprOk);
    EXPECT_EQ(value.Number, 0);
}

struct FloatCase {
    const char *text;
    double number;
};

TEST(TextToFloat, AcceptsEitherDecimalSeparatorAndNothingElse)
{
    const FloatCase cases[] = {
        {"1.5", 1.5}, {"1,5", 1.5}, {" 12", 12}, {"-3", -3},   {"1E3", 1000}, {"2e2", 200},
        {"1E-5", 0},  {"abc", 0},   {"", 0},     {"12abc", 0}, {"+3", 0},     {"12 ", 0},
        {"1.5.3", 0}, {"1,2,3", 0}, {"-", 0},    {"1.5e", 0},  {".5", 0},     {"3-", 0},
    };
    for (const FloatCase &c : cases)
        EXPECT_EQ(TextToFloat(QString::fromUtf8(c.text)), c.number) << c.text;

    plat::LocalFormat dot;
    dot.decimalSeparator = u'.';
    const plat::ScopedLocalFormat scope(dot);
    EXPECT_EQ(TextToFloat("1,5"), 1.5);
    EXPECT_EQ(TextToFloat("1.5"), 1.5);
    EXPECT_EQ(TextToFloat("1,5,"), 0);
}

TEST(SplitValueList, QuotedTextsReferencesAndRawItems)
{
    RecordingResolver resolver;
    resolver.fieldNames = {"Obr"};
    resolver.values[IdentResolver::kFieldBase] = textField("x.bmp");
    IdentResolver::Install(&resolver);

    const struct {
        const char *text;
        QStringList items;
    } cases[] = {
        {"'a.bmp',#1,c.bmp", {"a.bmp", "x.bmp", "c.bmp"}},
        {"#Obr", {"x.bmp"}},
        {"a, b", {"a", " b"}},
        {"a,", {"a", ""}},
        {",,", {"", "", ""}},
        {"'a,b',c", {"a,b", "c"}},
        {"'a'x,c", {"a", "c"}},
        {"'abc", {"abc"}},
        {"#Neni,d", {"", "d"}},
        {"", {}},
    };
    for (const auto &c : cases) {
        QStringList list{"old"};
        SplitValueList(QString::fromUtf8(c.text), list);
        EXPECT_EQ(list, c.items) << c.text;
    }
}
