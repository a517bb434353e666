/*
 * Holds the shipped report templates to what the report engine and the register expect: their
 * bytes and line order, paper, field names and the content of each section. Most tests load a
 * template through the fixture's read(), which runs the template's statement for its column names,
 * gives these to a Report and then has it parse the bytes. Helpers then find sections by their
 * template code and gather the fields and functions that the elements show. Page measures come
 * from the shared PageSetup(), so they are compared right after the template in question is
 * loaded. The last test needs no database and checks how templates are laid into a folder.
 */
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlResult.h"
#include "platform/text/cp1250.h"
#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/template/TSestavaTyp.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/support/ShippedTemplates.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{

// The template model alone: no data, no details.
struct Report : TSestavaTyp {
    bool IsDetail() const override { return false; }
    bool Prepare() override { return true; }
    bool HasDetails() const override { return false; }
    // Nothing to load: read() names the fields itself through SetFieldNames.
    void LoadFieldLists() override {}
};

// A file that does not open fails the test without ending it, and the result is then empty.
QByteArray shippedBytes(const QString &name)
{
    QFile file(QDir(shippedTemplateFolder()).filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The rank of a line in the order templates are written in: information records
// by number, functions, then the element lines of the report head, page head,
// body, report end, page foot and of each group's head and end; -1 for a line
// that no reader takes.
int writerRank(const QString &line)
{
    const QString first = line.section(u',', 0, 0);
    if (first == u"I") {
        // toInt gives 0 for a text that is no number, so without the flag a line "I,x" would rank
        // as the valid record 0.
        bool ok = false;
        const int record = line.section(u',', 1, 1).toInt(&ok);
        return ok && record >= 0 && record <= 7 ? record : -1;
    }
    if (first == u"F")
        return 8;
    // The place in this list makes the rank: Z 9, H 10, T 11, K 12, P 13. Reordering it changes
    // the line order that the templates are held to.
    static const QStringList fixed = {"Z", "H", "T", "K", "P"};
    if (fixed.contains(first))
        return 9 + int(fixed.indexOf(first));
    static const QRegularExpression group(QStringLiteral("^([SU])(\\d+)$"));
    const QRegularExpressionMatch match = group.match(first);
    // Groups follow the fixed sections, each head directly before its own end: S0 gives 14, U0 15,
    // S1 16, U1 17. A bare "S" or "U" without a group number does not match and ends as -1.
    if (match.hasMatch())
        return 14 + 2 * match.captured(2).toInt() + (match.captured(1) == u"U" ? 1 : 0);
    return -1;
}

// Each section's code in templates, by the report's section list.
QString sectionCode(const TOddilSestavy &section)
{
    static const char *fixed[] = {"Z", "H", "T", "K", "P"};
    if (section.Code < TOddilSestavy::kFirstGroup)
        return QString::fromLatin1(fixed[section.Code]);
    // Each group takes two codes in a row, the odd one for its head (S) and the even one for its
    // end (U). The division drops the remainder, so kFirstGroup and kFirstGroup + 1 both belong to
    // group 0.
    const int group = (section.Code - TOddilSestavy::kFirstGroup) / 2;
    return (section.Code % 2 ? QStringLiteral("S") : QStringLiteral("U")) + QString::number(group);
}

// The result refers into `report` and must not outlive it. A code that the report lacks throws,
// which GoogleTest records as a failure of the running test, so callers need no check of their
// own.
const TOddilSestavy &sectionOf(const Report &report, const QString &code)
{
    for (int i = 0; i < report.Sections.Count(); ++i)
        if (sectionCode(*report.Sections.Get(i)) == code)
            return *report.Sections.Get(i);
    throw std::runtime_error("no section " + code.toStdString());
}

// The names of the fields that a section's elements of `kind` show.
std::set<QString> sourceNames(const Report &report, const QString &code, int kind)
{
    std::set<QString> names;
    for (const auto &element : sectionOf(report, code).Elements)
        if (element->Kind == kind)
            names.insert(element->SourceName);
    return names;
}

// The counterpart of sourceNames for elements told apart by number, such as parameters and system
// values. As a set it drops repeats: two elements showing the same value count once.
std::set<int> sourceIndexes(const Report &report, const QString &code, int kind)
{
    std::set<int> indexes;
    for (const auto &element : sectionOf(report, code).Elements)
        if (element->Kind == kind)
            indexes.insert(element->SourceIndex);
    return indexes;
}

// The expressions of the functions that a section's elements print, each with its
// function's settings.
std::map<QString, TFunkceParams> printedFunctions(const Report &report, const QString &code)
{
    // The key is the expression, not the function's name. Functions of one section that share an
    // expression therefore share one entry, and the size of the map is the number of different
    // expressions.
    std::map<QString, TFunkceParams> printed;
    for (const QString &name : sourceNames(report, code, TSiReportElement::kFunctionValue)) {
        const int index = report.Funkce.IndexOfName(name);
        EXPECT_GE(index, 0) << name.toStdString();
        if (index >= 0)
            printed[report.Funkce.GetFunkce(index)->GetParams().Expression] =
                report.Funkce.GetFunkce(index)->GetParams();
    }
    return printed;
}

// Numbers print with two decimals and thousands separated ("Number"), right-aligned.
void expectMoneyFormat(const Report &report, const QString &code)
{
    // The number format belongs to the function and the alignment to the element that prints it,
    // hence two passes. Both leave counts out, as a count of rows is not an amount with decimals.
    for (const auto &[expression, params] : printedFunctions(report, code)) {
        if (params.Aggregate == TRadekFunkce::AggregateCount)
            continue;
        SCOPED_TRACE(code.toStdString() + " " + expression.toStdString());
        EXPECT_EQ(params.FloatFormat, 3);
        EXPECT_EQ(params.Decimals, 2);
        EXPECT_GE(params.Width, 15);
    }
    for (const auto &element : sectionOf(report, code).Elements) {
        if (element->Kind == TSiReportElement::kFunctionValue &&
            report.Funkce.GetFunkce(element->SourceIndex)->GetParams().Aggregate !=
                TRadekFunkce::AggregateCount) {
            EXPECT_EQ(element->Alignment, 1) << element->SourceName.toStdString();
        }
    }
}

// One shipped template with what the tests expect of it. The texts are UTF-8, while the template
// files are Windows-1250, so both are turned into QString before they are compared.
struct Shipped {
    const char *file;
    const char *description;
    // The statement the register prints the template over (PC 1's work table).
    const char *statement;
    // As in PageSetup().PageOrientation: 1 is landscape, 0 is portrait.
    int orientation;
};

// The tests for a single template take their entry by position (0 the list, 1 the summary, 2 the
// listing), so a new template belongs at the end. The aliases ULC, cerpano and plocha are part of
// the contract too: the templates name their fields by them.
const Shipped kShipped[] = {
    {"dunra1.pts", "Základní opis", "select * from dunra", 1},
    {"cerpU.pts", "Suma čerpání ULČ",
     "select uzn_list1 as ULC, naz_dru, naz_odru, stupen, sum(mnozstvi1) as cerpano, sum(vymera) as plocha"
     " from tmp1dunra1 where uzn_list1 <> \"\" group by ULC,naz_dru,naz_odru,stupen"
     " order by ULC,naz_dru,naz_odru,stupen",
     0},
    {"cerpP.pts", "Rozpis ULČ podle přihlášek",
     "select uzn_list1 as ULC, mnozstvi1 as cerpano, vymera, cislo_prih, nazevpodni, mnozitel"
     " from tmp1dunra1 order by ULC,nazevpodni,mnozitel,vymera",
     0},
};

class ShippedTemplates : public polnartest::SqlTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the statement below already needs its connection.
        polnartest::SqlTest::SetUp();
        // The work table takes its columns from dunra, and the two drawing-down statements select
        // from it. read() uses only the column names of a result, so it does not matter whether
        // any row falls within these dates.
        db().execute(QStringLiteral("create table tmp1dunra1 select * from dunra where datum >= '2006-1-1'"
                                    " AND datum <= '2006-12-31'"));
    }

    // The template read by a report whose fields are the columns of its statement.
    void read(const Shipped &shipped, Report &report)
    {
        const plat::SqlResult result = db().execute(QString::fromUtf8(shipped.statement));
        QStringList columns;
        for (const plat::SqlColumn &column : result.columns())
            columns.append(column.name);
        // The field names go in before the template, so that they are already known when its lines
        // refer to fields by name.
        report.SetFieldNames(columns);
        TPredloha text;
        text.SetBytes(shippedBytes(QString::fromLatin1(shipped.file)));
        report.SetPredloha(text);
    }
};

