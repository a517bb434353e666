/*
 * A report is bound to a data set through a data source, and the checks follow it through
 * preparing, loading fields, reading values, stepping and closing. Prepare comes first because it
 * may open the table, and the field lists need an open one. Questions and error messages go to a
 * scripted prompter whose answers are queued before the call that asks. The same calls are then
 * repeated with event handlers in place of the data, and with details that follow their master.
 */
#include "platform/error/EDatabaseError.h"
#include "platform/ui/ScriptedPrompter.h"
#include "report/engine/template/component/TSestDetail.h"
#include "report/engine/template/component/TSestava.h"
#include "tests/platform/data/TestDataSet.h"

#include <gtest/gtest.h>

namespace
{

// The formatted memo is there because the report has to present it as a plain memo; the text and
// the float separate values that convert to a number from those that do not.
plat::FieldDefs cropDefs()
{
    plat::FieldDefs defs;
    defs.add(QStringLiteral("PLODINA"), plat::FieldType::String, 20);
    defs.add(QStringLiteral("VYMERA"), plat::FieldType::Float);
    defs.add(QStringLiteral("POZNAMKA"), plat::FieldType::FmtMemo);
    return defs;
}

// Rows count from 1, so the first is "pšenice 1", 2.5, "pozn. 1". A count of 0 gives an open table
// without records.
QList<QVariantList> cropRows(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("pšenice %1").arg(i), 2.5 * i, QStringLiteral("pozn. %1").arg(i)});
    return rows;
}

// Throws on opening, so that Prepare has a database error to turn into a message and a false
// result.
struct FailingDataSet : TestDataSet {
    using TestDataSet::TestDataSet;
    void internalOpen() override { throw plat::EDatabaseError(QStringLiteral("no table")); }
};

// The order of the members matters: the scope refers to the prompter and the source to the data
// set, so each is declared after what it refers to and destroyed before it.
struct DataLink : ::testing::Test {
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter scoped{prompter};
    TestDataSet crops{cropDefs(), cropRows(3)};
    plat::DataSource source{&crops};

    // Gives one line a prompt, as caption|text|buttons with the buttons joined by a slash, so that
    // a whole conversation compares as one string.
    std::string prompts() const
    {
        std::string all;
        for (const auto &p : prompter.prompts())
            all += (p.caption + u'|' + p.text + u'|' + p.buttons.join(u'/') + u'\n').toStdString();
        return all;
    }
};

TEST_F(DataLink, PrepareNeedsASourceAndATableAndOpensItOnlyWhenAllowed)
{
    TSestDetail report; // a report bound to data, attached to no master
    // An answer is the index of the button to press, and 0 is the lone OK of an error message. It
    // must be queued before the call that shows the prompt.
    prompter.answer(0);
    EXPECT_FALSE(report.Prepare());
    plat::DataSource empty;
    report.SetDataSource(&empty);
    prompter.answer(0);
    EXPECT_FALSE(report.Prepare());
    EXPECT_EQ(prompts(), "Chyba|Není definován zdroj dat.|OK\n"
                         "Chyba|Ke zdroji dat není připojena žádná tabulka.|OK\n");

    report.SetDataSource(&source);
    // The buttons are Ano and Ne, so 1 refuses and the table stays closed, while the 0 below lets
    // the same call open it.
    prompter.answer(1);
    EXPECT_FALSE(report.Prepare());
    EXPECT_FALSE(crops.isActive());
    prompter.answer(0);
    EXPECT_TRUE(report.Prepare());
    EXPECT_TRUE(crops.isActive());
    // Two error messages and two questions so far. The count stays at 4 further down, which shows
    // that an open table is not asked about.
    EXPECT_EQ(prompter.prompts().size(), 4u);
    EXPECT_EQ(prompter.prompts()[3].caption, QStringLiteral("Potvrzení"));
    EXPECT_EQ(prompter.prompts()[3].text, QStringLiteral("Připojená tabulka není aktivní. Zkusit otevřít?"));
    EXPECT_EQ(prompter.prompts()[3].buttons, (QStringList{QStringLiteral("Ano"), QStringLiteral("Ne")}));
    // The table is closed here because Prepare opened it; the report has to remember that.
    report.CloseIfOpened();
    EXPECT_FALSE(crops.isActive());

    // A data set the application opened stays open.
    crops.open();
    EXPECT_TRUE(report.Prepare());
    report.CloseIfOpened();
    EXPECT_TRUE(crops.isActive());
    EXPECT_EQ(prompter.prompts().size(), 4u);

    FailingDataSet broken(cropDefs());
    plat::DataSource brokenSource(&broken);
    report.SetDataSource(&brokenSource);
    // Two answers are needed: the first agrees to the opening, the second confirms the message
    // that it failed.
    prompter.answer(0);
    prompter.answer(0);
    EXPECT_FALSE(report.Prepare());
    EXPECT_EQ(prompter.prompts().back().text, QStringLiteral("Připojenou tabulku se nepodařilo otevřít."));
    EXPECT_EQ(prompter.prompts().back().caption, QStringLiteral("Chyba"));
    // No answer may be left over, or an expected prompt did not appear.
    EXPECT_EQ(prompter.unusedAnswers(), 0u);
}

