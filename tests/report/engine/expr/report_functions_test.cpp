#include "RecordingResolver.h"
#include "platform/text/LocalFormat.h"
#include "report/engine/expr/IdentResolver.h"
#include "report/engine/expr/TListFunkci.h"
#include "report/engine/expr/TRadekFunkce.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// Answers as the report's resolver does: field 1 (#1) of the current record and the
// functions of one list, by number and by name.
struct ReportResolver : IdentResolver {
    const TListFunkci *functions = nullptr;
    TCalcType field;

    int ResolveIdent(int code, TCalcType &value) override
    {
        if (code == kFunctionIndexOfName)
            return functions->IndexOfName(value.Text);
        if (code == kFieldBase)
            value = field;
        else if (const TRadekFunkce *f = functions->GetFunkce(code - kFunctionBase))
            value = f->Value();
        return 0;
    }
};

struct Record {
    double number;
    bool isNull = false;
    std::vector<int> resets = {}; // levels this record starts anew: 1 page, 2 + g group g
};

class ReportFunctions : public ::testing::Test
{
protected:
    ReportFunctions()
    {
        resolver.functions = &list;
        IdentResolver::Install(&resolver);
    }

    TRadekFunkce *add(const QString &expression, int aggregate, int resetLevel = TRadekFunkce::ResetReport)
    {
        auto function = std::make_unique<TRadekFunkce>(list.Count() + 1);
        TFunkceParams params = function->GetParams();
        params.Expression = expression;
        params.Aggregate = aggregate;
        params.ResetLevel = resetLevel;
        function->SetParams(params);
        return list.Add(std::move(function));
    }

    // The calling order of page generation: everything resets at the start of a run,
    // then each record requests the resets it triggers before the evaluation.
    void start(bool allowNulls = false)
    {
        list.SetAllowNulls(allowNulls);
        list.RequestReset(-1);
    }

    void feed(const Record &record)
    {
        for (int level : record.resets)
            list.RequestReset(level);
        resolver.field = numberField(record.number, record.isNull);
        list.EvaluateAll();
    }

    void run(const std::vector<Record> &records, bool allowNulls = false)
    {
        start(allowNulls);
        for (const Record &record : records)
            feed(record);
    }

    TListFunkci list;
    ReportResolver resolver;
};

struct AggregateCase {
    int aggregate;
    double number;
    int count;
};

} // namespace

TEST_F(ReportFunctions, EachAggregateOverASmallSequence)
{
    const AggregateCase cases[] = {
        {TRadekFunkce::AggregateNone, 3, 0},
        {TRadekFunkce::AggregateCount, 3, 3},
        {TRadekFunkce::AggregateSum, 6, 3},
        {TRadekFunkce::AggregateAverage, 2, 3},
        {TRadekFunkce::AggregateMinimum, 1, 3},
        {TRadekFunkce::AggregateMaximum, 3, 3},
        {TRadekFunkce::AggregateStdDev, 1, 3},
        {TRadekFunkce::AggregateRelStdDev, 0.5, 3},
        {8, 0, 0}, // unknown: the value stays as the reset left it
    };
    for (const AggregateCase &c : cases)
        add("#1", c.aggregate);
    run({{2}, {1}, {3}});
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_DOUBLE_EQ(list.GetFunkce(i)->Value().Number, cases[i].number)
            << "aggregate " << cases[i].aggregate;
        EXPECT_EQ(list.GetFunkce(i)->Count(), cases[i].count) << "aggregate " << cases[i].aggregate;
    }
}

TEST_F(ReportFunctions, DeviationNeedsTwoValuesAndRelativeDeviationASum)
{
    TRadekFunkce *single = add("#1", TRadekFunkce::AggregateStdDev);
    TRadekFunkce *relative = add("#1", TRadekFunkce::AggregateRelStdDev);
    run({{4}});
    EXPECT_EQ(single->Value().Kind, ckEmpty);
    EXPECT_EQ(single->GetResultText(), "0,00");
    EXPECT_EQ(relative->Value().Kind, ckEmpty);

    feed({-4});
    EXPECT_DOUBLE_EQ(single->Value().Number, std::sqrt(32.0));
    EXPECT_EQ(relative->Value().Kind, ckEmpty); // the sum is 0
}