// Windows-1250 with CR LF, every line one that the reader takes, in the order the
// designer writes them, and each element line exactly as an element writes itself
// back (so fields are named, never numbered).
TEST_F(ShippedTemplates, AreWrittenAsTheDesignerWritesThem)
{
    for (const Shipped &shipped : kShipped) {
        SCOPED_TRACE(shipped.file);
        const QByteArray bytes = shippedBytes(QString::fromLatin1(shipped.file));
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        // With both counts equal to the number of CR LF pairs, no CR or LF stands alone anywhere
        // in the file.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
        const QStringList lines = plat::fromCp1250(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines[0], QStringLiteral("I,0,\"%1\"").arg(QString::fromUtf8(shipped.description)));
        EXPECT_EQ(lines[1], "I,1,6,40,1");

        // Starts at the lowest valid rank, so a line that no reader takes (-1) fails even in first
        // place. Equal ranks pass, because a section has many lines. Since `previous` then takes
        // over the -1, one bad line does not make the next ones fail.
        int previous = 0;
        int band = 0;
        QStringList elementLines;
        for (const QString &line : lines) {
            const int rank = writerRank(line);
            EXPECT_GE(rank, previous) << line.toStdString();
            previous = rank;
            // These records have to be numbered 0, 1, 2, 3, 4 without a gap. The comma after the
            // number keeps "I,3,1" from matching "I,3,10". EXPECT_TRUE evaluates its argument
            // once, so `band` moves on by one a record.
            if (line.startsWith(u"I,3,")) {
                EXPECT_TRUE(line.startsWith(QStringLiteral("I,3,%1,").arg(band++))) << line.toStdString();
            }
            // Ranks 0 to 8 are information records and functions; from 9 on, a line describes an
            // element.
            if (rank >= 9)
                elementLines.append(line);
        }
        EXPECT_EQ(band, 5) << "the five fixed sections";

        Report report;
        read(shipped, report);
        // The elements are written back in the order of the report's section list, so the
        // comparison below covers three things at once: the text of each line, the order within a
        // section and the order of the sections.
        QStringList written;
        for (int i = 0; i < report.Sections.Count(); ++i) {
            const TOddilSestavy &section = *report.Sections.Get(i);
            for (const auto &element : section.Elements)
                written.append(element->SaveToLine(sectionCode(section)));
        }
        EXPECT_EQ(written, elementLines);
        for (int i = 0; i < report.Sections.Count(); ++i)
            for (const auto &element : report.Sections.Get(i)->Elements)
                if (element->Kind <= TSiReportElement::kFunctionValue) {
                    EXPECT_EQ(element->Font.name, "Arial");
                    EXPECT_EQ(element->Font.charset, 238) << "Central European";
                }
    }
}

