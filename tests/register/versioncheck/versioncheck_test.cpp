// The new-version check against a private FTP server: the stamps and what is
// downloaded, the messages and the busy window, and the installer that runs
// only when the publisher signed it.
#include "platform/data/EDatabaseError.h"
#include "platform/ui/ScriptedPrompter.h"
#include "register/versioncheck/CheckNewVersion.h"
#include "register/versioncheck/NewVersionCheck.h"
#include "register/versioncheck/UpdateSettings.h"
#include "tests/platform/net/FtpTestServer.h"
#include "tests/platform/net/TestSigner.h"
#include "tests/register/support/RegisterTestSupport.h"
#include "tests/register/support/VersionCheckTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

namespace dunra
{

// Exercises the update check at two levels. The stamp, failure and transfer-mode tests call
// CheckNewVersion directly and then read what it left in a temporary program folder, while the
// NewVersionFlow fixture goes through runNewVersionCheck with a main window, prompts answered by
// script and an installer signed during the test. In both, the files are put on the FTP test
// server first, the check gets its account from that same server, and the results are read from
// three places: the returned value, the files on disk and the commands or prompts recorded on the
// way.
void PrintTo(VersionCheckResult result, std::ostream *out)
{
    *out << '"' << static_cast<char>(result) << '"';
}

namespace
{

using nettest::FtpTestServer;
using nettest::Signer;
using nettest::TestSigner;
using namespace verztest;

// The installer's name, the version file's name and the server folder that holds both. The putFile
// calls below spell the same paths out by hand, so a change here needs the same change there.
const UpdateFiles kFiles{"setupdun.exe", "setupdun.ver", "tarvek/polnar05"};

// --- The stamps and the downloads ---------------------------------------------------------------

struct StampCase {
    // Becomes part of the generated test name, where googletest takes only letters, digits and
    // underscores, and must differ from case to case.
    const char *name;
    // The exact bytes served, and also the bytes expected in the local copy afterwards.
    QByteArray versionFile;
    // The time of this program's file; none: the file is not there.
    std::optional<QDateTime> build;
    VersionCheckResult result;
    // The lines of verze.log without their line ends, the program's stamp before the server's.
    QStringList versionLog;
};

// Found by argument-dependent lookup, so it has to stay in the namespace of StampCase; a failing
// case is then shown by its name instead of as raw bytes.
void PrintTo(const StampCase &c, std::ostream *out)
{
    *out << c.name;
}

class CheckNewVersionStamps : public ::testing::TestWithParam<StampCase>
{
};

// Each case runs one check in a fresh folder and compares the result, the copied version file, the
// log and the installer, so a right result with a wrong file still fails.
TEST_P(CheckNewVersionStamps, LogsBothStampsAndDownloadsTheNewerBuild)
{
    const StampCase &c = GetParam();
    FtpTestServer server;
    server.putFile("tarvek/polnar05/setupdun.ver", c.versionFile);
    server.putFile("tarvek/polnar05/setupdun.exe", kInstallerBytes);
    regtest::ProgramFolder folder;
    // Lies outside the program folder, so its directory has to be made before the file can be
    // touched. Without a build time neither is created, and the log is expected to show an empty
    // program stamp.
    const QString stampFile = folder.filePath("../bin/dunra");
    if (c.build) {
        QDir().mkpath(folder.filePath("../bin"));
        touch(stampFile, *c.build);
    }

    EXPECT_EQ(CheckNewVersion(server.account(), kFiles, folder.path(), stampFile), c.result);
    // The version file stays in the program folder even when there is nothing newer to fetch.
    EXPECT_EQ(readFile(folder.filePath("setupdun.ver")), c.versionFile);
    EXPECT_EQ(QString::fromLatin1(readFile(folder.filePath("verze.log"))).split("\r\n", Qt::SkipEmptyParts),
              c.versionLog);
    // For any result but Downloaded the expected text is the marker for an absent file, so an
    // installer left behind by a NoNewer check would show up here.
    EXPECT_EQ(readFile(folder.filePath("setupdun.exe")),
              c.result == VersionCheckResult::Downloaded ? kInstallerBytes : QByteArray("(missing)"));
}

// The log lines show that kBuild is 14:05:08 on 3 May 2006. One second more counts as newer, while
// the same second and an older stamp do not, so the comparison is strict. With no local file any
// stamp wins. In the last case the field goes on after the stamp, and only its first 19 characters
// reach the log.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckNewVersionStamps,
    ::testing::Values(
        StampCase{"OneSecondNewer",
                  versionFile("2006-05-03 14:05:09"),
                  kBuild,
                  VersionCheckResult::Downloaded,
                  {"Verze programu: 2006-05-03 14:05:08", "Verze internet: 2006-05-03 14:05:09"}},
        StampCase{"SameSecond",
                  versionFile("2006-05-03 14:05:08"),
                  kBuild,
                  VersionCheckResult::NoNewer,
                  {"Verze programu: 2006-05-03 14:05:08", "Verze internet: 2006-05-03 14:05:08"}},
        StampCase{"Older",
                  versionFile("2005-12-31 23:59:59"),
                  kBuild,
                  VersionCheckResult::NoNewer,
                  {"Verze programu: 2006-05-03 14:05:08", "Verze internet: 2005-12-31 23:59:59"}},
        StampCase{"NoLocalFile",
                  versionFile("2006-05-03 14:05:09"),
                  std::nullopt,
                  VersionCheckResult::Downloaded,
                  {"Verze programu: ", "Verze internet: 2006-05-03 14:05:09"}},
        StampCase{"StampOpensALongerField",
                  versionFile("2006-05-03 14:05:09 sestaveni 412"),
                  kBuild,
                  VersionCheckResult::Downloaded,
                  {"Verze programu: 2006-05-03 14:05:08", "Verze internet: 2006-05-03 14:05:09"}}),
    [](const auto &info) { return std::string(info.param.name); });

// A stamp that is not "dddd-dd-dd dd:dd:dd" ends the check with an error that
// names the file, before the installer is asked for.
TEST(CheckNewVersion, VersionFileWithoutAStampRaisesAndDownloadsNothingMore)
{
    // Each entry breaks one condition: no second line at all, a good stamp but in the second of
    // only two tab-separated fields, a letter where a digit belongs, letters throughout, and month
    // and day of one digit, which makes 17 characters instead of 19.
    const struct {
        const char *name;
        QByteArray versionFile;
    } cases[] = {
        {"one line", "setupdun.exe 2006-05-03 14:05:09\r\n"},
        {"two fields", "setupdun.exe\r\n5.0.2\t2006-05-03 14:05:09\r\n"},
        {"letter O for a zero", versionFile("2006-O5-03 14:05:09")},
        {"letters only", versionFile("verze-nova-x 2a:bc:d")},
        {"short", versionFile("2006-5-3 14:05:09")},
    };
    for (const auto &c : cases) {
        FtpTestServer server;
        server.putFile("tarvek/polnar05/setupdun.ver", c.versionFile);
        server.putFile("tarvek/polnar05/setupdun.exe", kInstallerBytes);
        regtest::ProgramFolder folder;
        // The message has to be read as well, which is why the error is caught by hand.
        // ADD_FAILURE marks a missing error and still lets the remaining cases run.
        try {
            // The file "none" does not exist, so a stamp that was accepted would count as newer
            // and start the download. That nothing is downloaded can therefore only come from the
            // rejected stamp.
            CheckNewVersion(server.account(), kFiles, folder.path(), folder.filePath("none"));
            ADD_FAILURE() << c.name << ": no error";
        } catch (const plat::EDatabaseError &error) {
            EXPECT_TRUE(error.message().contains("tarvek/polnar05/setupdun.ver"))
                << error.message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(folder.filePath("setupdun.exe"))) << c.name;
        // A missing local file could also mean a transfer that was begun and cleaned up; the
        // server's command list shows that it was not requested.
        EXPECT_FALSE(server.commands().contains("RETR setupdun.exe")) << c.name;
    }
}

// Trouble with the connection, the folder or the transfer comes back as the value Failed, whereas
// a faulty stamp raises an error.
TEST(CheckNewVersion, ConnectionAndDownloadFailuresGiveE)
{
    const struct {
        const char *name;
        // Gets both the account copy and the server, so a case can spoil either side. The lambdas
        // capture nothing, as a plain function pointer requires.
        void (*spoil)(plat::FtpServer &account, FtpTestServer &server);
        // Where the version file is put. With "tarvek/jinde" the folder named in kFiles does not
        // exist on the server.
        const char *folder;
    } cases[] = {
        {"wrong password", [](plat::FtpServer &a, FtpTestServer &) { a.password = "spatne"; },
         "tarvek/polnar05"},
        {"closed port", [](plat::FtpServer &, FtpTestServer &s) { s.stop(); }, "tarvek/polnar05"},
        {"missing folder", [](plat::FtpServer &, FtpTestServer &) {}, "tarvek/jinde"},
    };
    for (const auto &c : cases) {
        FtpTestServer server;
        server.putFile(QString(c.folder) + "/setupdun.ver", versionFile("2006-05-03 14:05:09"));
        // Copied before spoil runs, so in the closed-port case the account still names the port on
        // which the server has just stopped listening.
        plat::FtpServer account = server.account();
        c.spoil(account, server);
        regtest::ProgramFolder folder;
        EXPECT_EQ(CheckNewVersion(account, kFiles, folder.path(), folder.filePath("none")),
                  VersionCheckResult::Failed)
            << c.name;
        // Not even an empty version file or a log may remain when the version file could not be
        // fetched.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList()) << c.name;
    }

    // The version file is there and newer, the installer is not.
    FtpTestServer server;
    server.putFile("tarvek/polnar05/setupdun.ver", versionFile("2006-05-03 14:05:09"));
    regtest::ProgramFolder folder;
    EXPECT_EQ(CheckNewVersion(server.account(), kFiles, folder.path(), folder.filePath("none")),
              VersionCheckResult::Failed);
    EXPECT_FALSE(QFile::exists(folder.filePath("setupdun.exe")));
    // The stamps are logged before the installer is fetched, so the log exists although the check
    // failed.
    EXPECT_TRUE(QFile::exists(folder.filePath("verze.log")));
}

// FTPpassive selects active transfers only when it is exactly "False".
TEST(CheckNewVersion, TransferModeFromTheSettingInBinary)
{
    // The empty string, "True" and the two other spellings of false all keep passive mode; only
    // the last entry switches to EPRT.
    const struct {
        QString passive;
        QString transferCommand;
    } cases[] = {{"", "EPSV"}, {"True", "EPSV"}, {"false", "EPSV"}, {"FALSE", "EPSV"}, {"False", "EPRT"}};
    for (const auto &c : cases) {
        FtpTestServer server;
        server.putFile("tarvek/polnar05/setupdun.ver", versionFile("2006-05-03 14:05:09"));
        server.putFile("tarvek/polnar05/setupdun.exe", kInstallerBytes);
        regtest::ProgramFolder folder;
        // The value goes through the settings file and readUpdateSettings, so the reading of the
        // text is tested together with the transfer it leads to.
        writeSharedSettings(folder, server.account(), {{"FTPpassive", c.passive}});
        const UpdateSettings settings = readUpdateSettings();
        EXPECT_EQ(CheckNewVersion(settings.server, kFiles, folder.path(), folder.filePath("none")),
                  VersionCheckResult::Downloaded);
        const QStringList commands = server.commands();
        const QStringList transfers = commands.filter(QRegularExpression("^(EPSV|EPRT|PASV|PORT)"));
        // One data connection for the version file and one for the installer. The assertion stops
        // the test before transfers[0] is read from a list that may be empty, and the filter also
        // catches PASV and PORT, which would break the count or the prefix.
        ASSERT_EQ(transfers.size(), 2)
            << c.passive.toStdString() << ": " << commands.join(" | ").toStdString();
        EXPECT_TRUE(transfers[0].startsWith(c.transferCommand)) << c.passive.toStdString();
        // Binary type keeps the installer's bytes as they are; an ASCII transfer may convert line
        // ends.
        EXPECT_TRUE(commands.contains("TYPE I"));
        EXPECT_EQ(readFile(folder.filePath("setupdun.exe")), kInstallerBytes);
    }
}

TEST(UpdateSettings, DefaultsAndTheCertificateBesideTheProgram)
{
    regtest::ProgramFolder folder;
    // No settings file has been written yet, so these are the built-in values.
    UpdateSettings settings = readUpdateSettings();
    EXPECT_EQ(settings.server.host, "");
    EXPECT_EQ(settings.server.port, 21);
    EXPECT_TRUE(settings.server.passive);
    EXPECT_EQ(settings.publisherCertificate, "");
    EXPECT_EQ(settings.drive, "");

    // The certificate path is relative and uses a backslash. It is resolved against the program
    // folder, not against the folder of the ini file, and comes out with forward slashes.
    folder.writeFile("../Polnar05.ini", {"[LogON]", "FTP=ftp.example", "FTPport=2121",
                                         "FTPcert=certs\\vydavatel.pem", "[Removable]", "Drive=E:"});
    settings = readUpdateSettings();
    EXPECT_EQ(settings.server.port, 2121);
    EXPECT_EQ(settings.publisherCertificate, QDir(folder.path()).filePath("certs/vydavatel.pem"));
    EXPECT_EQ(settings.drive, "E:");

    // A missing port gives 21, but one that is present and unreadable gives 0, so a typing error
    // does not quietly fall back to the default.
    folder.writeFile("../Polnar05.ini", {"[LogON]", "FTPport=ftp"});
    EXPECT_EQ(readUpdateSettings().server.port, 0) << "a port that is no number fails as a connection would";
}

// --- The check as the user sees it -------------------------------------------------------------

class NewVersionFlow : public ::testing::Test
{
protected:
    // One signer serves the whole suite. The certificate that settings() names and the signatures
    // made in the tests come from this same object, otherwise a good installer would be refused.
    static void SetUpTestSuite() { s_signer = std::make_unique<TestSigner>(); }
    static void TearDownTestSuite() { s_signer.reset(); }

