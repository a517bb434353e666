// The generated templates print: each loads into a report over a memory table and
// generates its title, date, labels, every record's values where the template puts
// them and the page number.

#include "dbf/components/DsMemTable.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/NewTemplate.h"
#include "report/designer/model/TDesignModel.h"
#include "report/engine/generate/GeneratePages.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/template/TemplateFile.h"
#include "report/engine/template/component/TSestDetail.h"
#include "report/engine/template/component/TSestava.h"
#include "tests/report/designer/model/NewTemplateTestSupport.h"
#include "tests/report/engine/generate/GenerateTestSupport.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// The fixture fields with three records: 2021, 1, "Žadatel 1", "1,5", "pozn. 1" ...
void fillFixtureTable(TDsMemTable &table)
{
    // The field definitions go in before the table opens, and widths, alignments and labels are
    // set on the fields afterwards. Each field is a 60-character string, so a value such as 1,5 is
    // stored exactly as the page should show it.
    plat::FieldDefs defs;
    for (const TFixtureField &f : kNewTemplateFields)
        defs.add(QString::fromUtf8(f.name), plat::FieldType::String, 60);
    table.setFieldDefs(defs);
    table.open();
    for (int i = 0; i < int(std::size(kNewTemplateFields)); ++i) {
        plat::Field &field = table.field(i);
        field.setDisplayWidth(kNewTemplateFields[i].displayWidth);
        field.setAlignment(kNewTemplateFields[i].alignment);
        field.setDisplayLabel(QString::fromUtf8(kNewTemplateFields[i].label));
    }
    for (int r = 1; r <= 3; ++r) {
        table.append();
        // These values stand in the order of kNewTemplateFields, because the loop below stores
        // values[i] in field i. The layout test builds the same list again to know what to look
        // for, so the two must change together.
        const QStringList values = {QString::number(2020 + r), QString::number(r),
                                    QStringLiteral("Žadatel %1").arg(r), QStringLiteral("%1,5").arg(r),
                                    QStringLiteral("pozn. %1").arg(r)};
        for (int i = 0; i < values.size(); ++i)
            table.field(i).setValue(values[i]);
        table.post();
    }
    // Appending leaves the table on its last record, so it goes back to the first one before a
    // report reads it.
    table.first();
}

// Answers false to IsDetail, so that this report can stand as the master to which a TSestDetail is
// attached.
struct WizardMasterReport : TSestavaD {
    bool IsDetail() const override { return false; }
};

// "left top" of every output element of page 0 showing `text`.
QStringList at(const TSestVystup &store, const QString &text)
{
    QStringList found;
    for (const QString &row : placedFull(store)) {
        // A row is words parted by spaces: word 0 is the page, words 2 and 3 are left and top, and
        // the shown text starts at word 8. The text may hold spaces itself ("Nadpis sestavy"), so
        // its words are joined again before comparing.
        const QStringList f = row.split(u' ');
        if (f[0] == u"0" && f.mid(8).join(u' ') == text)
            found << f[2] + u' ' + f[3];
    }
    return found;
}

// Builds the same "left top" form that at() returns, so expected and found places compare as plain
// strings.
QString position(qint64 x, qint64 y)
{
    return QStringLiteral("%1 %2").arg(x).arg(y);
}

// Where a layout puts things on the first page.
struct TPrintedLayout {
    // Selects the run: detail prints the template inside a master, columns puts the fields side by
    // side instead of one under another.
    bool detail, columns;
    int headTop;  // the labels' section in the column layouts
    int bodyTop;  // the first record's body
    int bodyStep; // the body's height
};

