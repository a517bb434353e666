// The report's identifier resolver: what each code answers, and that a run keeps
// it installed for its own evaluations whoever installed another in between.

#include "report/engine/generate/GeneratePages.h"
#include "report/engine/generate/ReportResolver.h"
#include "report/engine/store/ReportOutput.h"
#include "tests/report/engine/generate/GenerateTestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

using plat::FieldType;

// Gives each column a type of the test's choosing and can make number reads fail, while the values
// still come from RowsReport.
struct TypedReport : RowsReport {
    std::vector<FieldType> types;
    bool failing = false;
    // A column without an entry in types throws instead of answering with some default type.
    FieldType GetDataType(int index) override { return types.at(size_t(index)); }
    double GetFloat(int index) override
    {
        if (failing)
            throw std::runtime_error("field gone");
        return RowsReport::GetFloat(index);
    }
};

TEST(Resolver, FieldKindsByType)
{
    // Pairs each column type with the kind the resolver has to answer: text, number, or empty for
    // types that are neither.
    const std::vector<std::pair<FieldType, int>> kinds = {
        {FieldType::String, ckText},     {FieldType::FixedChar, ckText},  {FieldType::WideString, ckText},
        {FieldType::Smallint, ckNumber}, {FieldType::Integer, ckNumber},  {FieldType::Word, ckNumber},
        {FieldType::Float, ckNumber},    {FieldType::Currency, ckNumber}, {FieldType::BCD, ckNumber},
        {FieldType::FMTBcd, ckNumber},   {FieldType::AutoInc, ckNumber},  {FieldType::Largeint, ckNumber},
        {FieldType::Date, ckEmpty},      {FieldType::Boolean, ckEmpty},   {FieldType::Memo, ckEmpty},
    };
    TypedReport report;
    QStringList row;
    // Builds one record with a column per type. All columns hold the same value, so a difference
    // in the answers can come only from the type.
    for (const auto &[type, kind] : kinds) {
        report.types.push_back(type);
        row << QStringLiteral("12,5");
    }
    report.rows = {row};
    ReportResolver resolver(report);
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(int(kinds[i].first));
        TCalcType value;
        // The code is the field base plus the column's index from 0, and a return of 0 goes with a
        // value filled in.
        EXPECT_EQ(resolver.ResolveIdent(IdentResolver::kFieldBase + int(i), value), 0);
        EXPECT_EQ(value.Kind, kinds[i].second);
        // Text and number are filled in for every type, even where the kind is ckEmpty. The comma
        // is read as the decimal sign, so "12,5" gives 12.5, and IsNull stays false.
        EXPECT_EQ(value.Text, "12,5");
        EXPECT_DOUBLE_EQ(value.Number, 12.5);
        EXPECT_FALSE(value.IsNull);
    }

    // A field that cannot be read is an empty null.
    report.failing = true;
    // Column 0 is a String and the failure comes from GetFloat, so the number is read for text
    // fields too. The old text is put in first to show that a failed read clears what the value
    // held before.
    TCalcType value;
    value.Text = QStringLiteral("old");
    resolver.ResolveIdent(IdentResolver::kFieldBase, value);
    EXPECT_EQ(value.Kind, ckEmpty);
    EXPECT_TRUE(value.Text.isEmpty());
    EXPECT_TRUE(value.IsNull);
}