    // Sets up a check that finds a newer build: the program file carries kBuild and the server's
    // stamp is one second later. The installer is left out, so a test that needs one calls
    // putInstaller first. The main window is shown because the tests judge by whether it is still
    // visible.
    void SetUp() override
    {
        m_folder = std::make_unique<regtest::ProgramFolder>();
        m_note = m_folder->filePath("../installer-note.txt");
        m_build = m_folder->filePath("../dunra");
        touch(m_build, kBuild);
        m_server.putFile("tarvek/polnar05/setupdun.ver", versionFile("2006-05-03 14:05:09"));
        m_main.resize(800, 600);
        m_main.show();
    }
    void TearDown() override { m_folder.reset(); }

    void putInstaller(const QByteArray &content)
    {
        m_server.putFile("tarvek/polnar05/setupdun.exe", content);
    }
    // Starts from the publisher's certificate and lets `changes` replace it: {"FTPcert", ""} ends
    // with no certificate, while an empty map keeps the valid one.
    void settings(const QMap<QString, QString> &changes)
    {
        QMap<QString, QString> all{{"FTPcert", s_signer->certificateFile(Signer::Publisher)}};
        all.insert(changes);
        writeSharedSettings(*m_folder, m_server.account(), all);
    }
    bool check() { return runNewVersionCheck(m_main, {m_folder->path(), m_build}); }
    const plat::ScriptedPrompter::Prompt &onlyPrompt() const
    {
        EXPECT_EQ(m_prompter.prompts().size(), 1u);
        return m_prompter.prompts().back();
    }

