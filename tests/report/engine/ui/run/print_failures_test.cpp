// Printing when the print server is stopped, refuses the job, or has lost the chosen
// queue: from the preview, broken before it prints or while its print dialog is open
// (the register's list prints through it too), Print and PrintTo. Each tells the user
// in Czech, naming the printer or saying that there is none, and nothing is printed on
// another queue. The cases break a private print server of this test's own.

#include "platform/gfx/printing/PrintStatus.h"
#include "platform/ui/ScriptedPrompter.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/TComboBoxPrinter.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/TSestPrintDlg.h"
#include "report/engine/ui/run/ReportEntryPoints.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/ui/PreviewTestSupport.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/report/engine/ui/run/CropPages.h"

#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <functional>

namespace
{

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A print server of the test's own with the queues "pdf" and "text", which the cases
// stop, make refuse jobs or rob of a queue, and which is made whole again after each.
class OwnServer
{
public:
    OwnServer()
    {
        m_folder.setAutoRemove(true);
        // The server's filters run as another user, who must reach the folder.
        QFile::setPermissions(m_folder.path(), QFile::permissions(m_folder.path()) | QFile::ExeOther |
                                                   QFile::ReadOther | QFile::ExeGroup | QFile::ReadGroup);
    }
    ~OwnServer() { script({QStringLiteral("stop")}); }

    QString socket() const { return m_folder.filePath(QStringLiteral("cups.sock")); }

    // Running, with both queues, both accepting jobs; this process talks to it.
    bool restore()
    {
        if (!script({QStringLiteral("start")}))
            return false;
        for (const char *queue : {"pdf", "text"})
            if (!run(QStringLiteral("cupsaccept"),
                     {QStringLiteral("-h"), socket(), QString::fromLatin1(queue)}))
                return false;
        qputenv("CUPS_SERVER", socket().toLocal8Bit());
        cupsSetServer(socket().toLocal8Bit().constData());
        return true;
    }
    bool stop() { return script({QStringLiteral("stop")}) && !plat::PrintServerReachable(); }
    bool refuseJobs(const QString &queue)
    {
        return run(QStringLiteral("cupsreject"), {QStringLiteral("-h"), socket(), queue});
    }
    bool removeQueue(const QString &queue)
    {
        run(QStringLiteral("lpadmin"), {QStringLiteral("-h"), socket(), QStringLiteral("-x"), queue});
        return indexOfQueue(queue) < 0;
    }

private:
    bool script(QStringList arguments)
    {
        arguments << QStringLiteral("--dir") << m_folder.path();
        return run(qEnvironmentVariable("POLNAR_SOURCE_DIR") + QStringLiteral("/scripts/cups-local"),
                   arguments);
    }

    QTemporaryDir m_folder{QStringLiteral("/tmp/tisk-XXXXXX")};
};

int jobCount(const QString &queue)
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs(&jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return std::max(count, 0);
}

class PrintFailures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useCropTemplate(report, folder, source);
        crops.open();
    }

    // "Tisk" in the preview's print dialog on `queue`, broken while the dialog is open.
    void printFromPreview(const QString &queue, const std::function<void()> &breakIt)
    {
        PageFiller filler;
        filler.numberedPages(2);
        TFormSestP form;
        form.SetStore(&filler.store);
        whenShown<TSestPrintDlg>([&](TSestPrintDlg &window) {
            window.ComboBoxPrinter->SetPrinterIndex(indexOfQueue(queue));
            breakIt();
            window.BtnPrint->click();
        });
        form.ActionPrint->trigger();
    }
    // Printing from the preview after the break, with "Tisk" in the print dialog as it
    // opens, when it opens: it does not without printers.
    void printFromBrokenPreview(const std::function<void()> &breakIt)
    {
        PageFiller filler;
        filler.numberedPages(2);
        TFormSestP form;
        form.SetStore(&filler.store);
        breakIt();
        if (!GetPrinterNames().isEmpty())
            whenShown<TSestPrintDlg>([](TSestPrintDlg &window) { window.BtnPrint->click(); });
        form.ActionPrint->trigger();
    }

    PageSetupGuard guard;
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter usePrompter{prompter};
    TestDataSet crops{cropDefs(), cropRows(3)};
    plat::DataSource source{&crops};
    QTemporaryDir folder;
    TSestava report;
};

