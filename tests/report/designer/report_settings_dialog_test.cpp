/*
 * Drives the report settings dialog on its own, with a small owner standing in for the designer.
 * Paper values go in through the dialog's fields and ShowPaperValues(), or through its controls as
 * a user would set them, and come back as fields, label texts and preview pixels. Groups and paper
 * formats are changed by the dialog's buttons and checked in the owner's report and group list.
 * Lists have to be filled with FillFormats() or FillGroups() before a test picks from them, and
 * answers to questions are queued on a scripted prompter before the click that raises them.
 */
#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/TPolSkupE.h"
#include "report/designer/TSestDlg.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/engine/page/widgets/TDlgFormatPapiru.h"
#include "tests/report/engine/template/TestReport.h"
#include "tests/report/engine/ui/UiTestSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// The designer's side of the dialog: a report with fields and its group list.
struct ReportSettingsOwner : TSestDlgOwner {
    TestReport report;
    TListSkupinE groups;
    int removals = 0;
    TSestavaTyp &Report() override { return report; }
    TListSkupinE &Groups() override { return groups; }
    void AddGroup(std::unique_ptr<TPolSkupE> group) override { groups.Add(std::move(group)); }
    // Is not told which group to remove and takes the last. This fits the dialog, whose delete
    // button is on for the last group and off for an earlier one.
    void RemoveGroup() override
    {
        groups.TakeLast();
        ++removals;
    }
};

class ReportSettingsDialog : public ::testing::Test
{
protected:
    // The dialog member is already built when this body runs, so the field names set here reach
    // its list only when a test calls FillGroups().
    ReportSettingsDialog()
    {
        // The settings are global and one test switches SledPodle on, so each test starts from the
        // defaults.
        DesignerSettings() = TDesignerSettings{};
        owner.report.IniFileName = dir.filePath(QStringLiteral("RizaDAD.ini"));
        QStringList names;
        // Twelve fields give both one-digit and two-digit numbers, which the list pads to the same
        // width. The name with a comma at index 1 serves the test of names that cannot be stored.
        for (int i = 1; i <= 12; ++i)
            names << QStringLiteral("POLE%1").arg(i);
        names[0] = QStringLiteral("ROK");
        names[1] = QStringLiteral("CENA,KČ");
        names[11] = QStringLiteral("NAZEV");
        owner.report.SetFieldNames(names);
    }
    // A4 with the given margins, columns and gap, as the designer fills it.
    void showPaper(int left, int right, int top, int bottom, int columns = 1, int gap = 0,
                   int orientation = 0)
    {
        dialog.SirkaPapiru = 826;
        dialog.VyskaPapiru = 1169;
        dialog.Orientace = orientation;
        dialog.OkrajLevy = left;
        dialog.OkrajPravy = right;
        dialog.OkrajHorni = top;
        dialog.OkrajDolni = bottom;
        dialog.PocetSloupcu = columns;
        dialog.MeziSloupci = gap;
        // Setting the fields alone leaves the controls as they were; this call brings them into
        // line.
        dialog.ShowPaperValues();
    }
    // grab() paints the widget at once, even in a dialog that is not shown. Some tests drop the
    // image and call this only to have the painting code run.
    QImage preview() { return dialog.PaintBoxPapiru->grab().toImage(); }

    QTemporaryDir dir;
    ReportSettingsOwner owner;
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter scoped{prompter};
    // Declared last because it refers to owner, which must be built before it and outlive it.
    TSestDlg dialog{owner};
};