// The paper is the format list's A4, and the elements fill the printable width to
// the last hundredth of an inch and never pass it, so the designer's sheet shows each
// whole.
TEST_F(ShippedTemplates, AreOnTheFormatListsA4WithinItsPrintableWidth)
{
    for (const Shipped &shipped : kShipped) {
        SCOPED_TRACE(shipped.file);
        Report report;
        read(shipped, report);
        const TFormatPapiru *a4 = nullptr;
        for (int i = 0; i < report.Formaty.Count() && !a4; ++i)
            if (report.Formaty.GetFormat(i)->Name == QStringLiteral("A4 (210 x 297 mm)"))
                a4 = report.Formaty.GetFormat(i);
        // Ends the test here when the list has no such format, as the next lines read through the
        // pointer.
        ASSERT_NE(a4, nullptr);
        // Width and height are those of the upright sheet for a landscape template as well; only
        // the orientation tells the two apart, so nothing is swapped here.
        EXPECT_EQ(PageSetup().PageWidth, a4->Width);
        EXPECT_EQ(PageSetup().PageHeight, a4->Height);
        EXPECT_EQ(PageSetup().PageOrientation, shipped.orientation);
        // The furthest right edge over all sections. Its equality with the printable width says
        // two things: no element passes that width, and at least one reaches it.
        int widest = 0;
        for (int i = 0; i < report.Sections.Count(); ++i)
            for (const auto &element : report.Sections.Get(i)->Elements)
                widest = std::max(widest, element->X + element->Width);
        EXPECT_EQ(widest, GetPrintWidth());
    }
}