    static inline std::unique_ptr<TestSigner> s_signer;
    FtpTestServer m_server;
    std::unique_ptr<regtest::ProgramFolder> m_folder;
    // The stub installer writes here when it runs, so the existence of this file is the proof of a
    // start.
    QString m_note;
    QString m_build;
    QWidget m_main;
    plat::ScriptedPrompter m_prompter;
    // Holds a reference to m_prompter and so has to be declared after it: members are destroyed in
    // reverse order.
    plat::ScopedPrompter m_scopedPrompter{m_prompter};
};

TEST_F(NewVersionFlow, PublishersInstallerRunsWithTheTargetFolderAndTheWindowCloses)
{
    // The settings name the publisher's own certificate, while this signature is made with one
    // issued by the publisher; that is accepted too.
    putInstaller(s_signer->sign(stubInstaller(m_note), Signer::IssuedByPublisher));
    settings({{"Removable/Drive", "D:"}});
    // Answers are queued before the action, because the prompt appears while check() is still
    // running.
    m_prompter.answer(0);

    EXPECT_TRUE(check());
    const auto &prompt = onlyPrompt();
    EXPECT_EQ(prompt.caption, "Polnar05");
    EXPECT_EQ(prompt.text,
              "Nyní bude aktualizován program Evidence přihlášek.\rBude proveden restart programu!");
    EXPECT_EQ(prompt.icon, plat::PromptIcon::Information);
    // The installer is a process of its own and may finish after check() returns, hence the wait.
    // The note also records the arguments: the drive from Removable/Drive opens the target folder.
    EXPECT_EQ(waitForNote(m_note), "ran\n[/DIR=D:/program files/tarvek/polnar05/dunra05]\n");
    EXPECT_TRUE(shownBusyWindows().isEmpty());
    // A close that was only posted to the event loop takes effect here, before visibility is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_main.isVisible());
}

TEST_F(NewVersionFlow, NoNewerBuildOrNoConnectionIsSaidAndTheBusyWindowCloses)
{
    const struct {
        const char *name;
        QMap<QString, QString> changes;
        QByteArray versionFile;
        QString text;
        plat::PromptIcon icon;
    } cases[] = {
        {"same build",
         {},
         versionFile("2006-05-03 14:05:08"),
         "Není nová verze.",
         plat::PromptIcon::Information},
        {"wrong password",
         {{"FTPpassword", "spatne"}},
         versionFile("2006-05-03 14:05:09"),
         "Chyba připojení.",
         plat::PromptIcon::Stop},
        {"no server set",
         {{"FTP", ""}},
         versionFile("2006-05-03 14:05:09"),
         "Chyba připojení.",
         plat::PromptIcon::Stop},
    };
    for (const auto &c : cases) {
        // Takes the place of the fixture's prompter for one pass, so every case starts with no
        // prompts and the count of one holds each time.
        plat::ScriptedPrompter prompter;
        plat::ScopedPrompter scoped(prompter);
        m_server.putFile("tarvek/polnar05/setupdun.ver", c.versionFile);
        settings(c.changes);
        prompter.answer(0);
        EXPECT_FALSE(check()) << c.name;
        ASSERT_EQ(prompter.prompts().size(), 1u) << c.name;
        EXPECT_EQ(prompter.prompts()[0].text, c.text) << c.name;
        EXPECT_EQ(prompter.prompts()[0].icon, c.icon) << c.name;
        EXPECT_TRUE(shownBusyWindows().isEmpty()) << c.name;
        // Without this a close still waiting in the event queue would go unnoticed and the window
        // would look open.
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_main.isVisible()) << c.name;
    }
}