TEST_F(ReportSettingsDialog, PreviewDrawsPageShadowAndPrintAreaAtTheirPixels)
{
    showPaper(50, 50, 70, 70);
    QImage image = preview();
    // The longer side of the page takes 82 pixels and the shadow 3 more, which makes 85. The
    // shorter side is 826 * 82 / 1169, about 58, and is centred: (82 - 58) / 2 = 12.
    ASSERT_EQ(image.size(), QSize(85, 85));
    const QRgb black = qRgb(0, 0, 0), blue = qRgb(0, 0, 255), grey = QColor(Qt::gray).rgb();
    // Page (12, 0, 70, 82), its shadow 3 pixels lower right, print area (17, 6, 65, 76)
    // filled by one label reaching one pixel past its right edge.
    EXPECT_EQ(image.pixel(12, 40), black);
    // The right and bottom edges of the rectangles are exclusive, so a page ending at 70 has its
    // last black pixel at 69.
    EXPECT_EQ(image.pixel(69, 40), black);
    EXPECT_EQ(image.pixel(40, 81), black);
    EXPECT_EQ(image.pixel(71, 40), grey);
    EXPECT_EQ(image.pixel(40, 84), grey);
    EXPECT_NE(image.pixel(11, 40), black);
    EXPECT_EQ(image.pixel(17, 40), blue);
    EXPECT_EQ(image.pixel(66, 40), blue);
    EXPECT_EQ(image.pixel(67, 40), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(40, 6), blue);
    EXPECT_EQ(image.pixel(40, 75), blue);
    EXPECT_EQ(image.pixel(16, 40), qRgb(255, 255, 255));
    EXPECT_EQ(dialog.InfoRozmer->text(), "826 x 1169");
    // The print area is the paper less its margins: 826 - 50 - 50 = 726 and 1169 - 70 - 70 = 1029.
    EXPECT_EQ(dialog.InfoRozmerT->text(), "726 x 1029");

    // Only the orientation differs. The width and height fields keep their portrait values, and
    // the shown size is swapped.
    showPaper(50, 50, 70, 70, 1, 0, 1);
    image = preview();
    // Landscape page (0, 12, 82, 70).
    EXPECT_EQ(image.pixel(0, 40), black);
    EXPECT_EQ(image.pixel(40, 12), black);
    EXPECT_EQ(image.pixel(81, 40), black);
    EXPECT_EQ(image.pixel(40, 69), black);
    EXPECT_EQ(dialog.InfoRozmer->text(), "1169 x 826");
}

// With three columns and a gap of 20, two gaps come off the print width: (726 - 2 * 20) / 3 = 228
// after rounding down. A body height that is not a number, or is negative, counts as 0.
TEST_F(ReportSettingsDialog, LabelSizeFollowsColumnsAndBodyHeight)
{
    const struct {
        const char *bodyHeight;
        const char *expected;
    } cases[] = {{"40", "228 x 40"}, {"x", "228 x 0"}, {"-5", "228 x 0"}};
    for (const auto &c : cases) {
        dialog.EditHT->setText(QString::fromLatin1(c.bodyHeight));
        showPaper(50, 50, 70, 70, 3, 20);
        preview();
        EXPECT_EQ(dialog.InfoRozmerS->text(), c.expected) << c.bodyHeight;
    }
    // A damaged template's column count is held to what the box shows.
    for (const int columns : {2147483647, -2147483647 - 1, 0}) {
        // The extreme counts must be corrected in the field itself and not just in the spin box,
        // since the preview calculates with them. The gap of 100000 is wider than the paper, and
        // painting must cope with that too.
        showPaper(50, 50, 70, 70, columns, 100000);
        preview();
        EXPECT_EQ(dialog.PocetSloupcu, dialog.SEPocSloup->value()) << columns;
    }
    // A paper with no size draws an empty preview rather than dividing by zero.
    dialog.SirkaPapiru = 0;
    dialog.ShowPaperValues();
    preview();
    EXPECT_EQ(dialog.InfoRozmer->text(), "0 x 1169");
}

