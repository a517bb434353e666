/*
 * Runs a report's template load, save and save-as on real files in a temporary folder, with the
 * message boxes and the save dialog replaced by scripted ones. The fixture names the template
 * a.pts in that folder and collects error codes through OnError. A test queues its answers before
 * the call that shows the boxes and reads the shown text back with lastPrompt. Files, report
 * state, error codes and prompts are compared together, so that a failure which harms a file or
 * tells the user nothing shows up.
 */
#include "platform/ui/ScriptedPrompter.h"
#include "report/engine/template/TemplateFile.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/template/component/TemplateSaveDialog.h"
#include "tests/report/engine/template/component/ScriptedSaveDialog.h"
#include "tests/support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The two scoped members are built from the prompter and the dialog declared just above them.
// Members are destroyed in reverse order, so the scoped ones go first; keep this order.
struct TemplateFileOps : ::testing::Test {
    QTemporaryDir dir;
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter scopedPrompter{prompter};
    ScriptedSaveDialog dialog;
    ScopedTemplateSaveDialog scopedDialog{dialog};
    TSestava report;
    std::vector<TSestError> errors;

    TemplateFileOps()
    {
        // While ReportDirIgnore is set, the template name is resolved in the current folder and
        // the temporary folder set on the next line would not count.
        report.ReportDirIgnore = false;
        report.SetReportDir(dir.path());
        report.SetReportName(QStringLiteral("a"));
        // Returning true takes the error over, so a failed save shows no box. LoadTemplate shows
        // its messages about missing and foreign files even so, and the code still arrives here.
        report.OnError = [this](TSestava &, TSestError error) {
            errors.push_back(error);
            return true;
        };
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    // The one message shown since the last call, as "caption|text|buttons".
    std::string lastPrompt()
    {
        const auto &prompts = prompter.prompts();
        // The count of prompts already read is kept in seen. With none or several new prompts the
        // result is their number, and seen stays where it was, so the next call would count them
        // again.
        if (prompts.size() != seen + 1)
            return "<" + std::to_string(prompts.size() - seen) + " prompts>";
        const auto &p = prompts[seen++];
        return (p.caption + u'|' + p.text + u'|' + p.buttons.join(u'/')).toStdString();
    }
    size_t seen = 0;
};

TEST_F(TemplateFileOps, LoadReadsTheFileAndAppliesIt)
{
    // Byte 9A has to come out as š, so the file is read in a single-byte code page and not as
    // UTF-8. The e after it is written \x65 because a plain e would be taken as one more hex digit
    // of the escape. The I,3 line gives section 2 its height of 40.
    writeBytes(path("a.pts"), "I,0,\"Seznam p\x9a\x65nic\"\r\nI,3,2,1,40,0\r\n");
    EXPECT_EQ(report.LoadTemplate(false), seDone);
    EXPECT_EQ(report.Popis, QStringLiteral("Seznam pšenic"));
    EXPECT_EQ(report.Sections.Get(2)->Height, 40);
    EXPECT_TRUE(prompter.prompts().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(TemplateFileOps, AWriterFormFileIsSavedBackByteForByte)
{
    const QByteArray original =
        readBytes(qEnvironmentVariable("POLNAR_FIXTURES") + QStringLiteral("/templates/writer_form.pts"));
    ASSERT_TRUE(original.contains("\r\n") && original.contains('\x81')); // CR LF, an unassigned byte
    writeBytes(path("a.pts"), original);
    ASSERT_EQ(report.LoadTemplate(false), seDone);
    const QStringList lines = report.Predloha.Lines();
    ASSERT_EQ(report.SaveTemplate(), seDone);
    // The file on disk held the same bytes before the save, so the new template and the backup of
    // the old one both have to equal the fixture.
    EXPECT_EQ(readBytes(path("a.pts")), original);
    EXPECT_EQ(readBytes(path("a.BAK")), original);

    // Line ends of other systems read the same lines.
    for (const QByteArray &end : {QByteArray("\n"), QByteArray("\r")}) {
        // The replace below changes this copy in place, so each pass starts again from the CR LF
        // original.
        QByteArray other = original;
        writeBytes(path("a.pts"), other.replace("\r\n", end));
        ASSERT_EQ(report.LoadTemplate(false), seDone);
        EXPECT_EQ(report.Predloha.Lines(), lines);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TemplateFileOps, MissingFileIsOfferedOnlyWhenAskedAndCreatedOnYes)
{
    // The report starts with a line of its own, so that the check after the first load can see
    // that a missing file empties the template.
    report.SetPredloha([] {
        TPredloha text;
        text.Lines() << QStringLiteral("I,0,\"old\"");
        return text;
    }());
    const std::string missing =
        "Chyba|Nebyl nalezen soubor s předlohou tiskové sestavy \"" + path("a.pts").toStdString() + "\"|OK";
    // An answer is the index of the button: 0 is OK here and Ano in the question below, 1 is Ne.
    prompter.answer(0);
    EXPECT_EQ(report.LoadTemplate(false), seNotLoaded);
    EXPECT_EQ(lastPrompt(), missing);
    EXPECT_TRUE(report.Predloha.IsEmpty());
    EXPECT_FALSE(QFile::exists(path("a.pts")));

    const std::string question = "Potvrzení|Nebyl nalezen soubor s předlohou tiskové sestavy \"" +
                                 path("a.pts").toStdString() + "\". Založit nový?|Ano/Ne";
    prompter.answer(1);
    EXPECT_EQ(report.LoadTemplate(true), seNotLoaded);
    EXPECT_EQ(lastPrompt(), question);
    EXPECT_FALSE(QFile::exists(path("a.pts")));

    prompter.answer(0);
    EXPECT_EQ(report.LoadTemplate(true), seDone);
    EXPECT_EQ(lastPrompt(), question);
    EXPECT_EQ(readBytes(path("a.pts")), QByteArray());
    EXPECT_TRUE(report.Predloha.IsEmpty());
    // Two loads have failed so far, the one that could not ask and the one answered Ne. The load
    // that created the file adds no error.
    EXPECT_EQ(errors, (std::vector<TSestError>{seNotLoaded, seNotLoaded}));

    // A folder that does not exist cannot take the new file.
    report.SetReportDir(path("none"));
    // The first answer is Ano to the offer, the second OK to the message that the file could not
    // be created. Two new prompts are more than lastPrompt accepts, so the text is taken from the
    // last entry of the list.
    prompter.answer(0);
    prompter.answer(0);
    EXPECT_EQ(report.LoadTemplate(true), seNotLoaded);
    EXPECT_EQ(lastPrompt(), "<2 prompts>");
    EXPECT_EQ(prompter.prompts().back().text,
              QStringLiteral("Soubor s předlohou se nepodařilo vytvořit. \"%1\"").arg(path("none/a.pts")));
    EXPECT_EQ(prompter.prompts().back().caption, QStringLiteral("Chyba"));
}

TEST_F(TemplateFileOps, UnreadableOrForeignFilesAreNeitherOfferedNorTouched)
{
    report.SetPredloha([] {
        TPredloha text;
        text.Lines() << QStringLiteral("I,0,\"current\"");
        return text;
    }());
    // The length is given because the bytes contain zeros, where a plain literal would end: 8
    // bytes of signature, 4 of chunk length and 4 of IHDR make 16.
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    writeBytes(path("a.pts"), png);
    prompter.answer(0);
    EXPECT_EQ(report.LoadTemplate(true), seNotLoaded);
    EXPECT_EQ(lastPrompt(),
              "Chyba|Soubor \"" + path("a.pts").toStdString() + "\" není předlohou tiskové sestavy.|OK");
    // A missing file empties the template in use, but a foreign one leaves it and its description
    // as they were.
    EXPECT_EQ(report.Popis, QStringLiteral("current"));
    EXPECT_EQ(report.Predloha.Lines(), QStringList{QStringLiteral("I,0,\"current\"")});
    EXPECT_EQ(readBytes(path("a.pts")), png);

    ASSERT_TRUE(QFile::remove(path("a.pts")));
    // Now a folder has the template's name. The call allows an offer to create the file, yet the
    // message is the plain one with OK alone, and the folder stays.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a.pts")));
    prompter.answer(0);
    EXPECT_EQ(report.LoadTemplate(true), seNotLoaded);
    EXPECT_EQ(lastPrompt(), "Chyba|Nebyl nalezen soubor s předlohou tiskové sestavy \"" +
                                path("a.pts").toStdString() + "\"|OK");
    EXPECT_TRUE(QFileInfo(path("a.pts")).isDir());
    EXPECT_EQ(errors, (std::vector<TSestError>{seNotLoaded, seNotLoaded}));
}

TEST_F(TemplateFileOps, EventsAndTheStoredTemplateReplaceTheFile)
{
    int loads = 0;
    // The handler stands in for the file: it hands its text over through SetPredloha, and the load
    // ends as seDone although a.pts does not exist.
    report.OnNactiPredlohu = [&](TSestava &self) {
        ++loads;
        TPredloha text;
        text.Lines() << QStringLiteral("I,0,\"z události\"");
        self.SetPredloha(text);
        return false; // its answer is not used
    };
    EXPECT_EQ(report.LoadTemplate(false), seDone);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(report.Popis, QStringLiteral("z události"));
    report.OnNactiPredlohu = nullptr;

    // With IsStored set, the load applies the lines already held in Predloha and the save writes
    // no file. The line added next goes into the text directly, and LoadTemplate has to turn it
    // into the height of 77.
    report.IsStored = true;
    report.Predloha.Lines() << QStringLiteral("I,3,2,1,77,0");
    EXPECT_EQ(report.LoadTemplate(false), seDone);
    EXPECT_EQ(report.Sections.Get(2)->Height, 77);
    EXPECT_EQ(report.SaveTemplate(), seDone);
    EXPECT_FALSE(QFile::exists(path("a.pts")));

    bool answer = false;
    // Unlike the load event, this one decides the result: false gives seNotSaved and an error,
    // true gives seDone. The variable is captured by reference, so changing it below changes the
    // next save.
    report.OnUlozPredlohu = [&](TSestava &) { return answer; };
    EXPECT_EQ(report.SaveTemplate(), seNotSaved);
    answer = true;
    EXPECT_EQ(report.SaveTemplate(), seDone);
    EXPECT_EQ(errors, std::vector<TSestError>{seNotSaved});
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(TemplateFileOps, SaveKeepsTheOldFileAsBackupAndAFailureLeavesItWhole)
{
    writeBytes(path("a.pts"), "I,0,\"old\"\r\n");
    report.Predloha.Lines() << QStringLiteral("I,0,\"new\"");
    EXPECT_EQ(report.SaveTemplate(), seDone);
    // The line is written with a CR LF end, and the bytes of the former file are found in a.BAK.
    EXPECT_EQ(readBytes(path("a.pts")), QByteArray("I,0,\"new\"\r\n"));
    EXPECT_EQ(readBytes(path("a.BAK")), QByteArray("I,0,\"old\"\r\n"));

    // The backup's place is taken: the template stays as it was.
    ASSERT_TRUE(QFile::remove(path("a.BAK")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a.BAK")));
    report.Predloha.Lines() = QStringList{QStringLiteral("I,0,\"newer\"")};
    EXPECT_EQ(report.SaveTemplate(), seNotSaved);
    EXPECT_EQ(readBytes(path("a.pts")), QByteArray("I,0,\"new\"\r\n"));
    EXPECT_EQ(errors, std::vector<TSestError>{seNotSaved});
    EXPECT_TRUE(prompter.prompts().empty()); // OnError took it

    // With no handler to take the error, the failure goes to a message box instead, which needs an
    // answer queued.
    report.OnError = nullptr;
    prompter.answer(0);
    EXPECT_EQ(report.SaveTemplate(), seNotSaved);
    // The box names the backup, which is the file that could not be written.
    EXPECT_EQ(lastPrompt(), "Chyba|Soubor s předlohou se nepodařilo uložit.\nSoubor: " +
                                path("a.BAK").toStdString() + "\nDůvod: Na místě souboru je složka.|OK");
    EXPECT_TRUE(report.SaveFailureExplained());
    // Hidden entries are listed too, so a working file left behind by one of the failed saves
    // would show here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("a.BAK"), QStringLiteral("a.pts")}));
}

// A folder that cannot be written to: the template and its backup stay as they were.
TEST_F(TemplateFileOps, SaveIntoAReadOnlyFolderLeavesTheTemplateAsItWas)
{
    writeBytes(path("a.pts"), "I,0,\"old\"\r\n");
    writeBytes(path("a.BAK"), "I,0,\"older\"\r\n");
    report.OnError = nullptr;
    report.Predloha.Lines() << QStringLiteral("I,0,\"new\"");
    {
        // The inner block keeps readOnly alive just for the save; the files are compared after it
        // is gone. If the folder could not be locked, the save would have nothing to fail on, so
        // the test is skipped.
        const ReadOnlyFolder readOnly(dir.path());
        if (!readOnly.locked())
            GTEST_SKIP() << "this file system lets the superuser write into any folder";
        prompter.answer(0);
        EXPECT_EQ(report.SaveTemplate(), seNotSaved);
    }
    // The backup is the first file a save writes.
    EXPECT_EQ(lastPrompt(), "Chyba|Soubor s předlohou se nepodařilo uložit.\nSoubor: " +
                                path("a.BAK").toStdString() + "\nDůvod: K zápisu chybí oprávnění.|OK");
    EXPECT_EQ(readBytes(path("a.pts")), QByteArray("I,0,\"old\"\r\n"));
    EXPECT_EQ(readBytes(path("a.BAK")), QByteArray("I,0,\"older\"\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("a.BAK"), QStringLiteral("a.pts")}));
}

TEST_F(TemplateFileOps, SaveAsTakesTheChosenFileRelativeToTheReportFolder)
{
    report.Predloha.Lines() << QStringLiteral("I,0,\"Opis\"");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Sub")));
    dialog.answer = path("Sub/Nova.pts");
    EXPECT_EQ(report.SaveTemplateAs(), seDone);
    // The dialog was opened once and offered the full path of the current template.
    EXPECT_EQ(dialog.asked, QStringList{path("a.pts")});
    // The chosen file lies below the report folder, so the name becomes the part after that folder
    // and the folder itself stays, read back with a slash at its end.
    EXPECT_EQ(report.ReportName(), QStringLiteral("Sub/Nova.pts")); // letter case kept
    EXPECT_EQ(report.ReportDir(), dir.path() + u'/');
    EXPECT_EQ(readBytes(path("Sub/Nova.pts")), QByteArray("I,0,\"Opis\"\r\n"));

    // Outside the folder the whole name is taken and the folder dropped.
    QTemporaryDir other;
    dialog.answer = other.filePath(QStringLiteral("Jina.pts"));
    EXPECT_EQ(report.SaveTemplateAs(), seDone);
    EXPECT_EQ(report.ReportName(), other.filePath(QStringLiteral("Jina.pts")));
    EXPECT_EQ(report.ReportDir(), QString());
    EXPECT_FALSE(report.ReportDirIgnore);
    EXPECT_EQ(readBytes(other.filePath(QStringLiteral("Jina.pts"))), QByteArray("I,0,\"Opis\"\r\n"));

    // Overwriting a chosen file keeps no backup; a cancelled dialog gives 5 quietly.
    dialog.answer.reset();
    EXPECT_EQ(report.SaveTemplateAs(), seNotSaved);
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files), QStringList{QStringLiteral("Jina.pts")});
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(TemplateFileOps, SaveAsWithoutAFolderWritesWhereTheUserChose)
{
    // The report reads its templates from the program folder; the chosen file must
    // still be the one written and read from now on.
    report.SetReportDir(QString());
    report.ReportDirIgnore = true;
    report.Predloha.Lines() << QStringLiteral("I,0,\"Opis\"");
    dialog.answer = path("vyber.pts");
    EXPECT_EQ(report.SaveTemplateAs(), seDone);
    // There was no folder before, so the folder of the chosen file becomes the report folder and
    // the bare file name the report name. GetTemplateFileName below has to give this same path,
    // although ReportDirIgnore was set before the save.
    EXPECT_EQ(report.ReportDir(), dir.path() + u'/');
    EXPECT_EQ(report.ReportName(), QStringLiteral("vyber.pts"));
    EXPECT_EQ(readBytes(path("vyber.pts")), QByteArray("I,0,\"Opis\"\r\n"));
    QString used;
    report.GetTemplateFileName(used);
    EXPECT_EQ(used, path("vyber.pts"));

    // A chosen folder that does not exist fails with the message, and the report
    // keeps naming the template it had.
    dialog.answer = path("none/x.pts");
    report.OnError = nullptr;
    prompter.answer(0);
    EXPECT_EQ(report.SaveTemplateAs(), seNotSaved);
    EXPECT_EQ(lastPrompt(), "Chyba|Soubor s předlohou se nepodařilo uložit.\nSoubor: " +
                                path("none/x.pts").toStdString() + "\nDůvod: Složka neexistuje.|OK");
    report.GetTemplateFileName(used);
    EXPECT_EQ(used, path("vyber.pts"));
}

TEST_F(TemplateFileOps, SaveAsEventGetsTheCurrentNameAndRenamesTheReport)
{
    QString offered;
    bool answer = false;
    // The event receives the full path of the current template in soubor and may change it. The
    // handler changes it both times, but the change counts only when it returns true: after false
    // the report is still a.pts.
    report.OnUlozPredlohuJako = [&](TSestava &, QString &soubor) {
        offered = soubor;
        soubor = QStringLiteral("jiny");
        return answer;
    };
    EXPECT_EQ(report.SaveTemplateAs(), seNotSaved);
    EXPECT_EQ(offered, path("a.pts"));
    // The fixture set the name as a; it reads back with the .pts extension, just as jiny becomes
    // jiny.pts below.
    EXPECT_EQ(report.ReportName(), QStringLiteral("a.pts"));
    answer = true;
    EXPECT_EQ(report.SaveTemplateAs(), seDone);
    EXPECT_EQ(report.ReportName(), QStringLiteral("jiny.pts"));
    EXPECT_EQ(errors, std::vector<TSestError>{seNotSaved});
    // While the event is set it takes the place of the dialog, which was never asked.
    EXPECT_TRUE(dialog.asked.isEmpty());
}

TEST_F(TemplateFileOps, TemplateFileNameComesFromTheProgramFolderWhileTheFolderIsIgnored)
{
    // The current folder belongs to the whole process, so it is remembered here and put back
    // before the temporary folder is removed and other tests run.
    const QString start = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    report.ReportDirIgnore = true;
    report.SetReportDir(QStringLiteral("/elsewhere"));
    // This variable hides the fixture's path() for the rest of the test.
    QString path;
    report.GetTemplateFileName(path);
    // Compared with currentPath and not with dir.path(), since the system may give the current
    // folder with its symbolic links resolved. The folder /elsewhere has no effect until
    // ReportDirIgnore is cleared.
    EXPECT_EQ(path, QDir::currentPath() + QStringLiteral("/a.pts"));
    report.ReportDirIgnore = false;
    report.GetTemplateFileName(path);
    EXPECT_EQ(path, QStringLiteral("/elsewhere/a.pts"));
    QDir::setCurrent(start);

    // An alias gives its warning, then the folder rules.
    report.SetReportAlias(QStringLiteral("SESTAVY"));
    prompter.answer(0);
    report.GetTemplateFileName(path);
    EXPECT_EQ(lastPrompt(),
              "Varování|Nelze použít alias, protože není definován zdroj dat nebo není typu TDBDataSet|OK");
    // Once the alias is set, the name comes out without a folder, although /elsewhere was in force
    // just before.
    EXPECT_EQ(path, QStringLiteral("a.pts"));
}

} // namespace
