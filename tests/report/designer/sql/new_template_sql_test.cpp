// The wizard over the register's applications on the server: a column design of
// five fields sized by the columns' display widths, saved, loaded again and printed
// with one body per row, its values in the query's order.

#include "platform/data/DataSource.h"
#include "platform/sql/SqlQuery.h"
#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/TDlgNovaSestava.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/engine/generate/GeneratePages.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/component/TSestava.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/ui/WhenPreviewShown.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>

namespace
{

// Lets the wizard build a template from these columns and proves the result by printing it. The
// fixture resets the global page and designer settings, inserts four rows and leaves an empty
// template file in a temporary folder. A first report loads that file, which makes the designer
// window offer the wizard, and the window saves the design. A second report knows nothing but the
// saved file; its printed texts are compared with the rows read straight from the query. The order
// of the names here is the order of the printed columns.
const QStringList kChosenColumns = {"ROK", "CISLO_PRIH", "NAZEVPODNI", "NAZ_DRU", "VYMERA"};

class NewTemplateOnServer : public polnartest::SqlTest
{
protected:
    void SetUp() override
    {
        SqlTest::SetUp();
        PageSetup() = TPageSetup{};
        DesignerSettings() = TDesignerSettings{};
        // The numbers run 17, 3, 101, 2, in no sorted order, so a report that sorted its rows by
        // them would not match the query.
        db().execute(QStringLiteral("insert into dunra (ROK, CISLO_PRIH, NAZEVPODNI, NAZ_DRU, VYMERA) values "
                                    "('2006', '17', 'Zemědělské družstvo Čejč', 'Pšenice ozimá', 12.5), "
                                    "('2006', '3', 'Agro Žďár, a.s.', 'Ječmen jarní', 4.25), "
                                    "('2007', '101', 'Statek Ústí', 'Hrách setý', 0.5), "
                                    "('2007', '2', 'Řepka s.r.o.', 'Řepka olejka', 30)"));
        query.setConnection(&db());
        query.setSql(QStringLiteral("select * from dunra"));
        query.open();
        // Opening for writing creates the file with no content; it is closed when SetUp ends.
        // LoadTemplate then succeeds but yields an empty template.
        QFile empty(folder.filePath(QStringLiteral("dunra.pts")));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    // Used for both reports, so they read the same file. The folder and name are set before
    // Prepare and LoadTemplate, which need them. An ASSERT failing here returns to the test, which
    // goes on.
    void pointAtTemplate(TSestava &report)
    {
        report.SetDataSource(&source);
        report.ReportDirIgnore = false;
        report.SetReportDir(folder.path());
        report.SetReportName(QStringLiteral("dunra.pts"));
        report.IniFileName = folder.filePath(QStringLiteral("RizaDAD.ini"));
        ASSERT_TRUE(report.Prepare());
        report.LoadFieldLists();
        ASSERT_EQ(report.LoadTemplate(false), seDone);
    }

    PageSetupGuard keepPage;
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter scoped{prompter};
    QTemporaryDir folder;
    plat::SqlQuery query;
    plat::DataSource source{&query};
};

} // namespace

TEST_F(NewTemplateOnServer, AColumnDesignOfFiveFieldsPrintsEveryRowInTheQuerysOrder)
{
    {
        // The inner scope destroys this report and its window before the second report starts, so
        // the design can reach it through the file alone.
        TSestava designed;
        pointAtTemplate(designed);
        ASSERT_TRUE(designed.Predloha.IsEmpty());
        whenModalShown<TDlgNovaSestava>([](TDlgNovaSestava &wizard) {
            for (const QString &name : kChosenColumns) {
                // Without this the earlier names could still be selected, and one click might
                // include several columns. Adding them one at a time fixes their order.
                wizard.SrcList->clearSelection();
                const QList<QListWidgetItem *> found = wizard.SrcList->findItems(name, Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1);
                found[0]->setSelected(true);
                wizard.IncludeBtn->click();
            }
            wizard.OKBtn->click();
        });
        TFormSestE window;
        ASSERT_TRUE(window.AttachReport(designed, true, false));
        // One row: display widths 4, 5, 30, 40 and 10 at 7 a character and 10 each side.
        QStringList values;
        // Parts 2 to 6 of the line are field index, left, top, width and height. The second column
        // gives its index followed by 48,0,55,20.
        for (const QString &line : window.Varianty().GetCurrent().Lines())
            if (line.startsWith(u"T,2,"))
                values << line.section(u',', 2, 6);
        QStringList expected;
        int x = 0;
        for (int i = 0; i < kChosenColumns.size(); ++i) {
            // Worked out as 4 * 7 + 2 * 10 = 48 for the first and 40 * 7 + 2 * 10 = 300 for the
            // fourth. The columns touch, so they start at 0, 48, 103, 333 and 633.
            const int width = QList<int>{48, 55, 230, 300, 90}[i];
            expected << QStringLiteral("%1,%2,0,%3,20")
                            .arg(designed.IndexOfFieldName(kChosenColumns[i]))
                            .arg(x)
                            .arg(width);
            x += width;
        }
        EXPECT_EQ(values, expected);
        ASSERT_TRUE(window.Save());
    }

    TSestava printed;
    pointAtTemplate(printed);
    ASSERT_FALSE(printed.Predloha.IsEmpty());
    ASSERT_EQ(GeneratePages(printed, true), seDone);
    // The printed bodies: each one's field values left to right.
    std::map<int, std::map<int, QString>> bodies;
    const TSestVystup &store = Output(printed);
    // Rows are told apart by their top edge, which would repeat on a second page and merge two
    // rows into one.
    ASSERT_EQ(store.PageCount(), 1);
    for (int i = 0; i < store.GetPage(0)->Count(); ++i) {
        const TVystPrvek &out = *store.GetPage(0)->GetElement(i);
        if (out.Kind() == TSiReportElement::kFieldValue)
            bodies[out.Top][out.Left] = out.GetText();
    }
    std::vector<QStringList> printedRows;
    // A map runs through its keys in ascending order, so this goes from top to bottom and the
    // inner loop from left to right.
    for (const auto &[top, row] : bodies) {
        QStringList texts;
        for (const auto &[left, text] : row)
            texts << text;
        printedRows.push_back(texts);
    }
    std::vector<QStringList> queryRows;
    // Printing has moved the query through its rows, so it is taken back to the first one.
    for (query.first(); !query.eof(); query.next()) {
        QStringList texts;
        for (const QString &name : kChosenColumns)
            texts << query.fieldByName(name).displayText();
        queryRows.push_back(texts);
    }
    // Keeps the comparison below from passing on two empty lists.
    ASSERT_EQ(queryRows.size(), 4u);
    EXPECT_EQ(printedRows, queryRows);
}
