// Printing into a file through the port "FILE:": the job asks for a file and goes
// there, as a PDF file from a graphic printer and as the raw bytes from a text-only
// one, and never to the print queue.

#include "report/engine/page/printers/Printers.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/TPrintDialogTyp.h"
#include "report/engine/ui/TSestPrintDlg.h"
#include "report/engine/ui/run/ReportEntryPoints.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/ui/PreviewTestSupport.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/report/engine/ui/WhenPreviewShown.h"
#include "tests/report/engine/ui/run/CropPages.h"
#include "tests/support/PrintQueues.h"
#include "tests/support/ReadOnlyFolder.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

namespace
{

// Every job the queue has had, ended or not.
int jobsOf(const char *queue)
{
    return int(queueJobs(queue).size());
}

// The baselines taken in SetUp are what expectNothingQueued compares with, so a test that prints
// on a queue on purpose has to renew them before calling it again. Each expected question for a
// file needs its answer pushed beforehand, and TearDown fails the test if one is left over.
class PrintToFilePort : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        writeTemplate(0);
        report.SetDataSource(&source);
        report.ReportDirIgnore = false;
        report.SetReportDir(folder.path());
        report.SetReportName(QStringLiteral("osevy.pts"));
        crops.open();
        // A job that wrongly reached the text queue ends here instead of waiting.
        listener = listenOnTextQueue();
        ASSERT_GE(listener, 0) << "the text queue's port is taken";
        // The size must start at zero because expectNothingQueued takes any byte in the queue's
        // output as a stray print.
        ASSERT_TRUE(QFile::resize(pdfqueue::output(), 0));
        pdfJobs = jobsOf("pdf");
        textJobs = jobsOf("text");
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.fileAnswers.empty()) << "a file was not asked for";
        // The wait comes before the close: a stray job still on its way to the text queue needs
        // the listener open to finish. TearDown runs even when an assertion in SetUp failed, hence
        // the check of the descriptor below.
        waitUntilQueueIsIdle("text");
        if (listener >= 0)
            ::close(listener);
    }

    void writeTemplate(int orientation)
    {
        QFile file(folder.filePath(QStringLiteral("osevy.pts")));
        // A failed assertion here leaves this helper but not the calling test. The file is flushed
        // and closed when the function returns, so a run started afterwards reads the complete
        // template.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(cropPagesTemplate(orientation));
    }
    QString path(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }
    QByteArray contentOf(const QString &name) const
    {
        QFile file(name);
        // A file that cannot be opened gives empty bytes, which shows up as a mismatch when the
        // caller expects content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void expectNothingQueued()
    {
        // Ended jobs count too, so one that slipped through and finished quickly is still noticed.
        EXPECT_EQ(jobsOf("pdf"), pdfJobs);
        EXPECT_EQ(jobsOf("text"), textJobs);
        EXPECT_EQ(QFile(pdfqueue::output()).size(), 0);
    }

    PageSetupGuard guard;
    // Order matters for these pairs: the data source points at the data set, and the scope below
    // refers to the scripted dialogs, so each is declared after what it uses and destroyed before
    // it.
    TestDataSet crops{cropDefs(), cropRows(3)};
    plat::DataSource source{&crops};
    QTemporaryDir folder;
    TSestava report;
    ScriptedPreviewDialogs dialogs;
    ScopedPreviewDialogs useDialogs{dialogs};
    int listener = -1;
    int pdfJobs = 0, textJobs = 0;
};