TEST_F(ReportFunctions, DeviationOfEqualValuesIsZero)
{
    TRadekFunkce *deviation = add("#1", TRadekFunkce::AggregateStdDev);
    TRadekFunkce *relative = add("#1", TRadekFunkce::AggregateRelStdDev);
    // 0.1 three times leaves a negative rounding residue under the root.
    run({{0.1}, {0.1}, {0.1}});
    EXPECT_EQ(deviation->Value().Number, 0);
    EXPECT_EQ(relative->Value().Number, 0);
    EXPECT_EQ(deviation->GetResultText(), "0,00");
}

// Squaring such values would overflow; their deviation is well within range.
TEST_F(ReportFunctions, DeviationOfHugeValues)
{
    TRadekFunkce *deviation = add("#1", TRadekFunkce::AggregateStdDev);
    TRadekFunkce *relative = add("#1", TRadekFunkce::AggregateRelStdDev);
    run({{1E200}, {3E200}});
    EXPECT_NEAR(deviation->Value().Number / 1E200, std::sqrt(2.0), 1E-12);
    EXPECT_NEAR(relative->Value().Number, std::sqrt(0.5), 1E-12);
    EXPECT_EQ(deviation->GetResultText(), "1,4142135623731E200");

    run({{-1E300}, {-1E300}, {-1E300}});
    EXPECT_EQ(deviation->Value().Number, 0);
}

TEST_F(ReportFunctions, NullsStayOutOfAggregatesOnlyWhenAllowed)
{
    const AggregateCase withNulls[] = {
        {TRadekFunkce::AggregateCount, 2, 2},   {TRadekFunkce::AggregateSum, 4, 2},
        {TRadekFunkce::AggregateAverage, 2, 2}, {TRadekFunkce::AggregateMinimum, 1, 2},
        {TRadekFunkce::AggregateMaximum, 3, 2},
    };
    for (const AggregateCase &c : withNulls)
        add("#1", c.aggregate);
    // A null field reads as 0.
    const std::vector<Record> records = {{1}, {0, true}, {3}};
    run(records, true);
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_DOUBLE_EQ(list.GetFunkce(i)->Value().Number, withNulls[i].number) << withNulls[i].aggregate;
        EXPECT_EQ(list.GetFunkce(i)->Count(), withNulls[i].count) << withNulls[i].aggregate;
    }

    const AggregateCase withoutNulls[] = {
        {TRadekFunkce::AggregateCount, 3, 3},         {TRadekFunkce::AggregateSum, 4, 3},
        {TRadekFunkce::AggregateAverage, 4.0 / 3, 3}, {TRadekFunkce::AggregateMinimum, 0, 3},
        {TRadekFunkce::AggregateMaximum, 3, 3},
    };
    run(records, false);
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_DOUBLE_EQ(list.GetFunkce(i)->Value().Number, withoutNulls[i].number)
            << withoutNulls[i].aggregate;
        EXPECT_EQ(list.GetFunkce(i)->Count(), withoutNulls[i].count) << withoutNulls[i].aggregate;
    }
}

TEST_F(ReportFunctions, NullResultPrintsEmptyOnlyWhenAllowed)
{
    TRadekFunkce *plain = add("#1*2", TRadekFunkce::AggregateNone);
    run({{0, true}}, true);
    EXPECT_TRUE(plain->Value().IsNull);
    EXPECT_EQ(plain->GetResultText(), "");
    run({{0, true}}, false);
    EXPECT_EQ(plain->GetResultText(), "0,00");
}

