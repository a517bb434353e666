// The dialogs as users see them: every tab and flag panel, the function dialog in
// both types and the builder with filled lists are saved as pictures when
// POLNAR_SCREENSHOTS names a folder; Tab walks the controls in reading order and
// Enter and Esc close the dialogs as they say.

#include "report/designer/dialogs/TDlgKonfPrvku.h"
#include "report/designer/dialogs/TFunkceDlg.h"
#include "report/designer/dialogs/TSest_FnEditVyraz.h"
#include "tests/report/designer/dialogs/DialogsTestSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace
{

// Without a folder in the variable this returns before touching the dialog, so the callers' other
// checks run the same way with or without pictures. With one, a failed save fails the test; the
// folder has to exist already, as saving a pixmap creates no directories.
void saveDialogPicture(QWidget &dialog, const QString &name)
{
    const QString folder = qEnvironmentVariable("POLNAR_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // Events still queued from the last panel or tab change are handled first, so the grab shows
    // the finished layout.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

// The widgets the focus visits from `first` on, `count` Tab presses.
std::vector<QWidget *> tabWalk(QWidget &window, QWidget *first, int count)
{
    // Focus needs an active window: without one QApplication::focusWidget() gives null and the key
    // clicks below would have no target.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    std::vector<QWidget *> visited{QApplication::focusWidget()};
    // The start widget is stored before the loop, so the result has count + 1 entries: 17 presses
    // give 18 widgets to compare.
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    return visited;
}

// One report is shared by the tests that call this. It is filled on the first call, since the
// field names are no longer empty afterwards, so a test that changed it would change what later
// ones see.
TestReport &sampleReport()
{
    static TestReport report;
    if (report.FieldNames.isEmpty()) {
        report.FieldNames = {"ROK", "DATUM", "CENA", "NAZEV", "VYMERA", "MNOZSTVI"};
        report.Parametry = {"2006", "Praha"};
        for (const char *name : {"Suma", "Pocet", "Prumer"}) {
            // Count() + 1 is worked out before the function joins the list, so the three get the
            // numbers 1, 2 and 3. The list takes the unique_ptr, and the raw pointer it returns
            // serves for the edit below.
            TRadekFunkce *function =
                report.Funkce.Add(std::make_unique<TRadekFunkce>(report.Funkce.Count() + 1));
            // A copy is edited and handed back whole, so values not named here stay as they were.
            TFunkceParams p = function->GetParams();
            p.Name = QString::fromLatin1(name);
            p.Expression = QStringLiteral("#VYMERA*2");
            p.Description = QStringLiteral("Součet výměr");
            p.Aggregate = TRadekFunkce::AggregateSum;
            function->SetParams(p);
        }
    }
    return report;
}

} // namespace

TEST(DialogScreens, PropertiesDialogTabsAndPanels)
{
    TestReport &report = sampleReport();
    TDlgKonfPrvku dialog;
    dialog.GeneralMode();
    dialog.SetContext(&report, &report.Funkce, false, 1);
    dialog.EdTyp->setText(QStringLiteral("Datová položka"));
    dialog.CbIndex->addItems(report.FieldNames);
    for (QLineEdit *edit : {dialog.EdL, dialog.EdH, dialog.EdS, dialog.EdV, dialog.ERoztec, dialog.EAngleT})
        edit->setText(QStringLiteral("20"));
    dialog.SBCarT2->setChecked(true);
    plat::Font font;
    font.name = QStringLiteral("DejaVu Serif");
    font.size = 16;
    font.style = plat::fsBold | plat::fsItalic;
    font.color = qRgb(0, 0, 255);
    font.charset = 238;
    dialog.ShowFont(font);
    dialog.show();
    const char *panels[] = {"text", "memo", "picture", "function", "variable"};
    // Panel numbers start at 1 and the array at 0: panel 4 is saved as properties-basic-function.
    for (int n = 1; n <= 5; ++n) {
        dialog.ShowFlagPanel(n);
        saveDialogPicture(dialog,
                          QStringLiteral("properties-basic-%1").arg(QString::fromLatin1(panels[n - 1])));
    }
    // The loop ended on panel 5, and the walk below expects the check boxes of the text panel.
    dialog.ShowFlagPanel(1);
    const std::vector<QWidget *> basicWalk = tabWalk(dialog, dialog.EdTyp, 17);
    // RGPodle has a single entry because Tab stops once in that button group, while the four
    // SBCarT buttons are separate stops.
    const std::vector<QWidget *> basicReading = {
        dialog.EdTyp,    dialog.CbIndex,       dialog.RGPodle->button(0),
        dialog.SBCarT1,  dialog.SBCarT2,       dialog.SBCarT3,
        dialog.SBCarT4,  dialog.CbTxMultiline, dialog.CBTxVarHeight,
        dialog.CBTxBlok, dialog.EdL,           dialog.EdH,
        dialog.EdS,      dialog.EdV,           dialog.CBZarovnani,
        dialog.ERoztec,  dialog.EAngleT,       dialog.OKBtn};
    EXPECT_EQ(basicWalk, basicReading);

    dialog.PageControl1->setCurrentWidget(dialog.TabSheetKfp2);
    saveDialogPicture(dialog, QStringLiteral("properties-font"));
    dialog.CBPisma->setCurrentText(QStringLiteral("Roman 12cpi"));
    saveDialogPicture(dialog, QStringLiteral("properties-font-roman"));
    dialog.BarcodeOnlyMode();
    dialog.CBBcTypBarCode->setCurrentIndex(5);
    dialog.EditBcBarText->setText(QStringLiteral("#ROK"));
    saveDialogPicture(dialog, QStringLiteral("properties-barcode"));

    dialog.FontOnlyMode();
    // A Roman font locks the size box and Tab passes over disabled widgets, so leaving "Roman
    // 12cpi" chosen would drop CBVyska from the walk.
    dialog.CBPisma->setCurrentText(QStringLiteral("DejaVu Serif"));
    const std::vector<QWidget *> walk = tabWalk(dialog, dialog.CBPisma, 8);
    const std::vector<QWidget *> reading = {dialog.CBPisma,     dialog.CBBarva,     dialog.CBVyska,
                                            dialog.CbSkript,    dialog.CBBold,      dialog.CBItalic,
                                            dialog.CbUnderline, dialog.CBStrikeout, dialog.OKBtn};
    EXPECT_EQ(walk, reading);
}

TEST(DialogScreens, FunctionDialogInBothTypes)
{
    TestReport &report = sampleReport();
    const struct {
        int type;
        const char *name;
    } types[] = {{0, "function-dialog-number"}, {1, "function-dialog-text"}};
    for (const auto &t : types) {
        TFunkceDlg dialog;
        dialog.SetContext(&report, &report.Funkce, false);
        dialog.AddGroupLines(2);
        dialog.ShowFunction(*report.Funkce.GetFunkce(0));
        // ShowFunction sets the type box from the stored function, so the wanted type is chosen
        // after it; the other way round both pictures would show the stored type.
        dialog.CBFnTyp->setCurrentIndex(t.type);
        dialog.show();
        saveDialogPicture(dialog, QString::fromLatin1(t.name));
    }
    TFunkceDlg dialog;
    dialog.ShowFunction(*report.Funkce.GetFunkce(0));
    dialog.show();
    // Six presses give seven entries, ending at CBFnPhn.
    const std::vector<QWidget *> walk = tabWalk(dialog, dialog.EditFnNaz, 6);
    const std::vector<QWidget *> reading = {dialog.EditFnNaz, dialog.EditFnPop,    dialog.CBFnTyp,
                                            dialog.EditFnVyr, dialog.SpeedButton1, dialog.EditFnPoh,
                                            dialog.CBFnPhn};
    EXPECT_EQ(walk, reading);
}

TEST(DialogScreens, BuilderWithFilledLists)
{
    TestReport &report = sampleReport();
    TSest_FnEditVyraz builder;
    builder.FillLists(&report, &report.Funkce, true);
    builder.EditVyraz->setText(QStringLiteral("IIF(#CENA>0, #CENA*&1, 0)"));
    builder.show();
    saveDialogPicture(builder, QStringLiteral("expression-builder"));
    // Three presses cross four lists, since a list is one Tab stop and the arrow keys move inside
    // it.
    const std::vector<QWidget *> walk = tabWalk(builder, builder.LBPolozky, 3);
    const std::vector<QWidget *> reading = {builder.LBPolozky, builder.LBParametry, builder.LBFunkce,
                                            builder.LBOperatory};
    EXPECT_EQ(walk, reading);
}

TEST(DialogScreens, EnterConfirmsAndEscapeCancels)
{
    TestReport &report = sampleReport();
    const struct {
        Qt::Key key;
        int result;
    } keys[] = {{Qt::Key_Return, QDialog::Accepted}, {Qt::Key_Escape, QDialog::Rejected}};
    // The dialogs are made anew for each key, because the first key closes all three.
    for (const auto &k : keys) {
        TDlgKonfPrvku properties;
        TFunkceDlg function;
        function.ShowFunction(*report.Funkce.GetFunkce(0));
        TSest_FnEditVyraz builder;
        builder.FillLists(&report, &report.Funkce, false);
        // The start fields are a check box and two line edits. None of them keeps Return or Escape
        // for itself, so the key climbs to the QDialog, where Return clicks the default button and
        // Escape rejects.
        const std::pair<QDialog *, QWidget *> dialogs[] = {
            {&properties, properties.CBBold}, {&function, function.EditFnNaz}, {&builder, builder.EditVyraz}};
        for (const auto &[dialog, field] : dialogs) {
            dialog->show();
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            field->setFocus();
            QTest::keyClick(field, k.key);
            // Either key hides the dialog, so visibility alone would not tell confirming from
            // cancelling; the result code does.
            EXPECT_FALSE(dialog->isVisible()) << dialog->windowTitle().toStdString();
            EXPECT_EQ(dialog->result(), k.result) << dialog->windowTitle().toStdString();
        }
    }
}