TEST_F(ReportSettingsDialog, TypedPaperValuesReachTheFieldsAndMarginMaximaFollowTheShownPaper)
{
    showPaper(0, 0, 0, 0);
    dialog.SEOkrajLevy->setValue(120);
    dialog.SEPocSloup->setValue(3);
    dialog.SEMeziSloup->setValue(20);
    dialog.RGOrientaceButtons->button(1)->click();
    EXPECT_EQ(dialog.OkrajLevy, 120);
    EXPECT_EQ(dialog.PocetSloupcu, 3);
    EXPECT_EQ(dialog.MeziSloupci, 20);
    EXPECT_EQ(dialog.Orientace, 1);
    // Each margin may take up to half of the paper as it is shown. In landscape the left margin is
    // measured against 1169, giving 584, and the top one against 826, giving 413.
    EXPECT_EQ(dialog.SEOkrajLevy->maximum(), 1169 / 2);
    EXPECT_EQ(dialog.SEOkrajHorni->maximum(), 826 / 2);

    dialog.RGOrientaceButtons->button(0)->click();
    dialog.FillFormats();
    dialog.CBFormaty->setCurrentIndex(dialog.CBFormaty->findText(QStringLiteral("A3 (297 x 420 mm)")));
    EXPECT_EQ(dialog.SEOkrajLevy->maximum(), 1169 / 2);
    EXPECT_EQ(dialog.SEOkrajDolni->maximum(), 1652 / 2);
    // 700 fits on A3, where the maximum is 1652 / 2 = 826, but is too much for the A6 chosen next.
    dialog.SEOkrajHorni->setValue(700);
    EXPECT_EQ(dialog.OkrajHorni, 700);
    // The smaller paper lowers the maxima, and a margin above its maximum with them.
    dialog.CBFormaty->setCurrentIndex(dialog.CBFormaty->findText(QStringLiteral("A6 (105 x 148.5mm)")));
    EXPECT_EQ(dialog.SEOkrajLevy->maximum(), 413 / 2);
    EXPECT_EQ(dialog.SEOkrajDolni->maximum(), 584 / 2);
    // 120 is below the new maximum of 206 and stays, while the top margin falls from 700 to 292.
    // The field has to follow the spin box down.
    EXPECT_EQ(dialog.OkrajLevy, 120);
    EXPECT_EQ(dialog.OkrajHorni, 584 / 2);
}

TEST_F(ReportSettingsDialog, MarginsLeavingNoPrintAreaAreRefusedOnOk)
{
    // 413 + 413 uses up the width of 826, and 600 + 569 the height of 1169, so both are refused.
    // The last case leaves one unit each way, 826 - 825 and 1169 - 1168, and is accepted.
    const struct {
        int left, right, top, bottom;
        bool accepted;
    } cases[] = {{413, 413, 0, 0, false}, {0, 0, 600, 569, false}, {412, 413, 584, 584, true}};
    for (const auto &c : cases) {
        dialog.SEOkrajLevy->setMaximum(9999);
        dialog.SEOkrajPravy->setMaximum(9999);
        showPaper(c.left, c.right, c.top, c.bottom);
        // A refused done() leaves the result as it was, so it must start from something other than
        // Accepted.
        dialog.setResult(QDialog::Rejected);
        if (!c.accepted)
            prompter.answer(0);
        dialog.done(QDialog::Accepted);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.left << " " << c.top;
    }
    // The prompter serves all three cases, so two prompts mean that the accepted case raised none.
    ASSERT_EQ(prompter.prompts().size(), 2u);
    EXPECT_EQ(prompter.prompts()[0].caption, "Chyba");
    EXPECT_EQ(prompter.prompts()[0].text, "Okraje papíru nenechávají žádnou plochu pro tisk.");
}

