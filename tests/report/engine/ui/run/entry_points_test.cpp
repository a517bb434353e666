// The report's entry points over a small data set: what each returns, which
// messages and events it gives, and that the data set is left as it was found.

#include "platform/error/EDatabaseError.h"
#include "platform/ui/ScriptedPrompter.h"
#include "report/engine/expr/ExpressionEvaluator.h"
#include "report/engine/expr/IdentResolver.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/component/TSestDetail.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/TSestPrintDlg.h"
#include "report/engine/ui/run/DesignerFactory.h"
#include "report/engine/ui/run/ReportEntryPoints.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/report/engine/ui/WhenPreviewShown.h"
#include "tests/support/PrintQueues.h"
#include "tests/support/ReadOnlyFolder.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

namespace
{

// The order of the fields is the order of the values in each row of sowingRows.
plat::FieldDefs sowingDefs()
{
    plat::FieldDefs defs;
    defs.add(QStringLiteral("PLODINA"), plat::FieldType::String, 20);
    defs.add(QStringLiteral("VYMERA"), plat::FieldType::Float);
    return defs;
}

// Row i holds a numbered name and 2.5 * i, so three rows carry 2.5, 5 and 7.5. The number in the
// name tells the tests which records reached the output. A count of 0 gives no rows.
QList<QVariantList> sowingRows(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("pšenice %1").arg(i), 2.5 * i});
    return rows;
}

// Throws in place of opening, so that a run which tries to open its data meets a database error.
struct FailingDataSet : TestDataSet {
    using TestDataSet::TestDataSet;
    void internalOpen() override { throw plat::EDatabaseError(QStringLiteral("no table")); }
};

// A report component over three crops with its template in a folder of its own.
class EntryPoints : public ::testing::Test
{
public:
    // Wires the report to the data set and to a template name, but neither opens the data nor
    // writes the template. A test that needs a run to get further has to do both, or answer the
    // question about opening.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        report.SetDataSource(&source);
        report.ReportDirIgnore = false;
        report.SetReportDir(folder.path());
        report.SetReportName(QStringLiteral("osevy.pts"));
        // Builds a handler that appends its text to the event log. Only the pointer is captured,
        // so the text must outlive the report, as a string literal does.
        const auto note = [this](const char *what) {
            return [this, what](TSestava &) { events << QString::fromUtf8(what); };
        };
        report.BeforePreview = note("before preview");
        report.AfterPreview = note("after preview");
        report.BeforePrint = note("before print");
        report.AfterPrint = note("after print");
        report.BeforeEdit = note("before edit");
        report.AfterEdit = note("after edit");
        // Logs the numeric value of the code, so that a test can find it between the before and
        // after events.
        report.OnError = [this](TSestava &, TSestError error) {
            events << QStringLiteral("error %1").arg(int(error));
            return true;
        };
    }

    // Puts `count` pages with a rectangle each into the report's page store, as a run
    // would have left them.
    void fillPages(int count)
    {
        TSestVystup &store = Output(report);
        for (int page = 0; page < count; ++page) {
            // The stored piece gets a bare pointer to its element, so the fixture keeps the
            // element alive. Holding each through a unique_ptr keeps its address fixed when the
            // vector grows. Pages count from 0 here.
            elements.push_back(std::make_unique<TSiReportElement>(&report));
            elements.back()->Kind = TSiReportElement::kRectangle;
            store.AddElement(std::make_unique<TVystPrvek>(elements.back().get(), 10, 10, 100, 50), page);
        }
    }

    // Joins the questions and messages so far as "caption|text" lines in the order they came, so
    // one comparison checks their number, order and wording. Nothing is cleared by reading them.
    std::string prompts() const
    {
        std::string all;
        for (const auto &p : prompter.prompts())
            all += (p.caption + u'|' + p.text + u'\n').toStdString();
        return all;
    }

    PageSetupGuard guard;
    plat::ScriptedPrompter prompter;
    // The order of these members matters: the scope is built after the prompter it installs, and
    // the source after its data set, and each goes before the object it refers to.
    plat::ScopedPrompter usePrompter{prompter};
    TestDataSet crops{sowingDefs(), sowingRows(3)};
    plat::DataSource source{&crops};
    QTemporaryDir folder;
    TSestava report;
    std::vector<std::unique_ptr<TSiReportElement>> elements;
    QStringList events;
};

