// The designer saving real template files: a failure says once where and why and
// loses nothing, a save over another workstation's version asks first, and a save
// keeps the file's rights.

#include "platform/text/cp1250.h"
#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/TOddil.h"
#include "report/designer/TSesPrvek.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/TDesignModel.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/template/component/TSestava.h"
#include "tests/report/engine/template/component/ScriptedSaveDialog.h"
#include "tests/support/ChildTest.h"
#include "tests/support/FileBytes.h"
#include "tests/support/OtherGroup.h"
#include "tests/support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace
{

// Saves real templates into temporary folders and checks the files on disk as well as what the
// user is told. FileReport joins a report and a designer window over "a.pts"; a test makes a
// recorded move, saves, and compares file bytes, the backup "a.BAK" and the scripted prompts.
// Answers are queued before the call that asks, as a save waits for its box. Cases that need
// another user or two savers at once run a test of this program as a child process, which gets its
// values from the parent and skips itself when it has none.
const QByteArray kTemplate = "I,0,\"Seznam\"\r\n"
                             "I,1,6,40,1\r\n"
                             "I,2,0,826,1169,50,50,70,70,1,0\r\n"
                             "I,3,2,1,20,0\r\n"
                             // "Žadatelé" in the template's code page, Windows-1250.
                             "T,1,0,0,0,300,20,Arial,10,0,1,0,0,238,\"\x8E"
                             "adatel\xE9\",0,0,0\r\n";

// A file system of a few pages mounted on a folder for the life of the object.
class TinyFileSystem
{
public:
    // Runs the mount command and takes exit code 0 as success. Mounting needs rights the user may
    // lack, so callers must check mounted() before they rely on the small size.
    explicit TinyFileSystem(QString folder) : m_folder(std::move(folder))
    {
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=64k"), QStringLiteral("tmpfs"), m_folder}) == 0;
    }
    ~TinyFileSystem()
    {
        // Unmounts just what the constructor mounted. Copying is deleted below because a copy
        // would unmount the same folder a second time.
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
    }
    TinyFileSystem(const TinyFileSystem &) = delete;
    TinyFileSystem &operator=(const TinyFileSystem &) = delete;
    bool mounted() const { return m_mounted; }
    // Takes every free byte.
    void fill() const
    {
        // Tries to write 1,048,576 bytes into a system of 65,536, so the write is expected to run
        // out of room and its result is not checked.
        QFile filler(m_folder + QStringLiteral("/filler"));
        if (filler.open(QIODevice::WriteOnly))
            filler.write(QByteArray(1 << 20, 'x'));
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

// A report over the template file "a.pts" of a folder, as the register's reports read
// their templates, and a designer window on it.
struct FileReport {
    // The file's folder and name have to be set before LoadTemplate, and the template loaded
    // before the window is attached. The checks are EXPECTs because an ASSERT cannot be used in a
    // constructor.
    explicit FileReport(const QString &folder)
    {
        report.IniFileName = folder + QStringLiteral("/RizaDAD.ini");
        report.ReportDirIgnore = false;
        report.SetReportDir(folder);
        report.SetReportName(QStringLiteral("a"));
        EXPECT_EQ(report.LoadTemplate(false), seDone);
        EXPECT_TRUE(window.AttachReport(report, true, false));
    }
    // A recorded move of the body's element.
    void change(int dX)
    {
        // Moving the element alone is not enough: RecordChange makes it a step that can be undone
        // and marks the design as changed. Different distances let a test tell whose version is in
        // the file.
        window.FixedBand(TOddil::kBody)->GetElement(0)->MoveBy(float(dX), 0);
        window.RecordChange(kStepMove);
    }
    // The body element's line as the template file holds it.
    QByteArray bodyLine()
    {
        // Converted to the file's code page, so that the result can be searched for among the raw
        // bytes of a saved template.
        return plat::toCp1250(
            window.Design()->Bands[TOddil::kBody].Elements[0]->SaveToLine(QStringLiteral("T")));
    }

    // The window works on the report, so it comes second and is destroyed first.
    TSestava report;
    TFormSestE window;
};

struct TemplateFileSaves : ::testing::Test {
    TemplateFileSaves()
    {
        // Both settings are shared by the whole process, so they are put back to defaults before a
        // test reads or changes them.
        PageSetup() = TPageSetup{};
        DesignerSettings() = TDesignerSettings{};
    }
    // A new folder holding the template.
    QString folderWithTemplate(const char *name)
    {
        const QString folder = dir.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(writeFileBytes(folder + QStringLiteral("/a.pts"), kTemplate));
        return folder;
    }

    // Each scoped object takes the object declared before it, so these pairs must keep their
    // order.
    QTemporaryDir dir;
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter scopedPrompter{prompter};
    ScriptedSaveDialog dialog;
    ScopedTemplateSaveDialog scopedDialog{dialog};
};

const QString kFailureText =
    QStringLiteral("Soubor s předlohou se nepodařilo uložit.\nSoubor: %1\nDůvod: %2");

// The text in "what" does two jobs: the test compares it to choose how to make the save fail, and
// it becomes the name of the case.
struct FailedSave {
    const char *what;
    const char *file; // the one the save failed on: the backup is written first
    const char *reason;
};

struct AFailedSave : TemplateFileSaves, ::testing::WithParamInterface<FailedSave> {
};

TEST_P(AFailedSave, SaysOnceWhereAndWhyAndTheWindowKeepsTheWork)
{
    const QString what = QString::fromUtf8(GetParam().what);
    QString folder = dir.filePath(what);
    ASSERT_TRUE(QDir().mkpath(folder));
    // Declared before the designer, so the file system is unmounted after the window has gone.
    std::unique_ptr<TinyFileSystem> tiny;
    // Mounted before the template is written, since a mount hides whatever the folder held. Where
    // mounting is not possible the case is skipped.
    if (what == QStringLiteral("full file system")) {
        tiny = std::make_unique<TinyFileSystem>(folder);
        if (!tiny->mounted())
            GTEST_SKIP() << "no file system of its own can be mounted here";
    }
    ASSERT_TRUE(writeFileBytes(folder + QStringLiteral("/a.pts"), kTemplate));
    FileReport designer(folder);
    designer.window.show();
    designer.change(16);
    // Taken after the move, to show later that two failed saves left the edited design as it was.
    const QStringList design = designer.window.Varianty().GetCurrent().Lines();

    // The obstacle is set up after the designer has loaded the template, so loading works and the
    // save is what fails. As the last object declared, the lock goes first, before the temporary
    // folder is removed.
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (what == QStringLiteral("read-only folder")) {
        readOnly = std::make_unique<ReadOnlyFolder>(folder);
        // Folder permissions may not bind the superuser, and then the save would succeed and prove
        // nothing.
        if (!readOnly->locked())
            GTEST_SKIP() << "this file system lets the superuser write into any folder";
    } else if (tiny) {
        tiny->fill();
    } else {
        ASSERT_TRUE(QDir(folder).removeRecursively());
    }
    prompter.answer(0);
    EXPECT_FALSE(designer.window.Save());
    ASSERT_EQ(prompter.prompts().size(), 1u);
    const auto &box = prompter.prompts().back();
    EXPECT_EQ(box.caption, QStringLiteral("Chyba"));
    // Path and reason go in with one arg call, so a percent sign in the path cannot be taken for a
    // placeholder.
    EXPECT_EQ(box.text, kFailureText.arg(folder + u'/' + QString::fromLatin1(GetParam().file),
                                         QString::fromUtf8(GetParam().reason)));

    // "Ano" to the close question fails the same way and keeps the window with its work.
    prompter.answer(0);
    prompter.answer(0);
    designer.window.ActionClose->trigger();
    // Three in total: the failure box from Save, the question on closing, and the failure box from
    // the save that question started.
    EXPECT_EQ(prompter.prompts().size(), 3u);
    EXPECT_TRUE(designer.window.isVisible());
    EXPECT_TRUE(designer.window.Zmeneno());
    EXPECT_TRUE(designer.window.ActionUndo->isEnabled());
    EXPECT_EQ(designer.window.Varianty().GetCurrent().Lines(), design);
    // In that case the folder was deleted together with the template, so there is no file to
    // compare. In the others the failure must leave its bytes untouched.
    if (what != QStringLiteral("missing folder")) {
        EXPECT_EQ(readFileBytes(folder + QStringLiteral("/a.pts")), kTemplate);
    }
    // Closing would ask about the unsaved work again; hiding does not.
    designer.window.hide();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AFailedSave,
    ::testing::Values(FailedSave{"read-only folder", "a.BAK", "K zápisu chybí oprávnění."},
                      FailedSave{"full file system", "a.BAK", "Na disku není volné místo."},
                      FailedSave{"missing folder", "a.pts", "Složka neexistuje."}),
    [](const auto &info) {
        // Test names may hold letters, digits and underscores, so "read-only folder" becomes
        // "read_only_folder".
        std::string name = info.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return c == ' ' || c == '-'; }, '_');
        return name;
    });

TEST_F(TemplateFileSaves, AFailedSaveAsLeavesTheReportOnItsTemplate)
{
    const QString folder = folderWithTemplate("sestavy");
    const QString closed = dir.filePath(QStringLiteral("zavrena"));
    ASSERT_TRUE(QDir().mkpath(closed));
    FileReport designer(folder);
    designer.window.show();
    designer.change(16);
    // Title, name, folder and flag are noted before the attempt, because a save under a new name
    // would change where the report belongs.
    const QString caption = designer.window.windowTitle();
    const QString name = designer.report.ReportName(), reportDir = designer.report.ReportDir();
    const bool dirIgnore = designer.report.ReportDirIgnore;
    {
        // The folder is locked for this block alone; the ordinary save further down runs after the
        // lock is released.
        const ReadOnlyFolder readOnly(closed);
        if (!readOnly.locked())
            GTEST_SKIP() << "this file system lets the superuser write into any folder";
        dialog.answer = closed + QStringLiteral("/b.pts");
        prompter.answer(0);
        EXPECT_FALSE(designer.window.SBUlozJakoClick());
    }
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_TRUE(prompter.prompts().front().text.contains(closed + QStringLiteral("/b.pts")));
    EXPECT_EQ(designer.report.ReportName(), name);
    EXPECT_EQ(designer.report.ReportDir(), reportDir);
    EXPECT_EQ(designer.report.ReportDirIgnore, dirIgnore);
    EXPECT_EQ(designer.window.windowTitle(), caption);
    EXPECT_TRUE(designer.window.Zmeneno());
    EXPECT_FALSE(QFile::exists(closed + QStringLiteral("/b.pts")));

    // "Uložit předlohu" writes the template the report had.
    EXPECT_TRUE(designer.window.Save());
    EXPECT_TRUE(readFileBytes(folder + QStringLiteral("/a.pts")).contains(designer.bodyLine()));
    // The backup holds the template as it was before this save, which shows that the failed
    // attempt had not replaced it.
    EXPECT_EQ(readFileBytes(folder + QStringLiteral("/a.BAK")), kTemplate);
    EXPECT_EQ(prompter.prompts().size(), 1u);
}

TEST_F(TemplateFileSaves, SavingOverAnotherWorkstationsVersionAsksFirst)
{
    const QString folder = folderWithTemplate("sdilena");
    const QString path = folder + QStringLiteral("/a.pts");
    // Both windows read the same version before either saves. The moves of 16 and 32 make their
    // body lines differ, so the file shows who wrote it.
    FileReport first(folder);
    FileReport second(folder);
    first.change(16);
    second.change(32);

    // Nobody has saved the file since the first window read it: no question.
    EXPECT_TRUE(first.window.Save());
    EXPECT_TRUE(prompter.prompts().empty());
    const QByteArray firstVersion = readFileBytes(path);
    ASSERT_TRUE(firstVersion.contains(first.bodyLine()));

    const QString question =
        QStringLiteral("Soubor s předlohou „%1“ mezitím uložila jiná pracovní stanice. Přepsat její verzi?")
            .arg(path);
    // Answers are button indexes: 0 is "Ano" and 1 is "Ne", as the button list checked below
    // shows.
    prompter.answer(1);
    EXPECT_FALSE(second.window.Save());
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts().back().caption, QStringLiteral("Potvrzení"));
    EXPECT_EQ(prompter.prompts().back().text, question);
    EXPECT_EQ(prompter.prompts().back().buttons, (QStringList{QStringLiteral("Ano"), QStringLiteral("Ne")}));
    // The default is "Ne", so a hasty Enter keeps the other workstation's version.
    EXPECT_EQ(prompter.prompts().back().defaultButton, 1);
    EXPECT_EQ(readFileBytes(path), firstVersion);
    // The backup is still the original, so the question came before the second save touched either
    // file.
    EXPECT_EQ(readFileBytes(folder + QStringLiteral("/a.BAK")), kTemplate);
    EXPECT_TRUE(second.window.Zmeneno());
    EXPECT_TRUE(second.window.ActionUndo->isEnabled());

    prompter.answer(0);
    EXPECT_TRUE(second.window.Save());
    EXPECT_EQ(prompter.prompts().size(), 2u);
    EXPECT_TRUE(readFileBytes(path).contains(second.bodyLine()));
    // Overwriting moves the other workstation's version into the backup, so it can still be
    // recovered after "Ano".
    EXPECT_EQ(readFileBytes(folder + QStringLiteral("/a.BAK")), firstVersion);

    // Its own version on disk: the next save asks nothing.
    second.change(8);
    EXPECT_TRUE(second.window.Save());
    EXPECT_EQ(prompter.prompts().size(), 2u);
}