TEST_F(DataLink, ReportPrepareAlsoNeedsATemplate)
{
    TSestava report;
    report.SetDataSource(&source);
    crops.open();
    // A new report has this flag on and then prepares without any template. Switching it off
    // brings the check for a template into play.
    report.ReportDirIgnore = false;
    prompter.answer(0);
    EXPECT_FALSE(report.Prepare());
    EXPECT_EQ(prompts(), "Chyba|Není definována cesta a název souboru s předlohou.|OK\n");
    report.SetReportName(QStringLiteral("opis"));
    EXPECT_TRUE(report.Prepare());
    // With the name emptied again, the lines held in memory are enough for a template.
    report.SetReportName(QString());
    report.Predloha.Lines() << QStringLiteral("I,1,6,40,1");
    EXPECT_TRUE(report.Prepare());
    EXPECT_EQ(prompter.prompts().size(), 1u);
}

TEST_F(DataLink, FieldsComeFromTheDataSetUpToTheKnownNames)
{
    TSestDetail report;
    report.SetDataSource(&source);
    report.LoadFieldLists(); // closed: no fields yet
    EXPECT_EQ(report.GetFieldCount(), 0);
    crops.open();
    // The label differs from the name in one field, so the two lists below cannot be mixed up
    // unnoticed.
    crops.fieldByName(QStringLiteral("VYMERA")).setDisplayLabel(QStringLiteral("Výměra"));
    report.LoadFieldLists();
    EXPECT_EQ(report.FieldNames,
              (QStringList{QStringLiteral("PLODINA"), QStringLiteral("VYMERA"), QStringLiteral("POZNAMKA")}));
    EXPECT_EQ(report.FieldLabels,
              (QStringList{QStringLiteral("PLODINA"), QStringLiteral("Výměra"), QStringLiteral("POZNAMKA")}));

    QString text;
    report.GetDisplayText(1, text);
    // The display text has a decimal comma, while GetFloat returns the number itself.
    EXPECT_EQ(text, QStringLiteral("2,5"));
    EXPECT_EQ(report.GetFloat(0), 0.0); // "pšenice 1" is no number
    EXPECT_EQ(report.GetFloat(1), 2.5);
    EXPECT_EQ(report.GetDataType(2), plat::FieldType::Memo); // a formatted memo is a memo
    TCalcType value;
    report.GetValue(2, value);
    EXPECT_EQ(value.Text, QStringLiteral("pozn. 1"));
    EXPECT_EQ(report.GetAlignment(1), crops.field(1).alignment());

    // Only the names the report knows count: fewer names hide the other fields.
    report.SetFieldNames({QStringLiteral("PLODINA")});
    EXPECT_EQ(report.GetDataType(1), plat::FieldType::Unknown);
    report.GetDisplayText(1, text);
    // An index past the known names gets fallbacks: this placeholder text, the value 0 and a width
    // of 10, although the data set does have a field there.
    EXPECT_EQ(text, QStringLiteral("Položka ?"));
    EXPECT_EQ(report.GetFloat(1), 0.0);
    EXPECT_EQ(report.GetDisplayWidth(1), 10);

    int typeAsked = 0, alignmentAsked = 0;
    // The handler gives the formatted memo type on purpose: the answer of an event is reduced to a
    // plain memo just as the type of a field is.
    report.OnGetDataType = [&](TSestavaD &, int index, plat::FieldType &type) {
        ++typeAsked;
        EXPECT_EQ(index, 0);
        type = plat::FieldType::FmtMemo;
    };
    report.OnGetAlignment = [&](TSestavaD &, int, Qt::Alignment &alignment) {
        ++alignmentAsked;
        alignment = Qt::AlignHCenter;
    };
    EXPECT_EQ(report.GetDataType(0), plat::FieldType::Memo);
    EXPECT_EQ(report.GetAlignment(0), Qt::AlignHCenter);
    // Index 5 is beyond the names, so the report answers left without asking the event. The
    // counter therefore stays at 1.
    EXPECT_EQ(report.GetAlignment(5), Qt::AlignLeft);
    EXPECT_EQ(typeAsked, 1);
    EXPECT_EQ(alignmentAsked, 1);
}

