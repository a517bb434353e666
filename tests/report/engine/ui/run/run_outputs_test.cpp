// What a run of a report over a memory table hands on: copies on the PDF queue of the
// private print server (from PrintTo and from the preview's print), metafile pages
// that independent readers read, and the data set after a run that deleted the
// record it started on.

#include "report/engine/page/printers/Printers.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/ui/TComboBoxPrinter.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/TPanelCanvasSest.h"
#include "report/engine/ui/TSestPrintDlg.h"
#include "report/engine/ui/run/ReportEntryPoints.h"
#include "tests/report/engine/store/MetafileReaders.h"
#include "tests/report/engine/ui/PreviewTestSupport.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/report/engine/ui/WhenPreviewShown.h"
#include "tests/report/engine/ui/run/MemoryTableReport.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace
{

// One record to a page: the body is nearly as high as the printable area.
const char kCropTemplate[] = "I,0,\"Plodiny\"\n"
                             "I,1,6,40,1\n"
                             "I,2,0,827,1169,50,50,50,50,1,0\n"
                             "I,3,2,1,1000,0\n"
                             "T,2,PLODINA,0,0,400,30,Arial,14,0,0,0,0,238,\"\",0,0,0\n";

// The copies the newest job of the PDF queue asked for; 1 when it did not say.
int newestJobCopies()
{
    const std::vector<QueueJob> jobs = queueJobs("pdf");
    const int newest = jobs.empty() ? 0 : jobs.back().id;
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 "ipp://localhost/printers/pdf");
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", newest);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    ipp_attribute_t *copies = ippFindAttribute(response, "copies", IPP_TAG_INTEGER);
    const int result = copies ? ippGetInteger(copies, 0) : 1;
    ippDelete(response);
    return result;
}

class CropRun : public MemoryTableReport
{
public:
    void SetUp() override
    {
        plat::FieldDefs defs;
        defs.add(QStringLiteral("PLODINA"), plat::FieldType::String, 20);
        setUpReport(kCropTemplate, defs, {{"Jecmen1"}, {"Jecmen2"}, {"Jecmen3"}});
    }
};

class CropPrint : public CropRun
{
public:
    void SetUp() override
    {
        CropRun::SetUp();
        ASSERT_TRUE(QFile::resize(pdfqueue::output(), 0));
        SelectPrinter(indexOfQueue(QStringLiteral("pdf")));
        report.PrintCopies = 2;
    }

    // The queue's document holds the pages whose texts are given, each as often as the
    // job's copies say, and the job asked for two copies.
    static void expectTwoCopiesOf(const QStringList &texts)
    {
        EXPECT_EQ(newestJobCopies(), 2);
        EXPECT_EQ(pdfqueue::pageCount(), 2 * texts.size());
        const QString printed = pdfqueue::text();
        for (const QString &text : texts)
            EXPECT_EQ(printed.count(text), 2) << text.toStdString() << " in " << printed.toStdString();
    }
};

TEST_F(CropPrint, PrintToAsksTheQueueForTheReportsCopies)
{
    report.StartPage = 2;
    ASSERT_EQ(PrintTo(report, indexOfQueue(QStringLiteral("pdf")), QString()), seDone);
    pdfqueue::waitUntilIdle();
    EXPECT_EQ(pdfqueue::newestJobTitle(), QStringLiteral("Plodiny"));
    expectTwoCopiesOf({"Jecmen2", "Jecmen3"});
    EXPECT_FALSE(pdfqueue::text().contains(QStringLiteral("Jecmen1")));
}