TEST_F(PrintToFilePort, AGraphicPrinterWritesTheQueuesPagesAsAPdfFileInTheReportsOrientation)
{
    const int pdf = indexOfQueue(QStringLiteral("pdf"));
    report.StartPage = 2;
    const struct {
        int orientation;
        const char *port;
        bool wide;
    } cases[] = {{0, "FILE:", false}, {1, "file:", true}};
    // Both rounds write to the same two file names, so the second also has to replace the first
    // round's files. Its port is in lower case, which must work like the upper-case spelling.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.port);
        writeTemplate(c.orientation);
        const QString once = path("jednou.pdf"), twice = path("dvakrat.pdf");
        for (const auto &[copies, file] : {std::pair{1, once}, std::pair{2, twice}}) {
            report.PrintCopies = copies;
            dialogs.fileAnswers.push_back(file);
            ASSERT_EQ(PrintTo(report, pdf, QString::fromUtf8(c.port)), seDone);
        }
        expectNothingQueued();
        // In the upright round the three pages less the skipped first give 2 in the single file
        // and 4 in the double one.
        EXPECT_EQ(pdfqueue::pageCount(once), Output(report).PageCount() - 1) << "from page 2";
        EXPECT_EQ(pdfqueue::pageCount(twice), 2 * pdfqueue::pageCount(once));
        // Page counts alone would also accept pages 2, 2, 3, 3; the repeated text demands 2, 3, 2,
        // 3.
        EXPECT_EQ(pdfqueue::text(twice), pdfqueue::text(once).repeated(2)) << "each copy whole";
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
                .match(pdfqueue::tool(QStringLiteral("pdfinfo"), {once}));
        ASSERT_TRUE(size.hasMatch());
        // A size of 595 x 842, for example, compares as false and so counts as upright.
        EXPECT_EQ(size.captured(1).toDouble() > size.captured(2).toDouble(), c.wide);

        // The same job on the queue prints what the file holds.
        report.PrintCopies = 1;
        ASSERT_EQ(PrintTo(report, pdf, QString()), seDone);
        pdfqueue::waitUntilIdle();
        EXPECT_EQ(pdfqueue::pageCount(), pdfqueue::pageCount(once));
        EXPECT_EQ(pdfqueue::text(), pdfqueue::text(once));
        // The deliberate queue job left output and raised the job count, so both are reset for the
        // next round's expectNothingQueued. The text queue was not used and keeps its baseline.
        ASSERT_TRUE(QFile::resize(pdfqueue::output(), 0));
        pdfJobs = jobsOf("pdf");
    }
    writeTemplate(0);
    report.PrintCopies = 1;
    dialogs.fileAnswers.push_back(path("tisk.pdf"));
    ASSERT_EQ(PrintTo(report, pdf, QStringLiteral("FILE:")), seDone);
    EXPECT_EQ(pdfqueue::text(path("tisk.pdf")), QStringLiteral("řepka 2\n\n\fřepka 3\n\n\f"));
    // Five questions: two files in each of the two rounds and the last one here. The queue prints
    // in between must not add any.
    EXPECT_EQ(dialogs.filters,
              QStringList(5, QStringLiteral("Soubor PDF (*.pdf)|*.PDF|Všechny soubory (*.*)|*.*")));
    EXPECT_EQ(dialogs.suffixes, QStringList(5, QStringLiteral("pdf")));
    EXPECT_EQ(dialogs.singleFiles, std::vector<bool>(5, true));
}

TEST_F(PrintToFilePort, ATextOnlyPrinterWritesTheRawJobsBytesForEveryCopy)
{
    report.StartPage = 2;
    report.PrintCopies = 2;
    report.LineSpacing = 1;
    report.ExportLanguage = slCP852;
    const QString name = path("tisk.txt");
    QFile stale(name);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The old content is far longer than the job, so a write that failed to truncate would leave a
    // tail of x and break the comparison below.
    stale.write(QByteArray(100000, 'x'));
    stale.close();
    dialogs.fileAnswers.push_back(name);
    ASSERT_EQ(PrintTo(report, indexOfQueue(QStringLiteral("text")), QStringLiteral("FILE:")), seDone);

    const QByteArray copy = pagesWithFormFeeds(Output(report), 2, 3);
    // In CP852 the letter ř is the byte FD. The literal is split because the following e would
    // otherwise be read as another hex digit of the escape. This check is needed since the
    // expected bytes come from the same report's output.
    EXPECT_TRUE(copy.contains("\xfd"
                              "epka 2"))
        << "in the report's language";
    // The file holds both copies itself, one after the other, form feeds included.
    EXPECT_EQ(contentOf(name), copy + copy);
    EXPECT_EQ(dialogs.filters,
              QStringList{QStringLiteral("Textový soubor (*.txt)|*.TXT|Všechny soubory (*.*)|*.*")});
    EXPECT_EQ(dialogs.suffixes, QStringList{QStringLiteral("txt")});
    expectNothingQueued();
}

