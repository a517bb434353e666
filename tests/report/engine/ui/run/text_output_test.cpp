// A report component's text output: into a stream or a file, and printed on the
// private print server's text-only queue, whose socket device the test listens on.

#include "report/engine/page/printers/Printers.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/TFormInfo.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/TSestPrintDlg.h"
#include "report/engine/ui/run/ReportEntryPoints.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/report/engine/ui/WhenPreviewShown.h"
#include "tests/report/engine/ui/run/CropPages.h"
#include "tests/support/PrintQueues.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

namespace
{

// Clicks "Přerušit" as soon as the progress box offers it while sending (the box of
// the page generation before offers it too).
class StopWhenOffered : public QObject
{
public:
    StopWhenOffered()
    {
        // With an interval of 0 the timer fires whenever the event loop has nothing else waiting,
        // so the check runs only while the output itself lets events run.
        m_poll.setInterval(0);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<TFormInfo *>(window);
                    box && box->isVisible() && box->Button1->isEnabled() &&
                    box->LabelText->text().startsWith(QStringLiteral("Odesílám"))) {
                    box->Button1->click();
                    m_poll.stop();
                }
        });
        m_poll.start();
    }

private:
    QTimer m_poll;
};

class TextOutput : public ::testing::Test
{
public:
    void SetUp() override
    {
        useCropTemplate(report, folder, source);
        report.BeforePrint = [this](TSestava &) { events << QStringLiteral("before print"); };
        report.AfterPrint = [this](TSestava &) { events << QStringLiteral("after print"); };
        report.OnError = [this](TSestava &, TSestError error) {
            events << QStringLiteral("error %1").arg(int(error));
            return true;
        };
        crops.open();
    }

    // The text of the last run's pages, one copy, as the store writes it.
    QByteArray storeText(int copies = 1)
    {
        // The store writes with the report's settings as they are now, so call this before
        // changing the ones a run used. `copies` is given apart from report.PrintCopies and has to
        // match it by hand.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        bool cancel = false;
        EXPECT_TRUE(Output(report).WriteText(buffer, 1, cancel, QString(), copies, 9999));
        return buffer.data();
    }
    QByteArray fileText(const QString &name)
    {
        // A file that cannot be opened reads as empty, the same as an empty file.
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order: `source` points to `crops` and so must follow it,
    // and `guard`, being first, goes last, after the report.
    PageSetupGuard guard;
    TestDataSet crops{cropDefs(), cropRows(3)};
    plat::DataSource source{&crops};
    QTemporaryDir folder;
    TSestava report;
    QStringList events;
};

TEST_F(TextOutput, ToAStreamAndToAFileInTheReportsLanguageAndCopies)
{
    report.ExportLanguage = slASCII;
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    ASSERT_EQ(PrintToStream(report, stream), seDone);
    EXPECT_EQ(events, (QStringList{"before print", "after print"}));
    const QByteArray once = stream.data();
    EXPECT_EQ(once, storeText());
    // Three rows of data give three pages of 70 lines, so 210 line ends.
    EXPECT_EQ(once.count("\r\n"), 3 * 70);
    EXPECT_TRUE(once.startsWith("            repka 1   ")) << "column 13, no Czech letter left";

    report.PrintCopies = 2;
    report.LineSpacing = 2;
    const QString name = folder.filePath(QStringLiteral("vystup.txt"));
    QFile stale(name);
    // The old content shows that the file is replaced: if any of it remained behind the new text,
    // the comparison with storeText(2) would fail.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray(100000, 'x'));
    stale.close();
    ASSERT_EQ(PrintToFile(report, name), seDone);
    const QByteArray twice = fileText(QStringLiteral("vystup.txt"));
    EXPECT_EQ(twice.count("\r\n"), 2 * 3 * 35) << "three rows to an inch, two copies";
    EXPECT_EQ(twice, storeText(2));
    // Equal halves mean that whole copies follow each other. Pages repeated one by one, as 1 1 2 2
    // 3 3, would give the halves 1 1 2 and 2 3 3.
    EXPECT_EQ(twice.left(twice.size() / 2), twice.mid(twice.size() / 2));

    // The report's own stream entry point writes the pages there are without a run.
    QBuffer again;
    again.open(QIODevice::WriteOnly);
    EXPECT_EQ(PrintTextToStream(report, again), seDone);
    EXPECT_EQ(again.data(), twice);

    // Before any run there are no pages: nothing is written, and that is no failure.
    TSestava fresh;
    QBuffer nothing;
    nothing.open(QIODevice::WriteOnly);
    EXPECT_EQ(PrintTextToStream(fresh, nothing), seDone);
    EXPECT_TRUE(nothing.data().isEmpty());
}

TEST_F(TextOutput, AFileThatCannotBeWrittenGives6AndStoppingTheCopyGives3)
{
    events.clear();
    EXPECT_EQ(PrintToFile(report, folder.filePath(QStringLiteral("chybi/vystup.txt"))), seFileError);
    // The pages are still generated when the file cannot be opened, so both events come. The
    // failure is told by the return value alone: an OnError call would add an entry here.
    EXPECT_EQ(events, (QStringList{"before print", "after print"}));
    EXPECT_EQ(PrintToFile(report, folder.path()), seFileError) << "a folder";
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_EQ(PrintToStream(report, readOnly), seFileError);

    // Enough copies that the file takes several pieces: the copy stops after the first.
    report.PrintCopies = 40;
    // Forty copies of three pages with 70 lines each make 8400 lines.
    const QString name = folder.filePath(QStringLiteral("cast.txt"));
    // Must exist before PrintToFile is called, because its timer can only tick while that call
    // runs events.
    StopWhenOffered stop;
    EXPECT_EQ(PrintToFile(report, name), seCancelled);
    const QByteArray partial = fileText(QStringLiteral("cast.txt"));
    const QByteArray whole = storeText(40);
    EXPECT_GT(partial.size(), 0);
    EXPECT_LT(partial.size(), whole.size());
    // The part written before the stop stays in the file, and it is an unbroken beginning of the
    // full text.
    EXPECT_TRUE(whole.startsWith(partial));
}

class TextPrinter : public TextOutput
{
public:
    void SetUp() override
    {
        TextOutput::SetUp();
        // The port has to be listening before a test prints, since the queue's device connects to
        // it to deliver the job.
        listener = listenOnTextQueue();
        ASSERT_GE(listener, 0) << "the text queue's port is taken";
    }
    void TearDown() override
    {
        // The wait comes before the close so that a job still being sent keeps its receiver. A
        // timeout's ASSERT leaves only the helper, so the socket is closed even then.
        waitUntilQueueIsIdle("text");
        if (listener >= 0)
            ::close(listener);
    }

