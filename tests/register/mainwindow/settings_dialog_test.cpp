/*
 * Checks the settings dialog against the program's own ini file: what it shows, what it writes
 * when it closes, and what the main window then makes of it. The dialog tests need only a
 * ProgramFolder, which must exist before the dialog because the ini file is looked up inside it.
 * The table of edits drives both the first-time test and the round trip, so a new edit is covered
 * by adding a row. The last test goes through the real main window and therefore needs the
 * database, a log-on file and a start from scratch for each window.
 */
#include "platform/ini/IniFile.h"
#include "platform/sql/SqlConnection.h"
#include "platform/ui/FormStorage.h"
#include "platform/ui/ScriptedPrompter.h"
#include "register/mainwindow/CaptionPanel.h"
#include "register/mainwindow/dunrahla.h"
#include "register/mainwindow/mozno.h"
#include "register/shared/RegisterSettings.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/register/support/RegisterTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

using regtest::ProgramFolder;

const QString kSection = QStringLiteral("TFmozno");
// The dialogs and the IniFile objects that check them are given this same name, so both sides work
// on one file.
const QString kOwnFile = QString::fromLatin1(kOwnSettingsFile);

// The name serves twice: as the object name by which the control is found and, with "_Text" added,
// as its key in the ini file.
struct EditCase {
    const char *name;
    int maxLength; // 0: no limit
};

// Every edit of the dialog with its length limit.
const std::vector<EditCase> kEdits{
    {"suiEdit1", 0},
    {"FilenameEdit1", 0},
    {"Editpodnik", 4},
    {"EditICO", 10},
    {"Editnazev", 30},
    {"Editsidlo", 30},
    {"Editulice", 30},
    {"EditPSC", 6},
    {"Editposta", 24},
    {"EditTelefon", 24},
    {"EditFax", 24},
    {"EditEmail", 30},
    {"Editkdevysta", 25},
    {"suiNumberEditPlocha", 0},
    {"suiNumberEditMnozstvi", 0},
};

// Controls are looked up by object name, so renaming one in the dialog makes this return null.
QLineEdit *edit(const TFmozno &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
}
QCheckBox *checkBox(const TFmozno &dialog, const char *name)
{
    return dialog.findChild<QCheckBox *>(QString::fromLatin1(name));
}
// The button ids in this group, 0 and 1, are also the numbers stored under the group's ItemIndex
// key.
QButtonGroup *planGroup(const TFmozno &dialog)
{
    return dialog.findChild<QButtonGroup *>(QStringLiteral("suiRadioGroupVypocPlanu"));
}