TEST_F(ReportSettingsDialog, BackgroundAndRasterControlsEnableByTheBoxes)
{
    const struct {
        bool standard, wholePaper;
        bool fileEnabled, placementEnabled;
    } cases[] = {{true, true, false, false},
                 {true, false, false, false},
                 {false, true, true, false},
                 {false, false, true, true}};
    for (const auto &c : cases) {
        dialog.CheckBoxCelyPapir->setChecked(c.wholePaper);
        // The box is first set to the opposite state, so that the click brings it to the wanted
        // one through the same path as a user's click.
        dialog.CheckBoxPozadi->setChecked(!c.standard);
        dialog.CheckBoxPozadi->click();
        for (QWidget *widget : {(QWidget *)dialog.CBBackgroundFile, (QWidget *)dialog.CheckBoxTiskPozadi,
                                (QWidget *)dialog.CheckBoxCelyPapir})
            EXPECT_EQ(widget->isEnabled(), c.fileEnabled) << widget->objectName().toStdString();
        for (QSpinBox *spin :
             {dialog.SpinEditUmL, dialog.SpinEditUmT, dialog.SpinEditUmW, dialog.SpinEditUmH})
            EXPECT_EQ(spin->isEnabled(), c.placementEnabled) << c.standard << c.wholePaper;
    }
    // The last case left the whole-paper box unchecked with the placement boxes on; checking it
    // must turn them off without touching the other box.
    dialog.CheckBoxCelyPapir->click();
    EXPECT_EQ(dialog.SpinEditUmL->isEnabled(), !dialog.CheckBoxCelyPapir->isChecked());

    dialog.RgTypRastruButtons->button(1)->click();
    // isHidden() is used because the dialog is never shown here, and isVisible() would be false
    // for all its children.
    EXPECT_FALSE(dialog.RgRoztecZn->isHidden());
    EXPECT_TRUE(dialog.GroupBoxVelRas->isHidden());
    dialog.RgTypRastruButtons->button(0)->click();
    EXPECT_TRUE(dialog.RgRoztecZn->isHidden());
    EXPECT_FALSE(dialog.GroupBoxVelRas->isHidden());
}

TEST_F(ReportSettingsDialog, FormatButtonsFollowBuiltInAndUserFormats)
{
    owner.report.Formaty.FindOrAdd(800, 1000);
    dialog.FillFormats();
    // Entries 0 to 17 are the built-in formats, which can only be looked at. The 800 x 1000 format
    // added above comes after them as entry 18 and can be edited and deleted.
    dialog.CBFormaty->setCurrentIndex(17);
    EXPECT_EQ(dialog.ButtonEditFormat->text(), "Ukaž");
    EXPECT_FALSE(dialog.ButtonDeleteFormat->isEnabled());
    dialog.CBFormaty->setCurrentIndex(18);
    EXPECT_EQ(dialog.ButtonEditFormat->text(), "Oprav");
    EXPECT_TRUE(dialog.ButtonDeleteFormat->isEnabled());
    EXPECT_EQ(dialog.SirkaPapiru, 800);

    // Answer 1 declines and leaves 19 formats; answer 0 confirms, which leaves 18 and moves the
    // selection back to the first entry.
    prompter.answer(1);
    dialog.ButtonDeleteFormat->click();
    EXPECT_EQ(owner.report.Formaty.Count(), 19);
    prompter.answer(0);
    dialog.ButtonDeleteFormat->click();
    EXPECT_EQ(prompter.prompts().back().text, "Zrušit vybraný uživatelský formát?");
    EXPECT_EQ(owner.report.Formaty.Count(), 18);
    EXPECT_EQ(dialog.CBFormaty->currentIndex(), 0);
    EXPECT_EQ(dialog.CBFormaty->count(), 18);
}