    // GoogleTest runs TearDown even after a fatal failure in SetUp, so -1 marks that there is no
    // socket to close.
    int listener = -1;
};

TEST_F(TextPrinter, PrintToATextOnlyPrinterSendsTheTextAtTheReportsLineSpacing)
{
    const int text = indexOfQueue(QStringLiteral("text"));
    // Another printer is made current so that the last check can tell that printing by index
    // leaves the user's selection as it was.
    SelectPrinter(indexOfQueue(QStringLiteral("pdf")));
    report.StartPage = 2;
    report.PrintCopies = 2;
    report.LineSpacing = 1;
    report.ExportLanguage = slCP852;
    ASSERT_EQ(PrintTo(report, text, QString()), seDone);
    EXPECT_EQ(events, (QStringList{"before print", "after print"}));
    // StartPage 2 of three pages leaves pages 2 and 3. At this spacing a page has 46 lines instead
    // of 70, so a copy has 92 line ends.
    const QByteArray copy = pagesWithFormFeeds(Output(report), 2, 3);
    EXPECT_EQ(copy.count("\r\n"), 2 * 46);
    // 0xFD is "ř" in code page 852. The literal is split because a hex escape takes every hex
    // digit that follows, and the "e" of "epka" is one.
    EXPECT_TRUE(copy.contains("\xfd"
                              "epka 2"));
    // Each copy arrives over a connection of its own, so it is received and compared separately.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(receiveOneConnection(listener), copy) << "copy " << i + 1;
    EXPECT_EQ(GetCurrentPrinterIndex(), indexOfQueue(QStringLiteral("pdf")));
}

TEST_F(TextPrinter, ThePreviewPrintsThroughTheGridOnATextOnlyPrinter)
{
    SelectPrinter(indexOfQueue(QStringLiteral("text")));
    // The handlers are set from the outside in: the preview's before Preview is called, the print
    // dialog's before ActionPrint opens that dialog.
    whenPreviewShown([](TFormSestP &form) {
        whenShown<TSestPrintDlg>([](TSestPrintDlg &dialog) {
            dialog.SpinEditOd->setValue(1);
            dialog.SpinEditDo->setValue(2);
            dialog.BtnPrint->click();
        });
        form.ActionPrint->trigger();
        form.ActionKonec->trigger();
    });
    ASSERT_EQ(Preview(report), 1);
    // The range 1 to 2 set in the dialog must leave out the third page.
    EXPECT_EQ(receiveOneConnection(listener), pagesWithFormFeeds(Output(report), 1, 2));
}

} // namespace
