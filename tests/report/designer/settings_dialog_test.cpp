/*
 * Drives TSestKonfigDlg against a real ini file in a temporary folder and judges it by what ends
 * up on disk, in DesignerSettings() and on the sample label. In a typical test LoadSettings()
 * reads the file named by the report's IniFileName, a click or accept() confirms, and key() or
 * fileBytes() reads the result back. Error boxes go to the scripted prompter, so a reply has to be
 * queued with answer() before the action that raises the box. DesignerSettings() and CurrentZoom()
 * are shared beyond one dialog, so the tests that look at them call LoadSettings() first.
 */
#include "platform/ini/IniFile.h"
#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/TSestKonfigDlg.h"
#include "report/designer/dialogs/TDlgKonfPrvku.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/ui/PrinterSetup.h"
#include "tests/report/engine/template/TestReport.h"
#include "tests/report/engine/ui/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// The prompter must stay declared before the scope object that refers to it: members are built in
// this order and destroyed in reverse, so the scope ends while the prompter still exists.
class SettingsDialog : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running. The path is only a name at this
    // point: unless a test calls writeFile(), the dialog starts with no ini file and shows its
    // defaults.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        report.IniFileName = dir.filePath(QStringLiteral("RizaDAD.ini"));
    }
    // WriteOnly truncates, so a second call in a loop replaces the earlier content instead of
    // adding to it. The file object closes on return, which puts the bytes on disk before a dialog
    // reads them.
    void writeFile(const QByteArray &bytes)
    {
        QFile file(report.IniFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives an empty array, the same as an empty file, so comparisons
    // are meaningful only when some content is expected.
    QByteArray fileBytes() const
    {
        QFile file(report.IniFileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString key(const char *section, const char *name) const
    {
        return plat::IniFile(report.IniFileName)
            .readString(QString::fromLatin1(section), QString::fromLatin1(name), QStringLiteral("<none>"));
    }

    QTemporaryDir dir;
    TestReport report;
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter scoped{prompter};
};

} // namespace

TEST_F(SettingsDialog, ConfirmingWritesEveryKeyInOrderAndLeavesTheRestOfTheFile)
{
    // EditorSestav comes last on purpose of the prefix check below: keys added to it and sections
    // added after it leave these bytes untouched at the start of the file. A rewrite that
    // reordered sections or changed the CRLF endings would fail.
    const QByteArray kept =
        "[FormatyPapiru]\r\nPocet=1\r\nFormat0=uziv,100,200\r\n[EditorSestav]\r\nImplMeritko=3\r\n";
    writeFile(kept);
    // Starts from a zoom other than the expected 1.0, so the check after loading proves that
    // LoadSettings() sets it. The scale number differs between memory and file: the stored 3 is
    // held as 6, and the file must still say 3 after OK.
    CurrentZoom() = 2.0f;
    TSestKonfigDlg dialog;
    dialog.LoadSettings(report);
    EXPECT_EQ(DesignerSettings().ImplMeritko, 6);
    EXPECT_EQ(CurrentZoom(), 1.0f);
    dialog.show();
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(fileBytes().startsWith(kept));
    const plat::IniFile file(report.IniFileName);
    EXPECT_EQ(file.readSection(QStringLiteral("EditorSestav")),
              (QStringList{"ImplMeritko", "RastrX", "RastrY", "RastrZobrazovat", "RastrZarovnavat",
                           "MazaniJedne", "MazaniVice", "PocetUndo", "UndoSave", "ShowTree", "SledPodle",
                           "PopisyPol", "PismaAbec"}));
    EXPECT_EQ(file.readSection(QStringLiteral("Oddily")).size(), 8);
    EXPECT_EQ(key("EditorSestav", "ImplMeritko"), "3");
}

TEST_F(SettingsDialog, StoredValuesComeBackMended)
{
    // Loading and confirming without an edit is enough to replace a bad value: -13 becomes 9, the
    // flag 5 becomes 1, the unreadable abc becomes 10 and a raster step of 0 becomes 8. The last
    // row is the opposite check, a font name that must pass through unchanged.
    const struct {
        const char *stored;
        const char *section, *key, *written;
    } cases[] = {{"[Oddily]\r\nImplVyskaFontu=-13\r\n", "Oddily", "ImplVyskaFontu", "9"},
                 {"[EditorSestav]\r\nShowTree=5\r\n", "EditorSestav", "ShowTree", "1"},
                 {"[EditorSestav]\r\nPocetUndo=abc\r\n", "EditorSestav", "PocetUndo", "10"},
                 {"[EditorSestav]\r\nRastrX=0\r\n", "EditorSestav", "RastrX", "8"},
                 {"[Oddily]\r\nImplNazevFontu=Times New Roman CE\r\n", "Oddily", "ImplNazevFontu",
                  "Times New Roman CE"}};
    for (const auto &c : cases) {
        writeFile(c.stored);
        TSestKonfigDlg dialog;
        dialog.LoadSettings(report);
        dialog.accept();
        EXPECT_EQ(key(c.section, c.key), QString::fromLatin1(c.written)) << c.stored;
    }
}

// Each number edit with a text that is no whole number, and the sizes of a new
// element below 1: one error box names the edit by its label in the words of a data
// field's conversion, the dialog stays open on the edit's tab with the focus in it,
// and nothing is taken over or written. Storno afterwards changes nothing either.
TEST_F(SettingsDialog, ANumberThatCannotServeIsNamedAndKeepsTheFocus)
{
    writeFile("[EditorSestav]\r\nRastrX=4\r\n");
    TSestKonfigDlg dialog;
    dialog.LoadSettings(report);
    // A copy by value, taken after loading, so it can be compared with the live settings after
    // every refused OK.
    const TDesignerSettings before = DesignerSettings();
    const QByteArray bytes = fileBytes();
    dialog.show();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks below would mean nothing without this wait.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Leaves one valid change pending in the dialog. The comparisons with the copied settings then
    // also show that a refused OK takes over none of the good values, and that Storno drops them.
    dialog.CBZobrRastr->setChecked(!dialog.CBZobrRastr->isChecked());

    const struct {
        QLineEdit *edit;
        const char *label;
    } fields[] = {{dialog.EditRastrX, "Rastr X"},
                  {dialog.EditRastrY, "Rastr Y"},
                  {dialog.EditPocetUndo, "Maximální počet kroků sledování změn"},
                  {dialog.EImplW, "Šířka položky"},
                  {dialog.EImplH, "Výška položky"}};
    const char *const notANumber = "Hodnota „%1“ v poli „%2“ není platné celé číslo.";
    const char *const tooSmall = "Hodnota %1 v poli „%2“ je mimo povolený rozsah 1 až 2147483647.";
    // The last two texts are proper whole numbers and fail only the lower bound of 1, hence their
    // own message and the restriction to the two size edits.
    const struct {
        const char *text;
        const char *message;
        bool sizesOnly;
    } wrong[] = {{"abc", notANumber, false},
                 {"", notANumber, false},
                 {"1.5", notANumber, false},
                 {"-1", tooSmall, true},
                 {"0", tooSmall, true}};
    for (const auto &field : fields)
        for (const auto &c : wrong) {
            const bool sizeField = field.edit == dialog.EImplW || field.edit == dialog.EImplH;
            // The raster and undo edits accept these numbers, so OK would close the dialog and
            // spoil the remaining cases.
            if (c.sizesOnly && !sizeField)
                continue;
            SCOPED_TRACE(std::string(field.label) + " \"" + c.text + '"');
            // OK pressed from the other tab, where the edit cannot be seen.
            QWidget *ownTab = sizeField ? dialog.TabSheetPr2 : dialog.TabSheetPr1;
            dialog.PageControl->setCurrentWidget(sizeField ? dialog.TabSheetPr1 : dialog.TabSheetPr2);
            // The valid text is put back at the end of the pass; otherwise the next case would
            // have two bad edits and the box could name this one.
            const QString was = field.edit->text();
            field.edit->setText(QString::fromUtf8(c.text));
            // The prompter keeps its list over the whole loop, so one new box is recognised by the
            // count growing by one. The reply is queued first because the box is raised and
            // answered inside the click.
            const size_t shown = prompter.prompts().size();
            prompter.answer(0);
            QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);

            EXPECT_TRUE(dialog.isVisible());
            ASSERT_EQ(prompter.prompts().size(), shown + 1) << "one box";
            EXPECT_EQ(prompter.prompts().back().caption, QStringLiteral("Chyba"));
            // Both placeholders are filled by a single arg() call, so nothing in the typed text
            // can be taken for the second placeholder.
            EXPECT_EQ(
                prompter.prompts().back().text,
                QString::fromUtf8(c.message).arg(QString::fromUtf8(c.text), QString::fromUtf8(field.label)));
            EXPECT_EQ(dialog.PageControl->currentWidget(), ownTab);
            EXPECT_EQ(QApplication::focusWidget(), field.edit);
            // The whole text must be selected so that typing replaces it. For the empty text both
            // sides are empty and the check holds trivially.
            EXPECT_EQ(field.edit->selectedText(), field.edit->text());
            EXPECT_EQ(DesignerSettings(), before);
            EXPECT_EQ(fileBytes(), bytes);
            field.edit->setText(was);
        }
    QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(DesignerSettings(), before);
    EXPECT_EQ(fileBytes(), bytes);
}

// A raster step and an undo depth are whole numbers of any sign: -1 is taken. The
// raster then falls back to its default step, as a template's raster does; the undo
// depth is kept as typed and the history then holds one step.
TEST_F(SettingsDialog, MinusOneIsTakenForTheRasterAndTheUndoDepth)
{
    // Pointers to members let one table serve a dialog that is created afresh for each row, when
    // no edit exists yet to point at.
    const struct {
        QLineEdit *TSestKonfigDlg::*edit;
        int TDesignerSettings::*setting;
        const char *key;
        int taken;
    } cases[] = {{&TSestKonfigDlg::EditRastrX, &TDesignerSettings::RastrX, "RastrX", 8},
                 {&TSestKonfigDlg::EditRastrY, &TDesignerSettings::RastrY, "RastrY", 8},
                 {&TSestKonfigDlg::EditPocetUndo, &TDesignerSettings::PocetUndo, "PocetUndo", -1}};
    // The file starts with 4, 4 and 5, so an expected 8 or -1 cannot be a leftover. The text is
    // typed with a blank on either side, which the conversion has to tolerate, and no reply is
    // queued because no box may appear.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        writeFile("[EditorSestav]\r\nRastrX=4\r\nRastrY=4\r\nPocetUndo=5\r\n");
        TSestKonfigDlg dialog;
        dialog.LoadSettings(report);
        dialog.show();
        (dialog.*c.edit)->setText(QStringLiteral(" -1 "));
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(prompter.prompts().empty());
        EXPECT_EQ(DesignerSettings().*c.setting, c.taken);
        EXPECT_EQ(key("EditorSestav", c.key), QString::number(c.taken));
    }
}