// The first page of a template generated over the fixture fields: a master with the
// template as its detail for a detail layout.
class GeneratedPages
{
public:
    GeneratedPages(bool detail, const TNewTemplateChoices &choices)
    {
        // The table is filled before any report is prepared, since both branches below print from
        // it.
        fillFixtureTable(m_table);
        // A plain report is at once the one designed and the one printed, so its generated lines
        // are used without a master around them.
        if (!detail) {
            m_report.SetDataSource(&m_source);
            generate(m_report, m_report, choices, {});
            return;
        }
        plat::FieldDefs defs;
        defs.add(QStringLiteral("M"), plat::FieldType::String, 10);
        m_masterTable.setFieldDefs(defs);
        m_masterTable.open();
        // The master gets exactly one record, so its body, and with it the detail, prints once. A
        // second record would repeat every value and break the single positions the test expects.
        m_masterTable.append();
        m_masterTable.field(0).setValue(QStringLiteral("m"));
        m_masterTable.post();
        m_masterTable.first();
        m_master.SetDataSource(&m_masterSource);
        m_detail.SetDataSource(&m_source);
        m_detail.SetMasterSestava(&m_master);
        // The master's body holds the detail across the page.
        generate(m_master, m_detail, choices,
                 {"I,3,0,0,16", "I,3,1,0,16", "I,3,2,1,20", "I,3,3,0,16", "I,3,4,0,16",
                  "T,15,0,0,0,726,20,Arial,10,0,0,0,0,1"});
    }
    // Dereferences a pointer that stays null when Prepare fails, so callers check that Result() is
    // seDone first.
    const TSestVystup &Store() const { return *m_store; }
    TSestError Result() const { return m_result; }

private:
    void generate(TSestavaTyp &printed, TSestavaTyp &designed, const TNewTemplateChoices &choices,
                  const QStringList &masterLines)
    {
        // On failure m_result keeps seNothingDone and m_store stays null, which the test's ASSERT
        // on Result() catches before it touches the store.
        if (!printed.Prepare())
            return;
        printed.LoadFieldLists();
        TPredloha text;
        GenerateNewTemplate(text, designed, TDesignerSettings{}, choices, kA4PrintWidth, kA4PrintHeight);
        TPredloha applied;
        applied.Lines() = masterLines;
        // Inside a master the generated lines carry the prefix "D0,", which assigns them to detail
        // 0, the one placed by the master's "T,15,0" line. With no master lines the text is copied
        // unchanged.
        for (const QString &line : text.Lines())
            applied.Lines() << (masterLines.isEmpty() ? line : QStringLiteral("D0,") + line);
        printed.SetPredloha(applied);
        m_result = GeneratePages(printed, true);
        m_store = &Output(printed);
    }

    // Declaration order matters here: the sources take the addresses of the tables, and members
    // are destroyed in reverse, so the reports go first, then the sources, then the tables.
    TDsMemTable m_table, m_masterTable;
    plat::DataSource m_source{&m_table}, m_masterSource{&m_masterTable};
    TSestava m_report;
    WizardMasterReport m_master;
    TSestDetail m_detail;
    const TSestVystup *m_store = nullptr;
    // Starts as a value other than seDone, so a generation that returns early cannot pass for a
    // finished one.
    TSestError m_result = seNothingDone;
};

} // namespace