TEST_F(ReportFunctions, PageAndGroupResetsStartWithTheTriggeringRecord)
{
    TRadekFunkce *report = add("#1", TRadekFunkce::AggregateSum, TRadekFunkce::ResetReport);
    TRadekFunkce *page = add("#1", TRadekFunkce::AggregateSum, TRadekFunkce::ResetPage);
    TRadekFunkce *firstGroup = add("#1", TRadekFunkce::AggregateSum, TRadekFunkce::ResetFirstGroup);
    TRadekFunkce *secondGroup = add("#1", TRadekFunkce::AggregateSum, TRadekFunkce::ResetFirstGroup + 1);
    const struct {
        Record record;
        double report, page, firstGroup, secondGroup;
    } steps[] = {
        {{1}, 1, 1, 1, 1},
        {{2}, 3, 3, 3, 3},
        {{3, false, {TRadekFunkce::ResetPage}}, 6, 3, 6, 6},
        {{4, false, {TRadekFunkce::ResetFirstGroup}}, 10, 7, 4, 10},
        {{5, false, {TRadekFunkce::ResetFirstGroup + 1, TRadekFunkce::ResetPage}}, 15, 5, 9, 5},
    };
    start();
    for (const auto &step : steps) {
        feed(step.record);
        EXPECT_EQ(report->Value().Number, step.report) << "record " << step.record.number;
        EXPECT_EQ(page->Value().Number, step.page) << "record " << step.record.number;
        EXPECT_EQ(firstGroup->Value().Number, step.firstGroup) << "record " << step.record.number;
        EXPECT_EQ(secondGroup->Value().Number, step.secondGroup) << "record " << step.record.number;
    }
    // A new run starts every function anew.
    run({{7}});
    EXPECT_EQ(report->Value().Number, 7);
    EXPECT_EQ(secondGroup->Value().Number, 7);
}

TEST_F(ReportFunctions, ResetIsAppliedAtTheNextEvaluation)
{
    TRadekFunkce *sum = add("#1", TRadekFunkce::AggregateSum, TRadekFunkce::ResetPage);
    run({{1}, {2}});
    sum->RequestReset(TRadekFunkce::ResetFirstGroup);
    EXPECT_FALSE(sum->ResetPending());
    sum->RequestReset(TRadekFunkce::ResetPage);
    EXPECT_TRUE(sum->ResetPending());
    EXPECT_EQ(sum->Value().Number, 3); // elements printed after the closing record still see it
    feed({5});
    EXPECT_FALSE(sum->ResetPending());
    EXPECT_EQ(sum->Value().Number, 5);
}

struct InitialCase {
    const char *initial;
    int type;
    int kind;
    double number;
    const char *text;
};

TEST(ReportFunction, InitialValueMustBeANumberInTheLocalNotation)
{
    const InitialCase cases[] = {
        {"5", TRadekFunkce::NumberType, ckNumber, 5, "5"},
        {"1,5", TRadekFunkce::NumberType, ckNumber, 1.5, "1,5"},
        {" 2 ", TRadekFunkce::TextType, ckText, 2, " 2 "},
        {"1.5", TRadekFunkce::NumberType, ckEmpty, 0, ""},
        {"abc", TRadekFunkce::TextType, ckEmpty, 0, ""},
        {"", TRadekFunkce::TextType, ckEmpty, 0, ""},
    };
    for (const InitialCase &c : cases) {
        TRadekFunkce function(1);
        TFunkceParams params;
        params.InitialValue = QString::fromUtf8(c.initial);
        params.Type = c.type;
        function.SetParams(params);
        function.RequestReset(-1);
        function.ApplyReset();
        EXPECT_FALSE(function.ResetPending());
        EXPECT_EQ(function.Value().Kind, c.kind) << c.initial;
        EXPECT_EQ(function.Value().Number, c.number) << c.initial;
        EXPECT_EQ(function.Value().Text, QString::fromUtf8(c.text)) << c.initial;
    }

    plat::LocalFormat dot;
    dot.decimalSeparator = u'.';
    const plat::ScopedLocalFormat scope(dot);
    TRadekFunkce function(1);
    TFunkceParams params;
    params.InitialValue = "1.5";
    function.SetParams(params);
    function.RequestReset(-1);
    function.ApplyReset();
    EXPECT_EQ(function.Value().Number, 1.5);
}