TEST_F(ReportSettingsDialog, FormatEditorChangesOnlyUserFormats)
{
    owner.report.Formaty.FindOrAdd(800, 1000);
    dialog.FillFormats();
    const struct {
        int entry;
        bool editable;
    } cases[] = {{17, false}, {18, true}};
    for (const auto &c : cases) {
        dialog.CBFormaty->setCurrentIndex(c.entry);
        // Starts as the opposite of what is expected, so an editor that never opened cannot pass.
        bool shown = false, editable = !c.editable;
        // The click below does not return while the editor is open. The timer fires inside the
        // editor's own event loop, inspects it there and closes it, without which the test would
        // hang.
        QTimer::singleShot(0, [&] {
            auto *editor = qobject_cast<TDlgFormatPapiru *>(QApplication::activeModalWidget());
            shown = editor != nullptr;
            if (!editor)
                return;
            editable = editor->EditSirka->isEnabled() && editor->EditVyska->isEnabled();
            editor->reject();
        });
        dialog.ButtonEditFormat->click();
        EXPECT_TRUE(shown) << c.entry;
        EXPECT_EQ(editable, c.editable) << c.entry;
    }
}

TEST_F(ReportSettingsDialog, GroupsAreInsertedEditedAndDeletedInPlace)
{
    dialog.FillGroups();
    EXPECT_EQ(dialog.CBSkupPol->itemText(0), "#1  ROK");
    EXPECT_EQ(dialog.CBSkupPol->itemText(11), "#12 NAZEV");

    dialog.SBInsSk->click();
    // With the setting off, the first group was inserted without a field name; with it on, the
    // second takes the name of its field, ROK.
    DesignerSettings().SledPodle = true;
    dialog.SBInsSk->click();
    ASSERT_EQ(owner.groups.Count(), 2);
    EXPECT_EQ(owner.groups.GetGroup(0)->FieldName, "");
    EXPECT_EQ(owner.groups.GetGroup(1)->FieldName, "ROK");
    EXPECT_EQ(owner.groups.GetGroup(1)->GroupNo, 1);
    EXPECT_EQ(dialog.AktSkupina(), owner.groups.GetGroup(1));
    EXPECT_TRUE(dialog.SBDelSk->isEnabled());

    // Showing a group writes its controls without changing it.
    TPolSkupE &first = *owner.groups.GetGroup(0);
    first.FieldIndex = 11;
    first.HeaderVisible = true;
    first.FooterHeight = 30;
    dialog.LBSkupPol->setCurrentRow(0);
    // Changing the row from code emits no click, so the handler is called directly.
    dialog.LBSkupPolClick();
    EXPECT_EQ(first.FieldIndex, 11);
    EXPECT_TRUE(first.HeaderVisible);
    EXPECT_EQ(first.FooterHeight, 30);
    // The group shown before must not change either: filling the controls with the first group's
    // values could otherwise write them into the second.
    EXPECT_EQ(owner.groups.GetGroup(1)->FieldIndex, 0);
    EXPECT_EQ(owner.groups.GetGroup(1)->FieldName, "ROK");
    EXPECT_FALSE(dialog.SBDelSk->isEnabled());

    // Unusable heights in a group fall back to 24, as the footer's 30 does below, unlike the body
    // height, which becomes 0.
    dialog.EditHS->setText(QStringLiteral("x"));
    EXPECT_EQ(first.HeaderHeight, 24);
    dialog.EditHU->setText(QStringLiteral("-3"));
    EXPECT_EQ(first.FooterHeight, 24);
    dialog.CBSkPodle->setChecked(true);
    EXPECT_EQ(first.FieldName, "NAZEV");
    // A name that would not read back as its field ties the group by number.
    dialog.CBSkupPol->setCurrentIndex(1);
    // Field 1 is "CENA,KČ". The index is stored and the name left empty, even though the box for
    // tying by name is checked.
    EXPECT_EQ(first.FieldIndex, 1);
    EXPECT_EQ(first.FieldName, "");

    dialog.LBSkupPol->setCurrentRow(1);
    dialog.LBSkupPolClick();
    prompter.answer(1);
    dialog.SBDelSk->click();
    EXPECT_EQ(owner.groups.Count(), 2);
    prompter.answer(0);
    dialog.SBDelSk->click();
    EXPECT_EQ(owner.groups.Count(), 1);
    // Deleting does not select the remaining group, so there is no current group and the delete
    // button goes off.
    EXPECT_EQ(dialog.AktSkupina(), nullptr);
    EXPECT_EQ(dialog.LBSkupPol->count(), 1);
    EXPECT_FALSE(dialog.SBDelSk->isEnabled());
    // The paging boxes also run the group handler; with no current group nothing changes.
    dialog.CbNtNs->click();
    EXPECT_EQ(first.HeaderHeight, 24);
}