// Only what the publisher signed may run: anything else is a failed check.
TEST_F(NewVersionFlow, InstallerNotThePublishersRunsNothing)
{
    QByteArray changed = s_signer->sign(stubInstaller(m_note), Signer::Publisher);
    // "echo " has five characters, so ran + 5 is the "r" of "ran". The altered script would still
    // run and write its note; only the signature tells it from the signed one.
    const qsizetype ran = changed.indexOf("echo ran");
    ASSERT_GE(ran, 0);
    changed[ran + 5] = 'R';
    const struct {
        const char *name;
        QByteArray installer;
        QMap<QString, QString> changes;
    } cases[] = {
        {"content changed by one byte", changed, {}},
        {"stranger's signature", s_signer->sign(stubInstaller(m_note), Signer::Stranger), {}},
        {"unsigned", stubInstaller(m_note), {}},
        {"no certificate set", s_signer->sign(stubInstaller(m_note), Signer::Publisher), {{"FTPcert", ""}}},
        {"certificate file missing",
         s_signer->sign(stubInstaller(m_note), Signer::Publisher),
         {{"FTPcert", "chybi.pem"}}},
    };
    for (const auto &c : cases) {
        plat::ScriptedPrompter prompter;
        plat::ScopedPrompter scoped(prompter);
        putInstaller(c.installer);
        settings(c.changes);
        prompter.answer(0);
        EXPECT_FALSE(check()) << c.name;
        ASSERT_EQ(prompter.prompts().size(), 1u) << c.name;
        EXPECT_EQ(prompter.prompts()[0].text, "Chyba připojení.") << c.name;
        EXPECT_EQ(prompter.prompts()[0].icon, plat::PromptIcon::Stop) << c.name;
        EXPECT_TRUE(shownBusyWindows().isEmpty()) << c.name;
    }
    // What was started would have noted itself by now: the last check ended after the others.
    EXPECT_FALSE(QFile::exists(m_note));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_main.isVisible());
}