TEST(Resolver, NamesParametersAndFunctions)
{
    RowsReport report;
    report.SetFieldNames({"ROK", "VYMERA"});
    report.addFunction(QStringLiteral("Suma"), QStringLiteral("#VYMERA"), TRadekFunkce::AggregateSum, 0);
    report.Parametry = QStringList{"Zrušené", "2,5"};
    ReportResolver resolver(report);
    TCalcType name;
    // Names are found without regard to case: "vymera" finds VYMERA at index 1, and "SUMA" finds
    // the function Suma at index 0. An unknown name answers -1, which cannot be mistaken for an
    // index.
    name.Text = QStringLiteral("vymera");
    EXPECT_EQ(resolver.ResolveIdent(IdentResolver::kFieldIndexOfName, name), 1);
    name.Text = QStringLiteral("SUMA");
    EXPECT_EQ(resolver.ResolveIdent(IdentResolver::kFunctionIndexOfName, name), 0);
    name.Text = QStringLiteral("nic");
    EXPECT_EQ(resolver.ResolveIdent(IdentResolver::kFunctionIndexOfName, name), -1);
    EXPECT_EQ(resolver.ResolveIdent(1, name), -1);

    TCalcType parameter;
    // Base plus 1 is the second parameter. It is of the text kind although it looks like a number,
    // and its number is filled in as well.
    resolver.ResolveIdent(IdentResolver::kParameterBase + 1, parameter);
    EXPECT_EQ(parameter.Kind, ckText);
    EXPECT_EQ(parameter.Text, "2,5");
    EXPECT_DOUBLE_EQ(parameter.Number, 2.5);

    // Codes of nothing that exists leave the value as it was.
    for (int code : {IdentResolver::kParameterBase + 2, IdentResolver::kFunctionBase + 1, 999}) {
        TCalcType untouched;
        untouched.Text = QStringLiteral("beze změny");
        EXPECT_EQ(resolver.ResolveIdent(code, untouched), 0);
        EXPECT_EQ(untouched.Text, "beze změny") << code;
    }
}

// Whoever installs a resolver while the run is on (a detail, an event handler),
// the run's evaluations read its own report.
TEST(Resolver, RunReinstallsItBeforeEveryEvaluation)
{
    SmallPaper paper;
    struct Intruding : RowsReport {
        // Has to be declared before foreign, which is built from it.
        RowsReport other;
        ReportResolver foreign{other};
        // Puts the other report's resolver in place in the middle of the run. That report is given
        // no field N and no records, so evaluating the sum through it could not give the expected
        // 6.
        void DoVypoctiFunkce() override { IdentResolver::Install(&foreign); }
    } report;
    report.SetFieldNames({"N"});
    report.numeric = {true};
    report.addFunction(QStringLiteral("Suma"), QStringLiteral("#N"), TRadekFunkce::AggregateSum, 0);
    report.show(TOddilSestavy::kBody, 10);
    report.show(TOddilSestavy::kReportEnd, 10);
    report.add(TOddilSestavy::kReportEnd, TSiReportElement::kFunctionValue, 0, 0, 100, 10, 0);
    report.rows = column({"1", "2", "3"});
    ASSERT_EQ(GeneratePages(report, true), seDone);
    // Three bodies of height 10 put the report end at 30, and 1 + 2 + 3 gives 6.
    EXPECT_EQ(placed(Output(report)), QStringList{"0 30 6"});
}

// The report keeps its resolver: installed after a run, back again after someone
// else took it over, and gone with the report.
TEST(Resolver, BelongsToTheReport)
{
    SmallPaper paper;
    {
        RowsReport report;
        report.show(TOddilSestavy::kBody, 10);
        ASSERT_EQ(GeneratePages(report, true), seDone);
        ASSERT_NE(report.Resolver, nullptr);
        EXPECT_EQ(IdentResolver::Installed(), report.Resolver.get());
        RowsReport other;
        // Installs a resolver for a report that has not been run, taking the place of the first
        // report's.
        InstallResolver(other);
        EXPECT_EQ(IdentResolver::Installed(), other.Resolver.get());
        InstallResolver(report);
        EXPECT_EQ(IdentResolver::Installed(), report.Resolver.get());
    }
    // At the end of the block other is destroyed first and report second. The resolver installed
    // at that point belongs to report, and it must not stay installed once its report is gone.
    EXPECT_EQ(IdentResolver::Installed(), nullptr);
}

} // namespace