TEST_F(ReportFunctions, InitialValueStaysUntilARecordCounts)
{
    TRadekFunkce *minimum = add("#1", TRadekFunkce::AggregateMinimum);
    TFunkceParams params = minimum->GetParams();
    params.InitialValue = "7";
    minimum->SetParams(params);
    run({{0, true}}, true);
    EXPECT_EQ(minimum->Value().Number, 7);
    EXPECT_EQ(minimum->Value().Text, "7");
    feed({9});
    EXPECT_EQ(minimum->Value().Number, 9);

    // A counting text function keeps the initial value's text.
    TRadekFunkce *count = add("#1", TRadekFunkce::AggregateCount);
    params = count->GetParams();
    params.Type = TRadekFunkce::TextType;
    count->SetParams(params);
    run({{1}, {2}});
    EXPECT_EQ(count->Value().Number, 2);
    EXPECT_EQ(count->GetResultText(), "0");
}

TEST_F(ReportFunctions, ExpressionErrorsAndResolverFailuresCountAsTheEmptyValue)
{
    TRadekFunkce *division = add("#1/0", TRadekFunkce::AggregateNone);
    TRadekFunkce *sum = add("#1/0", TRadekFunkce::AggregateSum);
    run({{4}, {5}});
    EXPECT_EQ(division->Value().Kind, ckEmpty);
    EXPECT_EQ(division->GetResultText(), "0,00");
    EXPECT_EQ(sum->Value().Number, 0);
    EXPECT_EQ(sum->Count(), 2);

    struct FailingResolver : IdentResolver {
        int ResolveIdent(int, TCalcType &) override { throw std::runtime_error("data set closed"); }
    } failing;
    IdentResolver::Install(&failing);
    TRadekFunkce *failed = add("#1+1", TRadekFunkce::AggregateNone);
    EXPECT_NO_THROW(failed->Evaluate());
    EXPECT_EQ(failed->Value().Kind, ckEmpty);
    EXPECT_EQ(failed->Value().Number, 0);
}

TEST_F(ReportFunctions, FunctionsReadEachOthersStoredValuesInListOrder)
{
    add("#1", TRadekFunkce::AggregateSum);              // Funkce1
    TRadekFunkce *doubled = add("@1*2", 0);             // Funkce2
    TRadekFunkce *byName = add("@funkce1+@Funkce2", 0); // Funkce3
    TRadekFunkce *earlier = add("@5", 0);               // Funkce4 reads Funkce5 before it is evaluated
    add("#1", 0);                                       // Funkce5
    run({{1}, {2}});
    EXPECT_EQ(doubled->Value().Number, 6);
    EXPECT_EQ(byName->Value().Number, 9);
    EXPECT_EQ(earlier->Value().Number, 1);
}

struct FormatCase {
    int floatFormat;
    int width;
    int decimals;
    const char *text;
};

TEST(ReportFunction, FloatFormatsOfTheResultText)
{
    const FormatCase cases[] = {
        {0, 15, 2, "1234,5"},        {1, 15, 2, "1,23450000000000E+03"}, {2, 15, 2, "1234,50"},
        {3, 15, 2, "1\u00A0234,50"}, {4, 15, 2, "1\u00A0234,50 Kč"},     {2, 15, 0, "1235"},
        {2, 4, 1, "1235,0"},   // the width is the count of significant digits
        {9, 15, 2, "1234,50"}, // an unknown format is stored as fixed
    };
    for (const FormatCase &c : cases) {
        TRadekFunkce function(1);
        TFunkceParams params;
        params.Expression = "1234.5";
        params.FloatFormat = c.floatFormat;
        params.Width = c.width;
        params.Decimals = c.decimals;
        function.SetParams(params);
        function.Evaluate();
        EXPECT_EQ(function.GetResultText(), QString::fromUtf8(c.text)) << c.floatFormat;
    }
    TRadekFunkce function(1);
    TFunkceParams params;
    params.FloatFormat = 9;
    function.SetParams(params);
    EXPECT_EQ(function.GetParams().FloatFormat, 2);
}