TEST_F(ReportSettingsDialog, DetailReportDisablesPaperAndPageSections)
{
    // Shows that the section box is on for an ordinary report, so the disabled state below comes
    // from the detail mode.
    dialog.PrepareForDetail(false);
    EXPECT_TRUE(dialog.CBOddH->isEnabled());
    dialog.PrepareForDetail(true);
    const std::vector<QWidget *> disabled = {
        dialog.GroupBoxFormat, dialog.CBFormaty,      dialog.RGOrientace,     dialog.GroupBoxOkraje,
        dialog.SEOkrajDolni,   dialog.CBOddH,         dialog.EditHH,          dialog.CBOddP,
        dialog.EditHP,         dialog.CbNePrvniHlava, dialog.CbNePosledniPata};
    for (QWidget *widget : disabled)
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    // The body, the group paging and the columns still belong to a detail report, so their
    // controls must stay on.
    for (QWidget *widget :
         std::vector<QWidget *>{dialog.CBOddZ, dialog.EditHT, dialog.CbNtNs, dialog.SEPocSloup})
        EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
}

TEST_F(ReportSettingsDialog, EveryTabShowsItsTextsWhole)
{
    dialog.FillFormats();
    dialog.FillGroups();
    // A group is inserted so that the groups tab is checked with its controls filled.
    dialog.SBInsSk->click();
    dialog.EditHT->setText(QStringLiteral("40"));
    dialog.show();
    for (int columns : {1, 3}) {
        showPaper(50, 50, 70, 70, columns, 20);
        for (int tab = 0; tab < dialog.PageControlSe->count(); ++tab) {
            // The second pass, with three columns, repeats only tab 1.
            if (columns == 3 && tab != 1)
                continue;
            dialog.PageControlSe->setCurrentIndex(tab);
            // Lets the layout and painting of the newly chosen tab finish before its texts are
            // measured.
            QApplication::processEvents();
            SCOPED_TRACE(tab);
            expectNothingClipped(dialog);
            saveScreenshot(dialog,
                           QStringLiteral("report-settings-tab%1-columns%2").arg(tab + 1).arg(columns));
        }
    }
    // The character raster swaps one group of controls for another, so tab 2 is checked a second
    // time.
    dialog.RgTypRastruButtons->button(1)->click();
    dialog.PageControlSe->setCurrentIndex(2);
    expectNothingClipped(dialog);
    saveScreenshot(dialog, QStringLiteral("report-settings-character-raster"));
}

TEST_F(ReportSettingsDialog, TabWalksTheGroupsTabInReadingOrder)
{
    dialog.FillGroups();
    // The new group is the last one, which turns the delete button on; Tab would skip a disabled
    // button and the walk would come out shorter.
    dialog.SBInsSk->click();
    dialog.PageControlSe->setCurrentIndex(4);
    dialog.show();
    dialog.activateWindow();
    // Without an active window there is no focus widget and the walk could not start.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.LBSkupPol->setFocus();
    QStringList walked;
    // Eleven steps match the eleven expected names; the last one shows that Tab leaves the groups
    // tab for the OK button.
    for (int i = 0; i < 11; ++i) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        walked << focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(walked, QStringList({"LBSkupPol", "SBInsSk", "SBDelSk", "CBSkupPol", "CBOddS", "EditHS",
                                   "CBOddU", "EditHU", "CBNsNs", "CBSkPodle", "OKBtn"}));
}

} // namespace