TEST_F(DataLink, StepsReportTheEndsOfTheData)
{
    // The results add up: 1 means the start of the data, 2 the end, 3 both or no data. With three
    // records the first two steps forward move and give 0, and the third cannot move and gives 2.
    // The end is thus reported by the step that fails, not by the one that reaches the last
    // record.
    const struct {
        int records;
        std::vector<int> first, next, last, prior;
    } cases[] = {
        {0, {3}, {3}, {3}, {3}},
        {1, {1}, {3}, {2}, {3}}, // a step that cannot move keeps the other end
        {3, {1}, {0, 0, 2}, {2}, {0, 0, 1}},
    };
    for (const auto &c : cases) {
        TestDataSet data(cropDefs(), cropRows(c.records));
        plat::DataSource link(&data);
        data.open();
        TSestDetail report;
        report.SetDataSource(&link);
        std::vector<int> got;
        got.push_back(report.StepData(TSestavaTyp::sdFirst));
        EXPECT_EQ(got, c.first) << c.records;
        got.clear();
        for (size_t i = 0; i < c.next.size(); ++i)
            got.push_back(report.StepData(TSestavaTyp::sdNext));
        EXPECT_EQ(got, c.next) << c.records;
        // This step puts the data on the last record, from which the backward steps below have to
        // start.
        got = {report.StepData(TSestavaTyp::sdLast)};
        EXPECT_EQ(got, c.last) << c.records;
        got.clear();
        for (size_t i = 0; i < c.prior.size(); ++i)
            got.push_back(report.StepData(TSestavaTyp::sdPrior));
        EXPECT_EQ(got, c.prior) << c.records;
    }
    TSestDetail unbound;
    // Without a data source the answer is the same as for an empty table.
    EXPECT_EQ(unbound.StepData(TSestavaTyp::sdFirst), 3);
}