TEST_F(SettingsDialog, SampleFontIsStoredCutAndInThePalette)
{
    TSestKonfigDlg dialog;
    dialog.LoadSettings(report);
    EXPECT_TRUE(dialog.SBPismo->isEnabled());
    // Replaces the font chooser before the button is pressed; returning true stands for a
    // confirmed choice. The values are picked to be altered by saving: a name of 40 letters is
    // stored as 32, and the colour 1, 2, 3 as the number 0.
    dialog.SetFontDialog([](plat::Font &font, QWidget *) {
        font.name = QString(40, QLatin1Char('F'));
        font.color = qRgb(1, 2, 3);
        font.size = 14;
        font.style = plat::fsBold | plat::fsUnderline;
        return true;
    });
    dialog.show();
    QTest::mouseClick(dialog.SBPismo, Qt::LeftButton);
    EXPECT_EQ(dialog.SesLabel->font().pointSize(), 14);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(key("Oddily", "ImplNazevFontu"), QString(32, QLatin1Char('F')));
    EXPECT_EQ(key("Oddily", "ImplBarvaFontu"), "0");
    EXPECT_EQ(key("Oddily", "ImplVyskaFontu"), "14");
    // The style is stored as a sum of flags: bold alone is stored as 1, so bold with underline
    // gives 1 + 4 = 5.
    EXPECT_EQ(key("Oddily", "ImplStylFontu"), "5");
}

