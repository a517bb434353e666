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
#include "tests/support/FileBytes.h"
#include "tests/support/OtherGroup.h"
#include "tests/support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

const QByteArray kTemplate = "I,0,\"Seznam\"\r\n"
                             "I,1,6,40,1\r\n"
                             "I,2,0,826,1169,50,50,70,70,1,0\r\n"
                             "I,3,2,1,20,0\r\n"
                             "T,1,0,0,0,300,20,Arial,10,0,1,0,0,238,\"Žadatelé\",0,0,0\r\n";

// A file system of a few pages mounted on a folder for the life of the object.
class TinyFileSystem
{
public:
    explicit TinyFileSystem(QString folder) : m_folder(std::move(folder))
    {
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=64k"), QStringLiteral("tmpfs"), m_folder}) == 0;
    }
    ~TinyFileSystem()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
    }
    TinyFileSystem(const TinyFileSystem &) = delete;
    TinyFileSystem &operator=(const TinyFileSystem &) = delete;
    bool mounted() const { return m_mounted; }
    // Takes every free byte.
    void fill() const
    {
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
        window.FixedBand(TOddil::kBody)->GetElement(0)->MoveBy(float(dX), 0);
        window.RecordChange(kStepMove);
    }
    // The body element's line as the template file holds it.
    QByteArray bodyLine()
    {
        return plat::toCp1250(
            window.Design()->Bands[TOddil::kBody].Elements[0]->SaveToLine(QStringLiteral("T")));
    }

    TSestava report;
    TFormSestE window;
};

struct TemplateFileSaves : ::testing::Test {
    TemplateFileSaves()
    {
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

    QTemporaryDir dir;
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter scopedPrompter{prompter};
    ScriptedSaveDialog dialog;
    ScopedTemplateSaveDialog scopedDialog{dialog};
};

TEST_F(TemplateFileSaves, AFailedSaveSaysOnceWhereAndWhyAndTheWindowKeepsTheWork)
{
    const QString failureText =
        QStringLiteral("Soubor s předlohou se nepodařilo uložit.\nSoubor: %1\nDůvod: %2");
    const struct {
        const char *what;
        const char *reason;
    } cases[] = {
        {"read-only folder", "K zápisu chybí oprávnění."},
        {"full file system", "Na disku není volné místo."},
        {"missing folder", "Složka neexistuje."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString what = QString::fromUtf8(c.what);
        QString folder = dir.filePath(what);
        ASSERT_TRUE(QDir().mkpath(folder));
        std::unique_ptr<TinyFileSystem> tiny;
        if (what == QStringLiteral("full file system")) {
            tiny = std::make_unique<TinyFileSystem>(folder);
            if (!tiny->mounted())
                GTEST_SKIP() << "no file system of its own can be mounted here";
        }
        ASSERT_TRUE(writeFileBytes(folder + QStringLiteral("/a.pts"), kTemplate));
        FileReport designer(folder);
        designer.window.show();
        designer.change(16);
        const QStringList design = designer.window.Varianty().GetCurrent().Lines();

        std::unique_ptr<ReadOnlyFolder> readOnly;
        if (what == QStringLiteral("read-only folder")) {
            readOnly = std::make_unique<ReadOnlyFolder>(folder);
            if (!readOnly->locked())
                GTEST_SKIP() << "this file system lets the superuser write into any folder";
        } else if (tiny) {
            tiny->fill();
        } else {
            ASSERT_TRUE(QDir(folder).removeRecursively());
        }
        const size_t before = prompter.prompts().size();
        prompter.answer(0);
        EXPECT_FALSE(designer.window.Save());
        ASSERT_EQ(prompter.prompts().size(), before + 1);
        const auto &box = prompter.prompts().back();
        EXPECT_EQ(box.caption, QStringLiteral("Chyba"));
        EXPECT_EQ(box.text, failureText.arg(folder + QStringLiteral("/a.pts"), QString::fromUtf8(c.reason)));

        // "Ano" to the close question fails the same way and keeps the window with its work.
        prompter.answer(0);
        prompter.answer(0);
        designer.window.ActionClose->trigger();
        EXPECT_EQ(prompter.prompts().size(), before + 3);
        EXPECT_TRUE(designer.window.isVisible());
        EXPECT_TRUE(designer.window.Zmeneno());
        EXPECT_TRUE(designer.window.ActionUndo->isEnabled());
        EXPECT_EQ(designer.window.Varianty().GetCurrent().Lines(), design);
        if (what != QStringLiteral("missing folder")) {
            EXPECT_EQ(readFileBytes(folder + QStringLiteral("/a.pts")), kTemplate);
        }
        designer.window.hide();
    }
}

TEST_F(TemplateFileSaves, AFailedSaveAsLeavesTheReportOnItsTemplate)
{
    const QString folder = folderWithTemplate("sestavy");
    const QString closed = dir.filePath(QStringLiteral("zavrena"));
    ASSERT_TRUE(QDir().mkpath(closed));
    FileReport designer(folder);
    designer.window.show();
    designer.change(16);
    const QString caption = designer.window.windowTitle();
    const QString name = designer.report.ReportName(), reportDir = designer.report.ReportDir();
    const bool dirIgnore = designer.report.ReportDirIgnore;
    {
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
    EXPECT_EQ(readFileBytes(folder + QStringLiteral("/a.BAK")), kTemplate);
    EXPECT_EQ(prompter.prompts().size(), 1u);
}

TEST_F(TemplateFileSaves, SavingOverAnotherWorkstationsVersionAsksFirst)
{
    const QString folder = folderWithTemplate("sdilena");
    const QString path = folder + QStringLiteral("/a.pts");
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
    prompter.answer(1);
    EXPECT_FALSE(second.window.Save());
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts().back().caption, QStringLiteral("Potvrzení"));
    EXPECT_EQ(prompter.prompts().back().text, question);
    EXPECT_EQ(prompter.prompts().back().buttons, (QStringList{QStringLiteral("Ano"), QStringLiteral("Ne")}));
    EXPECT_EQ(prompter.prompts().back().defaultButton, 1);
    EXPECT_EQ(readFileBytes(path), firstVersion);
    EXPECT_TRUE(second.window.Zmeneno());
    EXPECT_TRUE(second.window.ActionUndo->isEnabled());

    prompter.answer(0);
    EXPECT_TRUE(second.window.Save());
    EXPECT_EQ(prompter.prompts().size(), 2u);
    EXPECT_TRUE(readFileBytes(path).contains(second.bodyLine()));
    EXPECT_EQ(readFileBytes(folder + QStringLiteral("/a.BAK")), firstVersion);

    // Its own version on disk: the next save asks nothing.
    second.change(8);
    EXPECT_TRUE(second.window.Save());
    EXPECT_EQ(prompter.prompts().size(), 2u);
}

TEST_F(TemplateFileSaves, ASaveKeepsTheTemplatesModeAndGroup)
{
    const std::optional<gid_t> other = otherGroupOfMine();
    if (!other && geteuid() != 0)
        GTEST_SKIP() << "this user has no group but its own to give the template";
    ASSERT_TRUE(other) << "no group other than the process's own to give the template";
    const QString folder = folderWithTemplate("skupina");
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/a.pts"));
    const mode_t mask = ::umask(022);
    ASSERT_EQ(::chmod(path.constData(), 0664), 0);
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
        EXPECT_EQ(saved.st_mode & 07777, 0664u);
        EXPECT_EQ(saved.st_gid, *other);
    }
}

} // namespace