// An unknown name would silently print field 0: every field that an element, a
// group or a function names is a column of the statement.
TEST_F(ShippedTemplates, NameOnlyColumnsOfTheirStatement)
{
    // Captures the column name after the sign: "#VYMERA" gives VYMERA. An expression without a
    // reference, such as the "1" of a row count, has no match and needs no column.
    static const QRegularExpression reference(QStringLiteral("#([A-Za-z_][A-Za-z0-9_]*)"));
    for (const Shipped &shipped : kShipped) {
        SCOPED_TRACE(shipped.file);
        Report report;
        read(shipped, report);
        ASSERT_GT(report.GetFieldCount(), 0);
        int named = 0;
        for (int i = 0; i < report.Sections.Count(); ++i)
            for (const auto &element : report.Sections.Get(i)->Elements) {
                if (element->Kind != TSiReportElement::kFieldValue &&
                    element->Kind != TSiReportElement::kFieldLabel)
                    continue;
                // Counts the references checked, for the test of `named` at the end of the loop.
                ++named;
                EXPECT_FALSE(element->SourceName.isEmpty()) << "a field by number";
                EXPECT_GE(report.IndexOfFieldName(element->SourceName), 0)
                    << element->SourceName.toStdString();
            }
        for (int g = 0; g < report.Groups.Count(); ++g)
            EXPECT_GE(report.IndexOfFieldName(report.Groups.GetGroup(g)->FieldName), 0);
        // Numbers print through functions that read their columns.
        for (int f = 0; f < report.Funkce.Count(); ++f) {
            const QString expression = report.Funkce.GetFunkce(f)->GetParams().Expression;
            for (const QRegularExpressionMatch &match : reference.globalMatch(expression)) {
                ++named;
                EXPECT_GE(report.IndexOfFieldName(match.captured(1)), 0) << expression.toStdString();
            }
        }
        // Loops over a template with no elements or functions would check nothing and pass, so a
        // minimum is asked for. The summary, for example, has at least eight references: four
        // fields in the body, and #cerpano and #plocha both there and in the totals.
        EXPECT_GE(named, 5);
    }
}

TEST_F(ShippedTemplates, ListOfApplications)
{
    Report report;
    read(kShipped[0], report);
    EXPECT_EQ(PageSetup().PageOrientation, 1) << "landscape";
    EXPECT_EQ(report.Groups.Count(), 0);
    EXPECT_FALSE(sectionOf(report, "Z").Visible);
    for (const char *code : {"H", "T", "K", "P"})
        EXPECT_TRUE(sectionOf(report, code).Visible) << code;
    EXPECT_EQ(sourceIndexes(report, "H", TSiReportElement::kParameter), std::set<int>{0});
    EXPECT_EQ(sourceIndexes(report, "H", TSiReportElement::kSystemValue), std::set<int>{0}) << "the date";
    // The outer parentheses are needed: the preprocessor would otherwise take the commas between
    // the braces for further macro arguments.
    EXPECT_EQ(sourceNames(report, "T", TSiReportElement::kFieldValue),
              (std::set<QString>{"ROK", "CISLO_PRIH", "DATUM", "NAZEVPODNI", "MNOZITEL", "NAZ_DRU",
                                 "NAZ_ODRU", "STUPEN"}));
    const auto body = printedFunctions(report, "T");
    EXPECT_EQ(body.size(), 3u);
    for (const char *column : {"#VYMERA", "#MNOZSTVI", "#SUMA"}) {
        // Asserted before the lookup, because at() throws on a missing key and the message would
        // not name the column.
        ASSERT_TRUE(body.count(column)) << column;
        EXPECT_EQ(body.at(column).Aggregate, TRadekFunkce::AggregateNone) << column;
    }
    expectMoneyFormat(report, "T");
    EXPECT_EQ(sourceIndexes(report, "P", TSiReportElement::kSystemValue), (std::set<int>{3, 4}))
        << "page number and page count";

    const auto totals = printedFunctions(report, "K");
    // Exactly two totals: the number of rows, whose expression is the constant 1, and the sum of
    // #VYMERA. The other two amounts of the body have no total here.
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals.at("1").Aggregate, TRadekFunkce::AggregateCount);
    EXPECT_EQ(totals.at("#VYMERA").Aggregate, TRadekFunkce::AggregateSum);
    for (const auto &[expression, params] : totals)
        EXPECT_EQ(params.ResetLevel, TRadekFunkce::ResetReport) << expression.toStdString();
    // Only #VYMERA is held to the format here, since expectMoneyFormat passes over the count.
    expectMoneyFormat(report, "K");
}

TEST_F(ShippedTemplates, DrawingDownSummaryHasNoGroup)
{
    Report report;
    read(kShipped[1], report);
    EXPECT_EQ(PageSetup().PageOrientation, 0);
    EXPECT_EQ(report.Groups.Count(), 0) << "the summary is printed in either order";
    EXPECT_EQ(sourceIndexes(report, "H", TSiReportElement::kParameter), std::set<int>{0});
    EXPECT_EQ(sourceNames(report, "T", TSiReportElement::kFieldValue),
              (std::set<QString>{"ULC", "naz_dru", "naz_odru", "stupen"}));
    std::set<QString> shown;
    // The statement has already summed cerpano and plocha for each combination of document,
    // species, variety and grade, so the body prints the values as they come, without an
    // aggregate.
    for (const auto &[expression, params] : printedFunctions(report, "T")) {
        EXPECT_EQ(params.Aggregate, TRadekFunkce::AggregateNone);
        shown.insert(expression);
    }
    EXPECT_EQ(shown, (std::set<QString>{"#cerpano", "#plocha"}));
    std::set<QString> summed;
    // The same two expressions as in the body, this time as sums over the whole report. They do
    // not mix with the body's entries, because printedFunctions looks at one section at a time.
    for (const auto &[expression, params] : printedFunctions(report, "K")) {
        EXPECT_EQ(params.Aggregate, TRadekFunkce::AggregateSum);
        EXPECT_EQ(params.ResetLevel, TRadekFunkce::ResetReport);
        summed.insert(expression);
    }
    EXPECT_EQ(summed, (std::set<QString>{"#cerpano", "#plocha"}));
    for (const char *code : {"T", "K"})
        expectMoneyFormat(report, code);
}