// The print dialog offers the current printer, the pages from StartPage to the lesser
// of EndPage and the page count, and the report's copies; the job asks for the
// dialog's copies.
TEST_F(CropPrint, ThePreviewsPrintAsksTheQueueForTheDialogsCopies)
{
    const struct Case {
        bool currentPage;
        QStringList texts;
    } cases[] = {{false, {"Jecmen1", "Jecmen2", "Jecmen3"}}, {true, {"Jecmen2"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.currentPage);
        ASSERT_TRUE(QFile::resize(pdfqueue::output(), 0));
        QList<int> preset;
        whenPreviewShown([&](TFormSestP &form) {
            form.ActionPgDn->trigger();
            whenShown<TSestPrintDlg>([&](TSestPrintDlg &dialog) {
                preset = {dialog.ComboBoxPrinter->GetPrinterIndex(), dialog.SpinEditOd->value(),
                          dialog.SpinEditDo->value(), dialog.SpinEditKopie->value()};
                dialog.CheckBoxActualPage->setChecked(c.currentPage);
                dialog.BtnPrint->click();
            });
            form.ActionPrint->trigger();
            form.ActionKonec->trigger();
        });
        ASSERT_EQ(Preview(report), 1);
        pdfqueue::waitUntilIdle();
        EXPECT_EQ(preset, (QList<int>{indexOfQueue(QStringLiteral("pdf")), 1, 3, 2}));
        EXPECT_EQ(pdfqueue::newestJobTitle(), QStringLiteral("Tisková sestava"));
        expectTwoCopiesOf(c.texts);
    }
}

// The preview opens as the report sets it: on StartPage, its print action locked by
// PrintDisabled, the user action shown with its caption and calling the report with
// the shown page, "Oprava předlohy..." enabled only when editing is allowed.
TEST_F(CropRun, ThePreviewTakesTheReportsSettings)
{
    report.StartPage = 2;
    report.PrintDisabled = true;
    report.PreviewUserAction = true;
    report.PreviewUserCaption = QStringLiteral("Označit přihlášku");
    QList<int> userPages;
    report.OnPreviewCustomEvent = [&userPages](TSestava &, int page) { userPages << page; };
    QStringList seen;
    whenPreviewShown([&seen](TFormSestP &form) {
        seen << form.PanelPrevCisloStrany->text() << QString::number(form.ActionPrint->isEnabled())
             << QString::number(form.ActionUser->isVisible()) << form.ActionUser->text()
             << QString::number(form.ActionEdit->isEnabled());
        form.ActionPgDn->trigger();
        form.ActionUser->trigger();
        form.ActionKonec->trigger();
    });
    ASSERT_EQ(Preview(report), 1);
    EXPECT_EQ(seen, (QStringList{"2", "0", "1", "Označit přihlášku", "0"}));
    EXPECT_EQ(userPages, QList<int>{2}) << "the third page, counted from 0";

    // The designer's preview of the same pages, where "Oprava předlohy..." leads back.
    bool editEnabled = false;
    whenPreviewShown([&editEnabled](TFormSestP &form) {
        editEnabled = form.ActionEdit->isEnabled();
        QTest::keyClick(form.PagePanel, Qt::Key_Escape);
    });
    EXPECT_FALSE(ShowPreview(report, TWindowPlacement{}, 100, true));
    EXPECT_TRUE(editEnabled);
}

// The pages of a run saved from the preview ("Všechny stránky jako EMF/WMF...") and by
// SaveEmfPages and SaveWmfPages: emf2svg reads every EMF page and libwmf every WMF
// page, and each picture holds its own record's text and no other.
TEST_F(CropRun, SavedPagesAreReadByIndependentReaders)
{
    ScriptedPreviewDialogs dialogs;
    ScopedPreviewDialogs useDialogs(dialogs);
    dialogs.fileAnswers = {folder.filePath(QStringLiteral("Nahled.WMF")),
                           folder.filePath(QStringLiteral("Nahled.emf"))};
    whenPreviewShown([](TFormSestP &form) {
        form.VechnystrnkyjakoWMF1Click();
        form.VechnystrnkyjakoWMF1Click();
        form.ActionKonec->trigger();
    });
    ASSERT_EQ(Preview(report), 1);
    ASSERT_EQ(SaveEmfPages(report, folder.filePath(QStringLiteral("strana.emf"))), seDone);
    ASSERT_EQ(SaveWmfPages(report, folder.filePath(QStringLiteral("strana.wmf"))), seDone);
    EXPECT_TRUE(prompter.prompts().empty());

    for (const char *numbered : {"Nahled%1.WMF", "Nahled%1.emf", "strana%1.emf", "strana%1.wmf"})
        for (int page = 1; page <= 3; ++page) {
            const QString name = folder.filePath(QString::fromLatin1(numbered).arg(page));
            SCOPED_TRACE(name.toStdString());
            const bool enhanced = name.endsWith(QStringLiteral(".emf"));
            const ToolRun conversion =
                enhanced ? runTool(QStringLiteral("emf2svg-conv"), {"-i", name, "-o", name + ".svg"})
                         : runTool(QStringLiteral("wmf2svg"), {"-o", name + ".svg", name});
            ASSERT_EQ(conversion.exitCode, 0) << conversion.output.toStdString();
            const QString svg = fileText(name + ".svg");
            const QString texts = enhanced ? svg : charactersOfSvgTexts(svg);
            for (int other = 1; other <= 3; ++other)
                EXPECT_EQ(texts.contains(QStringLiteral("Jecmen%1").arg(other)), other == page)
                    << other << " in " << texts.toStdString();
        }
}

// A record deleted during the run takes its bookmark with it: the run ends as usual,
// the data set is not moved back, and no error is given.
TEST_F(CropRun, ABookmarkGoneAfterTheRunIsSkipped)
{
    QStringList errors;
    report.OnError = [&errors](TSestava &, TSestError error) {
        errors << QString::number(int(error));
        return true;
    };
    // Loads the template as the report would, deleting the current record first.
    report.OnNactiPredlohu = [this](TSestava &r) {
        table.deleteRecord();
        TPredloha text;
        text.SetBytes(kCropTemplate);
        r.SetPredloha(text);
        return true;
    };
    table.next(); // on the second of three records
    whenPreviewShown([](TFormSestP &form) { form.ActionKonec->trigger(); });
    EXPECT_EQ(Preview(report), 1);
    EXPECT_EQ(Output(report).PageCount(), 2);
    EXPECT_TRUE(table.isActive());
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_FALSE(table.controlsDisabled());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(prompter.prompts().empty());
}

} // namespace