TEST_F(DataLink, EventDataUseTheSampleValuesAndTheStepEvent)
{
    TSestava report;
    std::vector<int> steps;
    int gets = 0;
    report.OnGetData = [&](TSestavaD &) { ++gets; };
    report.OnStepData = [&](TSestavaD &, int dir) {
        steps.push_back(dir);
        // The handler's result comes back from StepData unchanged: 2 for the step to the last
        // record, 0 otherwise.
        return dir == TSestavaTyp::sdLast ? 2 : 0;
    };
    EXPECT_TRUE(report.Prepare()); // no data source needed
    report.SetDataSource(&source);
    crops.open();
    report.LoadFieldLists();
    EXPECT_EQ(report.StepData(TSestavaTyp::sdFirst), 0);
    EXPECT_EQ(report.StepData(TSestavaTyp::sdLast), 2);
    EXPECT_EQ(steps, (std::vector<int>{0, 3}));
    // The data event ran once for each of the two steps.
    EXPECT_EQ(gets, 2);
    EXPECT_EQ(crops.recNo(), 1); // the data set did not move

    // The data set's fields are not read: the sample values print.
    QString text;
    report.GetDisplayText(1, text);
    // The sample text counts from 1, so index 1 reads "Položka 2". Index 7 lies beyond the three
    // names and has no number.
    EXPECT_EQ(text, QStringLiteral("Položka 2"));
    report.GetDisplayText(7, text);
    EXPECT_EQ(text, QStringLiteral("Položka ?"));
    EXPECT_EQ(report.GetDataType(1), plat::FieldType::Unknown);
    EXPECT_EQ(report.GetPicture(1), nullptr);
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(DataLink, DetailsFollowTheirMasterOnEveryPath)
{
    // Held by a pointer so that the test can destroy the master before the detail, which is
    // declared later and would otherwise go first.
    auto master = std::make_unique<TSestava>();
    TSestava other;
    TSestDetail first, second;
    first.SetMasterSestava(master.get());
    second.SetMasterSestava(master.get());
    EXPECT_TRUE(master->HasDetails());
    EXPECT_EQ(master->Detaily().GetDetail(1), &second);
    EXPECT_EQ(master->Detaily().GetDetail(2), nullptr);

    // Attaching to another master also takes the detail out of the old list, which drops from 2 to
    // 1. A detail has one master at a time.
    second.SetMasterSestava(&other);
    EXPECT_EQ(master->Detaily().Count(), 1);
    EXPECT_EQ(other.Detaily().GetDetail(0), &second);
    EXPECT_EQ(second.MasterSestava(), &other);
    second.SetMasterSestava(nullptr);
    EXPECT_FALSE(other.HasDetails());
    {
        TSestDetail shortLived;
        shortLived.SetMasterSestava(master.get());
        EXPECT_EQ(master->Detaily().Count(), 2);
    }
    EXPECT_EQ(master->Detaily().Count(), 1);

    // The detail's fields, preparation and closing go with its master's.
    TestDataSet lines(cropDefs(), cropRows(2));
    plat::DataSource lineSource(&lines);
    first.SetDataSource(&lineSource);
    master->SetDataSource(&source);
    master->SetReportName(QStringLiteral("opis"));
    // The first answer opens one table and the second refuses the other. One refusal is enough to
    // make the master's Prepare fail.
    prompter.answer(0);
    prompter.answer(1);
    EXPECT_FALSE(master->Prepare()); // the detail's table stays closed
    prompter.answer(0);
    prompter.answer(0);
    EXPECT_TRUE(master->Prepare());
    master->LoadFieldLists();
    EXPECT_EQ(first.GetFieldCount(), 3);
    master->CloseIfOpened();
    EXPECT_FALSE(crops.isActive());
    EXPECT_FALSE(lines.isActive());

    // Saving and pictures of a detail are its master's.
    int saved = 0;
    // The counter is raised before it is compared, so the handler returns true and the save counts
    // as done.
    master->OnUlozPredlohu = [&](TSestava &) { return ++saved > 0; };
    master->OnNactiSeznamObrazu = [](TSestava &, QStringList &items) { items << QStringLiteral("logo.png"); };
    EXPECT_EQ(first.SaveTemplate(), seDone);
    EXPECT_EQ(saved, 1);
    QStringList pictures;
    first.GetPictureList(pictures);
    EXPECT_EQ(pictures, QStringList{QStringLiteral("logo.png")});

    // With its master gone the detail has nobody to save through, so it reports that nothing was
    // done instead of following a dead pointer.
    master.reset();
    EXPECT_EQ(first.MasterSestava(), nullptr);
    EXPECT_EQ(first.SaveTemplate(), seNothingDone);
}

} // namespace
