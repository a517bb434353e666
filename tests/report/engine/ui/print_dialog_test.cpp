#include "report/engine/ui/TComboBoxPrinter.h"
#include "report/engine/ui/TPrintDialogTyp.h"
#include "report/engine/ui/TSestPrintDlg.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace
{

// A dialog set up as a caller would, over a folder with two templates.
class PrintDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(templates.isValid());
        for (const char *name : {"faktura.pts", "seznam.pts"}) {
            QFile file(templates.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        dialog.ReportDirIgnore = false;
        dialog.ReportDir = templates.path();
        dialog.ReportMask = QStringLiteral("*.pts");
        dialog.Report = QStringLiteral("seznam.pts");
        dialog.PrinterIndex = indexOfQueue(QStringLiteral("pdf"));
        dialog.FromPage = 2;
        dialog.ToPage = 7;
        dialog.Copies = 3;
    }

    // Changes every value the dialog returns.
    static void changeEverything(TSestPrintDlg &window)
    {
        window.ComboBoxPrinter->setCurrentIndex(indexOfQueue(QStringLiteral("text")));
        window.ComboBoxPredloha->setCurrentIndex(
            window.ComboBoxPredloha->IndexOfFile(QStringLiteral("faktura.pts")));
        window.SpinEditOd->setValue(4);
        window.SpinEditDo->setValue(5);
        window.SpinEditKopie->setValue(6);
        for (QCheckBox *box : {window.CheckBoxActualPage, window.CheckBoxOneRecord, window.CheckBoxToFile,
                               window.CheckBoxSetDefault, window.CheckBoxPrintBackground})
            box->setChecked(true);
    }

    void expectUnchanged() const
    {
        EXPECT_EQ(dialog.Report, QStringLiteral("seznam.pts"));
        EXPECT_EQ(dialog.PrinterIndex, indexOfQueue(QStringLiteral("pdf")));
        EXPECT_EQ(dialog.FromPage, 2);
        EXPECT_EQ(dialog.ToPage, 7);
        EXPECT_EQ(dialog.Copies, 3);
        for (bool value :
             {dialog.CurrentPage, dialog.OneRecord, dialog.ToFile, dialog.SetDefault, dialog.PrintBackground})
            EXPECT_FALSE(value);
    }

    void expectChanged() const
    {
        EXPECT_EQ(dialog.Report, QStringLiteral("faktura.pts"));
        EXPECT_EQ(dialog.PrinterIndex, indexOfQueue(QStringLiteral("text")));
        EXPECT_EQ(dialog.FromPage, 4);
        EXPECT_EQ(dialog.ToPage, 5);
        EXPECT_EQ(dialog.Copies, 6);
        for (bool value :
             {dialog.CurrentPage, dialog.OneRecord, dialog.ToFile, dialog.SetDefault, dialog.PrintBackground})
            EXPECT_TRUE(value);
    }

    QTemporaryDir templates;
    TPrintDialogTyp dialog;
};

TEST(TPrintDialogTyp, StartsWithTheCurrentPrinterEverythingOfferedAndNoOptionShown)
{
    TPrintDialogTyp dialog;
    EXPECT_EQ(dialog.Caption, QStringLiteral("Nastavení tisku"));
    EXPECT_EQ(dialog.ReportDir, QString());
    EXPECT_EQ(dialog.ReportMask, QString());
    EXPECT_EQ(dialog.Report, QString());
    EXPECT_TRUE(dialog.ReportDirIgnore);
    EXPECT_EQ(dialog.PrinterIndex, indexOfQueue(QStringLiteral("pdf")));
    EXPECT_EQ(dialog.FromPage, 0);
    EXPECT_EQ(dialog.ToPage, 0);
    EXPECT_EQ(dialog.Copies, 0);
    for (bool flag :
         {dialog.PropertiesEnabled, dialog.EditEnabled, dialog.PreviewEnabled, dialog.PrintEnabled,
          dialog.ShowPrinterGroup, dialog.ShowPagesGroup, dialog.ShowTemplateGroup})
        EXPECT_TRUE(flag);
    for (bool flag : {dialog.ShowCurrentPage, dialog.ShowOneRecord, dialog.ShowToFile, dialog.ShowSetDefault,
                      dialog.ShowPrintBackground, dialog.CurrentPage, dialog.OneRecord, dialog.ToFile,
                      dialog.SetDefault, dialog.PrintBackground})
        EXPECT_FALSE(flag);
    EXPECT_FALSE(dialog.OnNactiSeznam);

    whenShown<TSestPrintDlg>([](TSestPrintDlg &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Nastavení tisku"));
        EXPECT_EQ(window.SpinEditOd->value(), 1) << "0 shows as 1";
        EXPECT_EQ(window.SpinEditDo->value(), 1);
        EXPECT_EQ(window.SpinEditKopie->value(), 1);
        window.BtnCancel->click();
    });
    EXPECT_EQ(dialog.Execute(), 0);
}

TEST(TSestPrintDlg, HasEveryControlWithItsCzechText)
{
    TSestPrintDlg window;
    EXPECT_EQ(window.GroupBoxPrinter->title(), QStringLiteral("Tiskárna"));
    EXPECT_EQ(window.GroupBoxPages->title(), QStringLiteral("Rozsah stránek:"));
    EXPECT_EQ(window.GroupBoxForm->title(), QStringLiteral("Tiskový formulář:"));
    const std::pair<QAbstractButton *, const char16_t *> buttons[] = {
        {window.BtnProperty, u"&Vlastnosti..."},
        {window.CheckBoxToFile, u"Tisknout do &souboru"},
        {window.CheckBoxActualPage, u"&Tisknout &aktuální stránku"},
        {window.CheckBoxOneRecord, u"Tisknout pouze &jeden záznam"},
        {window.BtnEdit, u"&Upravit..."},
        {window.CheckBoxSetDefault, u"Nastavit jako výchozí &formulář"},
        {window.BtnPrint, u"&Tisk"},
        {window.BtnPreview, u"&Náhled"},
        {window.BtnCancel, u"Storno"},
        {window.CheckBoxPrintBackground, u"Tisknout pozadí"},
    };
    for (const auto &[button, text] : buttons)
        EXPECT_EQ(button->text(), QString::fromUtf16(text));
    EXPECT_TRUE(window.BtnPrint->isDefault());

    // Each label names the control it stands before.
    const std::pair<const char16_t *, QWidget *> labels[] = {
        {u"Ná&zev:", window.ComboBoxPrinter},  {u"&Od stránky:", window.SpinEditOd},
        {u"&Do stránky:", window.SpinEditDo},  {u"&Počet kopií:", window.SpinEditKopie},
        {u"Náz&ev:", window.ComboBoxPredloha},
    };
    for (const auto &[text, buddy] : labels) {
        const QLabel *found = nullptr;
        for (const QLabel *label : window.findChildren<QLabel *>())
            found = label->text() == QString::fromUtf16(text) ? label : found;
        ASSERT_NE(found, nullptr) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(found->buddy(), buddy);
    }
    QStringList plain;
    for (const QLabel *label : window.findChildren<QLabel *>())
        plain << label->text();
    EXPECT_TRUE(plain.contains(QStringLiteral("Typ:")) && plain.contains(QStringLiteral("Kde:")));

    const std::pair<QSpinBox *, int> spins[] = {
        {window.SpinEditOd, 1}, {window.SpinEditDo, 9999}, {window.SpinEditKopie, 1}};
    for (const auto &[spin, value] : spins) {
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), 9999);
        EXPECT_EQ(spin->value(), value);
    }
    EXPECT_EQ(window.ComboBoxPredloha->ReportMask(), QStringLiteral("*.pts"));
    EXPECT_EQ(window.ComboBoxPrinter->GetPrinterName(), QStringLiteral("pdf"));
}