TEST_F(ShippedTemplates, DrawingDownListingGroupsByDocument)
{
    Report report;
    read(kShipped[2], report);
    // Has to end the test when it fails, since group 0 is read next.
    ASSERT_EQ(report.Groups.Count(), 1);
    const TPolSkup &group = *report.Groups.GetGroup(0);
    EXPECT_EQ(group.FieldName, "ULC");
    // The group keeps both a name and an index; they have to point to the same column of the
    // statement, here the first one.
    EXPECT_EQ(group.FieldIndex, report.IndexOfFieldName(QStringLiteral("ULC")));
    EXPECT_TRUE(group.HeadSection->Visible && group.EndSection->Visible);
    EXPECT_EQ(sourceNames(report, "S0", TSiReportElement::kFieldValue), std::set<QString>{"ULC"});
    EXPECT_EQ(sourceNames(report, "T", TSiReportElement::kFieldValue),
              (std::set<QString>{"cislo_prih", "nazevpodni", "mnozitel"}));
    std::set<QString> shown;
    for (const auto &[expression, params] : printedFunctions(report, "T")) {
        EXPECT_EQ(params.Aggregate, TRadekFunkce::AggregateNone);
        shown.insert(expression);
    }
    EXPECT_EQ(shown, (std::set<QString>{"#vymera", "#cerpano"}));

    // Both sections sum #cerpano and differ only in where the sum starts again. With rows of 10
    // and 20 under one ULC and 5 under the next, the group ends print 30 and 5 and the report end
    // prints 35. This relies on the statement ordering by ULC first, which keeps the rows of a
    // group together.
    const auto inGroup = printedFunctions(report, "U0");
    const auto overall = printedFunctions(report, "K");
    // These two sizes are asserted because begin() is dereferenced below, which an empty map does
    // not allow.
    ASSERT_EQ(inGroup.size(), 1u);
    ASSERT_EQ(overall.size(), 1u);
    EXPECT_EQ(inGroup.begin()->second.ResetLevel, TRadekFunkce::ResetFirstGroup);
    EXPECT_EQ(overall.begin()->second.ResetLevel, TRadekFunkce::ResetReport);
    for (const auto *f : {&inGroup, &overall}) {
        EXPECT_EQ(f->begin()->second.Aggregate, TRadekFunkce::AggregateSum);
        EXPECT_EQ(f->begin()->first, "#cerpano");
    }
    for (const char *code : {"T", "U0", "K"})
        expectMoneyFormat(report, code);
}

// The program folder gets the templates it lacks; one that is there (a user may
// have edited it) stays as it is.
TEST(ShippedTemplateLaying, LaysOnlyMissingTemplates)
{
    // A fresh folder that holds one template already, with a text unlike the shipped one, so that
    // overwriting it would show below.
    QTemporaryDir prog;
    ASSERT_TRUE(prog.isValid());
    QFile edited(prog.filePath(QStringLiteral("dunra1.pts")));
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("I,0,\"upraveno\"\r\n");
    edited.close();

    // The result lists the files that were laid, and its order is compared too; dunra1.pts is
    // absent because it was there before the call.
    EXPECT_EQ(layShippedTemplates(prog.path()), (QStringList{"cerpP.pts", "cerpU.pts"}));
    for (const char *name : {"cerpP.pts", "cerpU.pts"}) {
        QFile laid(prog.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(laid.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(laid.readAll(), shippedBytes(QString::fromLatin1(name))) << name;
    }
    ASSERT_TRUE(edited.open(QIODevice::ReadOnly));
    EXPECT_EQ(edited.readAll(), "I,0,\"upraveno\"\r\n");
    // All three templates are in the folder by now, so a second call finds nothing to lay.
    EXPECT_TRUE(layShippedTemplates(prog.path()).isEmpty());
}

} // namespace
