// A report function made in the function dialog, its expression built in the
// expression builder, written into the template and printed over the server's
// rows: the report sum equals what the server sums.

#include "platform/data/DataSource.h"
#include "platform/sql/SqlQuery.h"
#include "platform/sql/SqlResult.h"
#include "platform/text/FloatFormat.h"
#include "report/designer/dialogs/TFunkceDlg.h"
#include "report/designer/dialogs/TSest_FnEditVyraz.h"
#include "report/designer/model/TDesignModel.h"
#include "report/engine/generate/GeneratePages.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/component/TSestava.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/report/designer/dialogs/DialogsTestSupport.h"
#include "tests/report/engine/page/PageSetupGuard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// Takes one report function the whole way from entry to print. The fixture fills a table with 130
// rows, opens a query over it and hands that to the report. The test then drives the function
// dialog and, from inside it, the expression builder, through callbacks set before either one
// opens. The finished function goes out to template text and is read back, so the pages are
// generated from the reloaded function and not from the object the dialog edited.
const char *const kSumDesign = "I,0,\"Součty výměr\"\n"
                               "I,1,6,40,1\n"
                               "I,2,0,826,1169,50,50,70,70,1,0\n"
                               "I,3,0,1,40,0\n"
                               "I,3,1,1,16,0\n"
                               "I,3,2,1,20,0\n"
                               "I,3,3,1,16,0\n"
                               "I,3,4,1,32,0\n"
                               "T,2,VYMERA,10,0,300,20,Arial,10,0,1,0,0,238,\"\",0,0,0\n"
                               "K,6,0,10,0,300,20,Arial,10,0,1,0,0,238,\"\",0,0,0\n";

class FunctionSum : public polnartest::SqlTest
{
protected:
    void SetUp() override
    {
        SqlTest::SetUp();
        QStringList values;
        // Row 8, for example, gets 8 * 0.37 + 1 * 1.125 = 4.085. Three decimals hold these values
        // exactly, so rounding the input adds no difference between the two sums.
        for (int i = 1; i <= 130; ++i)
            values << QStringLiteral("('2006', '%1', %2)").arg(i).arg(i * 0.37 + (i % 7) * 1.125, 0, 'f', 3);
        db().execute(QStringLiteral("insert into dunra (ROK, CISLO_PRIH, VYMERA) values ") +
                     values.join(u','));
        query.setConnection(&db());
        query.setSql(QStringLiteral("select * from dunra order by id"));
        query.open();
        report.SetDataSource(&source);
        report.LoadFieldLists();
    }

    // The data source points at the query and the report uses the data source, so they are
    // declared in this order and destroyed in the reverse one.
    PageSetupGuard paper;
    plat::SqlQuery query;
    plat::DataSource source{&query};
    TSestava report;
};

} // namespace

TEST_F(FunctionSum, FunctionFromTheDialogSumsAsTheServerDoes)
{
    TPredloha base;
    base.SetText(QString::fromUtf8(kSumDesign));
    TDesignModel design(report);
    ReadTemplate(design, base);
    TRadekFunkce *function = report.Funkce.Add(std::make_unique<TRadekFunkce>(1));

    // Must be set before ExecuteFunkceDlg, which does not return until the dialog is closed. The
    // builder's callback is likewise set before the click that opens the builder. A failed ASSERT
    // in here leaves just the lambda, not the test.
    whenModal<TFunkceDlg>([](TFunkceDlg &dialog) {
        dialog.EditFnNaz->setText(QStringLiteral("Suma"));
        dialog.EditFnPop->setText(QStringLiteral("Součet \"výměr\""));
        dialog.EditFnVyr->clear();
        whenModal<TSest_FnEditVyraz>([](TSest_FnEditVyraz &builder) {
            const QList<QListWidgetItem *> found =
                builder.LBPolozky->findItems(QStringLiteral("VYMERA"), Qt::MatchEndsWith);
            ASSERT_EQ(found.size(), 1);
            builder.LBPolozky->setCurrentItem(found.front());
            builder.LBClick(builder.LBPolozky);
            builder.LBDblClick();
            QTest::mouseClick(builder.OKBtn, Qt::LeftButton);
        });
        QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
        // The click returns once the builder has closed, so its expression is already in the edit
        // box.
        EXPECT_EQ(dialog.EditFnVyr->text(), "#VYMERA");
        dialog.RGDalZpr->button(TRadekFunkce::AggregateSum)->click();
        dialog.CbFnFrm->setCurrentText(QStringLiteral("Number"));
        dialog.EditFnDes->setText(QStringLiteral("3"));
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    ASSERT_EQ(ExecuteFunkceDlg(nullptr, &report, &report.Funkce, function, 0, true), 1);
    // A copy, because SetPredloha below loads the functions anew and the result has to be compared
    // with what the dialog made.
    const TFunkceParams made = function->GetParams();

    TPredloha text;
    WriteTemplate(design, text);
    // Quotes inside a quoted field are doubled, which is why the description was given a quoted
    // word.
    EXPECT_TRUE(text.Lines().contains(
        QStringLiteral("F,0,Suma,\"Součet \"\"výměr\"\"\",0,\"0\",0,\"#VYMERA\",2,15,3,3")))
        << text.Lines().join(u'\n').toStdString();

    report.SetPredloha(text);
    ASSERT_EQ(report.Funkce.Count(), 1);
    const TFunkceParams &read = report.Funkce.GetFunkce(0)->GetParams();
    EXPECT_EQ(std::tie(read.Name, read.Description, read.Expression, read.Type, read.InitialValue,
                       read.ResetLevel, read.Aggregate, read.Width, read.Decimals, read.FloatFormat),
              std::tie(made.Name, made.Description, made.Expression, made.Type, made.InitialValue,
                       made.ResetLevel, made.Aggregate, made.Width, made.Decimals, made.FloatFormat));

    ASSERT_EQ(GeneratePages(report, true), seDone);
    // Gathered from all pages, so a sum printed twice, or once per page, would make the list
    // longer than the single text expected.
    QStringList sums;
    const TSestVystup &store = Output(report);
    for (int p = 0; p < store.PageCount(); ++p)
        for (int i = 0; i < store.GetPage(p)->Count(); ++i) {
            const TVystPrvek &out = *store.GetPage(p)->GetElement(i);
            if (out.Kind() == TSiReportElement::kFunctionValue)
                sums << out.GetText();
        }
    const double serverSum =
        db().execute(QStringLiteral("select sum(VYMERA) from dunra")).value(0, 0).toDouble();
    EXPECT_GT(store.PageCount(), 1) << "a sum over several pages";
    // The server's number is formatted with the style and decimals chosen in the dialog, so the
    // two can be compared as text.
    EXPECT_EQ(sums, QStringList{plat::floatToText(serverSum, plat::FloatStyle::Number, 15, 3)});
}