TEST_F(TemplateFileSaves, ASaveKeepsTheTemplatesModeAndGroup)
{
    const std::optional<gid_t> other = otherGroupOfMine();
    // A plain user with no second group cannot run this test and it is skipped. The superuser can
    // give a file to another group, so for it a missing group is a failure.
    if (!other && geteuid() != 0)
        GTEST_SKIP() << "this user has no group but its own to give the template";
    ASSERT_TRUE(other) << "no group other than the process's own to give the template";
    const QString folder = folderWithTemplate("skupina");
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/a.pts"));
    // With this mask a file created with 0666 comes out as 0666 & ~022 = 0644. The group's write
    // bit in 0664 therefore survives only if the save sets the mode itself. The old mask is
    // restored after the save.
    const mode_t mask = ::umask(022);
    ASSERT_EQ(::chmod(path.constData(), 0664), 0);
    // An owner of -1 leaves the owner as it is and changes the group alone.
    ASSERT_EQ(::chown(path.constData(), uid_t(-1), *other), 0);
    FileReport designer(folder);
    designer.change(16);
    EXPECT_TRUE(designer.window.Save());
    ::umask(mask);
    for (const char *name : {"/a.pts", "/a.BAK"}) {
        SCOPED_TRACE(name);
        struct stat saved {
        };
        ASSERT_EQ(::stat(QFile::encodeName(folder + QString::fromUtf8(name)).constData(), &saved), 0);
        // The mask drops the file type bits, leaving the permissions to compare with 0664.
        EXPECT_EQ(saved.st_mode & 07777, 0664u);
        EXPECT_EQ(saved.st_gid, *other);
    }
}

