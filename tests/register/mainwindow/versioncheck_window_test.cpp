// The new-version check in the register's window: on the day's first start,
// where a started installer ends the start-up, and from the menu, where the busy
// window keeps painting while the server is asked.
#include "platform/data/widgets/DataSetTableModel.h"
#include "platform/ini/IniFile.h"
#include "platform/sql/SqlQuery.h"
#include "platform/text/DayNumber.h"
#include "platform/ui/FormStorage.h"
#include "platform/ui/ScriptedPrompter.h"
#include "register/list/ListGrid.h"
#include "register/mainwindow/dunrahla.h"
#include "tests/platform/net/FtpTestServer.h"
#include "tests/platform/net/TestSigner.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/register/support/RegisterTestSupport.h"
#include "tests/register/support/VersionCheckTestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

using nettest::FtpTestServer;
using nettest::Signer;
using nettest::TestSigner;
using namespace verztest;

// Fixture that runs the whole register against a local FTP server and the SQL test database. A
// test fills the server, calls writeSettings, queues the prompter's answer and then calls start,
// as the start itself reads the settings and may ask.
class RegisterVersionCheck : public polnartest::SqlTest
{
protected:
    // One signer serves the whole suite: it is made before the first test and freed after the
    // last.
    static void SetUpTestSuite() { s_signer = std::make_unique<TestSigner>(); }
    static void TearDownTestSuite() { s_signer.reset(); }

    void SetUp() override
    {
        SqlTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        // Form settings saved by an earlier test would otherwise carry over into this one.
        QFile::remove(plat::FormStorage::defaultFileName());
        m_folder = std::make_unique<regtest::ProgramFolder>();
        m_build = m_folder->filePath("../dunra");
        // The time of this file stands for the age of the installed build. The tests set it
        // against version files one second apart: 14:05:09 counts as newer, 14:05:08 does not.
        touch(m_build, kBuild);
        m_note = m_folder->filePath("../installer-note.txt");
        // The updater stand-in notes each run.
        QFile updater(m_folder->filePath("../kertu"));
        ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
        updater.write("#!/bin/sh\necho run >> kertu-runs.txt\n");
        // Without the execute permission the script could not be started. The file is closed when
        // SetUp returns, before a test starts the register, because Linux refuses to run a program
        // that is still open for writing.
        updater.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The one application is what listRows counts when the start-up has gone on to fill the
        // list.
        regtest::insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", plat::zeroDate()}});
    }

    void TearDown() override
    {
        // The form is destroyed while the folder it works in still exists.
        m_form.reset();
        m_folder.reset();
        QStandardPaths::setTestModeEnabled(false);
    }

    // The settings for the SQL fixture and `server`, with the first start's check on or off.
    void writeSettings(const FtpTestServer &server, bool testVerze)
    {
        // The certificate of the publisher goes into the settings, the same identity that signs
        // the installer in the tests.
        QMap<QString, QString> logOn{{"FTPcert", s_signer->certificateFile(Signer::Publisher)}};
        // The first line is left out and the others are split at their first equals sign.
        // Everything after it is the value, so "a=b=c" gives the name "a" and the value "b=c".
        for (const QString &line : regtest::logOnLines(db()).mid(1))
            logOn.insert(line.section('=', 0, 0), line.section('=', 1));
        writeSharedSettings(*m_folder, server.account(), logOn);
        m_folder->writeFile("dunra.ini", {"[TFmozno]", QStringLiteral("suiCheckBoxTestVerze_Checked=") +
                                                           (testVerze ? "True" : "False")});
    }

    TForm1 &start()
    {
        // The options name the script as the updater and m_build as the installed program, so the
        // check looks at the file whose time SetUp has set.
        m_form = std::make_unique<TForm1>(StartupOptions{0, m_folder->filePath("../kertu"), {}, m_build});
        m_form->show();
        return *m_form;
    }

    int listRows() const { return m_form->ui().suiDBGrid1->dataModel()->rowCount(); }

    static inline std::unique_ptr<TestSigner> s_signer;
    std::unique_ptr<regtest::ProgramFolder> m_folder;
    QString m_build;
    QString m_note;
    plat::ScriptedPrompter m_prompter;
    plat::ScopedPrompter m_scopedPrompter{m_prompter};
    std::unique_ptr<TForm1> m_form;
};

TEST_F(RegisterVersionCheck, InstallerStartedOnTheFirstStartEndsTheStartUp)
{
    FtpTestServer server;
    server.putFile("tarvek/polnar05/setupdun.ver", versionFile("2006-05-03 14:05:09"));
    server.putFile("tarvek/polnar05/setupdun.exe", s_signer->sign(stubInstaller(m_note), Signer::Publisher));
    writeSettings(server, true);
    // Queued before the start, because the question comes while start() is still running.
    m_prompter.answer(0);

    TForm1 &form = start();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text,
              "Nyní bude aktualizován program Evidence přihlášek.\rBude proveden restart programu!");
    // The installer is a process of its own, so the test waits for its note instead of reading it
    // at once.
    EXPECT_EQ(waitForNote(m_note), "ran\n") << "no Drive: no argument";
    EXPECT_TRUE(shownBusyWindows().isEmpty());
    // Neither the updater has run nor the list's query been opened, so the start-up stopped right
    // after the installer was started.
    EXPECT_FALSE(QFile::exists(m_folder->filePath("kertu-runs.txt")));
    EXPECT_FALSE(form.ZQuery1().isActive());
    EXPECT_FALSE(QFile::exists(m_folder->filePath("a.txt")));
    // The day counts as started: the next start neither checks nor refreshes.
    EXPECT_EQ(plat::IniFile("./dunra.ini").readDate("Dnes", "Datum", QDate()), QDate::currentDate());
    // The window is given the chance to handle its pending events before the test expects it to be
    // gone.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(RegisterVersionCheck, FirstStartWithoutANewerBuildGoesOn)
{
    FtpTestServer server;
    // One second less than in the test before, and the build is no longer out of date.
    server.putFile("tarvek/polnar05/setupdun.ver", versionFile("2006-05-03 14:05:08"));
    writeSettings(server, true);
    m_prompter.answer(0);

    start();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, "Není nová verze.");
    // The script adds a line for each run, so this text means exactly one refresh.
    EXPECT_EQ(m_folder->readFile("kertu-runs.txt"), "run\n");
    EXPECT_EQ(listRows(), 1);
}