TEST_F(PrintDialog, EachButtonGivesItsAnswerAndTheChoicesComeBack)
{
    struct Case {
        const char *action;
        std::function<void(TSestPrintDlg &)> act;
        int answer;
    };
    const Case cases[] = {
        {"Náhled", [](TSestPrintDlg &w) { w.BtnPreview->click(); }, 1},
        {"Tisk", [](TSestPrintDlg &w) { w.BtnPrint->click(); }, 2},
        {"Upravit", [](TSestPrintDlg &w) { w.BtnEdit->click(); }, 3},
        {"Storno", [](TSestPrintDlg &w) { w.BtnCancel->click(); }, 0},
        {"Escape", [](TSestPrintDlg &w) { pressKeyIn(w.SpinEditKopie, Qt::Key_Escape); }, 0},
        {"close", [](TSestPrintDlg &w) { w.close(); }, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        dialog.CurrentPage = dialog.OneRecord = dialog.ToFile = dialog.SetDefault = dialog.PrintBackground =
            false;
        whenShown<TSestPrintDlg>([&c](TSestPrintDlg &window) {
            EXPECT_EQ(window.ComboBoxPredloha->GetTemplateFileName(), QStringLiteral("seznam.pts"));
            EXPECT_EQ(window.SpinEditOd->value(), 2);
            EXPECT_EQ(window.SpinEditDo->value(), 7);
            EXPECT_EQ(window.SpinEditKopie->value(), 3);
            changeEverything(window);
            c.act(window);
        });
        EXPECT_EQ(dialog.Execute(), c.answer) << c.action;
        if (c.answer == 0)
            expectUnchanged();
        else
            expectChanged();
    }
}

TEST_F(PrintDialog, EnterPrintsFromEveryControl)
{
    const std::function<QWidget *(TSestPrintDlg &)> controls[] = {
        [](TSestPrintDlg &w) { return w.SpinEditOd; },
        [](TSestPrintDlg &w) { return w.SpinEditDo; },
        [](TSestPrintDlg &w) { return w.SpinEditKopie; },
        [](TSestPrintDlg &w) { return w.ComboBoxPrinter; },
        [](TSestPrintDlg &w) { return w.ComboBoxPredloha; },
        [](TSestPrintDlg &w) { return w.CheckBoxOneRecord; },
        [](TSestPrintDlg &w) { return w.CheckBoxPrintBackground; },
    };
    dialog.ShowOneRecord = true;
    dialog.ShowPrintBackground = true;
    for (const auto &control : controls) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            whenShown<TSestPrintDlg>([&control, key](TSestPrintDlg &window) {
                window.SpinEditKopie->setValue(5);
                pressKeyIn(control(window), key);
                if (window.isVisible()) {
                    ADD_FAILURE() << "Enter did not close the dialog";
                    window.reject();
                }
            });
            EXPECT_EQ(dialog.Execute(), 2);
            EXPECT_EQ(dialog.Copies, 5);
            dialog.Copies = 3;
        }
    }
}