// The designer tests that a child process runs: the same fixture under its own name,
// so that a filter picks them alone.
using TemplateFileSavesChild = TemplateFileSaves;

// The name under which the parent passes values to the child: startChildTest gets it with the
// list, and childTestValues reads the list back by it.
const char *const kPlainUserSave = "POLNAR_TEMPLATE_SAVE_AS_PLAIN_USER";

// Runs only as the child of the test below, as a plain user: the save is refused with
// one box, whose text the parent gives. A file and a mode given as well are the
// user's own file and the mode it gives that file once the designer has read it.
TEST_F(TemplateFileSavesChild, AsAPlainUser)
{
    // Four values in this order: the folder, the full text of the expected box, the file whose
    // mode is to change or an empty string, and that mode in octal digits. In an ordinary run the
    // count differs and the test skips.
    const QStringList args = childTestValues(kPlainUserSave);
    if (args.size() != 4)
        GTEST_SKIP() << "runs as the child of ARefusedSave";
    FileReport designer(args[0]);
    designer.change(16);
    if (!args[2].isEmpty()) {
        // Done after FileReport has loaded the template, which would not be readable afterwards.
        // Base 8 turns the text "200" back into 0200.
        ASSERT_EQ(::chmod(QFile::encodeName(args[2]).constData(), mode_t(args[3].toUInt(nullptr, 8))), 0);
    }
    prompter.answer(0);
    EXPECT_FALSE(designer.window.Save());
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts().back().caption, QStringLiteral("Chyba"));
    EXPECT_EQ(prompter.prompts().back().text, args[1]);
}

