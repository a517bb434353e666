/*
 * Checks the properties dialog in four areas: the font tab, the modes that choose the visible
 * tabs, the flag panels and the button that opens a function. The font tests work on the dialog's
 * working font PracovniPismo, which ShowFont loads, the controls change and the sample label
 * mirrors. EditFontOnly runs the same tab as a modal dialog and gives the font back on OK. The
 * panel tests first give the dialog a report through SetContext, since field types and functions
 * come from there. Settings shared by the whole program are restored by guard objects.
 */
#include "report/designer/dialogs/TDlgKonfPrvku.h"
#include "report/designer/dialogs/TFunkceDlg.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/engine/page/Palette.h"
#include "tests/report/designer/dialogs/DialogsTestSupport.h"
#include "tests/report/engine/page/PageSetupGuard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace
{

QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Puts the program-wide designer settings back when it goes out of scope, also when a failed
// ASSERT leaves the test early.
class SettingsGuard
{
public:
    SettingsGuard() : m_saved(DesignerSettings()) {}
    ~SettingsGuard() { DesignerSettings() = m_saved; }

private:
    // A copy and not a reference, or the restore would assign the changed settings to themselves.
    TDesignerSettings m_saved;
};

plat::Font fontNamed(const char *name, int size = 10)
{
    plat::Font font;
    font.name = QString::fromUtf8(name);
    font.size = size;
    return font;
}

} // namespace

TEST(PropertiesDialogFonts, RomanFontsStandLastUnlessTheListIsSorted)
{
    // Both guards are made before the first change, so they save the untouched state.
    const PageSetupGuard keepFonts;
    const SettingsGuard keepSettings;
    // A family after "Roman" shows whether the list is sorted.
    PageSetup().ReportFonts.prepend(QStringLiteral("Zeta Sans"));
    // Set before the dialog is constructed, because the font list is already filled when the
    // constructor returns.
    DesignerSettings().PismaAbec = false;
    {
        TDlgKonfPrvku dialog;
        const QStringList items = comboItems(dialog.CBPisma);
        EXPECT_EQ(items, PageSetup().ReportFonts);
        EXPECT_EQ(items.mid(items.size() - 3), (QStringList{"Roman 10cpi", "Roman 12cpi", "Roman 17cpi"}));
    }
    // A second dialog is needed to see the switch, as the first had its list filled under the old
    // setting.
    DesignerSettings().PismaAbec = true;
    TDlgKonfPrvku dialog;
    QStringList sorted = PageSetup().ReportFonts;
    // The expected order ignores case. "Zeta Sans" was put in front and must now come after the
    // Roman names, which an unsorted list would not show.
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(comboItems(dialog.CBPisma), sorted);
    EXPECT_EQ(comboItems(dialog.CBPisma).back(), "Zeta Sans");
}

