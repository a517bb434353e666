/*
 * Runs the function dialog over a report function and checks what its controls show and what is
 * stored on OK. The fixture's run registers an action for the coming modal dialog and then opens
 * it; the action works the controls while the call is blocked, and the call gives back 1 for OK
 * and 2 for cancel. Further tests open the expression builder from inside the dialog, which nests
 * one modal action in another. The last test takes functions made in the dialog through a written
 * and reread template and then picks them in the builder.
 */
#include "report/designer/dialogs/TFunkceDlg.h"
#include "report/designer/dialogs/TSest_FnEditVyraz.h"
#include "report/designer/model/TDesignModel.h"
#include "tests/report/designer/dialogs/DialogsTestSupport.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <tuple>

namespace
{

TFunkceParams sampleParams()
{
    TFunkceParams p;
    p.Name = QStringLiteral("Suma");
    // The quotes in the description show that the text passes through the controls unchanged.
    p.Description = QStringLiteral("Součet \"výměr\"");
    p.Expression = QStringLiteral("#2*1.5");
    p.Type = 0;
    p.InitialValue = QStringLiteral("10");
    // An index into the reset list: with two groups it holds Sestavy, Stránky, Skupiny 1 and
    // Skupiny 2, so 3 is the second group.
    p.ResetLevel = 3;
    p.Aggregate = 6;
    p.Width = 12;
    p.Decimals = 3;
    p.FloatFormat = 4;
    return p;
}

class FunctionDialog : public ::testing::Test
{
protected:
    // One function with known values is put in the report; gtest builds a new fixture per test, so
    // changes do not carry over.
    void SetUp() override
    {
        report.FieldNames = {"NAZEV", "CENA"};
        function = report.Funkce.Add(std::make_unique<TRadekFunkce>(1));
        function->SetParams(sampleParams());
    }
    // Runs the dialog over the function with two groups; `action` ends it.
    int run(std::function<void(TFunkceDlg &)> action)
    {
        // Must come before the call below, which does not return until the dialog has closed.
        whenModal<TFunkceDlg>(std::move(action));
        return ExecuteFunkceDlg(nullptr, &report, &report.Funkce, function, 2, false);
    }

    TestReport report;
    // Points into report.Funkce, which holds the function, so it is valid as long as the report
    // is.
    TRadekFunkce *function = nullptr;
};

} // namespace