// A template or backup that the saving user may not write, or a template that it may
// not read.
struct RefusedSave {
    const char *what;
    const char *file;    // the one in the way: "a.pts" or "a.BAK"
    mode_t mode;         // its mode
    bool othersFile;     // it belongs to another user
    bool modeOnOpen;     // its user gives it the mode after the designer has read it
    const char *failure; // the box's first lines
    const char *reason;
};

struct ARefusedSave : TemplateFileSaves, ::testing::WithParamInterface<RefusedSave> {
};

struct stat statOf(const QString &path)
{
    struct stat s {
    };
    // An EXPECT, as an ASSERT cannot be used in a function that returns a value. On failure the
    // caller gets a zeroed structure.
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &s), 0) << path.toStdString();
    return s;
}

TEST_P(ARefusedSave, ShowsOneBoxNamingTheFileAndChangesNothing)
{
    const RefusedSave &c = GetParam();
    const ChildUser user = plainChildUser();
    if (c.othersFile && user != ChildUser::Nobody)
        GTEST_SKIP() << "only the superuser can give a file to another user here";
    // The user the child will run as: kNobody where the child is switched to that user, otherwise
    // the user running the tests.
    const uid_t plainUser = user == ChildUser::Nobody ? kNobody : geteuid();
    // A temporary folder is created for its owner alone, so another user has to be let through it
    // to reach the template.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString folder = folderWithTemplate("sdilena");
    // The child may create files here, so a refusal comes from the one file in the way and not
    // from its folder.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_TRUE(writeFileBytes(folder + QStringLiteral("/a.BAK"), "I,0,\"older\"\r\n"));
    for (const char *name : {"a.pts", "a.BAK"}) {
        const QByteArray file = QFile::encodeName(folder + u'/' + QString::fromLatin1(name));
        const bool inTheWay = qstrcmp(name, c.file) == 0;
        // A mode meant for after loading is left to the child, and the file starts as 0644. In the
        // "read_only_backup" case a.BAK gets 0444 at once while a.pts stays at 0644.
        ASSERT_EQ(::chmod(file.constData(), inTheWay && !c.modeOnOpen ? c.mode : 0644), 0);
        // Another user's file goes to the superuser, and the other one to the child's user. With
        // 0644 the child can then read the first but not write it. A group of -1 leaves the group
        // alone.
        ASSERT_EQ(::chown(file.constData(), inTheWay && c.othersFile ? 0 : plainUser, gid_t(-1)), 0);
    }
    struct Kept {
        QByteArray bytes;
        struct stat status;
    };
    const QString path = folder + u'/' + QString::fromLatin1(c.file);
    std::map<QString, Kept> before;
    // Hidden files are listed as well, so a temporary file left behind by the save would show up
    // in the count below.
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        before[name] = {readFileBytes(folder + u'/' + name), statOf(folder + u'/' + name)};
    // The child sets this mode itself, so it is part of the expected state. S_IFREG is added
    // because st_mode also holds the file type.
    if (c.modeOnOpen)
        before[QString::fromLatin1(c.file)].status.st_mode = S_IFREG | c.mode;

    QProcess child;
    const QString box = QString::fromUtf8(c.failure).arg(path, QString::fromUtf8(c.reason));
    startChildTest(child, QStringLiteral("TemplateFileSavesChild.AsAPlainUser"), kPlainUserSave,
                   {folder, box, c.modeOnOpen ? path : QString(), QString::number(c.mode, 8)}, user);
    ASSERT_TRUE(child.waitForFinished(60'000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();

    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), before.size());
    for (const auto &[name, kept] : before) {
        SCOPED_TRACE(name.toStdString());
        const struct stat now = statOf(folder + u'/' + name);
        EXPECT_EQ(readFileBytes(folder + u'/' + name), kept.bytes);
        // An equal inode number shows that the file itself was left in place and not replaced by a
        // new one with the same bytes.
        EXPECT_EQ(now.st_ino, kept.status.st_ino);
        EXPECT_EQ(now.st_mode, kept.status.st_mode);
        EXPECT_EQ(now.st_uid, kept.status.st_uid);
    }
}