TEST_F(NewVersionFlow, InstallerThatCannotStartIsSaidAndTheProgramGoesOn)
{
    // The length is given because the text holds a zero byte: without it the array would end after
    // three bytes instead of 17. The signature is valid, so the failure comes from starting the
    // file, not from the signature check.
    putInstaller(s_signer->sign(QByteArray("MZ\x90\x00 windows only", 17), Signer::Publisher));
    settings({});
    // Two prompts are expected, the notice of the coming update and then the message that the
    // installer cannot be started, and each takes one answer.
    m_prompter.answer(0);
    m_prompter.answer(0);
    EXPECT_FALSE(check());
    ASSERT_EQ(m_prompter.prompts().size(), 2u);
    EXPECT_EQ(m_prompter.prompts()[1].text, "Instalační program nelze spustit.");
    EXPECT_EQ(m_prompter.prompts()[1].icon, plat::PromptIcon::Stop);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_main.isVisible());
}

TEST_F(NewVersionFlow, FaultyVersionFileRaisesAfterTheBusyWindowCloses)
{
    m_server.putFile("tarvek/polnar05/setupdun.ver", "jen jeden radek\r\n");
    settings({});
    // The error passes through runNewVersionCheck to its caller. The busy window must be gone by
    // then, and no prompt is shown on the way.
    EXPECT_THROW(check(), plat::EDatabaseError);
    EXPECT_TRUE(shownBusyWindows().isEmpty());
    EXPECT_TRUE(m_prompter.prompts().empty());
}

} // namespace
} // namespace dunra