TEST_F(FunctionDialog, ShowsTheTenValuesAndStoresThemBack)
{
    // The checks inside are EXPECTs because a failing ASSERT would return from the lambda before
    // OK is clicked.
    const int result = run([](TFunkceDlg &dialog) {
        EXPECT_EQ(dialog.EditFnNaz->text(), "Suma");
        EXPECT_EQ(dialog.EditFnPop->text(), "Součet \"výměr\"");
        EXPECT_EQ(dialog.EditFnVyr->text(), "#2*1.5");
        EXPECT_EQ(dialog.CBFnTyp->currentText(), "Číselná");
        EXPECT_EQ(dialog.EditFnPoh->text(), "10");
        EXPECT_EQ(dialog.CBFnPhn->currentText(), "Skupiny 2");
        EXPECT_EQ(dialog.RGDalZpr->checkedButton()->text(), "Směrodat.odch.");
        EXPECT_EQ(dialog.CbFnFrm->currentText(), "Currency");
        EXPECT_EQ(dialog.EditFnSir->text(), "12");
        EXPECT_EQ(dialog.EditFnDes->text(), "3");
        QStringList resets;
        for (int i = 0; i < dialog.CBFnPhn->count(); ++i)
            resets << dialog.CBFnPhn->itemText(i);
        // Two fixed lines come first, then one per group; the group count of 2 comes from run.
        EXPECT_EQ(resets, (QStringList{"Sestavy", "Stránky", "Skupiny 1", "Skupiny 2"}));
        EXPECT_FALSE(dialog.PanelNumeric->isHidden());
        EXPECT_TRUE(dialog.HelpBtn->isHidden());

        // Each control gets a value other than the one shown, so a field that was not stored would
        // stand out below.
        dialog.EditFnNaz->setText(QStringLiteral("Prumer"));
        dialog.EditFnPop->setText(QStringLiteral("Průměr"));
        dialog.EditFnVyr->setText(QStringLiteral("#CENA"));
        dialog.EditFnPoh->setText(QStringLiteral("0"));
        dialog.CBFnPhn->setCurrentIndex(1);
        // Button ids in the group are the stored aggregate values: id 3 comes back as Aggregate 3.
        dialog.RGDalZpr->button(3)->click();
        dialog.CbFnFrm->setCurrentIndex(3);
        dialog.EditFnSir->setText(QStringLiteral("9"));
        dialog.EditFnDes->setText(QStringLiteral("1"));
        // Choosing the text type hides the numeric panel, yet width, decimals, format and
        // aggregate entered before must still be stored.
        dialog.CBFnTyp->setCurrentIndex(1);
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(result, 1);
    const TFunkceParams &p = function->GetParams();
    EXPECT_EQ(p.Name, "Prumer");
    EXPECT_EQ(p.Description, "Průměr");
    EXPECT_EQ(p.Expression, "#CENA");
    EXPECT_EQ(p.Type, 1);
    EXPECT_EQ(p.InitialValue, "0");
    EXPECT_EQ(p.ResetLevel, 1);
    EXPECT_EQ(p.Aggregate, 3);
    EXPECT_EQ(p.FloatFormat, 3);
    EXPECT_EQ(p.Width, 9);
    EXPECT_EQ(p.Decimals, 1);
}

TEST_F(FunctionDialog, TextTypeHidesTheNumericPanelAndKeepsItsValues)
{
    run([](TFunkceDlg &dialog) {
        dialog.CBFnTyp->setCurrentText(QStringLiteral("Řetězcová"));
        EXPECT_TRUE(dialog.PanelNumeric->isHidden());
        dialog.CBFnTyp->setCurrentText(QStringLiteral("Číselná"));
        EXPECT_FALSE(dialog.PanelNumeric->isHidden());
        // Ends on the text type again, so OK is pressed while the numeric panel is hidden. The
        // aggregate 6 and format 4 stored before must survive that.
        dialog.CBFnTyp->setCurrentText(QStringLiteral("Řetězcová"));
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(function->GetParams().Type, 1);
    EXPECT_EQ(function->GetParams().Aggregate, 6);
    EXPECT_EQ(function->GetParams().FloatFormat, 4);
}

TEST_F(FunctionDialog, ValuesTheControlsCannotGiveAreKept)
{
    // A row may alter the stored values before the dialog opens, type something into it, and then
    // says what must remain after OK. Width "x" is no number, so 12 stays. Reset level 5 has no
    // line in a list that ends at index 3 with two groups, and type 7 and aggregate 9 match no
    // choice either; pressing OK must not replace them with whatever the controls show.
    const struct {
        const char *what;
        std::function<void(TFunkceParams &)> stored;
        std::function<void(TFunkceDlg &)> typed;
        std::function<bool(const TFunkceParams &)> kept;
    } cases[] = {
        {"width x", [](TFunkceParams &) {}, [](TFunkceDlg &d) { d.EditFnSir->setText(QStringLiteral("x")); },
         [](const TFunkceParams &p) { return p.Width == 12; }},
        {"decimals empty", [](TFunkceParams &) {}, [](TFunkceDlg &d) { d.EditFnDes->clear(); },
         [](const TFunkceParams &p) { return p.Decimals == 3; }},
        {"reset of a removed group", [](TFunkceParams &p) { p.ResetLevel = 5; }, [](TFunkceDlg &) {},
         [](const TFunkceParams &p) { return p.ResetLevel == 5; }},
        {"unknown type", [](TFunkceParams &p) { p.Type = 7; }, [](TFunkceDlg &) {},
         [](const TFunkceParams &p) { return p.Type == 7; }},
        {"unknown aggregate", [](TFunkceParams &p) { p.Aggregate = 9; }, [](TFunkceDlg &) {},
         [](const TFunkceParams &p) { return p.Aggregate == 9; }},
    };
    for (const auto &c : cases) {
        // The rows share one function, so each starts from the sample values again and not from
        // the result of the row before.
        TFunkceParams p = sampleParams();
        c.stored(p);
        function->SetParams(p);
        // Capturing by reference is fine here, as run returns after the dialog has closed and c is
        // still alive.
        const int result = run([&](TFunkceDlg &dialog) {
            c.typed(dialog);
            QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        });
        EXPECT_EQ(result, 1) << c.what;
        EXPECT_TRUE(c.kept(function->GetParams())) << c.what;
    }
}

TEST_F(FunctionDialog, CancelLeavesTheFunctionAlone)
{
    const int result = run([](TFunkceDlg &dialog) {
        dialog.EditFnNaz->setText(QStringLiteral("Jina"));
        dialog.EditFnSir->setText(QStringLiteral("3"));
        QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(result, 2);
    const TFunkceParams expected = sampleParams();
    const TFunkceParams &p = function->GetParams();
    EXPECT_EQ(p.Name, expected.Name);
    EXPECT_EQ(p.Width, expected.Width);
    // No action is registered for this call, so it has to return the cancel result without opening
    // a dialog.
    EXPECT_EQ(ExecuteFunkceDlg(nullptr, &report, &report.Funkce, nullptr, 0, false), 2) << "no function";
}

TEST_F(FunctionDialog, TheBuilderTakesAndGivesBackTheExpression)
{
    // Both rows type the same new text into the builder, so the second one shows that cancelling
    // it leaves the dialog's expression alone.
    const struct {
        bool confirm;
        const char *expected;
    } cases[] = {{true, "#2*1.5+#1"}, {false, "#2*1.5"}};
    for (const auto &c : cases) {
        // Filled by the inner action and compared after the run; it would stay empty if the
        // builder never opened.
        QString builderText;
        run([&](TFunkceDlg &dialog) {
            // Registered before the button is pressed, because that click opens the builder and
            // returns once it has closed. The dialog's edit can therefore be checked on the line
            // after the click.
            whenModal<TSest_FnEditVyraz>([&](TSest_FnEditVyraz &builder) {
                builderText = builder.EditVyraz->text();
                EXPECT_EQ(builder.LBPolozky->count(), 2);
                EXPECT_EQ(builder.LBFunkce->count(), 1);
                builder.EditVyraz->setText(QStringLiteral("#2*1.5+#1"));
                QTest::mouseClick(c.confirm ? builder.OKBtn : builder.CancelBtn, Qt::LeftButton);
            });
            QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
            EXPECT_EQ(dialog.EditFnVyr->text(), c.expected);
            // The outer dialog is cancelled in both rows, so the function keeps "#2*1.5" for the
            // next one.
            QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
        });
        EXPECT_EQ(builderText, "#2*1.5");
    }
}

TEST_F(FunctionDialog, ExpressionsStopAtTheEvaluatorsLimit)
{
    run([](TFunkceDlg &dialog) {
        // Of the 300 characters the edit keeps the first 255, as a line edit with a length limit
        // cuts off the rest.
        dialog.EditFnVyr->setText(QString(300, u'1'));
        EXPECT_EQ(dialog.EditFnVyr->text().size(), 255);
    });
}

// Shows that what the dialog stores can be written as a template and read back without loss,
// awkward names and descriptions included.
TEST(FunctionDialogTemplate, FunctionsMadeInTheDialogComeBackFromTheTemplate)
{
    TestReport report;
    report.FieldNames = {"NAZEV", "CENA"};
    TDesignModel design(report);
    // Chosen to strain the template and the references: quotes in a description, a comma in a
    // name, and two names that differ by case alone.
    const struct {
        const char *name, *description, *expression;
    } made[] = {{"Suma", "Součet \"výměr\"", "#CENA*2"},
                {"a,b", "s čárkou", "#1"},
                {"Funkce1", "", "@1+1"},
                {"FUNKCE1", "", "@2"}};
    for (const auto &m : made) {
        // The number is computed before the function is added, so the four are numbered 1 to 4.
        TRadekFunkce *function = report.Funkce.Add(std::make_unique<TRadekFunkce>(report.Funkce.Count() + 1));
        whenModal<TFunkceDlg>([&](TFunkceDlg &dialog) {
            dialog.EditFnNaz->setText(QString::fromUtf8(m.name));
            dialog.EditFnPop->setText(QString::fromUtf8(m.description));
            dialog.EditFnVyr->setText(QString::fromUtf8(m.expression));
            dialog.RGDalZpr->button(TRadekFunkce::AggregateSum)->click();
            dialog.CbFnFrm->setCurrentText(QStringLiteral("Number"));
            QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        });
        // An ASSERT, since the later steps compare four stored functions by index.
        ASSERT_EQ(ExecuteFunkceDlg(nullptr, &report, &report.Funkce, function, 0, true), 1) << m.name;
    }
    TPredloha text;
    WriteTemplate(design, text);
    // Quotes inside a quoted text are written doubled, so the two around výměr become four in the
    // line.
    EXPECT_TRUE(text.Lines().contains(
        QStringLiteral("F,0,Suma,\"Součet \"\"výměr\"\"\",0,\"0\",0,\"#CENA*2\",2,15,2,3")))
        << text.Lines().join(u'\n').toStdString();

    TestReport reloaded;
    reloaded.FieldNames = report.FieldNames;
    TDesignModel reloadedDesign(reloaded);
    ReadTemplate(reloadedDesign, text);
    ASSERT_EQ(reloaded.Funkce.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const TFunkceParams &was = report.Funkce.GetFunkce(i)->GetParams();
        const TFunkceParams &is = reloaded.Funkce.GetFunkce(i)->GetParams();
        // Ties all ten values together so that one comparison covers the function; made[i].name
        // tells which one differs.
        EXPECT_EQ(std::tie(is.Name, is.Description, is.Expression, is.Type, is.InitialValue, is.ResetLevel,
                           is.Aggregate, is.Width, is.Decimals, is.FloatFormat),
                  std::tie(was.Name, was.Description, was.Expression, was.Type, was.InitialValue,
                           was.ResetLevel, was.Aggregate, was.Width, was.Decimals, was.FloatFormat))
            << made[i].name;
    }

    TSest_FnEditVyraz builder;
    builder.FillLists(&reloaded, &reloaded.Funkce, true);
    // Suma is a unique plain name and goes in as "@Suma". The name "a,b" cannot stand in an
    // expression, and Funkce1 and FUNKCE1 cannot be told apart without case, so these three go in
    // by number.
    const char *references[] = {"@Suma", "@2", "@3", "@4"};
    for (int i = 0; i < 4; ++i) {
        builder.EditVyraz->clear();
        // The builder is never shown here, so the row is set directly and the two handlers are
        // called in the order a click and a double click would bring them.
        builder.LBFunkce->setCurrentRow(i);
        builder.LBClick(builder.LBFunkce);
        builder.LBDblClick();
        EXPECT_EQ(builder.EditVyraz->text(), references[i]) << made[i].name;
    }
}