const char *const kWriteRefused = "Soubor s předlohou se nepodařilo uložit.\nSoubor: %1\nDůvod: %2";
// Saving reads the existing template too, so an unreadable one gives two opening lines: that the
// save failed, and that the file could not be read.
const char *const kReadRefused = "Soubor s předlohou se nepodařilo uložit.\nSoubor s předlohou se nepodařilo "
                                 "přečíst.\nSoubor: %1\nDůvod: %2";

INSTANTIATE_TEST_SUITE_P(Cases, ARefusedSave,
                         ::testing::Values(RefusedSave{"read_only_template", "a.pts", 0444, false, false,
                                                       kWriteRefused, "K zápisu chybí oprávnění."},
                                           RefusedSave{"another_users_template", "a.pts", 0644, true, false,
                                                       kWriteRefused, "K zápisu chybí oprávnění."},
                                           RefusedSave{"read_only_backup", "a.BAK", 0444, false, false,
                                                       kWriteRefused, "K zápisu chybí oprávnění."},
                                           RefusedSave{"another_users_backup", "a.BAK", 0644, true, false,
                                                       kWriteRefused, "K zápisu chybí oprávnění."},
                                           RefusedSave{"unreadable_template", "a.pts", 0200, false, true,
                                                       kReadRefused, "Ke čtení chybí oprávnění."}),
                         [](const auto &info) { return std::string(info.param.what); });