TEST_F(PrintDialog, PagesAndCopiesAreKeptWithinOneTo9999)
{
    struct Case {
        int from, to, copies;
        int shownFrom, shownTo, shownCopies;
    };
    const Case cases[] = {
        {0, 20000, 0, 1, 9999, 1},
        {-5, 9999, 10000, 1, 9999, 9999},
        {9999, 1, 1, 9999, 1, 1},
    };
    for (const Case &c : cases) {
        dialog.FromPage = c.from;
        dialog.ToPage = c.to;
        dialog.Copies = c.copies;
        whenShown<TSestPrintDlg>([&c](TSestPrintDlg &window) {
            EXPECT_EQ(window.SpinEditOd->value(), c.shownFrom);
            EXPECT_EQ(window.SpinEditDo->value(), c.shownTo);
            EXPECT_EQ(window.SpinEditKopie->value(), c.shownCopies);
            window.BtnPrint->click();
        });
        ASSERT_EQ(dialog.Execute(), 2);
        EXPECT_EQ(dialog.FromPage, c.shownFrom);
        EXPECT_EQ(dialog.ToPage, c.shownTo);
        EXPECT_EQ(dialog.Copies, c.shownCopies);
    }
}

TEST_F(PrintDialog, OptionsAreShownAndPresetByTheirFlags)
{
    struct Option {
        const char *name;
        bool TPrintDialogTyp::*shown;
        bool TPrintDialogTyp::*value;
        QCheckBox *TSestPrintDlg::*box;
    };
    const Option options[] = {
        {"current page", &TPrintDialogTyp::ShowCurrentPage, &TPrintDialogTyp::CurrentPage,
         &TSestPrintDlg::CheckBoxActualPage},
        {"one record", &TPrintDialogTyp::ShowOneRecord, &TPrintDialogTyp::OneRecord,
         &TSestPrintDlg::CheckBoxOneRecord},
        {"to file", &TPrintDialogTyp::ShowToFile, &TPrintDialogTyp::ToFile, &TSestPrintDlg::CheckBoxToFile},
        {"set default", &TPrintDialogTyp::ShowSetDefault, &TPrintDialogTyp::SetDefault,
         &TSestPrintDlg::CheckBoxSetDefault},
        {"background", &TPrintDialogTyp::ShowPrintBackground, &TPrintDialogTyp::PrintBackground,
         &TSestPrintDlg::CheckBoxPrintBackground},
    };
    for (const Option &option : options) {
        for (const bool shown : {false, true}) {
            for (const bool value : {false, true}) {
                for (const Option &other : options) {
                    dialog.*other.shown = false;
                    dialog.*other.value = false;
                }
                dialog.*option.shown = shown;
                dialog.*option.value = value;
                whenShown<TSestPrintDlg>([&](TSestPrintDlg &window) {
                    for (const Option &other : options) {
                        const bool self = &other == &option;
                        EXPECT_EQ((window.*other.box)->isVisible(), self && shown) << other.name;
                        EXPECT_EQ((window.*other.box)->isChecked(), self && value) << other.name;
                    }
                    window.BtnPrint->click();
                });
                ASSERT_EQ(dialog.Execute(), 2);
                EXPECT_EQ(dialog.*option.value, value) << option.name << " comes back as it was";
            }
        }
    }
}