TEST(ReportFunction, TypeDecidesTheKindAndTheResultText)
{
    const struct {
        int type;
        int kind;
        const char *text;
    } cases[] = {
        {TRadekFunkce::NumberType, ckNumber, "0,00"},
        {TRadekFunkce::TextType, ckText, "abcd"},
        {7, ckEmpty, ""},
    };
    for (const auto &c : cases) {
        TRadekFunkce function(1);
        TFunkceParams params;
        params.Expression = "'abc'+'d'";
        params.Type = c.type;
        function.SetParams(params);
        EXPECT_EQ(function.Value().Kind, c.kind) << c.type;
        function.Evaluate();
        EXPECT_EQ(function.GetResultText(), QString::fromUtf8(c.text)) << c.type;
    }
}

TEST(ReportFunction, DefaultsParametersAndCaption)
{
    TRadekFunkce function(3);
    const TFunkceParams defaults = function.GetParams();
    EXPECT_EQ(defaults.Name, "Funkce3");
    EXPECT_EQ(defaults.Description, "Funkce3");
    EXPECT_EQ(defaults.Expression, "");
    EXPECT_EQ(defaults.Type, 0);
    EXPECT_EQ(defaults.InitialValue, "0");
    EXPECT_EQ(defaults.ResetLevel, 0);
    EXPECT_EQ(defaults.Aggregate, 0);
    EXPECT_EQ(defaults.Width, 15);
    EXPECT_EQ(defaults.Decimals, 2);
    EXPECT_EQ(defaults.FloatFormat, 2);
    EXPECT_EQ(function.Value().Kind, ckEmpty);
    EXPECT_EQ(function.GetCaption(), "Funkce3 - Funkce3");

    const TFunkceParams params{"Suma", "Součet cen", "#2*1.21", 1, "10", 3, 2, 12, 3, 4};
    function.SetParams(params);
    const TFunkceParams back = function.GetParams();
    EXPECT_EQ(back.Name, "Suma");
    EXPECT_EQ(back.Description, "Součet cen");
    EXPECT_EQ(back.Expression, "#2*1.21");
    EXPECT_EQ(back.Type, 1);
    EXPECT_EQ(back.InitialValue, "10");
    EXPECT_EQ(back.ResetLevel, 3);
    EXPECT_EQ(back.Aggregate, 2);
    EXPECT_EQ(back.Width, 12);
    EXPECT_EQ(back.Decimals, 3);
    EXPECT_EQ(back.FloatFormat, 4);
    EXPECT_EQ(function.GetCaption(), "Suma - Součet cen");
}

TEST(FunctionList, ItemTextsNamesAndIndexes)
{
    TListFunkci list;
    for (int i = 0; i < 1000; ++i)
        list.Add(std::make_unique<TRadekFunkce>(list.Count() + 1));
    EXPECT_EQ(list.GetItemText(0), "#1  Funkce1");
    EXPECT_EQ(list.GetItemText(11), "#12 Funkce12");
    EXPECT_EQ(list.GetItemText(99), "#100Funkce100");
    EXPECT_EQ(list.GetItemText(999), "#100Funkce1000");
    EXPECT_EQ(list.GetItemText(1000), "");

    EXPECT_EQ(list.IndexOfName("funkce1"), 0);
    EXPECT_EQ(list.IndexOfName("FUNKCE12"), 11);
    EXPECT_EQ(list.IndexOfName("Funkce"), -1);
    EXPECT_EQ(list.GetFunkce(-1), nullptr);
    EXPECT_EQ(list.GetFunkce(list.Count()), nullptr);
    EXPECT_EQ(list.GetFunkce(0)->Name(), "Funkce1");

    list.DeleteLast();
    EXPECT_EQ(list.Count(), 999);
    EXPECT_EQ(list.IndexOfName("Funkce1000"), -1);
    list.DeleteAll();
    EXPECT_EQ(list.Count(), 0);
    list.DeleteLast();
    EXPECT_EQ(list.Count(), 0);
}