// Runs 24 combinations: four layouts, three label forms and reference by number or by name.
// Positions are compared as whole lists, so a missing text, a second copy and a wrong place each
// fail.
TEST(NewTemplatePages, EveryLayoutPrintsItsFieldsWhereItPutsThem)
{
    PageSetupGuard keep;
    // The page setup is shared state that decides the positions, so the test starts from the
    // defaults.
    PageSetup() = TPageSetup{};
    // In the plain column layout the first body is at 152, which is the 96 of the title section
    // plus 56 for two rows of labels with their line. The detail layouts have no title section, so
    // their tops are 96 less: 56 and 16.
    const TPrintedLayout layouts[] = {{false, true, 96, 152, 48},
                                      {false, false, 0, 112, 96},
                                      {true, true, 0, 56, 48},
                                      {true, false, 0, 16, 96}};
    // The chosen fields' offsets in a record's body: columns, then rows.
    const int columnX[] = {0, 300, 348, 0}, columnY[] = {0, 0, 0, 20};
    // Rows are 20 apart. Four of them take 80, and with 8 of space and 8 for the closing line they
    // make the body step of 96.
    const int rowY[] = {0, 20, 40, 60};
    const int fieldOf[] = {2, 0, 3, 4}; // ZADATEL, ROK, PLOCHA, POZNAMKA
    for (const TPrintedLayout &layout : layouts) {
        // 0 prints no labels, 1 prints label elements bound to the field, 2 prints the labels as
        // fixed texts.
        for (const int labels : {0, 1, 2}) {
            for (const bool byName : {false, true}) {
                SCOPED_TRACE(testing::Message() << layout.detail << layout.columns << labels << byName);
                TNewTemplateChoices choices;
                choices.Fields = fixtureChoice();
                choices.Sloupec = layout.columns;
                choices.PopisyPolozek = labels > 0;
                choices.PopisyTextem = labels == 2;
                choices.SledovatPodle = byName;
                const GeneratedPages pages(layout.detail, choices);
                ASSERT_EQ(pages.Result(), seDone);
                const TSestVystup &store = pages.Store();
                EXPECT_EQ(at(store, QStringLiteral("Nadpis sestavy")),
                          layout.detail ? QStringList() : QStringList{"0 40"});
                EXPECT_EQ(at(store, QStringLiteral("Datum:")),
                          layout.detail ? QStringList() : QStringList{"598 0"});
                EXPECT_EQ(at(store, QDate::currentDate().toString(QStringLiteral("d.M.yyyy"))),
                          layout.detail ? QStringList() : QStringList{"654 0"});
                // The text "1" can come only from the page number: CISLO, whose first value is
                // also 1, is left out of the chosen fields.
                EXPECT_EQ(at(store, QStringLiteral("1")),
                          layout.detail ? QStringList() : QStringList{"678 1005"});
                for (int i = 0; i < 4; ++i) {
                    const TFixtureField &field = kNewTemplateFields[fieldOf[i]];
                    const int x = layout.columns ? columnX[i] : 92;
                    const int y = layout.columns ? columnY[i] : rowY[i];
                    QStringList labelsAt;
                    for (int r = 1; r <= 3; ++r) {
                        // For POZNAMKA of record 2 in the plain column layout this gives 152 + 48
                        // + 20 = 220, and in the plain row layout 112 + 96 + 60 = 268.
                        const int top = layout.bodyTop + (r - 1) * layout.bodyStep + y;
                        const QString value =
                            QStringList{QString::number(2020 + r), QString::number(r),
                                        QStringLiteral("Žadatel %1").arg(r), QStringLiteral("%1,5").arg(r),
                                        QStringLiteral("pozn. %1").arg(r)}[fieldOf[i]];
                        EXPECT_EQ(at(store, value), QStringList{position(x, top)}) << field.name;
                        // In a row layout the label stands left of its value and repeats with each
                        // record, so three places are collected per field.
                        if (!layout.columns && labels > 0)
                            labelsAt << position(0, top);
                    }
                    // In a column layout the labels print once above the records, at the same
                    // offsets as the values: POZNAMKA's label is at 96 + 20 = 116.
                    if (layout.columns && labels > 0)
                        labelsAt << position(x, layout.headTop + y);
                    // Without labels the expected list is empty, so a label printed anyway fails
                    // too.
                    EXPECT_EQ(at(store, QString::fromUtf8(field.label)), labelsAt) << field.name;
                }
            }
        }
    }
}