TEST_F(SettingsDialog, DefaultFontIsChosenInTheFontOnlyPropertiesDialog)
{
    TSestKonfigDlg dialog;
    dialog.LoadSettings(report);
    dialog.show();
    dialog.PageControl->setCurrentWidget(dialog.TabSheetPr2);
    saveScreenshot(dialog, QStringLiteral("designer-settings-default-font"));
    // The cancelled pass comes first: its 30 must leave the size at the default 10. Only the
    // second pass, confirmed with 18, may reach the sample and later the file.
    const struct {
        bool confirm;
        const char *size;
        int stored;
    } cases[] = {{false, "30", 10}, {true, "18", 18}};
    for (const auto &c : cases) {
        // Has to be scheduled before the click, because the click does not return until the font
        // dialog closes; the timer fires inside that dialog's own event loop. Capturing by
        // reference is sound for the same reason, as the loop variable is still alive then.
        QTimer::singleShot(0, [&] {
            auto *fonts = dynamic_cast<TDlgKonfPrvku *>(QApplication::activeModalWidget());
            ASSERT_NE(fonts, nullptr);
            EXPECT_FALSE(fonts->PageControl1->isTabVisible(0));
            EXPECT_TRUE(fonts->PageControl1->isTabVisible(1));
            EXPECT_FALSE(fonts->PageControl1->isTabVisible(2));
            EXPECT_EQ(fonts->CBPisma->currentText(), "Arial");
            fonts->CBVyska->setEditText(QString::fromLatin1(c.size));
            fonts->CBBold->setChecked(true);
            QTest::mouseClick(c.confirm ? fonts->OKBtn : fonts->CancelBtn, Qt::LeftButton);
        });
        QTest::mouseClick(dialog.SBPismo, Qt::LeftButton);
        EXPECT_EQ(dialog.SampleFont().size, c.stored) << c.size;
        EXPECT_EQ(dialog.SesLabel->font().pointSize(), c.stored) << c.size;
    }
    EXPECT_EQ(dialog.SampleFont().name, "Arial");
    EXPECT_EQ(dialog.SampleFont().style, plat::fsBold);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(key("Oddily", "ImplVyskaFontu"), "18");
    EXPECT_EQ(key("Oddily", "ImplStylFontu"), "1");
}