// A first opening shows the first-time values and, on closing, writes every key.
TEST(SettingsDialog, FirstTimeValuesAreWrittenOnClose)
{
    ProgramFolder folder;
    // None of the keys here belongs to an editable control, so the dialog has to fall back on its
    // first-time values. The lines also serve to show later that closing leaves foreign keys and
    // sections alone.
    folder.writeFile("dunra.ini", {"[TFmozno]", "EditIP_Text=10.0.0.5", "EditcisloPC_Text=12", "[Dnes]",
                                   "Datum=1.2.2006"});
    {
        TFmozno dialog(QStringLiteral("88"), kOwnFile, nullptr);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Polnar05 - Evidence přihlášek - servis"));
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        // The number comes from the constructor's argument, not from the 12 in the file.
        EXPECT_EQ(dialog.LabelCisloPC()->text(), QStringLiteral("88"));
        EXPECT_FALSE(checkBox(dialog, "suiCheckBoxCentrum")->isChecked());
        EXPECT_TRUE(checkBox(dialog, "suiCheckBoxTestVerze")->isChecked());
        EXPECT_EQ(edit(dialog, "suiNumberEditPlocha")->text(), QStringLiteral("0,00"));
        EXPECT_EQ(planGroup(dialog)->checkedId(), 0);
        EXPECT_EQ(planGroup(dialog)->button(1)->text(), QStringLiteral("čerpané množství"));
        dialog.close();
    }
    // Opened only after the dialog has closed and been destroyed, so it reads the finished file.
    const plat::IniFile ini(kOwnFile);
    EXPECT_EQ(ini.readString(kSection, "suiCheckBoxCentrum_Checked", "?"), QStringLiteral("False"));
    EXPECT_EQ(ini.readString(kSection, "suiCheckBoxTestVerze_Checked", "?"), QStringLiteral("True"));
    EXPECT_EQ(ini.readString(kSection, "suiNumberEditPlocha_Text", "?"), QStringLiteral("0,00"));
    EXPECT_EQ(ini.readString(kSection, "suiNumberEditMnozstvi_Text", "?"), QStringLiteral("0,00"));
    EXPECT_EQ(ini.readString(kSection, "suiRadioGroupVypocPlanu_ItemIndex", "?"), QStringLiteral("0"));
    for (const EditCase &c : kEdits)
        EXPECT_TRUE(ini.valueExists(kSection, QString::fromLatin1(c.name) + "_Text")) << c.name;
    // The workstation's number is shown only; keys without a control stay.
    EXPECT_EQ(ini.readString(kSection, "EditcisloPC_Text", "?"), QStringLiteral("12"));
    EXPECT_EQ(ini.readString(kSection, "EditIP_Text", "?"), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(ini.readString("Dnes", "Datum", "?"), QStringLiteral("1.2.2006"));
    // Fifteen edits, three keys for the two check boxes and the radio group, and the two untouched
    // keys make 20. A key written under a wrong name would raise the count.
    EXPECT_EQ(ini.readSection(kSection).size(), int(kEdits.size()) + 3 + 2);
}

// Every value goes to the file when the dialog closes (by "OK" or otherwise)
// and comes back when it opens; edits keep to their lengths.
TEST(SettingsDialog, EveryKeyRoundTrips)
{
    ProgramFolder folder;
    // Both passes share one folder, so the second starts from the values of the first. The
    // different mark and the reversed boxes make sure that values left over from the first pass
    // cannot satisfy the second.
    for (const bool byOk : {true, false}) {
        SCOPED_TRACE(byOk ? "OK" : "closed");
        const QString mark = byOk ? QStringLiteral("ř") : QStringLiteral("ž");
        {
            TFmozno dialog(QString(), kOwnFile, nullptr);
            dialog.show();
            for (const EditCase &c : kEdits) {
                QLineEdit *control = edit(dialog, c.name);
                ASSERT_NE(control, nullptr) << c.name;
                // The forty extra letters make the text longer than the largest limit, 30, so
                // every limited edit has to cut it. The accented first letter also tests that such
                // text survives the file.
                control->setText(mark + QString::fromLatin1(c.name) + QString(40, u'x'));
            }
            // The two boxes get opposite states, so swapped keys would be noticed.
            checkBox(dialog, "suiCheckBoxCentrum")->setChecked(byOk);
            checkBox(dialog, "suiCheckBoxTestVerze")->setChecked(!byOk);
            planGroup(dialog)->button(byOk ? 1 : 0)->setChecked(true);
            if (byOk)
                dialog.suiButton1()->click();
            else
                dialog.close();
            EXPECT_FALSE(dialog.isVisible());
        }
        const plat::IniFile ini(kOwnFile);
        EXPECT_EQ(ini.readString(kSection, "suiCheckBoxCentrum_Checked", "?"),
                  byOk ? QStringLiteral("True") : QStringLiteral("False"));
        EXPECT_EQ(ini.readString(kSection, "suiRadioGroupVypocPlanu_ItemIndex", "?"),
                  byOk ? QStringLiteral("1") : QStringLiteral("0"));

        // A second dialog is needed because the first would still hold the typed texts; this one
        // can only have them from the file.
        TFmozno again(QString(), kOwnFile, nullptr);
        again.show();
        for (const EditCase &c : kEdits) {
            const QString full = mark + QString::fromLatin1(c.name) + QString(40, u'x');
            // For Editpodnik, limited to 4, the "OK" pass expects "řEdi"; an edit with limit 0
            // expects the whole text.
            const QString expected = c.maxLength ? full.left(c.maxLength) : full;
            EXPECT_EQ(edit(again, c.name)->text(), expected) << c.name;
            // The file must hold the shortened text too, not just the control.
            EXPECT_EQ(ini.readString(kSection, QString::fromLatin1(c.name) + "_Text", "?"), expected)
                << c.name;
        }
        EXPECT_EQ(checkBox(again, "suiCheckBoxCentrum")->isChecked(), byOk);
        EXPECT_EQ(checkBox(again, "suiCheckBoxTestVerze")->isChecked(), !byOk);
        EXPECT_EQ(planGroup(again)->checkedId(), byOk ? 1 : 0);
    }
}

// The check boxes show a stored text as the main window reads it (CENTRUM on
// for anything but "False", the version check only for "True"), and closing
// the dialog unchanged keeps that meaning.
TEST(SettingsDialog, CheckBoxesShowWhatTheWindowReads)
{
    // The last row is a key that is present but empty. It differs from a missing key, for which
    // CENTRUM is off and the version check on.
    const struct {
        const char *stored;
        bool centrum;
        bool testVerze;
    } cases[] = {
        {"True", true, true},   {"False", false, false}, {"1", true, false},
        {"false", true, false}, {"", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        ProgramFolder folder;
        folder.writeFile("dunra.ini", {"[TFmozno]", QStringLiteral("suiCheckBoxCentrum_Checked=") + c.stored,
                                       QStringLiteral("suiCheckBoxTestVerze_Checked=") + c.stored});
        // The expected values are first confirmed against the settings reader itself, so the
        // dialog is measured by what the window really reads.
        const RegisterSettings before = readRegisterSettings();
        ASSERT_EQ(before.centrum, c.centrum);
        ASSERT_EQ(before.testVerze, c.testVerze);
        {
            TFmozno dialog(QString(), kOwnFile, nullptr);
            dialog.show();
            EXPECT_EQ(checkBox(dialog, "suiCheckBoxCentrum")->isChecked(), c.centrum);
            EXPECT_EQ(checkBox(dialog, "suiCheckBoxTestVerze")->isChecked(), c.testVerze);
            dialog.close();
        }
        // Closing may write a different text than was stored, but its meaning must stay: after
        // "1", CENTRUM still reads as on and the version check as off.
        const RegisterSettings after = readRegisterSettings();
        EXPECT_EQ(after.centrum, c.centrum);
        EXPECT_EQ(after.testVerze, c.testVerze);
    }
}

// Shown with every panel collapsed at 145 pixels; opening one collapses the
// others and makes the dialog that panel's height plus 125.
TEST(SettingsDialog, PanelsOpenOneAtATime)
{
    ProgramFolder folder;
    TFmozno dialog(QString(), kOwnFile, nullptr);
    const QList<CaptionPanel *> panels{dialog.suiPanel1(), dialog.suiPanel2(), dialog.suiPanel3()};
    // The dialog must be shown before the loop below, because isVisible() is false for any child
    // of a hidden window.
    dialog.show();
    EXPECT_EQ(dialog.height(), 145);
    for (CaptionPanel *panel : panels)
        EXPECT_FALSE(panel->isPoppedOut());
    EXPECT_EQ(panels[0]->caption(), QStringLiteral("Číslo PC, vystavuje"));
    EXPECT_EQ(panels[1]->caption(), QStringLiteral("Identifikace firmy"));
    EXPECT_EQ(panels[2]->caption(), QStringLiteral("Další nastavení"));

    // This order opens a panel above the open one and then one below it, so collapsing is tested
    // in both directions.
    for (int open : {1, 0, 2}) {
        SCOPED_TRACE(open);
        // The caption bar's button, as the user opens a panel.
        panels[open]->findChild<QToolButton *>()->click();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panels[i]->isPoppedOut(), i == open);
            EXPECT_EQ(panels[i]->content()->isVisible(), i == open);
        }
        EXPECT_EQ(dialog.height(), panels[open]->maximumHeight() + 125);
        // Guards the height check above: with more than 100 pixels an open panel makes the dialog
        // higher than 225, clearly more than the collapsed 145.
        EXPECT_GT(panels[open]->maximumHeight(), 100);
    }
    // Panel 2 was opened last, so a second click on its button collapses it and leaves none open.
    panels[2]->findChild<QToolButton *>()->click();
    EXPECT_EQ(dialog.height(), 145);
}