TEST(FunctionList, NamesCompareIgnoringOnlyAsciiCaseAndTheFirstMatchWins)
{
    TListFunkci list;
    for (const char *name : {"Čas", "Suma", "SUMA"}) {
        auto function = std::make_unique<TRadekFunkce>(list.Count() + 1);
        TFunkceParams params;
        params.Name = QString::fromUtf8(name);
        function->SetParams(params);
        list.Add(std::move(function));
    }
    EXPECT_EQ(list.IndexOfName(QString::fromUtf8("ČAS")), 0);
    EXPECT_EQ(list.IndexOfName(QString::fromUtf8("čas")), -1);
    EXPECT_EQ(list.IndexOfName("suma"), 1);
}

TEST(FunctionList, ResetsAndNullHandlingReachEveryFunction)
{
    TListFunkci list;
    for (int level : {0, 1, 2}) {
        auto function = std::make_unique<TRadekFunkce>(list.Count() + 1);
        TFunkceParams params = function->GetParams();
        params.ResetLevel = level;
        function->SetParams(params);
        list.Add(std::move(function));
    }
    list.SetAllowNulls(true);
    list.RequestReset(1);
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_TRUE(list.GetFunkce(i)->AllowNulls());
        EXPECT_EQ(list.GetFunkce(i)->ResetPending(), i == 1);
    }
    list.RequestReset(-1);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_TRUE(list.GetFunkce(i)->ResetPending());
}

// A list made anew from the same text takes over what the old one accumulated,
// function by function, where place and parameters agree; a copy goes on alone.
TEST_F(ReportFunctions, ValuesPassToTheSameFunctionsMadeAnewAndACopyGoesOnAlone)
{
    add("#1", TRadekFunkce::AggregateSum);
    add("#1", TRadekFunkce::AggregateMaximum);
    add("#1", TRadekFunkce::AggregateCount);
    run({{2}, {5}, {3}});
    const TListFunkci copy = list;
    feed({100});
    EXPECT_DOUBLE_EQ(copy.GetFunkce(0)->Value().Number, 10);
    EXPECT_DOUBLE_EQ(list.GetFunkce(0)->Value().Number, 110);

    TListFunkci anew;
    for (int i = 0; i < 4; ++i) {
        auto function = std::make_unique<TRadekFunkce>(i + 1);
        TFunkceParams params = i < 3 ? copy.GetFunkce(i)->GetParams() : TFunkceParams{};
        if (i == 1)
            params.Expression = QStringLiteral("#1*2"); // changed since: starts empty
        function->SetParams(params);
        anew.Add(std::move(function));
    }
    anew.TakeValuesOf(copy);
    EXPECT_DOUBLE_EQ(anew.GetFunkce(0)->Value().Number, 10);
    EXPECT_EQ(anew.GetFunkce(0)->Count(), 3);
    EXPECT_DOUBLE_EQ(anew.GetFunkce(1)->Value().Number, 0);
    EXPECT_DOUBLE_EQ(anew.GetFunkce(2)->Value().Number, 3);
    EXPECT_EQ(anew.GetFunkce(3)->Count(), 0);
    // What was taken over accumulates on.
    resolver.functions = &anew;
    anew.EvaluateAll();
    EXPECT_DOUBLE_EQ(anew.GetFunkce(0)->Value().Number, 10 + resolver.field.Number);
}
