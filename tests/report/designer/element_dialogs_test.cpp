// Opening an element: the properties, font and barcode dialogs, the nested designer
// of a detail; and the user functions of the toolbox.

#include "report/designer/dialogs/TDlgKonfPrvku.h"
#include "report/designer/dialogs/TFunkceDlg.h"
#include "report/designer/model/ToolCodes.h"
#include "report/engine/expr/TListFunkci.h"
#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/generate/GeneratePages.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/store/TStranaPrvku.h"
#include "report/engine/store/TVystPrvek.h"
#include "report/engine/ui/run/ReportEntryPoints.h"
#include "tests/report/designer/DesignerWindowTest.h"
#include "tests/report/designer/PropertiesWindowTest.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/report/engine/ui/WhenPreviewShown.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace
{

// The tabs the properties dialog shows.
QString dialogTabs(const TDlgKonfPrvku &dialog)
{
    // The object names are joined in page order, so one string compares both which tabs show and
    // their sequence. A dialog with no visible tab gives an empty string, which the tests keep
    // apart from no dialog at all.
    QStringList shown;
    for (int i = 0; i < dialog.PageControl1->count(); ++i)
        if (dialog.PageControl1->isTabVisible(i))
            shown << dialog.PageControl1->widget(i)->objectName();
    return shown.join(u',');
}

// Items keep their row order, so comparing the list with an expected one also checks the count and
// the position of each source.
QStringList comboItems(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

QString shownFlagPanel(const TDlgKonfPrvku &dialog)
{
    // The first panel that is not hidden wins, and the result is empty when all are hidden.
    // isHidden() looks at the panel's own state, so a panel still counts when it sits on a tab
    // page that is not in front.
    for (QWidget *panel :
         {dialog.PaDvText, dialog.PaDvMemo, dialog.PaDvGraphic, dialog.PaDvFunkce, dialog.PaDvPromenna})
        if (!panel->isHidden())
            return panel->objectName();
    return {};
}

} // namespace

TEST_F(PropertiesWindow, OpeningAnElementPicksItsDialog)
{
    const QString general = QStringLiteral("TabSheetKfp1,TabSheetKfp2");
    struct Case {
        // An alsoSelected of -1 means the element is selected alone. byAction picks the route: the
        // properties action, or the Open note that an element's control sends.
        int element, alsoSelected;
        bool byAction;
        QString tabs;
    };
    // An empty tabs value means that no properties dialog may open. The second element matters: a
    // text alone offers both general tabs, while a text with a line, or a field with a label,
    // leaves only TabSheetKfp2.
    const Case cases[] = {
        {kPropsText, -1, false, general},
        {kPropsFunction, -1, true, general},
        {kPropsText, kPropsLine, false, QStringLiteral("TabSheetKfp2")},
        {kPropsStringField, kPropsLabel, true, QStringLiteral("TabSheetKfp2")},
        {kPropsBarcode, -1, false, QStringLiteral("TabSheetKfp3")},
        {kPropsLine, -1, false, QString()},
        {kPropsRectangle, -1, true, QString()},
        {kPropsPicture, -1, false, QString()},
        {kPropsPaintBox, -1, false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        if (c.alsoSelected < 0)
            select({c.element});
        else
            select({c.element, c.alsoSelected});
        // The lines of the elements are taken before opening and compared afterwards, because a
        // rejected dialog, or none, must leave them as they were.
        const QStringList before = lines();
        // The handler overwrites this word when a properties dialog opens. A dialog without
        // visible tabs would give an empty string, so it still fails a row that expects no dialog.
        QString tabs = QStringLiteral("none");
        // The handler has to be set before the element is opened, since a modal dialog holds the
        // opening call until it is closed. Rejected closes it without taking over any values.
        onNextModal<TDlgKonfPrvku>([&](TDlgKonfPrvku &dialog) { tabs = dialogTabs(dialog); },
                                   QDialog::Rejected);
        if (c.byAction)
            window.ActionKonfPrv->trigger();
        else
            window.NotifyElement(ElementNote::Open, control(c.element));
        QApplication::processEvents(); // the answer of a case without a dialog
        EXPECT_EQ(tabs, c.tabs.isEmpty() ? QStringLiteral("none") : c.tabs);
        EXPECT_EQ(lines(), before);
    }
}

// What the properties dialog offers for each kind, and the flag panel it shows.
TEST_F(PropertiesWindow, ThePropertiesDialogOffersTheSourcesOfTheKind)
{
    // The setting is fixed before a dialog opens, so that the table is checked under one known
    // value.
    DesignerSettings().SledPodle = true;
    struct Case {
        int element;
        // The sources are the rows expected in CbIndex and chosen is its current row, -1 when the
        // list is empty. byNameOn is the enabled state of button 0 in RGPodle, and byName is the
        // id checked there.
        QStringList sources;
        int chosen;
        bool chooserOn, byNameOn;
        int byName;
        const char *flags;
    };
    QStringList fields, functions;
    // The captions are built as the chooser shows them: the number is padded and cut to three
    // characters, so the first is "#1  PLODINA". The size is read before the new caption is
    // appended, hence the + 1.
    for (const char *name : {"PLODINA", "VYMERA", "POPIS", "FOTO"})
        fields << u'#' + (QString::number(fields.size() + 1) + QStringLiteral("  ")).left(3) +
                      QString::fromUtf8(name);
    // The function captions come from the report itself, so this row checks that the dialog lists
    // the same texts in the same order.
    functions << report.Funkce.GetItemText(0) << report.Funkce.GetItemText(1);
    // The chosen row follows the element's own source: the memo field stands on row 2, POPIS, and
    // the graphic field on row 3, FOTO. The parameter and system rows have a chooser but no choice
    // by name, and the plain text has neither.
    const Case cases[] = {
        {kPropsText, {}, -1, false, false, 0, "PaDvText"},
        {kPropsStringField, fields, 0, true, true, 1, "PaDvText"},
        {kPropsMemoField, fields, 2, true, true, 0, "PaDvMemo"},
        {kPropsGraphicField, fields, 3, true, true, 0, "PaDvGraphic"},
        {kPropsLabel, fields, 0, true, true, 0, "PaDvText"},
        {kPropsParameter,
         {GetElementName(report, TSiReportElement::kParameter, 0)},
         0,
         true,
         false,
         0,
         "PaDvText"},
        {kPropsSystem,
         {"Datum tisku", "Čas tisku", "Číslo řádku", "Číslo stránky", "Počet stran", "Číslo ř. ve sk.1",
          "Číslo skupiny 1", "Číslo ř. ve sk.2", "Číslo skupiny 2"},
         0,
         true,
         false,
         0,
         "PaDvPromenna"},
        {kPropsFunction, functions, 1, true, true, 0, "PaDvFunkce"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        select({c.element});
        // The expectations sit inside the handler and would be skipped silently if no dialog
        // opened. This flag turns that case into a failure.
        bool checked = false;
        onNextModal<TDlgKonfPrvku>(
            [&](TDlgKonfPrvku &dialog) {
                checked = true;
                EXPECT_EQ(comboItems(*dialog.CbIndex), c.sources);
                EXPECT_EQ(dialog.CbIndex->currentIndex(), c.chosen);
                EXPECT_EQ(dialog.CbIndex->isEnabled(), c.chooserOn);
                EXPECT_EQ(dialog.RGPodle->button(0)->isEnabled(), c.byNameOn);
                EXPECT_EQ(dialog.RGPodle->checkedId(), c.byName);
                EXPECT_EQ(shownFlagPanel(dialog), QString::fromUtf8(c.flags));
                EXPECT_EQ(dialog.EdTyp->text(), ElementKindCaption(element(c.element).Kind));
            },
            QDialog::Rejected);
        window.OpenElement(control(c.element));
        EXPECT_TRUE(checked);
    }
    EXPECT_TRUE(prompter.prompts().empty());
}

// The dialog's values go back to the element in one step; a number that cannot be
// read keeps the old place and size, and what a drag keeps holds here too.
TEST_F(PropertiesWindow, ThePropertiesDialogWritesTheElementBack)
{
    // The inputs are texts because the edits must also take something that is not a number. The
    // wanted values follow the same order: place, size, pitch, angle.
    struct Case {
        const char *x, *y, *w, *h, *pitch, *angle;
        int wantX, wantY, wantW, wantH, wantPitch, wantAngle;
    };
    // With "x" everywhere the place and size stay 0, 25, 200, 20, while pitch and angle become 0.
    // A typed -5 is raised to 0 for the place and to 3 for the size. The last row is within the
    // limits and arrives as typed.
    for (const Case &c : {Case{"x", "x", "x", "x", "x", "x", 0, 25, 200, 20, 0, 0},
                          Case{"-5", "-5", "-5", "-5", "7", "45", 0, 0, 3, 3, 7, 45},
                          Case{"40", "60", "120", "30", "2", "90", 40, 60, 120, 30, 2, 90}}) {
        SCOPED_TRACE(c.x);
        select({kPropsStringField});
        // All the edits, the alignment and the frame flag made in one visit to the dialog have to
        // form a single step with this name.
        expectWindowUndoable(
            window,
            [&] {
                onNextModal<TDlgKonfPrvku>(
                    [&](TDlgKonfPrvku &dialog) {
                        // The pairs tie each edit to its value: EdL takes x, EdH y, EdS the width
                        // and EdV the height. Swapping two of them would show in the third row,
                        // where the four numbers differ.
                        const std::pair<QLineEdit *, const char *> typed[] = {
                            {dialog.EdL, c.x}, {dialog.EdH, c.y},         {dialog.EdS, c.w},
                            {dialog.EdV, c.h}, {dialog.ERoztec, c.pitch}, {dialog.EAngleT, c.angle}};
                        for (const auto &[edit, text] : typed)
                            edit->setText(QString::fromUtf8(text));
                        // These two are set in every row, so the "x" row also proves that
                        // unreadable numbers do not hold back the rest of the dialog's values.
                        dialog.CBZarovnani->setCurrentIndex(2);
                        dialog.SBCarT2->setChecked(true);
                    },
                    QDialog::Accepted);
                window.OpenElement(control(kPropsStringField));
            },
            "nastavení prvku");
        const TSiReportElement &e = element(kPropsStringField);
        EXPECT_EQ((std::array{e.X, e.Y, e.Width, e.Height, e.Pitch, e.Angle}),
                  (std::array{c.wantX, c.wantY, c.wantW, c.wantH, c.wantPitch, c.wantAngle}));
        EXPECT_EQ(e.Alignment, 2);
        EXPECT_TRUE(e.FrameTop());
        // The step is taken back so that the next row starts from the original element. Without it
        // the rows would depend on their order.
        window.Undo();
    }
}

// Another source: the element shows it, by name when asked and the name reads back,
// with its value, picture and hint; a memo is multi-line.
TEST_F(PropertiesWindow, AnotherSourceIsReadAnew)
{
    // The reference is what the element's line must hold for the source: the field's name when
    // byName is 1, its index when it is 0.
    struct Case {
        int source, byName;
        const char *reference;
        bool picture, multiline;
    };
    // Nothing is undone between the rows, so their order counts. The picture from FOTO must be
    // gone in the second row, and the last row expects multi-line for PLODINA directly after the
    // POPIS row.
    for (const Case c : {Case{3, 1, "FOTO", true, false}, Case{1, 0, "1", false, false},
                         Case{2, 1, "POPIS", false, true}, Case{0, 1, "PLODINA", false, true}}) {
        SCOPED_TRACE(c.source);
        select({kPropsStringField});
        onNextModal<TDlgKonfPrvku>(
            [&](TDlgKonfPrvku &dialog) {
                dialog.CbIndex->setCurrentIndex(c.source);
                dialog.RGPodle->button(c.byName)->setChecked(true);
                dialog.CBPromenVys->setChecked(true);
            },
            QDialog::Accepted);
        window.OpenElement(control(kPropsStringField));
        const TSiReportElement &e = element(kPropsStringField);
        EXPECT_EQ(e.SourceIndex, c.source);
        // section() counts from 0, so 2 to 2 picks the third comma-separated part of the line.
        // Source 1 chosen without its name must appear there as "1".
        EXPECT_EQ(line(kPropsStringField).section(u',', 2, 2), QString::fromUtf8(c.reference));
        // A missing picture and an empty image both count as no picture.
        EXPECT_EQ(e.Picture != nullptr && !e.Picture->isNull(), c.picture);
        if (c.picture) {
            EXPECT_EQ(e.Picture->size(), QSize(40, 30));
        }
        EXPECT_EQ(e.Multiline(), c.multiline);
        EXPECT_EQ(control(kPropsStringField)->ToolTip,
                  GetElementName(report, TSiReportElement::kFieldValue, c.source));
        // The value is compared with a fresh reading of the same source from the report, so the
        // test does not depend on the record's contents.
        TCalcType value;
        report.GetValue(c.source, value);
        EXPECT_EQ(e.Value.Text, value.Text);
    }
}

// A field label shown for a memo field keeps the text flags of its kind.
TEST_F(PropertiesWindow, ALabelOfAMemoKeepsTheTextFlags)
{
    // Row 2 is POPIS, the field that makes a field value multi-line in AnotherSourceIsReadAnew. On
    // a label the same choice must leave that flag off.
    select({kPropsLabel});
    onNextModal<TDlgKonfPrvku>([](TDlgKonfPrvku &dialog) { dialog.CbIndex->setCurrentIndex(2); },
                               QDialog::Accepted);
    window.OpenElement(control(kPropsLabel));
    EXPECT_EQ(element(kPropsLabel).SourceIndex, 2);
    EXPECT_FALSE(element(kPropsLabel).Multiline());
}

TEST_F(PropertiesWindow, NoPropertiesDialogForAnItemPastTheEnd)
{
    for (int past : {kPropsFunction, kPropsStringField}) {
        SCOPED_TRACE(past);
        // The index is written straight into the element, since the chooser offers only existing
        // items. Nine lies past both the two functions and the four fields of this report.
        element(past).SourceIndex = 9;
        select({past});
        QString shown = QStringLiteral("none");
        // The handler takes any QDialog, not just the properties dialog, and notes its class name,
        // so a failure tells which window came up.
        onNextModal<QDialog>([&](QDialog &dialog) { shown = dialog.metaObject()->className(); },
                             QDialog::Rejected);
        window.OpenElement(control(past));
        // Queued events run before the check, so a dialog opened with a delay would count as well.
        QApplication::processEvents();
        EXPECT_EQ(shown, QStringLiteral("none"));
    }
}

TEST_F(PropertiesWindow, TheBarcodeDialogWritesEverythingBack)
{
    select({kPropsBarcode});
    onNextModal<TDlgKonfPrvku>(
        [](TDlgKonfPrvku &dialog) {
            // These three are read before anything is typed, to show that the dialog starts from
            // the element's own values.
            EXPECT_EQ(dialog.CBBcTypBarCode->currentText(), QStringLiteral("EAN 13"));
            EXPECT_EQ(dialog.CBBcSirkaBarCary->currentIndex(), 4);
            EXPECT_TRUE(dialog.CBBcCheckSum->isChecked());
            // The four place edits cover one rule each: -4 is raised to 0, "x" keeps the old 225,
            // 150 is taken as it is, and a height of 1 is raised to the minimum of 3.
            dialog.EdBcL->setText(QStringLiteral("-4"));
            dialog.EdBcH->setText(QStringLiteral("x"));
            dialog.EdBcS->setText(QStringLiteral("150"));
            dialog.EdBcV->setText(QStringLiteral("1"));
            dialog.EditBcBarText->setText(QStringLiteral("12345670"));
            dialog.CBBcTypBarCode->setCurrentIndex(2);
            dialog.CBBcSirkaBarCary->setCurrentIndex(6);
            dialog.CBBcCheckSum->setChecked(false);
            dialog.CBBcBarText->setChecked(true);
            dialog.EBcAngleT->setText(QStringLiteral("x"));
        },
        QDialog::Accepted);
    window.ActionKonfPrv->trigger();
    const TSiReportElement &e = element(kPropsBarcode);
    EXPECT_EQ((std::array{e.X, e.Y, e.Width, e.Height}), (std::array{0, 225, 150, 3}));
    EXPECT_EQ(e.Text, QStringLiteral("12345670"));
    // The type is stored as its row number in PenStyle. The bar width is stored in PenWidth as row
    // plus 4, so row 6 gives 10; rows 2 and 3 of the bar's own chooser give 6 and 7.
    EXPECT_EQ(e.PenStyle, 2);
    EXPECT_EQ(e.PenWidth, 10);
    // The checksum box is kept in Option4 and the text box in Option5. Both were turned over in
    // the dialog, so a mix-up of the two would show.
    EXPECT_FALSE(e.Option4());
    EXPECT_TRUE(e.Option5());
    EXPECT_EQ(e.Angle, 0);
    EXPECT_EQ(window.ActionUndo->toolTip(), QStringLiteral("Zrušit nastavení prvku"));
    EXPECT_EQ(window.AktPrvek(), control(kPropsBarcode));
}

TEST_F(PropertiesWindow, FunctionsAreAddedEditedAndTheLastRemoved)
{
    // A drawing tool is picked first, so that Nastroj() being 0 afterwards is the work of the
    // insertion.
    window.ActionGrCara->trigger();
    onNextModal<TFunkceDlg>([](TFunkceDlg &dialog) { EXPECT_EQ(dialog.EditFnNaz->text(), "Funkce3"); },
                            QDialog::Accepted);
    window.ActionFnInsert->trigger();
    EXPECT_EQ(window.Nastroj(), 0);
    // The count is asserted because the function at index 2 is read next. The report starts with
    // two functions, which also explains the proposed name "Funkce3".
    ASSERT_EQ(report.Funkce.Count(), 3);
    EXPECT_EQ(report.Funkce.GetFunkce(2)->Name(), QStringLiteral("Funkce3"));
    EXPECT_EQ(window.CbVyberFunkce->count(), 3);
    EXPECT_EQ(window.CbVyberFunkce->currentIndex(), 2);
    EXPECT_TRUE(window.ActionFn->isEnabled());
    EXPECT_TRUE(window.ActionFnDelete->isEnabled());
    EXPECT_EQ(window.ActionUndo->toolTip(), QStringLiteral("Zrušit přidání funkce"));
    // The new function must also be in the written design, not just in the chooser.
    EXPECT_TRUE(writtenDesign(window).join(u'\n').contains(QStringLiteral("Funkce3")));

    // Cancelled: the new function is gone again.
    onNextModal<TFunkceDlg>([](TFunkceDlg &) {}, QDialog::Rejected);
    window.ActionFnInsert->trigger();
    EXPECT_EQ(report.Funkce.Count(), 3);

    // Only the last function can be deleted. Row 0 of three may therefore be edited, while its
    // delete action is off.
    window.CbVyberFunkce->setCurrentIndex(0);
    EXPECT_TRUE(window.ActionFnEdit->isEnabled());
    EXPECT_FALSE(window.ActionFnDelete->isEnabled());
    onNextModal<TFunkceDlg>([](TFunkceDlg &dialog) { dialog.EditFnPop->setText(QStringLiteral("jinak")); },
                            QDialog::Rejected);
    window.ActionFnEdit->trigger();
    // The rejected edit leaves the description at "Součet", yet the undo caption is that of an
    // edit.
    EXPECT_EQ(window.ActionUndo->toolTip(), QStringLiteral("Zrušit oprava funkce"));
    EXPECT_EQ(window.CbVyberFunkce->currentIndex(), 0);
    EXPECT_EQ(report.Funkce.GetFunkce(0)->GetParams().Description, QStringLiteral("Součet"));
    // The handler is called directly because triggering a disabled action does nothing, and its
    // own check of the position would then go untested.
    window.SBFnDeleteClick(); // not the last one: nothing is asked
    EXPECT_TRUE(prompter.prompts().empty());

    window.CbVyberFunkce->setCurrentIndex(2);
    // The answer is an index into the buttons: 1 is "Ne", also the default, and keeps all three
    // functions. The confirmed deletion below answers 0, "Ano".
    prompter.answer(1);
    window.ActionFnDelete->trigger();
    EXPECT_EQ(report.Funkce.Count(), 3);
    ASSERT_EQ(prompter.prompts().size(), 1u);
    const plat::ScriptedPrompter::Prompt &asked = prompter.prompts()[0];
    EXPECT_EQ(asked.caption, QStringLiteral("Potvrzení"));
    EXPECT_EQ(asked.text, QStringLiteral("Smazat vybranou funkci?"));
    EXPECT_EQ(asked.buttons, (QStringList{QStringLiteral("Ano"), QStringLiteral("Ne")}));
    EXPECT_EQ(asked.defaultButton, 1);

    expectWindowUndoable(
        window,
        [&] {
            prompter.answer(0);
            window.ActionFnDelete->trigger();
        },
        "zrušení funkce");
    EXPECT_EQ(report.Funkce.Count(), 2);
    // With three functions reduced to two, the choice moves to row 1. That is the last one again,
    // so deleting stays possible.
    EXPECT_EQ(window.CbVyberFunkce->currentIndex(), 1);
    EXPECT_TRUE(window.ActionFnDelete->isEnabled());

    // The detail chooser refreshes the function actions too.
    window.ActionFnDelete->setEnabled(false);
    window.ActionFnEdit->setEnabled(false);
    window.CbVyberDetail->setCurrentIndex(-1);
    EXPECT_TRUE(window.ActionFnDelete->isEnabled());
    EXPECT_TRUE(window.ActionFnEdit->isEnabled());
}

// A double click on a detail opens its designer over this one; its save writes the
// master's file with the detail's lines, and closing it is one step here.
TEST_F(PropertiesWindow, ADetailOpensInANestedDesigner)
{
    RegisterDesignerFactory(&ReportDesignerFactory());
    // The factory is registered for the whole program. The destructor takes it back even when an
    // ASSERT leaves the test early, so later tests do not inherit it.
    struct Unregister {
        ~Unregister() { RegisterDesignerFactory(nullptr); }
    } unregister;
    select({kPropsDetail});
    bool overMaster = false;
    window.show();
    // The handler works inside the nested designer while the Open note is still being handled, and
    // has to close that window itself for the test to go on.
    whenModalShown<TFormSestE>([&](TFormSestE &nested) {
        overMaster = nested.parentWidget() == &window && nested.Zoom() == window.Zoom();
        saveScreenshot(window, QStringLiteral("designer-nested-master"));
        saveScreenshot(nested, QStringLiteral("designer-nested-detail"));
        // The 12 of this move is the 12 expected in the detail's line of the saved file. MoveBy
        // shifts the element itself, and RecordChange then makes a step of it in the nested
        // window.
        nested.FixedBand(TOddil::kBody)->GetElement(0)->MoveBy(12, 0);
        nested.RecordChange(kStepMove);
        // The save comes before the close, as the file read at the end of the test is the one
        // written here.
        EXPECT_TRUE(nested.Save());
        nested.ActionClose->trigger();
    });
    window.NotifyElement(ElementNote::Open, control(kPropsDetail));
    EXPECT_TRUE(overMaster);
    EXPECT_EQ(window.ActionUndo->toolTip(), QStringLiteral("Zrušit změna detailu"));
    QFile saved(folder.filePath(QStringLiteral("sestava.pts")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(saved.readAll()).contains(QStringLiteral("D0,T,1,0,12,0,200,20")));
}

// Settings made in the element bar and dialogs print: saved, read by a report and
// generated, they reach the page store.
TEST_F(PropertiesWindow, SettingsMadeHereReachThePrintedPage)
{
    select({kPropsText});
    choose(window.CBZarovnani, 1);
    window.SBCarT[0]->click();
    setFontSizeWithTheButton(14);
    select({kPropsBarcode});
    choose(window.CBTypBarCode, 0);
    choose(window.CBSirkaBarCary, 3);
    ASSERT_TRUE(window.Save());

    // The report reads the saved file anew, as a run does.
    TSestava &printed = report;
    // The template in memory is replaced by an empty one before loading, so the settings checked
    // below can only come from the saved file.
    printed.SetPredloha(TPredloha{});
    ASSERT_EQ(printed.LoadTemplate(false), seDone);
    ASSERT_EQ(GeneratePages(printed, true), seDone);
    ASSERT_GT(Output(printed).PageCount(), 0);
    const TStranaPrvku &page = *Output(printed).GetPage(0);
    // The elements are found by kind, and the text by its content as well, because other texts may
    // be on the page. A pointer left null means that the element was not printed, which the
    // assertion catches before it is used.
    const TSiReportElement *text = nullptr, *barcode = nullptr;
    for (int i = 0; i < page.Count(); ++i) {
        const TSiReportElement *e = page.GetElement(i)->Element;
        if (e->Kind == TSiReportElement::kText && e->Text == QStringLiteral("Nadpis"))
            text = e;
        if (e->Kind == TSiReportElement::kBarcode)
            barcode = e;
    }
    ASSERT_TRUE(text && barcode);
    EXPECT_EQ(text->Alignment, 1);
    EXPECT_EQ(text->Font.name, QStringLiteral("Arial"));
    EXPECT_EQ(text->Font.size, 14);
    EXPECT_EQ(text->Font.charset, 238);
    EXPECT_TRUE(text->FrameLeft());
    EXPECT_EQ(barcode->PenStyle, 0);
    // Row 3 of the bar width chooser is stored as 7, and that number has to survive the save, the
    // load and the generation.
    EXPECT_EQ(barcode->PenWidth, 7);
}

// The element bar with each panel, the properties dialog on a field and on a
// function, and the barcode dialog, for looking at.
TEST_F(PropertiesWindow, Screenshots)
{
    window.resize(1100, 700);
    window.show();
    for (int shown : {kPropsText, kPropsMemoField, kPropsLine, kPropsRectangle, kPropsPicture, kPropsBarcode,
                      kPropsPaintBox}) {
        select({shown});
        saveScreenshot(*window.PanelObjektu, QStringLiteral("designer-element-bar-%1").arg(shown));
    }
    select({kPropsRectangle});
    // The list of a combo box opens in a window of its own, so it is missing from a picture of the
    // bar. It is captured through its view while it is open.
    window.CBRamStyl->showPopup();
    saveScreenshot(*window.CBRamStyl->view()->window(), QStringLiteral("designer-brush-styles"));
    window.CBRamStyl->hidePopup();
    for (int opened : {kPropsStringField, kPropsFunction, kPropsBarcode}) {
        select({opened});
        onNextModal<TDlgKonfPrvku>(
            [opened](TDlgKonfPrvku &dialog) {
                saveScreenshot(dialog, QStringLiteral("designer-element-dialog-%1").arg(opened));
            },
            QDialog::Rejected);
        // Each dialog is captured by its handler and then rejected, so the pictures leave the
        // elements unchanged.
        window.OpenElement(control(opened));
    }
}
