#include "report/engine/ui/PrinterSetup.h"
#include "report/engine/ui/TComboBoxPrinter.h"
#include "report/engine/ui/TPrintDialogTyp.h"
#include "report/engine/ui/TSestPrintDlg.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

// The private print server of the test run holds the queues "pdf" (the default) and
// "text"; the tests that need another server switch this process to it.

namespace
{

QStringList items(const QComboBox &picker)
{
    QStringList shown;
    for (int i = 0; i < picker.count(); ++i)
        shown << picker.itemText(i);
    return shown;
}

QString textPort()
{
    QFile portFile(qEnvironmentVariable("POLNAR_CUPS_DIR") + QStringLiteral("/text-port"));
    return portFile.open(QIODevice::ReadOnly) ? QString::fromLatin1(portFile.readAll().trimmed()) : QString();
}

// Runs lpadmin on the scratch server; true when it succeeded.
bool lpadmin(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("lpadmin"),
                  QStringList({QStringLiteral("-h"), qEnvironmentVariable("POLNAR_CUPS_SCRATCH_SERVER")}) +
                      arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool addQueue(const QString &name, const QString &deviceUri)
{
    return lpadmin({QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), deviceUri,
                    QStringLiteral("-m"), QStringLiteral("drv:///cupsfilters.drv/textonly.ppd")});
}

TEST(TComboBoxPrinter, ListsTheQueuesAndSelectsByIndex)
{
    TComboBoxPrinter picker;
    const QStringList names = GetPrinterNames();
    ASSERT_EQ(names.size(), 2);
    const int pdf = indexOfQueue(QStringLiteral("pdf"));
    const int text = indexOfQueue(QStringLiteral("text"));

    struct Case {
        int index;
        QString selected;
    };
    const Case cases[] = {
        {-1, QStringLiteral("pdf")},
        {pdf, QStringLiteral("pdf")},
        {text, QStringLiteral("text")},
        {-2, QString()},
        {2, QString()},
        {-100, QString()},
    };
    for (const Case &c : cases) {
        picker.SetPrinterIndex(c.index);
        EXPECT_EQ(items(picker), names);
        EXPECT_EQ(picker.GetPrinterName(), c.selected) << c.index;
        EXPECT_EQ(picker.GetPrinterIndex(), c.selected.isEmpty() ? -1 : indexOfQueue(c.selected)) << c.index;
    }
}

TEST(TComboBoxPrinter, FollowsTheCurrentPrinter)
{
    CurrentPrinter().setPrinterName(QStringLiteral("text"));
    TComboBoxPrinter picker;
    picker.SetPrinterIndex(-1);
    EXPECT_EQ(picker.GetPrinterName(), QStringLiteral("text"));
}

TEST(TComboBoxPrinter, WithoutPrintersNothingIsListedOrSelected)
{
    useServerOf("POLNAR_CUPS_EMPTY_SERVER");
    ASSERT_TRUE(GetPrinterNames().isEmpty());
    TComboBoxPrinter picker;
    for (int index : {-1, 0, 1}) {
        picker.SetPrinterIndex(index);
        EXPECT_EQ(picker.count(), 0);
        EXPECT_EQ(picker.GetPrinterIndex(), -1);
        EXPECT_EQ(picker.GetPrinterName(), QString());
    }
    EXPECT_EQ(TPrintDialogTyp().PrinterIndex, -1);

    TPrintDialogTyp dialog;
    dialog.PrinterIndex = 0;
    whenShown<TSestPrintDlg>([](TSestPrintDlg &window) {
        EXPECT_EQ(window.ComboBoxPrinter->count(), 0);
        window.BtnPrint->click();
    });
    EXPECT_EQ(dialog.Execute(), 2);
    EXPECT_EQ(dialog.PrinterIndex, -1);
}

TEST(TSestPrintDlg, TypeAndPlaceFollowTheChosenPrinter)
{
    TSestPrintDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.ComboBoxPrinter->GetPrinterName(), QStringLiteral("pdf"))
        << "the current printer at first";
    dialog.ComboBoxPrinter->setCurrentIndex(-1);
    pressKeyIn(dialog.ComboBoxPrinter, Qt::Key_Down);
    ASSERT_EQ(dialog.ComboBoxPrinter->currentIndex(), 0);
    const struct {
        QString device, port;
    } expected[] = {
        {QStringLiteral("Generic PDF Printer"),
         QStringLiteral("file://") + qEnvironmentVariable("POLNAR_CUPS_DIR") + QStringLiteral("/out.pdf")},
        {QStringLiteral("Generic Text-Only Printer"), QStringLiteral("socket://127.0.0.1:") + textPort()},
    };
    for (int step = 0; step < 2; ++step) {
        const int queue = indexOfQueue(dialog.ComboBoxPrinter->currentText());
        const bool isPdf = queue == indexOfQueue(QStringLiteral("pdf"));
        EXPECT_EQ(dialog.LabelDevice->text(), expected[isPdf ? 0 : 1].device);
        EXPECT_EQ(dialog.LabelPort->text(), expected[isPdf ? 0 : 1].port);
        pressKeyIn(dialog.ComboBoxPrinter, Qt::Key_Down);
    }
}