TEST_F(PrintToFilePort, CancellingTheQuestionGives3AndAFileThatCannotBeWrittenGives6)
{
    const QString lockedFolder = path("zamceno");
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("zamceno")));
    const ReadOnlyFolder locked(lockedFolder);
    const struct {
        const char *queue;
        std::optional<QString> answer;
        TSestError result;
    } cases[] = {
        {"pdf", std::nullopt, seCancelled},
        {"text", std::nullopt, seCancelled},
        {"pdf", path("chybi/tisk.pdf"), seFileError},
        {"text", path("chybi/tisk.txt"), seFileError},
        {"pdf", folder.path(), seFileError},
        {"pdf", lockedFolder + QStringLiteral("/tisk.pdf"), seFileError},
        {"text", lockedFolder + QStringLiteral("/tisk.txt"), seFileError},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.queue) + " " + c.answer.value_or(QStringLiteral("cancel")).toStdString());
        // Where the folder could not be made read-only, as can happen for a privileged user,
        // writing there would succeed, so these cases are skipped.
        if (c.answer && c.answer->startsWith(lockedFolder) && !locked.locked())
            continue;
        dialogs.fileAnswers.push_back(c.answer);
        EXPECT_EQ(PrintTo(report, indexOfQueue(QString::fromUtf8(c.queue)), QStringLiteral("FILE:")),
                  c.result);
        // One answer is an existing folder, so the test is for a regular file and not for mere
        // existence.
        EXPECT_FALSE(c.answer && QFileInfo(*c.answer).isFile()) << "nothing left behind";
    }
    // Hidden entries are listed as well, so that a leftover temporary file with a leading dot is
    // caught.
    EXPECT_EQ(QDir(lockedFolder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              (QStringList{QStringLiteral("osevy.pts"), QStringLiteral("zamceno")}));
    expectNothingQueued();
}

TEST_F(PrintToFilePort, AnotherPortPrintsOnTheQueueWithoutAQuestion)
{
    report.EndPage = 1;
    ASSERT_EQ(PrintTo(report, indexOfQueue(QStringLiteral("text")), QStringLiteral("LPT1:")), seDone);
    // The bytes are taken from the socket the text queue sends to, which shows that the job really
    // went through the queue.
    EXPECT_EQ(receiveOneConnection(listener), pagesWithFormFeeds(Output(report), 1, 1));
    EXPECT_TRUE(dialogs.filters.isEmpty());
}

TEST_F(PrintToFilePort, ThePreviewsDialogHidesTheOptionAndPrintsIntoAFileWhenItIsOfferedAndTicked)
{
    SelectPrinter(indexOfQueue(QStringLiteral("pdf")));
    bool hiddenByDefault = false;
    // The handlers are set before the call that opens each window, because that call does not
    // return until the window closes. The first dialog is cancelled and must not ask for a file;
    // the single answer pushed below belongs to the second.
    whenPreviewShown([&](TFormSestP &form) {
        whenShown<TSestPrintDlg>([&](TSestPrintDlg &dialog) {
            // isHidden tells whether the box itself was hidden, whatever the state of its parents.
            // The flag starts as false, so a dialog that never opened fails the test too.
            hiddenByDefault = dialog.CheckBoxToFile->isHidden();
            dialog.BtnCancel->click();
        });
        form.ActionPrint->trigger();
        form.PrintDialog->ShowToFile = true;
        whenShown<TSestPrintDlg>([](TSestPrintDlg &dialog) {
            dialog.CheckBoxToFile->setChecked(true);
            dialog.SpinEditOd->setValue(1);
            dialog.SpinEditDo->setValue(2);
            dialog.BtnPrint->click();
        });
        form.ActionPrint->trigger();
        // Closing the preview lets Preview return.
        form.ActionKonec->trigger();
    });
    dialogs.fileAnswers.push_back(path("nahled.pdf"));
    ASSERT_EQ(Preview(report), 1);
    EXPECT_TRUE(hiddenByDefault);
    EXPECT_EQ(pdfqueue::pageCount(path("nahled.pdf")), 2);
    EXPECT_TRUE(pdfqueue::text(path("nahled.pdf")).contains(QStringLiteral("řepka 2")));
    expectNothingQueued();
}

} // namespace