TEST_F(PrintFailures, EachPlaceThatPrintsSaysWhyAndNothingGoesToAnotherQueue)
{
    OwnServer server;
    enum Place { DialogOpen, Preview, Print, PrintTo };
    const QString placeNames[] = {QStringLiteral("preview's dialog"), QStringLiteral("preview"),
                                  QStringLiteral("Print"), QStringLiteral("PrintTo")};
    // Each breakage can be applied again to a server it has broken already.
    struct Case {
        QString breakage;
        std::function<bool(const QString &queue)> breakIt;
        QString caption;
        QString message; // %1: the printer
        QList<Place> places;
    };
    const QString error = QStringLiteral("Chyba");
    const Case cases[] = {
        {QStringLiteral("server stopped"),
         [&](const QString &) { return server.stop(); },
         error,
         QStringLiteral("Tiskový server není dostupný, na tiskárně „%1“ nelze tisknout."),
         {DialogOpen, Preview, Print, PrintTo}},
        // A process that started without a print server has never known a printer.
        {QStringLiteral("no printer ever known"),
         [&](const QString &) {
             CurrentPrinter().setPrinterName(QString());
             return server.stop();
         },
         QStringLiteral("Varování"),
         QStringLiteral("V systému není nainstalovaná žádná tiskárna. Tiskový server není dostupný."),
         {Preview, Print, PrintTo}},
        {QStringLiteral("job refused"),
         [&](const QString &queue) { return server.refuseJobs(queue); },
         error,
         QStringLiteral("Tiskárna „%1“ tiskovou úlohu odmítla."),
         {DialogOpen, Print, PrintTo}},
        // PrintTo names its printer by its place in the list as it is at the call. Gone
        // before the preview prints, the current printer is the one its dialog leaves.
        {QStringLiteral("queue removed"),
         [&](const QString &queue) { return server.removeQueue(queue); },
         error,
         QStringLiteral("Tiskárna „%1“ již není k dispozici. Nic nebylo vytištěno."),
         {DialogOpen, Preview, Print}},
    };
    for (const QString &queue : {QStringLiteral("pdf"), QStringLiteral("text")})
        for (const Case &c : cases) {
            ASSERT_TRUE(server.restore());
            const QString other =
                queue == QStringLiteral("pdf") ? QStringLiteral("text") : QStringLiteral("pdf");
            const int otherJobs = jobCount(other);
            const int ownJobs = jobCount(queue);
            for (const Place place : c.places) {
                SCOPED_TRACE((queue + u' ' + c.breakage + u' ' + placeNames[place]).toStdString());
                // The queue the place prints on is the current printer; a stopped server
                // keeps it current unless the process forgot it.
                if (!plat::PrintServerReachable() && CurrentPrinter().printerName() != queue) {
                    ASSERT_TRUE(server.restore());
                }
                if (plat::PrintServerReachable()) {
                    if (indexOfQueue(queue) < 0) {
                        ASSERT_TRUE(server.restore());
                    }
                    SelectPrinter(indexOfQueue(queue));
                }
                ASSERT_EQ(CurrentPrinter().printerName(), queue);
                const int index = GetCurrentPrinterIndex();
                const size_t promptsBefore = prompter.prompts().size();
                prompter.answer(0);
                bool broken = false;
                const auto breakIt = [&] { broken = c.breakIt(queue); };
                switch (place) {
                case DialogOpen:
                    printFromPreview(queue, breakIt);
                    break;
                case Preview:
                    printFromBrokenPreview(breakIt);
                    break;
                case Print:
                    breakIt();
                    EXPECT_NE(::Print(report), seDone);
                    break;
                case PrintTo:
                    breakIt();
                    EXPECT_NE(::PrintTo(report, index, QString()), seDone);
                    break;
                }
                EXPECT_TRUE(broken);
                ASSERT_EQ(prompter.prompts().size(), promptsBefore + 1) << "one message";
                EXPECT_EQ(prompter.prompts().back().caption.toStdString(), c.caption.toStdString());
                EXPECT_EQ(prompter.prompts().back().text.toStdString(),
                          QString(c.message).replace(QStringLiteral("%1"), queue).toStdString());
            }
            SCOPED_TRACE((queue + u' ' + c.breakage).toStdString());
            ASSERT_TRUE(server.restore());
            EXPECT_EQ(jobCount(other), otherJobs) << "nothing on another queue";
            EXPECT_LE(jobCount(queue), ownJobs) << "nothing on the broken one";
        }
}

} // namespace