TEST_F(PrintDialog, ButtonsAreEnabledByTheirFlags)
{
    struct Flag {
        bool TPrintDialogTyp::*enabled;
        QPushButton *TSestPrintDlg::*button;
    };
    const Flag flags[] = {
        {&TPrintDialogTyp::PropertiesEnabled, &TSestPrintDlg::BtnProperty},
        {&TPrintDialogTyp::EditEnabled, &TSestPrintDlg::BtnEdit},
        {&TPrintDialogTyp::PreviewEnabled, &TSestPrintDlg::BtnPreview},
        {&TPrintDialogTyp::PrintEnabled, &TSestPrintDlg::BtnPrint},
    };
    for (const Flag &flag : flags) {
        for (const Flag &other : flags)
            dialog.*other.enabled = true;
        dialog.*flag.enabled = false;
        whenShown<TSestPrintDlg>([&](TSestPrintDlg &window) {
            for (const Flag &other : flags)
                EXPECT_EQ((window.*other.button)->isEnabled(), &other != &flag);
            window.BtnCancel->click();
        });
        EXPECT_EQ(dialog.Execute(), 0);
    }
}

TEST_F(PrintDialog, TheCurrentPageHasNoPageRange)
{
    dialog.ShowCurrentPage = true;
    for (const bool preset : {true, false}) {
        dialog.CurrentPage = preset;
        whenShown<TSestPrintDlg>([preset](TSestPrintDlg &window) {
            EXPECT_EQ(window.SpinEditOd->isEnabled(), !preset);
            EXPECT_EQ(window.SpinEditDo->isEnabled(), !preset);
            EXPECT_TRUE(window.SpinEditKopie->isEnabled());
            window.CheckBoxActualPage->click();
            EXPECT_EQ(window.SpinEditOd->isEnabled(), preset);
            EXPECT_EQ(window.SpinEditDo->isEnabled(), preset);
            window.CheckBoxActualPage->click();
            EXPECT_EQ(window.SpinEditOd->isEnabled(), !preset);
            window.BtnPrint->click();
        });
        ASSERT_EQ(dialog.Execute(), 2);
        EXPECT_EQ(dialog.CurrentPage, preset);
    }
}