TEST(TSestPrintDlg, PropertiesRunTheSetUpOnTheChosenPrinterThenShowTheCurrentOne)
{
    TSestPrintDlg dialog;
    dialog.ComboBoxPrinter->SetPrinterIndex(indexOfQueue(QStringLiteral("text")));
    QString setUpOn;
    const PrinterSetupRunner previous = ReplacePrinterSetupRunner([&setUpOn](QPrinter &printer, QWidget *) {
        setUpOn = printer.printerName();
        // The user picks the other printer in the set-up dialog.
        printer.setPrinterName(QStringLiteral("pdf"));
        return true;
    });
    dialog.BtnProperty->click();
    ReplacePrinterSetupRunner(previous);
    EXPECT_EQ(setUpOn, QStringLiteral("text"));
    EXPECT_EQ(dialog.ComboBoxPrinter->GetPrinterName(), QStringLiteral("pdf"));
    EXPECT_EQ(dialog.LabelDevice->text(), QStringLiteral("Generic PDF Printer"));
    EXPECT_EQ(GetCurrentPrinterIndex(), indexOfQueue(QStringLiteral("pdf")));
}

// Queues are added to the scratch server and removed again; only this test changes it.
TEST(TComboBoxPrinter, ADropDownListsANewQueueKeepingTheChoiceAndNoPasswordShows)
{
    useServerOf("POLNAR_CUPS_SCRATCH_SERVER");
    for (const char *queue : {"sdilena", "nova"})
        lpadmin({QStringLiteral("-x"), QString::fromLatin1(queue)}); // left by an interrupted run
    ASSERT_TRUE(addQueue(QStringLiteral("sdilena"), QStringLiteral("socket://karel:tajne@127.0.0.1:9")));

    TSestPrintDlg dialog;
    EXPECT_EQ(items(*dialog.ComboBoxPrinter), QStringList({QStringLiteral("sdilena")}));
    dialog.ComboBoxPrinter->SetPrinterIndex(0);
    dialog.ComboBoxPrinterChange();
    EXPECT_EQ(dialog.LabelPort->text(), QStringLiteral("socket://127.0.0.1:9"));
    EXPECT_FALSE(dialog.LabelPort->text().contains(QStringLiteral("tajne")));

    ASSERT_TRUE(addQueue(QStringLiteral("nova"), QStringLiteral("socket://127.0.0.1:10")));
    ASSERT_EQ(indexOfQueue(QStringLiteral("nova")), 0) << "listed before the chosen one";
    dialog.ComboBoxPrinter->showPopup();
    EXPECT_EQ(items(*dialog.ComboBoxPrinter),
              QStringList({QStringLiteral("nova"), QStringLiteral("sdilena")}));
    EXPECT_EQ(dialog.ComboBoxPrinter->GetPrinterName(), QStringLiteral("sdilena"));
    EXPECT_EQ(dialog.ComboBoxPrinter->GetPrinterIndex(), 1);
    dialog.ComboBoxPrinter->hidePopup();

    for (const char *queue : {"sdilena", "nova"})
        EXPECT_TRUE(lpadmin({QStringLiteral("-x"), QString::fromLatin1(queue)})) << queue;
}

} // namespace