const char *const kSaveAtOnce = "POLNAR_TEMPLATE_SAVE_AT_ONCE";

// Runs only as a child of the test below: changes the design, says "ready", saves
// when told to, answers "Ne" to any question, and tells how it went.
TEST_F(TemplateFileSavesChild, SavingWhenTold)
{
    // The folder and the distance to move the element, which differs between the two children.
    const QStringList folderAndMove = childTestValues(kSaveAtOnce);
    if (folderAndMove.size() != 2)
        GTEST_SKIP() << "runs as a child of TemplateFileSaves.TwoDesignersSavingAtOnceLoseNoChangeUnasked";
    FileReport designer(folderAndMove[0]);
    designer.change(folderAndMove[1].toInt());
    QFile input;
    ASSERT_TRUE(input.open(stdin, QIODevice::ReadOnly));
    // Sent after the template has been read and changed, so the parent knows this child holds the
    // starting version. The flush is needed because output to a pipe is buffered and the parent
    // would wait in vain.
    fputs("ready\n", stdout);
    fflush(stdout);
    // Waits here until the parent has heard from both children, which brings their saves as close
    // together as possible.
    ASSERT_EQ(input.readLine(), QByteArray("go\n"));
    prompter.answer(1);
    const bool saved = designer.window.Save();
    // The body line is sent as hex, so its bytes hold no space or line break and the report stays
    // one line of three words.
    printf("%s %zu %s\n", saved ? "saved" : "kept", prompter.prompts().size(),
           designer.bodyLine().left(40).toHex().constData());
    fflush(stdout);
}