TEST_F(PrintDialog, TheFirstListSearchesTheFolderAndLaterDropDownsAskTheHandler)
{
    int calls = 0;
    dialog.OnNactiSeznam = [&calls](TComboBoxPredloha &sender) {
        ++calls;
        sender.AddTemplate(QStringLiteral("seznam.pts"), QStringLiteral("Seznam přihlášek"));
        sender.AddTemplate(QStringLiteral("jina/obalka.pts"), QString());
    };
    whenShown<TSestPrintDlg>([&calls](TSestPrintDlg &window) {
        TComboBoxPredloha &picker = *window.ComboBoxPredloha;
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(picker.count(), 2);
        EXPECT_EQ(picker.itemText(0), QStringLiteral("faktura.pts"));
        picker.showPopup();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(picker.itemText(0), QStringLiteral("Seznam přihlášek"));
        EXPECT_EQ(picker.itemText(1), QStringLiteral("obalka.pts"));
        EXPECT_EQ(picker.GetTemplateFileName(), QStringLiteral("seznam.pts"));
        picker.hidePopup();
        picker.setCurrentIndex(1);
        window.BtnPreview->click();
    });
    EXPECT_EQ(dialog.Execute(), 1);
    EXPECT_EQ(dialog.Report, QStringLiteral("jina/obalka.pts"));
}

TEST_F(PrintDialog, HiddenGroupsTakeNoRoom)
{
    for (bool *shown : {&dialog.ShowCurrentPage, &dialog.ShowOneRecord, &dialog.ShowToFile,
                        &dialog.ShowSetDefault, &dialog.ShowPrintBackground})
        *shown = true;
    int fullHeight = 0;
    whenShown<TSestPrintDlg>([&fullHeight](TSestPrintDlg &window) {
        fullHeight = window.height();
        expectNothingClipped(window);
        saveScreenshot(window, QStringLiteral("print-dialog-all-groups"));
        window.BtnCancel->click();
    });
    ASSERT_EQ(dialog.Execute(), 0);

    dialog.ShowPrinterGroup = false;
    dialog.ShowTemplateGroup = false;
    whenShown<TSestPrintDlg>([fullHeight](TSestPrintDlg &window) {
        EXPECT_FALSE(window.GroupBoxPrinter->isVisible());
        EXPECT_FALSE(window.GroupBoxForm->isVisible());
        const QMargins margins = window.layout()->contentsMargins();
        const int spacing = window.layout()->spacing();
        const QRect pages = window.GroupBoxPages->geometry();
        EXPECT_EQ(pages.top(), margins.top()) << "the page group at the top";
        EXPECT_EQ(window.BtnPrint->geometry().bottom() + 1 + margins.bottom(), window.height())
            << "the buttons at the bottom";
        EXPECT_LE(window.BtnPrint->y(), pages.bottom() + 1 + spacing + 4) << "right under the page group";
        EXPECT_LT(window.height(), fullHeight - 100) << "the window shrank";
        expectNothingClipped(window);
        saveScreenshot(window, QStringLiteral("print-dialog-pages-only"));
        window.BtnCancel->click();
    });
    ASSERT_EQ(dialog.Execute(), 0);
}

} // namespace