// Fields chosen by name whose names a template cannot hold (a character outside the
// code page, a name too long) or can (Czech letters): the template the designer saves
// from the wizard's design, reopened, prints every field's own values under its own
// label, none of field 0, which a lost name would bind.
TEST(NewTemplatePages, FieldsByNamePrintTheirOwnValuesOnceSavedAndReopened)
{
    PageSetupGuard keep;
    PageSetup() = TPageSetup{};
    // At 40 characters the name is over the 32 that NewTemplate's by-name test still finds written
    // as a name.
    const QString longName = QStringLiteral("POZNAMKA_K_PRIHLASCE_A_JEJIMU_ZPRACOVANI");
    ASSERT_EQ(longName.size(), 40);
    // ROK takes place 0 and is not chosen below, so any of its values on the page shows a
    // reference that fell back to field 0. The value patterns differ from field to field, which
    // makes a wrong binding visible.
    const struct {
        QString name, label, value;
    } fields[] = {{QStringLiteral("ROK"), QStringLiteral("Rok"), QStringLiteral("rok %1")},
                  {QStringLiteral("Ωmega"), QStringLiteral("Omega"), QStringLiteral("omega %1")},
                  {QStringLiteral("VÝMĚRA"), QStringLiteral("Výměra"), QStringLiteral("%1,5")},
                  {longName, QStringLiteral("Dlouhý název"), QStringLiteral("dlouhá %1")}};
    TDsMemTable table;
    plat::FieldDefs defs;
    for (const auto &f : fields)
        defs.add(f.name, plat::FieldType::String, 20);
    table.setFieldDefs(defs);
    table.open();
    for (int i = 0; i < int(std::size(fields)); ++i) {
        table.field(i).setDisplayWidth(10);
        table.field(i).setDisplayLabel(fields[i].label);
    }
    for (int r = 1; r <= 3; ++r) {
        table.append();
        for (int i = 0; i < int(std::size(fields)); ++i)
            table.field(i).setValue(fields[i].value.arg(r));
        table.post();
    }
    table.first();
    plat::DataSource source{&table};

    QTemporaryDir folder;
    // Both reports are opened through the same folder and file name, so the second loads what the
    // first one's design saved. The lambda returns nothing because ASSERT_TRUE needs a void
    // function to return from.
    const auto openReport = [&](TSestava &report) {
        report.SetDataSource(&source);
        report.ReportDirIgnore = false;
        report.SetReportDir(folder.path());
        report.SetReportName(QStringLiteral("pole.pts"));
        ASSERT_TRUE(report.Prepare());
        report.LoadFieldLists();
    };
    TSestava designed;
    openReport(designed);
    TNewTemplateChoices choices;
    choices.Fields = {{fields[1].name, 1}, {fields[2].name, 2}, {fields[3].name, 3}};
    choices.SledovatPodle = true;
    TPredloha generated;
    GenerateNewTemplate(generated, designed, TDesignerSettings{}, choices, kA4PrintWidth, kA4PrintHeight);
    // As the designer takes the wizard's text: its design, written and saved.
    TDesignModel design(designed);
    designed.SetPredloha(generated);
    // Reading the text into the design and writing it out again is the step in which a name that
    // the template cannot hold would be lost.
    ReadTemplate(design, generated);
    TPredloha saved;
    WriteTemplate(design, saved);
    ASSERT_TRUE(WriteTemplateFile(folder.filePath(QStringLiteral("pole.pts")), saved));
    // Only the name the code page holds is written.
    EXPECT_FALSE(saved.Lines().filter(QStringLiteral("T,2,VÝMĚRA,")).isEmpty()) << saved.Text().toStdString();
    // Searches for the letters after the Ω, since the Ω itself could have been replaced by another
    // character when written.
    EXPECT_FALSE(saved.Text().contains(QStringLiteral("mega"))) << saved.Text().toStdString();

    TSestava reopened;
    openReport(reopened);
    ASSERT_EQ(reopened.LoadTemplate(false), seDone);
    ASSERT_EQ(GeneratePages(reopened, true), seDone);
    const TSestVystup &store = Output(reopened);
    // The left edges of every placing of `text` on the first page.
    const auto columns = [&store](const QString &text) {
        // Keeps the left edge alone, because a label and the values below it share their column
        // but not their top.
        QStringList lefts;
        for (const QString &place : at(store, text))
            lefts << place.section(u' ', 0, 0);
        return lefts;
    };
    for (const auto &f : fields) {
        SCOPED_TRACE(f.name.toStdString());
        const QStringList labelColumn = columns(f.label);
        // Each chosen field has one label above the records, and the unchosen field 0 has none.
        EXPECT_EQ(labelColumn.size(), f.name == fields[0].name ? 0 : 1);
        // A value must stand exactly once, in its label's column. For field 0 both lists are
        // empty, so its values must not appear at all.
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(columns(f.value.arg(r)), labelColumn) << r;
    }
}