TEST_F(SettingsDialog, SampleTextTakesTheNewElementsSizeAndAlignment)
{
    TSestKonfigDlg dialog;
    dialog.LoadSettings(report);
    dialog.EImplW->setText(QStringLiteral("100"));
    dialog.EImplH->setText(QStringLiteral("30"));
    dialog.CBZarov->setCurrentIndex(1);
    // The label is centred in its panel from the typed size: in a panel 300 wide, a width of 100
    // puts its left edge at (300 - 100) / 2 = 100. Alignment is tested as a bit since the value
    // may carry a vertical flag too.
    const QSize panel = dialog.PanelUkazky->size();
    EXPECT_EQ(dialog.SesLabel->geometry(),
              QRect((panel.width() - 100) / 2, (panel.height() - 30) / 2, 100, 30));
    EXPECT_TRUE(dialog.SesLabel->alignment() & Qt::AlignRight);

    dialog.EImplW->setText(QStringLiteral("široká"));
    prompter.answer(0);
    // The index moves from 1 to 2 because a combo box signals only a real change, and it is this
    // change that makes the dialog read the sizes again and meet the bad width.
    dialog.CBZarov->setCurrentIndex(2);
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts().back().caption, QStringLiteral("Chyba"));
    EXPECT_TRUE(prompter.prompts().back().text.contains(QStringLiteral("„široká“ v poli „Šířka položky“")));
}

TEST_F(SettingsDialog, UnwritableFileIsReportedAndTheSettingsHold)
{
    // An ordinary file takes the place of a folder, so the ini path beneath it cannot be created
    // whatever rights the user running the tests has.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    report.IniFileName = dir.filePath(QStringLiteral("plain/RizaDAD.ini"));
    TSestKonfigDlg dialog;
    dialog.LoadSettings(report);
    dialog.EditRastrX->setText(QStringLiteral("12"));
    prompter.answer(0);
    dialog.accept();
    // A failed save costs one box but does not hold the dialog open: it is still accepted, and the
    // new step of 12 stays in force in memory.
    EXPECT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(DesignerSettings().RastrX, 12);
}

TEST_F(SettingsDialog, PrinterButtonRunsThePrinterSetUp)
{
    std::vector<std::pair<QPrinter *, QWidget *>> calls;
    // The runner is process-wide and this one refers to the local list of calls, so the previous
    // one is put back right after the click, before any ASSERT can leave the test early.
    const PrinterSetupRunner previous = ReplacePrinterSetupRunner([&](QPrinter &printer, QWidget *parent) {
        calls.emplace_back(&printer, parent);
        return true;
    });
    TSestKonfigDlg dialog;
    dialog.show();
    QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    ReplacePrinterSetupRunner(previous);
    ASSERT_EQ(calls.size(), 1u);
    // Compares addresses: the set-up must work on the shared current printer itself, not on a
    // copy, and have the dialog as its parent.
    EXPECT_EQ(calls[0].first, &CurrentPrinter());
    EXPECT_EQ(calls[0].second, &dialog);
}

TEST_F(SettingsDialog, KeysAndTabsWalkTheDialog)
{
    TSestKonfigDlg dialog;
    dialog.LoadSettings(report);
    dialog.show();
    // Sizes and positions are settled only once the window is exposed, and the clipping check and
    // the pictures depend on them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (int tab = 0; tab < dialog.PageControl->count(); ++tab) {
        dialog.PageControl->setCurrentIndex(tab);
        expectNothingClipped(dialog);
        saveScreenshot(dialog, QStringLiteral("designer-settings-tab%1").arg(tab + 1));
    }
    EXPECT_FALSE(dialog.LabelVerze->text().isEmpty());
    dialog.PageControl->setCurrentIndex(0);
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.EditRastrX->setFocus();
    for (QWidget *next :
         std::initializer_list<QWidget *>{dialog.EditRastrY, dialog.CBZobrRastr, dialog.CBZarovRastr}) {
        // The key goes to whichever widget has the focus, so every step starts where the previous
        // one ended and a wrong tab order shows at its first deviation.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    pressKeyIn(dialog.CBZarovRastr, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The same dialog is shown again after Escape, so Return has to turn a rejected result into an
    // accepted one. With no ini file to start from, the step written is the default 8.
    dialog.show();
    pressKeyIn(dialog.EditRastrX, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(key("EditorSestav", "RastrX"), "8");
}