TEST_F(EntryPoints, PrintWithoutPrintersWarnsBeforeAnyRun)
{
    // Switches to a print server without queues; the assertion below confirms that before the
    // result of Print is trusted to mean anything.
    useServerOf("POLNAR_CUPS_EMPTY_SERVER");
    ASSERT_TRUE(GetPrinterNames().isEmpty());
    prompter.answer(0);
    EXPECT_EQ(Print(report), seNoPrinter);
    EXPECT_EQ(prompts(), "Varování|V systému není nainstalovaná žádná tiskárna.\n");
    // No event and a closed data set show that the printer check comes before BeforePrint and
    // before the data are touched.
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(crops.isActive());
}

TEST_F(EntryPoints, AFailedPreparationOrTemplateEndsTheRunWithItsCodeBetweenTheEvents)
{
    // The result is expected twice, as the return value and as the number in the logged error
    // event. In the prompts, %1 stands for the full path of the template.
    struct Case {
        const char *name;
        std::function<void(EntryPoints &)> setUp;
        TSestError result;
        const char *prompts;
    };
    // Answer 1 declines to open the data, while 0 accepts, as the tests further down do. The
    // second case opens the data itself, so no question comes and its one answer dismisses the
    // error message.
    const Case cases[] = {
        {"closed data, not opened", [](EntryPoints &t) { t.prompter.answer(1); }, seNothingDone,
         "Potvrzení|Připojená tabulka není aktivní. Zkusit otevřít?\n"},
        {"missing template",
         [](EntryPoints &t) {
             t.crops.open();
             t.prompter.answer(0);
         },
         seNotLoaded, "Chyba|Nebyl nalezen soubor s předlohou tiskové sestavy \"%1\"\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        c.setUp(*this);
        EXPECT_EQ(Preview(report), c.result);
        // A text without %1 comes through arg() unchanged, so the first case can share this
        // comparison.
        EXPECT_EQ(
            prompts(),
            QString::fromUtf8(c.prompts).arg(folder.filePath(QStringLiteral("osevy.pts"))).toStdString());
        // Only the ends of the log are fixed here; the error event has to lie somewhere between
        // them.
        EXPECT_EQ(events.front(), QStringLiteral("before preview"));
        EXPECT_EQ(events.back(), QStringLiteral("after preview"));
        EXPECT_TRUE(events.contains(QStringLiteral("error %1").arg(int(c.result))));
        // Assigning a fresh prompter drops the recorded prompts, so the next case starts from an
        // empty list. The object stays the same one, so it remains installed.
        prompter = plat::ScriptedPrompter();
    }
}

TEST_F(EntryPoints, AFailingOpenGivesItsMessage)
{
    FailingDataSet failing(sowingDefs(), sowingRows(1));
    source.setDataSet(&failing);
    // The first answer agrees to open the data, the second dismisses the message about the
    // failure.
    prompter.answer(0);
    prompter.answer(0);
    EXPECT_EQ(Preview(report), seNothingDone);
    EXPECT_EQ(prompts(), "Potvrzení|Připojená tabulka není aktivní. Zkusit otevřít?\n"
                         "Chyba|Připojenou tabulku se nepodařilo otevřít.\n");
    // The failing data set is local and ends with this test, while the source lives on in the
    // fixture, so it must point back at crops before that.
    source.setDataSet(&crops);
}

TEST_F(EntryPoints, AnExceptionInTheRunLeavesTheDataAsTheyWere)
{
    // The handler is called in the middle of a run, after BeforePreview, and its exception has to
    // travel out through Preview.
    report.OnNactiPredlohu = [](TSestava &) -> bool { throw plat::EDatabaseError(QStringLiteral("broken")); };
    for (const bool openBefore : {true, false}) {
        SCOPED_TRACE(openBefore);
        events.clear();
        if (openBefore) {
            crops.open();
            // Moves to record 2, so that a run which merely went back to the first record would be
            // noticed below.
            crops.next();
        } else {
            crops.close();
            // Agrees to open the data. The run then opened them itself, and must close them again
            // despite the exception.
            prompter.answer(0);
        }
        EXPECT_THROW(Preview(report), plat::EDatabaseError);
        EXPECT_EQ(crops.isActive(), openBefore);
        if (openBefore) {
            EXPECT_EQ(crops.recNo(), 2);
            EXPECT_FALSE(crops.controlsDisabled());
        }
        // AfterPreview fires although the run was thrown out of, and no error event is logged: the
        // caller learns of it from the exception alone.
        EXPECT_EQ(events, (QStringList{"before preview", "after preview"}));
    }
}

TEST_F(EntryPoints, ExportsWriteThePagesOfTheLastRunOnly)
{
    // The page store is still empty, so there is nothing to write and the code says so.
    EXPECT_EQ(SaveEmfPages(report, folder.filePath(QStringLiteral("x.emf"))), seNothingDone);
    fillPages(3);
    EXPECT_EQ(SaveEmfPages(report, folder.filePath(QStringLiteral("x.emf"))), seDone);
    EXPECT_EQ(SaveWmfPages(report, folder.filePath(QStringLiteral("y.wmf"))), seDone);
    // The page number goes before the extension and counts from 1: the store's pages 0 to 2 become
    // x1.emf, x2.emf and x3.emf.
    for (int page = 1; page <= 3; ++page) {
        QFile emf(folder.filePath(QStringLiteral("x%1.emf").arg(page)));
        ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
        // An EMF header carries its signature at byte 40, so the first 44 bytes are enough to
        // check it.
        EXPECT_EQ(emf.read(44).mid(40), QByteArray(" EMF"));
        QFile wmf(folder.filePath(QStringLiteral("y%1.wmf").arg(page)));
        ASSERT_TRUE(wmf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(wmf.read(4).startsWith("\xD7\xCD\xC6\x9A"));
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("x4.emf"))));

    const QString missingFolder = folder.filePath(QStringLiteral("chybi/x.emf"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    struct Case {
        const char *name;
        std::function<TSestError()> save;
        TSestError result;
    };
    // Here pages count from 0, so index 1 is the second page, and 99 and -1 lie outside the three
    // pages. Such an index gives seNothingDone, while a path that cannot be written gives
    // seFileError. The missing folder is tried with a page that exists, so that the file is what
    // fails.
    const Case cases[] = {
        {"page 99", [&] { return SaveEmfPage(report, folder.filePath(QStringLiteral("p.emf")), 99); },
         seNothingDone},
        {"page -1 to a stream", [&] { return SaveWmfPageToStream(report, buffer, -1); }, seNothingDone},
        {"no such folder", [&] { return SaveEmfPage(report, missingFolder, 0); }, seFileError},
        {"pages into no such folder", [&] { return SaveWmfPages(report, missingFolder); }, seFileError},
        {"page 2 to a stream", [&] { return SaveEmfPageToStream(report, buffer, 1); }, seDone},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.save(), c.result) << c.name;
    EXPECT_GT(buffer.size(), 44);

    // A new template text takes the pages with it.
    report.Predloha.SetText(QStringLiteral("I,1,6,40,1\n"));
    // Handing the template over is what empties the page store, even when it is the report's own
    // object with a new text.
    report.SetPredloha(report.Predloha);
    EXPECT_EQ(SaveEmfPages(report, folder.filePath(QStringLiteral("z.emf"))), seNothingDone);
    // The exports report trouble through their codes alone, without asking or telling the user.
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(EntryPoints, RtfIsOneDocumentOfThePagesAndBadInputGivesItsCode)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString name = QStringLiteral("osevy.rtf");
    // Without pages neither export may leave a trace: the stream stays empty and no file appears.
    // The empty buffer also matters further down, where its whole content is compared with the
    // file.
    EXPECT_EQ(SaveRtfToStream(report, buffer), seNothingDone);
    EXPECT_EQ(SaveRtf(report, folder.path(), name), seNothingDone);
    EXPECT_EQ(buffer.size(), 0);
    EXPECT_FALSE(QFile::exists(folder.filePath(name)));

    fillPages(3);
    EXPECT_EQ(SaveRtfToStream(report, buffer), seDone);
    // Page breaks stand only between pages, so three pages have two of them.
    EXPECT_EQ(buffer.data().count("\\page}"), 2);
    EXPECT_TRUE(buffer.data().endsWith("\\par}}"));
    EXPECT_EQ(SaveRtf(report, folder.path(), name), seDone);
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Both ways of saving must give the same bytes.
    EXPECT_EQ(file.readAll(), buffer.data());

    // A stream that cannot be written to is a file error, the same code as for a bad path.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_EQ(SaveRtfToStream(report, readOnly), seFileError);
    EXPECT_EQ(SaveRtf(report, folder.filePath(QStringLiteral("chybi")), name), seFileError);
    // The export must not create the missing folder on its way to failing.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("chybi"))));

    const QString locked = folder.filePath(QStringLiteral("zamceno"));
    ASSERT_TRUE(QDir().mkdir(locked));
    {
        ReadOnlyFolder unwritable(locked);
        // Permissions do not bind every user, a superuser for one, so the refusal is checked only
        // where the folder is really locked.
        if (unwritable.locked()) {
            EXPECT_EQ(SaveRtf(report, locked, name), seFileError);
        }
    }
    // Holds on both paths: a refused export leaves no partial file, and without the lock no export
    // was tried.
    EXPECT_TRUE(QDir(locked).isEmpty());
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(EntryPoints, HtmlPagesGiveTheirCodesAndNameBitmapsByPageAndElement)
{
    const QString dir = folder.path();
    EXPECT_EQ(SaveHtmlPages(report, dir, QStringLiteral("a.html"), QStringLiteral("p.bmp")), seNothingDone);
    fillPages(2);
    // Adds a picture to the second page, next to its rectangle, because only a picture makes the
    // export write a bitmap.
    elements.push_back(std::make_unique<TSiReportElement>(&report));
    elements.back()->Kind = TSiReportElement::kPicture;
    elements.back()->Picture = std::make_unique<QImage>(4, 4, QImage::Format_RGB32);
    auto picture = std::make_unique<TVystPrvek>(elements.back().get(), 0, 0, 10, 10);
    picture->SetPictureFile(QStringLiteral("obr.png"));
    Output(report).AddElement(std::move(picture), 1);

    EXPECT_EQ(SaveHtmlPages(report, dir, QStringLiteral("a.html"), QStringLiteral("p.bmp")), seDone);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("a1.html"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("a3.html"))));
    QFile second(folder.filePath(QStringLiteral("a2.html")));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    // The bitmap name "p.bmp" becomes "p2_1.bmp", with 2 for the page and 1 for the element. The
    // picture's own file name, obr.png, plays no part in it.
    EXPECT_TRUE(second.readAll().contains("<IMG SRC=\"p2_1.bmp\" ALT=\"\">"));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("p2_1.bmp"))));

    const QString missing = folder.filePath(QStringLiteral("chybi"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    struct Case {
        const char *name;
        std::function<TSestError()> save;
        TSestError result;
    };
    // As with the metafiles, the index counts from 0 and is checked against the two pages present:
    // outside them the answer is seNothingDone, and a missing folder gives seFileError for an
    // index that exists.
    const Case cases[] = {
        {"page 99", [&] { return SaveHtmlPage(report, dir, QStringLiteral("x.html"), 99, QString()); },
         seNothingDone},
        {"page -1 to a stream", [&] { return SaveHtmlPageToStream(report, buffer, dir, -1, QString()); },
         seNothingDone},
        {"no such folder",
         [&] { return SaveHtmlPage(report, missing, QStringLiteral("x.html"), 1, QString()); }, seFileError},
        {"pages into no such folder",
         [&] { return SaveHtmlPages(report, missing, QStringLiteral("x.html"), QString()); }, seFileError},
        {"page 2 to a stream",
         [&] { return SaveHtmlPageToStream(report, buffer, dir, 1, QStringLiteral("s")); }, seDone},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.save(), c.result) << c.name;
    EXPECT_TRUE(buffer.data().startsWith("<!DOCTYPE html>\n"));
    // A single page is named without a page number: "s" gives "s1.bmp", and the extension is
    // added.
    EXPECT_TRUE(buffer.data().contains("<IMG SRC=\"s1.bmp\""));
}

// A designer that closes at once with the result it was given.
class FakeDesigner : public TDesignerFactory
{
public:
    // Holds only a reference to the factory and writes its calls there, so the log can still be
    // read after the run has destroyed the designer. The factory must outlive it.
    struct Designer : TDesignerWindow {
        explicit Designer(FakeDesigner &factory) : factory(factory) {}
        QWidget &Window() override { return widget; }
        void LockPrintAction() override { factory.calls << QStringLiteral("lock"); }
        bool AttachReport(TSestavaTyp &, bool flag, bool) override
        {
            // Logs the first of the two flags; the tests expect it to be set, as "attach 1".
            factory.calls << QStringLiteral("attach %1").arg(flag);
            return factory.attaches;
        }
        int ShowModal() override
        {
            // Runs before "shown" is logged and before the result is returned, which lets a test
            // act while the designer counts as open.
            if (factory.onShow)
                factory.onShow();
            factory.calls << QStringLiteral("shown");
            return factory.modalResult;
        }
        FakeDesigner &factory;
        QWidget widget;
    };

    std::unique_ptr<QObject> ShowFormLogo() override
    {
        calls << QStringLiteral("logo");
        return std::make_unique<QObject>();
    }
    std::unique_ptr<TDesignerWindow> CreateDesigner(QWidget *) override
    {
        calls << QStringLiteral("create");
        return creates ? std::make_unique<Designer>(*this) : nullptr;
    }

    bool creates = true;
    bool attaches = true;
    // 1 is the result that counts as finished and gives seDone; 2 gives seCancelled.
    int modalResult = 2;
    std::function<void()> onShow;
    QStringList calls;
};

TEST_F(EntryPoints, TheDesignerIsReachedOnlyThroughARegisteredFactory)
{
    crops.open();
    QFile file(folder.filePath(QStringLiteral("osevy.pts")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A minimal template is enough to load, so that the missing designer is the only thing left to
    // stop Edit.
    file.write("I,1,6,40,1\n");
    file.close();

    prompter.answer(0);
    // With no factory registered the report's Edit answers seCancelled, while EditOwned below
    // answers seNothingDone. Both show one message, hence one queued answer for each call.
    EXPECT_EQ(Edit(report), seCancelled);
    EXPECT_EQ(prompts(), "Chyba|Nedostatek systémových prostředků\n");
    EXPECT_EQ(events, (QStringList{"before edit", "error 3", "after edit"}));

    TSestDetail detail;
    prompter.answer(0);
    EXPECT_EQ(EditOwned(detail, nullptr, false), seNothingDone);

    FakeDesigner designer;
    // Registers a plain pointer to a local object, so it has to be taken back with nullptr before
    // the test ends.
    RegisterDesignerFactory(&designer);
    struct Case {
        bool creates, attaches;
        int modal;
        TSestError edit, owned;
    };
    // The third case refuses the report. Its modal result of 1 must then not count: the report's
    // edit is cancelled and the owned one does nothing.
    for (const Case c : {Case{true, true, 1, seDone, seDone}, Case{true, true, 2, seCancelled, seCancelled},
                         Case{true, false, 1, seCancelled, seNothingDone}}) {
        designer.creates = c.creates;
        designer.attaches = c.attaches;
        designer.modalResult = c.modal;
        report.PrintDisabled = true;
        EXPECT_EQ(EditPlaced(report, TWindowPlacement{QRect(10, 20, 300, 200), TFormPosition::Designed,
                                                      Qt::WindowNoState}),
                  c.edit);
        EXPECT_EQ(EditOwned(detail, nullptr, false), c.owned);
        // The log holds the calls of both edits, and the first four come from EditPlaced. Printing
        // has to be locked before the report is attached.
        EXPECT_EQ(designer.calls.mid(0, 4), (QStringList{"logo", "create", "lock", "attach 1"}))
            << designer.calls.join(u',').toStdString();
        // Cleared for the next case, which again looks at the first four entries.
        designer.calls.clear();
    }
    RegisterDesignerFactory(nullptr);
    // The test opened the data itself, so the edits must leave them open and their controls
    // enabled.
    EXPECT_EQ(crops.isActive(), true);
    EXPECT_FALSE(crops.controlsDisabled());
}

// One record to a page: the body is nearly as high as the printable area.
const char kSowingsTemplate[] = "I,0,\"Osevy\"\n"
                                "I,1,6,40,1\n"
                                "I,2,0,827,1169,50,50,50,50,1,0\n"
                                "I,3,2,1,1000,0\n"
                                "T,2,PLODINA,0,0,400,30,Arial,14,0,0,0,0,238,\"\",0,0,0\n";

class EntryRuns : public EntryPoints
{
public:
    void SetUp() override
    {
        // The base comes first, as it checks the folder and points the report at the file name
        // that is written here.
        EntryPoints::SetUp();
        QFile file(folder.filePath(QStringLiteral("osevy.pts")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed and flushed when SetUp returns, before the test body can load it.
        file.write(kSowingsTemplate);
    }
};

TEST_F(EntryRuns, PreviewShowsTheRunsPagesAndLeavesTheDataWhereTheyWere)
{
    for (const bool openBefore : {true, false}) {
        SCOPED_TRACE(openBefore);
        events.clear();
        if (openBefore) {
            crops.open();
            crops.next();
        } else {
            crops.close();
            prompter.answer(0);
        }
        // Set up before Preview is called, because Preview returns only after the window has been
        // closed. The handler logs what the window shows and then closes it, which puts its entry
        // between the two report events.
        whenPreviewShown([this](TFormSestP &form) {
            events << QStringLiteral("shown %1 of %2, edit %3, zoom %4")
                          .arg(form.PanelPrevCisloStrany->text(), form.PanelPrevPocetStran->text())
                          .arg(form.ActionEdit->isEnabled())
                          .arg(form.ZoomFactor);
            form.ActionKonec->trigger();
        });
        // 1 is the answer for a preview that was closed; 0, further down, asks for the template to
        // be edited.
        EXPECT_EQ(Preview(report), 1);
        // The three records give three pages, the window starts on the first at zoom 1, and
        // editing is disabled.
        EXPECT_EQ(events, (QStringList{"before preview", "shown 1 of 3, edit 0, zoom 1", "after preview"}));
        EXPECT_EQ(crops.isActive(), openBefore);
        if (openBefore) {
            EXPECT_EQ(crops.recNo(), 2);
            EXPECT_FALSE(crops.controlsDisabled());
        }
    }

    // The pages of the run stay for the exports.
    crops.open();
    // The last round closed the data again, so these files can only come from the stored pages.
    EXPECT_EQ(SaveEmfPages(report, folder.filePath(QStringLiteral("x.emf"))), seDone);
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("x%1.emf").arg(page))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("x4.emf"))));

    // "Oprava předlohy..." is the edit answer, not a close.
    whenPreviewShown([](TFormSestP &form) { form.ActionEdit->setEnabled(true), form.ActionEdit->trigger(); });
    // A disabled action ignores trigger(), so the handler has to enable the edit action first.
    EXPECT_EQ(Preview(report), 0);

    // A template that fails to load takes the pages with it.
    QFile::remove(folder.filePath(QStringLiteral("osevy.pts")));
    prompter.answer(0);
    EXPECT_EQ(Preview(report), seNotLoaded);
    // The earlier run left three pages, so seNothingDone here shows that the failed load emptied
    // the store.
    EXPECT_EQ(SaveEmfPages(report, folder.filePath(QStringLiteral("y.emf"))), seNothingDone);
}

TEST_F(EntryRuns, PrintToSendsThePagesTitledWithTheDescriptionAndKeepsThePreviousPrinter)
{
    // Empties the queue's output file, so that the text read below cannot stem from an earlier
    // job.
    ASSERT_TRUE(QFile::resize(qEnvironmentVariable("POLNAR_CUPS_DIR") + QStringLiteral("/out.pdf"), 0));
    const int pdf = indexOfQueue(QStringLiteral("pdf"));
    const int text = indexOfQueue(QStringLiteral("text"));
    // Makes another printer than the target current; otherwise a failure to switch back would go
    // unnoticed.
    SelectPrinter(text);
    crops.open();
    // Printing starts at the second page, so the first record must be missing from the paper.
    report.StartPage = 2;
    EXPECT_EQ(PrintTo(report, pdf, QString()), seDone);
    EXPECT_EQ(GetCurrentPrinterIndex(), text);
    EXPECT_EQ(events, (QStringList{"before print", "after print"}));

    // Printing goes on in the spooler after PrintTo has returned, so the output and the job list
    // are read only once the queue is idle.
    waitUntilQueueIsIdle("pdf");
    const std::vector<QueueJob> jobs = queueJobs("pdf");
    ASSERT_GT(jobs.size(), 0u);
    EXPECT_EQ(report.Popis, QStringLiteral("Osevy")) << "the template's description";
    // The job sent last is this one, and its title must be the description read from the template
    // during the run.
    EXPECT_EQ(jobs.back().title, report.Popis);
    QProcess pdftotext;
    pdftotext.start(
        QStringLiteral("pdftotext"),
        {qEnvironmentVariable("POLNAR_CUPS_DIR") + QStringLiteral("/out.pdf"), QStringLiteral("-")});
    pdftotext.waitForFinished(60000);
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_FALSE(printed.contains(QStringLiteral("pšenice 1")));
    EXPECT_LT(printed.indexOf(QStringLiteral("pšenice 2")), printed.indexOf(QStringLiteral("pšenice 3")));
    // Needed beside the order check: indexOf gives -1 for a missing text, and -1 would count as
    // lying before the third record.
    EXPECT_GE(printed.indexOf(QStringLiteral("pšenice 2")), 0);
}

TEST_F(EntryRuns, AfterTheDesignerTheReportsExpressionsReadItsParametersAgain)
{
    crops.open();
    // The expression &1 below reads the first entry of this list.
    report.Parametry = QStringList{QStringLiteral("Zrušené")};
    // A designer that installs a resolver of its own while it is shown.
    struct OtherResolver : IdentResolver {
        int ResolveIdent(int, TCalcType &value) override
        {
            value.Text = QStringLiteral("návrhář");
            return 0;
        }
    } other;
    FakeDesigner designer;
    // Replaces the installed resolver in the middle of Edit, since the fake designer calls this
    // from ShowModal.
    designer.onShow = [&other] { IdentResolver::Install(&other); };
    RegisterDesignerFactory(&designer);
    EXPECT_EQ(Edit(report), seCancelled);
    RegisterDesignerFactory(nullptr);
    TCalcType value;
    int position = 0;
    // With the designer's resolver still in place this would give its fixed text; the report's
    // parameter shows that Edit installed the report's own again.
    EvaluateExpression(QStringLiteral("&1"), value, position);
    EXPECT_EQ(value.Text, QStringLiteral("Zrušené"));
    // Leaving the designer with the default result 2 logs the same error event as having no
    // designer at all.
    EXPECT_EQ(events, (QStringList{"before edit", "error 3", "after edit"}));
}

TEST_F(EntryRuns, PrintingFromThePreviewFiresTheReportsPrintPreviewEvents)
{
    ASSERT_TRUE(QFile::resize(qEnvironmentVariable("POLNAR_CUPS_DIR") + QStringLiteral("/out.pdf"), 0));
    SelectPrinter(indexOfQueue(QStringLiteral("pdf")));
    // Opened beforehand, so that no question comes up and the log holds only the run's events.
    crops.open();
    report.BeforePrintPreview = [this](TSestava &) { events << QStringLiteral("before print preview"); };
    report.AfterPrintPreview = [this](TSestava &) { events << QStringLiteral("after print preview"); };
    // The handler for the print dialog is set up before the print action is triggered, because the
    // dialog holds up that call. Only after it has printed does the next line close the preview.
    whenPreviewShown([this](TFormSestP &form) {
        events << QStringLiteral("zoom %1, %2x%3").arg(form.ZoomFactor).arg(form.width()).arg(form.height());
        whenShown<TSestPrintDlg>([](TSestPrintDlg &dialog) {
            // Limits the job to the page shown in the preview instead of all three.
            dialog.CheckBoxActualPage->setChecked(true);
            dialog.BtnPrint->click();
        });
        form.ActionPrint->trigger();
        form.ActionKonec->trigger();
    });
    // The last argument is a percentage: 50 appears in the window as a factor of 0.5. The 700 by
    // 500 of the rectangle are the window's size.
    EXPECT_EQ(PreviewPlaced(
                  report,
                  TWindowPlacement{QRect(10, 20, 700, 500), TFormPosition::Designed, Qt::WindowNoState}, 50),
              1);
    // Printing from the preview fires its own pair of events inside the preview's pair; the plain
    // print events must stay out of the log.
    EXPECT_EQ(events, (QStringList{"before preview", "zoom 0.5, 700x500", "before print preview",
                                   "after print preview", "after preview"}));
}

} // namespace