TEST(PropertiesDialogFonts, RomanFontsFixTheSizeAndShowAsCourier)
{
    TDlgKonfPrvku dialog;
    // Starts from size 14, which none of the Roman fonts uses, so the size change is visible from
    // the first row on.
    dialog.ShowFont(fontNamed("DejaVu Sans", 14));
    const struct {
        const char *name;
        int size;
    } roman[] = {{"Roman 10cpi", 11}, {"Roman 12cpi", 10}, {"Roman 17cpi", 8}};
    for (const auto &c : roman) {
        dialog.CBPisma->setCurrentText(QString::fromLatin1(c.name));
        // The working font keeps the Roman name although the sample label is drawn in Courier New:
        // the substitute is for display and must not reach the stored font.
        EXPECT_EQ(dialog.PracovniPismo.name, c.name);
        EXPECT_EQ(dialog.PracovniPismo.size, c.size) << c.name;
        EXPECT_EQ(dialog.CBVyska->currentText(), QString::number(c.size)) << c.name;
        EXPECT_FALSE(dialog.CBVyska->isEnabled()) << c.name;
        EXPECT_EQ(dialog.LabelUkazkaF->font().family(), "Courier New") << c.name;
        EXPECT_TRUE(dialog.LabelUkazkaF->font().fixedPitch()) << c.name;
        EXPECT_EQ(dialog.LabelUkazkaF->font().pointSize(), c.size) << c.name;
    }
    // Going back to an ordinary family has to undo the lock on the size box and the fixed pitch of
    // the sample.
    dialog.CBPisma->setCurrentText(QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(dialog.CBVyska->isEnabled());
    EXPECT_EQ(dialog.LabelUkazkaF->font().family(), "DejaVu Sans");
    EXPECT_FALSE(dialog.LabelUkazkaF->font().fixedPitch());
}

TEST(PropertiesDialogFonts, SizesThatAreNoNumbersGiveTwelve)
{
    TDlgKonfPrvku dialog;
    dialog.ShowFont(fontNamed("DejaVu Sans"));
    // Sizes from 1 to 999 are taken, both ends included; 0, 1000, negative numbers, letters and
    // empty text give 12. A leading blank does no harm: " 16" is 16.
    const struct {
        const char *typed;
        int size;
    } cases[] = {{"abc", 12}, {"0", 12}, {"1000", 12}, {"", 12},
                 {"-5", 12},  {"1", 1},  {"999", 999}, {" 16", 16}};
    for (const auto &c : cases) {
        dialog.CBVyska->setEditText(QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.PracovniPismo.size, c.size) << c.typed;
    }
    // Typing sizes adds no lines to the list.
    EXPECT_EQ(comboItems(dialog.CBVyska).size(), 16);
}

TEST(PropertiesDialogFonts, ColoursCharsetsAndStylesBothWays)
{
    TDlgKonfPrvku dialog;
    plat::Font font = fontNamed("DejaVu Serif");
    // This colour is not in the palette, so the dialog shows black and the working font becomes
    // black as well.
    font.color = qRgb(1, 2, 3);
    font.charset = 238;
    font.style = plat::fsItalic | plat::fsStrikeOut;
    dialog.ShowFont(font);
    EXPECT_EQ(dialog.CBBarva->currentText(), "černá");
    EXPECT_EQ(dialog.PracovniPismo.color, qRgb(0, 0, 0));
    EXPECT_EQ(dialog.CbSkript->currentText(), "středoevropský");
    EXPECT_EQ(dialog.PracovniPismo.charset, 238);
    EXPECT_FALSE(dialog.CBBold->isChecked());
    EXPECT_TRUE(dialog.CBItalic->isChecked());
    EXPECT_FALSE(dialog.CbUnderline->isChecked());
    EXPECT_TRUE(dialog.CBStrikeout->isChecked());
    // Styles are bit flags, one per check box, combined with OR.
    EXPECT_EQ(dialog.PracovniPismo.style, plat::fsItalic | plat::fsStrikeOut);

    // Three boxes are changed and strikeout is left alone, so its flag must still be set in the
    // result.
    dialog.CBBold->setChecked(true);
    dialog.CBItalic->setChecked(false);
    dialog.CbUnderline->setChecked(true);
    EXPECT_EQ(dialog.PracovniPismo.style, plat::fsBold | plat::fsUnderline | plat::fsStrikeOut);
    EXPECT_TRUE(dialog.LabelUkazkaF->font().bold());
    EXPECT_TRUE(dialog.LabelUkazkaF->font().underline());

    dialog.CBBarva->setCurrentText(QStringLiteral("modrá"));
    // The position in the colour list is the palette index: "modrá" gives entry 12, which also
    // colours the sample text.
    EXPECT_EQ(dialog.PracovniPismo.color, PaletteColors[12]);
    EXPECT_EQ(dialog.LabelUkazkaF->palette().color(QPalette::WindowText).rgb(), PaletteColors[12]);
    EXPECT_EQ(dialog.LabelUkazkaF->palette().color(QPalette::Window), QColor(Qt::white));

    // An unknown charset falls back to the "default" line, and the working font then holds 1 and
    // no longer 999.
    font.charset = 999;
    dialog.ShowFont(font);
    EXPECT_EQ(dialog.CbSkript->currentText(), "default");
    EXPECT_EQ(dialog.PracovniPismo.charset, 1);
    // The detour over another charset is needed because choosing the line already shown sends no
    // change signal.
    dialog.CbSkript->setCurrentText(QStringLiteral("cyrilice"));
    dialog.CbSkript->setCurrentText(QStringLiteral("default"));
    EXPECT_EQ(dialog.PracovniPismo.charset, 1);
    EXPECT_EQ(comboItems(dialog.CbSkript), (QStringList{"západní", "řecký", "turecký", "pobaltský",
                                                        "středoevropský", "cyrilice", "symboly", "default"}));
    EXPECT_EQ(dialog.CBBarva->count(), 16);
}

TEST(PropertiesDialogFonts, AnUnlistedNameSurvivesASizeChangeUntilAnotherIsPicked)
{
    TDlgKonfPrvku dialog;
    // The test depends on this: were the family in the list, no extra line would be added and the
    // counts below would be wrong.
    ASSERT_EQ(dialog.CBPisma->findText(QStringLiteral("Arial")), -1) << "no such family in the pinned fonts";
    const int listed = dialog.CBPisma->count();
    dialog.ShowFont(fontNamed("Arial", 10));
    // The second call with the same name must reuse the extra line, so the count grows by one and
    // not by two.
    dialog.ShowFont(fontNamed("Arial", 11));
    EXPECT_EQ(dialog.CBPisma->count(), listed + 1) << "shown once";
    EXPECT_EQ(dialog.CBPisma->currentText(), "Arial");
    // A size change updates the working font from the controls, and the unlisted name has to come
    // through that.
    dialog.CBVyska->setEditText(QStringLiteral("14"));
    EXPECT_EQ(dialog.PracovniPismo.name, "Arial");
    EXPECT_EQ(dialog.PracovniPismo.size, 14);

    dialog.ShowFont(fontNamed("DejaVu Sans"));
    EXPECT_EQ(dialog.CBPisma->count(), listed) << "the extra name goes with another font";
    // ShowFont brings the extra name back, and choosing a listed family in the box then replaces
    // it in the working font.
    dialog.ShowFont(fontNamed("Arial"));
    dialog.CBPisma->setCurrentText(QStringLiteral("Liberation Serif"));
    EXPECT_EQ(dialog.PracovniPismo.name, "Liberation Serif");
}

TEST(PropertiesDialogFonts, FontOnlyEditingReturnsTheWorkingFontOnOk)
{
    // Combines an unlisted family with a colour outside the palette: after OK the name is kept but
    // the colour comes back black.
    plat::Font font = fontNamed("Arial", 10);
    font.color = qRgb(1, 2, 3);
    whenModal<TDlgKonfPrvku>([](TDlgKonfPrvku &dialog) {
        EXPECT_FALSE(dialog.PageControl1->isTabVisible(0));
        EXPECT_TRUE(dialog.PageControl1->isTabVisible(1));
        dialog.CBVyska->setEditText(QStringLiteral("16"));
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    // On OK the font passed in is overwritten with the working font and the call gives true.
    ASSERT_TRUE(EditFontOnly(font, nullptr));
    EXPECT_EQ(font.name, "Arial");
    EXPECT_EQ(font.size, 16);
    EXPECT_EQ(font.color, qRgb(0, 0, 0));

    whenModal<TDlgKonfPrvku>([](TDlgKonfPrvku &dialog) {
        dialog.CBVyska->setEditText(QStringLiteral("20"));
        QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    });
    // Cancelling gives false and leaves the 16 from the first run, although 20 was typed.
    EXPECT_FALSE(EditFontOnly(font, nullptr));
    EXPECT_EQ(font.size, 16);
}

TEST(PropertiesDialogModes, EachModeShowsItsTabs)
{
    const struct {
        // A pointer to the mode method lets one loop try all three modes.
        void (TDlgKonfPrvku::*mode)();
        bool basic, font, barcode;
    } modes[] = {{&TDlgKonfPrvku::GeneralMode, true, true, false},
                 {&TDlgKonfPrvku::FontOnlyMode, false, true, false},
                 {&TDlgKonfPrvku::BarcodeOnlyMode, false, false, true}};
    for (const auto &m : modes) {
        TDlgKonfPrvku dialog;
        (dialog.*m.mode)();
        EXPECT_EQ(dialog.PageControl1->isTabVisible(0), m.basic);
        EXPECT_EQ(dialog.PageControl1->isTabVisible(1), m.font);
        EXPECT_EQ(dialog.PageControl1->isTabVisible(2), m.barcode);
    }
    // No mode is chosen for this one, so the checks cover what the constructor sets up.
    TDlgKonfPrvku dialog;
    EXPECT_TRUE(dialog.HelpBtn->isHidden());
    EXPECT_EQ(dialog.CancelBtn->text(), "Storno");
    EXPECT_TRUE(dialog.CBFnBlok->isHidden());
    EXPECT_EQ(dialog.CBBcTypBarCode->count(), 20);
    EXPECT_EQ(dialog.CBBcTypBarCode->itemText(0), "2/5 interleaved");
    EXPECT_EQ(dialog.CBBcTypBarCode->itemText(19), "UPC Supp5");
    EXPECT_EQ(dialog.CBBcSirkaBarCary->count(), 13);
    // The widths are written with a decimal comma.
    EXPECT_EQ(dialog.CBBcSirkaBarCary->itemText(0), "0,50");
    EXPECT_EQ(dialog.CBBcSirkaBarCary->itemText(12), "2,00");
    EXPECT_EQ(comboItems(dialog.CBZarovnani), (QStringList{"Vlevo", "Vpravo", "Uprostřed"}));
}

TEST(PropertiesDialogPanels, OnePanelShowsAtATime)
{
    TDlgKonfPrvku dialog;
    QWidget *panels[] = {dialog.PaDvText, dialog.PaDvMemo, dialog.PaDvGraphic, dialog.PaDvFunkce,
                         dialog.PaDvPromenna};
    // 9 and 0 name no panel and must hide all five; they follow panel 5, so there is something to
    // hide.
    for (int n : {1, 2, 3, 4, 5, 9, 0}) {
        dialog.ShowFlagPanel(n);
        // isHidden is asked because the dialog is never shown: isVisible would be false for every
        // panel.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(!panels[i]->isHidden(), i + 1 == n) << "panel " << n << " shows " << i + 1;
    }
}

TEST(PropertiesDialogPanels, TheFieldsDataTypePicksThePanel)
{
    TypedReport report;
    report.FieldNames = {"NAZEV", "OBRAZEK", "POZNAMKA", "FOTO"};
    // Maps field indexes to data types; blob and graphic fields are both expected on the picture
    // panel.
    report.types = {{0, plat::FieldType::String},
                    {1, plat::FieldType::Blob},
                    {2, plat::FieldType::Memo},
                    {3, plat::FieldType::Graphic}};
    TDlgKonfPrvku dialog;
    dialog.SetContext(&report, &report.Funkce, false, 0);
    dialog.CbIndex->addItems(report.FieldNames);
    // The text panel is the starting point from which the field's type may switch to memo or
    // picture and back.
    dialog.ShowFlagPanel(1);
    const struct {
        int field;
        QWidget *panel;
    } cases[] = {
        {1, dialog.PaDvGraphic}, {2, dialog.PaDvMemo}, {3, dialog.PaDvGraphic}, {0, dialog.PaDvText}};
    for (const auto &c : cases) {
        dialog.CbIndex->setCurrentIndex(c.field);
        EXPECT_FALSE(c.panel->isHidden()) << "field " << c.field;
    }
    // Panels 4 and 5, for functions and variables, do not follow the field's type.
    for (int fixed : {4, 5}) {
        dialog.ShowFlagPanel(fixed);
        // Going to field 2 first makes the step to field 1 a real change in the second round too,
        // where the box already stands on 1.
        dialog.CbIndex->setCurrentIndex(2);
        dialog.CbIndex->setCurrentIndex(1);
        EXPECT_TRUE(dialog.PaDvGraphic->isHidden()) << "panel " << fixed << " stays";
        EXPECT_TRUE(dialog.PaDvText->isHidden());
    }
}

TEST(PropertiesDialogPanels, FunctionButtonOpensTheFunctionAtTheChosenPosition)
{
    TestReport report;
    report.Funkce.Add(std::make_unique<TRadekFunkce>(1));
    report.Funkce.Add(std::make_unique<TRadekFunkce>(2));
    TDlgKonfPrvku dialog;
    // Three lines for two functions, so the last one has nothing behind it.
    dialog.CbIndex->addItems({"@1", "@2", "@3"});
    dialog.SetContext(&report, &report.Funkce, false, 2);
    dialog.ShowFlagPanel(4);
    dialog.show();
    dialog.CbIndex->setCurrentIndex(2);
    EXPECT_FALSE(dialog.SBFunkce->isEnabled()) << "no function past the list";

    dialog.CbIndex->setCurrentIndex(1);
    ASSERT_TRUE(dialog.SBFunkce->isEnabled());
    // Registered before the click below, which blocks until the function dialog closes. The second
    // function shows its default name Funkce2, and the two groups given to SetContext make four
    // reset lines.
    whenModal<TFunkceDlg>([](TFunkceDlg &functionDialog) {
        EXPECT_EQ(functionDialog.EditFnNaz->text(), "Funkce2");
        EXPECT_EQ(functionDialog.CBFnPhn->count(), 4);
        functionDialog.EditFnNaz->setText(QStringLiteral("Celkem"));
        QTest::mouseClick(functionDialog.OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(dialog.SBFunkce, Qt::LeftButton);
    EXPECT_EQ(report.Funkce.GetFunkce(1)->Name(), "Celkem");
    // The first function keeps its name, so the button followed the chosen position and did not
    // just take the first entry.
    EXPECT_EQ(report.Funkce.GetFunkce(0)->Name(), "Funkce1");
}