// The faulty file ends the check with its error; the start-up goes on.
TEST_F(RegisterVersionCheck, FirstStartWithAFaultyVersionFileShowsTheErrorAndGoesOn)
{
    FtpTestServer server;
    // This file has a single line of plain words and no date to compare with. The message must
    // name the file, so that the user can tell which one is faulty.
    server.putFile("tarvek/polnar05/setupdun.ver", "jen jeden radek\r\n");
    writeSettings(server, true);
    m_prompter.answer(0);

    start();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_TRUE(m_prompter.prompts()[0].text.contains("setupdun.ver"))
        << m_prompter.prompts()[0].text.toStdString();
    EXPECT_EQ(m_prompter.prompts()[0].icon, plat::PromptIcon::Stop);
    EXPECT_EQ(m_folder->readFile("kertu-runs.txt"), "run\n");
    EXPECT_EQ(listRows(), 1);
}

// The transfer runs on a thread of its own: the window's events go on meanwhile,
// and they can start neither a second check nor the window's closing.
TEST_F(RegisterVersionCheck, BusyWindowPaintsWhileTheServerIsAskedAndBlocksASecondCheckAndClosing)
{
    // The gated server holds back the download until openGate is called, so the check stays in the
    // middle of its transfer for as long as the probe needs.
    FtpTestServer server(FtpTestServer::Downloads::Gated);
    server.putFile("tarvek/polnar05/setupdun.ver", versionFile("2006-05-03 14:05:08"));
    // The check is off at the start, so the request the probe waits for comes from the menu.
    writeSettings(server, false);
    TForm1 &form = start();
    ASSERT_TRUE(form.ui().Aktualizaceprogramu1->isEnabled());
    m_prompter.answer(0);

    struct Seen {
        int busyWindows = 0;
        QString text;
        bool frameless = false;
        Qt::WindowModality modality = Qt::NonModal;
        QPoint offCentre;
        bool painted = false;
        // This value and the 99 below are the opposite of what is expected, so a probe that failed
        // to set them would fail the test.
        bool closed = true;
        size_t promptsAfterSecondCheck = 99;
    };
    std::optional<Seen> seen;
    QTimer whileDownloading;
    QObject::connect(&whileDownloading, &QTimer::timeout, [&] {
        // The probe waits until the server has received the request for the version file, and then
        // runs once: a filled `seen` stops the later ticks.
        if (seen || !server.commands().contains("RETR setupdun.ver"))
            return;
        const QList<Tpracuji *> busy = shownBusyWindows();
        seen.emplace();
        seen->busyWindows = int(busy.size());
        if (!busy.isEmpty()) {
            seen->text = busy[0]->text();
            seen->frameless = busy[0]->windowFlags().testFlag(Qt::FramelessWindowHint);
            seen->modality = busy[0]->windowModality();
            seen->offCentre = busy[0]->frameGeometry().center() - form.frameGeometry().center();
            seen->painted = !busy[0]->grab().isNull();
        }
        // Closing and a second check are both tried while the first one is still waiting for its
        // file. The first check has asked nothing yet, so a prompt counted here would come from
        // the second.
        seen->closed = form.close();
        form.ui().Aktualizaceprogramu1->trigger();
        seen->promptsAfterSecondCheck = m_prompter.prompts().size();
        // Opened last, after everything has been noted. Until then the download cannot finish, nor
        // can the check that waits for it.
        server.openGate();
    });
    whileDownloading.start(10);
    // The timer can fire here because events are handled inside this call while the transfer runs.
    // When it returns, the check is over and its prompt answered.
    form.ui().Aktualizaceprogramu1->trigger();
    whileDownloading.stop();

    ASSERT_TRUE(seen) << "no event was handled while the version file was downloaded";
    EXPECT_EQ(seen->busyWindows, 1);
    EXPECT_EQ(seen->text, "Polnar05 - kontrola nové verze");
    EXPECT_TRUE(seen->frameless);
    EXPECT_EQ(seen->modality, Qt::ApplicationModal);
    // The distance is the sum of the offsets across and down, so 2 leaves room for rounding when
    // the sizes are odd.
    EXPECT_LE(seen->offCentre.manhattanLength(), 2);
    EXPECT_TRUE(seen->painted);
    EXPECT_FALSE(seen->closed);
    EXPECT_EQ(seen->promptsAfterSecondCheck, 0u);

    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, "Není nová verze.");
    EXPECT_TRUE(shownBusyWindows().isEmpty());
    EXPECT_TRUE(form.isVisible());
    // One request in all: the second trigger did not reach the server, and the installer was not
    // fetched, as the build is not out of date.
    EXPECT_EQ(server.commands().filter("RETR").size(), 1);
}

} // namespace
} // namespace dunra