// What a child of the test below said last: "saved" or "kept", the number of boxes
// and the start of its body line (which holds the element's place).
struct SaveReport {
    QByteArray outcome;
    int boxes = -1;
    QByteArray bodyLine;
};

SaveReport saveReport(const QByteArray &output)
{
    SaveReport report;
    // The test framework prints to the same output, so lines that do not have three words and a
    // known outcome are passed over. "saved 0 542c" would give the outcome "saved", no boxes and
    // the bytes "T,".
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && (words[0] == "saved" || words[0] == "kept"))
            report = {words[0], words[1].toInt(), QByteArray::fromHex(words[2])};
    }
    return report;
}

// Reads the child's output up to its "ready".
bool waitUntilReady(QProcess &child, QByteArray &output)
{
    // The word may arrive split over several reads, so the whole text gathered so far is searched.
    // It has to fill a line of its own. What was read stays in the caller's buffer, to be joined
    // with the rest later.
    while (!output.contains("\nready\n") && !output.startsWith("ready\n")) {
        if (!child.waitForReadyRead(60'000))
            return false;
        output += child.readAllStandardOutput();
    }
    return true;
}

TEST_F(TemplateFileSaves, TwoDesignersSavingAtOnceLoseNoChangeUnasked)
{
    const QString folder = folderWithTemplate("sdilena");
    const QByteArray original = kTemplate;
    // Which child comes first depends on timing, so the race is run five times, starting from the
    // original template without a backup.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(writeFileBytes(folder + QStringLiteral("/a.pts"), original));
        QFile::remove(folder + QStringLiteral("/a.BAK"));
        QProcess children[2];
        QByteArray outputs[2];
        for (int which = 0; which < 2; ++which) {
            // Keeps error messages out of the output that is searched for "ready" and for the
            // report line.
            children[which].setProcessChannelMode(QProcess::SeparateChannels);
            startChildTest(children[which], QStringLiteral("TemplateFileSavesChild.SavingWhenTold"),
                           kSaveAtOnce, {folder, QString::number(16 * (which + 1))});
        }
        // Both must be ready before either is told to go; otherwise one could save before the
        // other had read the file.
        for (int which = 0; which < 2; ++which)
            ASSERT_TRUE(waitUntilReady(children[which], outputs[which]))
                << children[which].readAllStandardError().toStdString();
        for (QProcess &child : children)
            child.write("go\n");
        // Without an event loop the written bytes may still be queued in this process, so they are
        // pushed out here.
        for (QProcess &child : children)
            ASSERT_TRUE(child.waitForBytesWritten(60'000));
        SaveReport reports[2];
        for (int which = 0; which < 2; ++which) {
            ASSERT_TRUE(children[which].waitForFinished(60'000));
            EXPECT_EQ(children[which].exitCode(), 0) << children[which].readAllStandardError().toStdString();
            reports[which] = saveReport(outputs[which] + children[which].readAllStandardOutput());
        }
        // The one that came second was asked, before it wrote anything, and kept the other's.
        const int saver = reports[0].outcome == "saved" ? 0 : 1;
        // If neither child saved, or both did, one of the two outcome checks below fails, so the
        // choice of index hides neither case.
        const SaveReport &saved = reports[saver], &kept = reports[1 - saver];
        EXPECT_EQ(saved.outcome, QByteArray("saved"));
        EXPECT_EQ(saved.boxes, 0);
        EXPECT_EQ(kept.outcome, QByteArray("kept"));
        EXPECT_EQ(kept.boxes, 1);
        const QByteArray onDisk = readFileBytes(folder + QStringLiteral("/a.pts"));
        EXPECT_TRUE(onDisk.contains(saved.bodyLine));
        // The backup is still the original, so the file was replaced just once. A second save
        // would have put the first saver's version here.
        EXPECT_EQ(readFileBytes(folder + QStringLiteral("/a.BAK")), original);
    }
}

} // namespace