// Prepares the files but leaves starting the window to the test, which has to start it twice on
// the same folder.
class SettingsDialogWindow : public polnartest::SqlTest
{
protected:
    void SetUp() override
    {
        SqlTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(plat::FormStorage::defaultFileName());
        m_folder = std::make_unique<ProgramFolder>();
        // The number is appended to the log-on lines, so it falls into their section of the shared
        // file, where it is read from.
        m_folder->writeFile("../Polnar05.ini", regtest::logOnLines(db()) << "CisloPC=88");
        m_folder->writeFile("dunra.ini", {"[TFmozno]", "suiCheckBoxTestVerze_Checked=False"});
        m_folder->writeFile("../kertu", {"#!/bin/sh"});
        // A written file is not executable by itself. The script does nothing, so the start-up
        // that runs it goes on at once.
        QFile(m_folder->filePath("../kertu")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    void TearDown() override
    {
        m_folder.reset();
        QStandardPaths::setTestModeEnabled(false);
    }
    // Each call builds a new window that reads the ini files afresh; the caller owns it and
    // decides when it ends.
    std::unique_ptr<TForm1> start() const
    {
        auto form = std::make_unique<TForm1>(StartupOptions{0, m_folder->filePath("../kertu"), {}});
        form->show();
        return form;
    }

    std::unique_ptr<ProgramFolder> m_folder;
    plat::ScriptedPrompter m_prompter;
    plat::ScopedPrompter m_scopedPrompter{m_prompter};
};

// "Nastavení programu" opens the dialog with the window's workstation number;
// CENTRUM mode ticked there holds from the next start on.
TEST_F(SettingsDialogWindow, CentrumModeHoldsFromTheNextStart)
{
    auto form = start();
    ASSERT_TRUE(form->ui().Nastavenprogramu1->isEnabled());
    EXPECT_FALSE(form->ui().Stediska1->isEnabled());
    QString shownNumber;
    // Queued before the action is triggered, because trigger() does not return while the modal
    // dialog is up. The timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&shownNumber] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<TFmozno *>(modal)) {
            shownNumber = dialog->LabelCisloPC()->text();
            dialog->findChild<QCheckBox *>("suiCheckBoxCentrum")->setChecked(true);
        }
        // Closes whatever modal window is up, even an unexpected one, as the test would otherwise
        // hang. In that case shownNumber stays empty and the check below fails.
        if (modal)
            modal->close();
    });
    form->ui().Nastavenprogramu1->trigger();
    EXPECT_EQ(shownNumber, QStringLiteral("88"));
    // The tick is already in the file, but the running window keeps the mode it read at its start.
    EXPECT_FALSE(form->Centrum());
    form->close();
    // The first window is destroyed before the second is built, as in a real restart.
    form.reset();
    EXPECT_TRUE(start()->Centrum());
}

} // namespace
} // namespace dunra
