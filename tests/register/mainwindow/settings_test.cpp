/*
 * Checks how the program's settings are put together from its own ini file, the shared one a
 * folder above and the built-in defaults, and how the date of the last run is kept. Each test
 * first makes a ProgramFolder, which the relative file names then refer to, writes the files it
 * needs and only then reads. The results are taken from readRegisterSettings() or WasRunToday(),
 * with no window or database involved. The two parameterised suites run one test body over a table
 * of file contents and expected values.
 */
#include "platform/ini/IniFile.h"
#include "register/mainwindow/WasRunToday.h"
#include "register/shared/RegisterSettings.h"
#include "tests/register/support/RegisterTestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

using regtest::ProgramFolder;

// An empty list of lines means that the file is not written at all, so the case covers a missing
// file and not an empty one.
struct PrecedenceCase {
    const char *name;
    QStringList own;
    QStringList shared;
    QString host;
    QString computerNumber;
};

// GoogleTest finds this overload through the type's namespace, so it must stay beside the type. It
// makes reports show the case's name instead of its raw bytes.
void PrintTo(const PrecedenceCase &c, std::ostream *out)
{
    *out << c.name;
}

class SettingsPrecedence : public ::testing::TestWithParam<PrecedenceCase>
{
};

// Host and workstation number: the own file over the built-in default, the
// shared file's LogON over both.
TEST_P(SettingsPrecedence, HostAndWorkstationNumber)
{
    ProgramFolder folder;
    const PrecedenceCase &c = GetParam();
    if (!c.own.isEmpty())
        folder.writeFile(QStringLiteral("dunra.ini"), c.own);
    if (!c.shared.isEmpty())
        folder.writeFile(QStringLiteral("../Polnar05.ini"), c.shared);
    const RegisterSettings settings = readRegisterSettings();
    EXPECT_EQ(settings.host, c.host);
    EXPECT_EQ(settings.computerNumber, c.computerNumber);
}

// Precedence is settled key by key: in SharedHostOnly the host comes from the shared file, while
// the number 12 still comes from the own one. OtherSectionsIgnored puts the right keys under the
// other file's section name, and only the number 3 in its proper section counts. The function at
// the end turns the names into test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsPrecedence,
    ::testing::Values(PrecedenceCase{"NoFiles", {}, {}, "localhost", ""},
                      PrecedenceCase{"OwnFileOnly",
                                     {"[TFmozno]", "EditIP_Text=10.0.0.5", "EditcisloPC_Text=12"},
                                     {},
                                     "10.0.0.5",
                                     "12"},
                      PrecedenceCase{"SharedOverridesOwn",
                                     {"[TFmozno]", "EditIP_Text=10.0.0.5", "EditcisloPC_Text=12"},
                                     {"[LogON]", "IP=sql.example", "CisloPC=88"},
                                     "sql.example",
                                     "88"},
                      PrecedenceCase{"SharedHostOnly",
                                     {"[TFmozno]", "EditIP_Text=10.0.0.5", "EditcisloPC_Text=12"},
                                     {"[LogON]", "IP=sql.example"},
                                     "sql.example",
                                     "12"},
                      PrecedenceCase{
                          "SharedNumberOnlyOverDefaultHost", {}, {"[LogON]", "CisloPC=7"}, "localhost", "7"},
                      PrecedenceCase{"OtherSectionsIgnored",
                                     {"[LogON]", "EditIP_Text=wrong", "[TFmozno]", "EditcisloPC_Text=3"},
                                     {"[TFmozno]", "IP=wrong", "CisloPC=9"},
                                     "localhost",
                                     "3"}),
    [](const auto &info) { return std::string(info.param.name); });

// The same folder is read twice, first without files for the defaults and then with every key set.
// This also shows that readRegisterSettings() reads the files anew on each call.
TEST(RegisterSettings, ConnectionKeysAndTheirDefaults)
{
    ProgramFolder folder;
    RegisterSettings settings = readRegisterSettings();
    EXPECT_EQ(settings.database, "polnar");
    EXPECT_EQ(settings.sqlPort, "3306");
    EXPECT_EQ(settings.openPort, "");
    EXPECT_EQ(settings.user, "");
    EXPECT_EQ(settings.password, "");

    // The accented letter in the password checks that the file's text encoding is carried through.
    folder.writeFile(QStringLiteral("../Polnar05.ini"), {"[LogON]", "Database=evidence", "SQLport=3307",
                                                         "OPENport=3310", "User=pol", "Password=tajné"});
    settings = readRegisterSettings();
    EXPECT_EQ(settings.database, "evidence");
    EXPECT_EQ(settings.sqlPort, "3307");
    EXPECT_EQ(settings.openPort, "3310");
    EXPECT_EQ(settings.user, "pol");
    EXPECT_EQ(settings.password, "tajné");
}

// The connection's limits in seconds; anything but a positive number keeps the default.
TEST(RegisterSettings, TimeoutKeys)
{
    const struct {
        QStringList lines;
        // In the order connect, read, write, matching the lines in each case.
        int connect, read, write;
    } cases[] = {
        {{}, 10, 60, 60},
        {{"SQLConnectTimeout=5", "SQLReadTimeout=120", "SQLWriteTimeout=30"}, 5, 120, 30},
        {{"SQLConnectTimeout=0", "SQLReadTimeout=-4", "SQLWriteTimeout=dlouho"}, 10, 60, 60},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines.join(' ').toStdString());
        ProgramFolder folder;
        // The section line is written even when a case has no lines, so the first case means an
        // existing file without the keys. In the last case zero, a negative number and a word each
        // fall back to their own default: 10, 60 and 60.
        folder.writeFile(QStringLiteral("../Polnar05.ini"), QStringList{"[LogON]"} + c.lines);
        const plat::SqlTimeouts timeouts = readRegisterSettings().timeouts;
        EXPECT_EQ(timeouts.connect, c.connect);
        EXPECT_EQ(timeouts.read, c.read);
        EXPECT_EQ(timeouts.write, c.write);
    }
}

// Connection errors name the shared file by its full path, and say when it is missing.
TEST(RegisterSettings, SharedFileIsNamedInFull)
{
    ProgramFolder folder;
    // filePath() leaves the ".." in the path; cleaning resolves it to the plain path that the
    // settings are expected to report.
    const QString expected = QDir::cleanPath(folder.filePath(QStringLiteral("../Polnar05.ini")));
    RegisterSettings settings = readRegisterSettings();
    EXPECT_EQ(settings.sharedFilePath, expected);
    // The path is filled in although nothing is there, so a message can say where the file was
    // expected.
    EXPECT_FALSE(settings.sharedFileFound);
    folder.writeFile(QStringLiteral("../Polnar05.ini"), {"[LogON]"});
    settings = readRegisterSettings();
    EXPECT_EQ(settings.sharedFilePath, expected);
    EXPECT_TRUE(settings.sharedFileFound);
}

// One text is stored under both keys, because the two boxes read the same text by opposite rules.
struct CheckBoxCase {
    const char *name;
    // Nothing: the key is missing.
    const char *value;
    bool centrum;
    bool testVerze;
};

void PrintTo(const CheckBoxCase &c, std::ostream *out)
{
    *out << c.name;
}

class CheckBoxKeys : public ::testing::TestWithParam<CheckBoxCase>
{
};

// CENTRUM is on for anything but exactly "False"; the version check only for exactly "True".
TEST_P(CheckBoxKeys, CompareExactTexts)
{
    ProgramFolder folder;
    const CheckBoxCase &c = GetParam();
    // A null value leaves the file unwritten, while an empty string writes both keys with nothing
    // after the equals sign. The results are opposite: missing gives CENTRUM off and the check on,
    // empty gives CENTRUM on and the check off.
    if (c.value) {
        folder.writeFile(QStringLiteral("dunra.ini"),
                         {"[TFmozno]", QStringLiteral("suiCheckBoxCentrum_Checked=") + c.value,
                          QStringLiteral("suiCheckBoxTestVerze_Checked=") + c.value});
    }
    const RegisterSettings settings = readRegisterSettings();
    EXPECT_EQ(settings.centrum, c.centrum);
    EXPECT_EQ(settings.testVerze, c.testVerze);
}

// For "false" and "true" in small letters the outcome is the same, CENTRUM on and the check off,
// since neither matches the exact text its rule looks for.
INSTANTIATE_TEST_SUITE_P(Values, CheckBoxKeys,
                         ::testing::Values(CheckBoxCase{"Missing", nullptr, false, true},
                                           CheckBoxCase{"ExactFalse", "False", false, false},
                                           CheckBoxCase{"ExactTrue", "True", true, true},
                                           CheckBoxCase{"LowerCaseFalse", "false", true, false},
                                           CheckBoxCase{"LowerCaseTrue", "true", true, false},
                                           CheckBoxCase{"One", "1", true, false},
                                           CheckBoxCase{"Empty", "", true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// WasRunToday() both asks and records: a call that answers no stores the given day, so the next
// call with that day answers yes.
TEST(WasRunToday, SecondCallOnTheSameDayAndANewDay)
{
    ProgramFolder folder;
    // The day is passed in, so the test does not depend on the clock.
    const QDate monday(2006, 5, 1);
    EXPECT_FALSE(WasRunToday(QStringLiteral("dunra"), monday)) << "no date yet";
    EXPECT_TRUE(WasRunToday(QStringLiteral("dunra"), monday));
    EXPECT_FALSE(WasRunToday(QStringLiteral("dunra"), monday.addDays(1)));
    EXPECT_TRUE(WasRunToday(QStringLiteral("dunra"), monday.addDays(1)));
    // The second day has replaced the first, written as day, month and year without leading zeros.
    EXPECT_EQ(plat::IniFile(QStringLiteral("./dunra.ini")).readString("Dnes", "Datum", QString()),
              "2.5.2006");
}

TEST(WasRunToday, UnreadableDateIsNotTodayAndIsRewritten)
{
    ProgramFolder folder;
    folder.writeFile(QStringLiteral("dunra.ini"), {"[Dnes]", "Datum=včera"});
    const QDate today(2006, 5, 3);
    EXPECT_FALSE(WasRunToday(QStringLiteral("dunra"), today));
    // The default is an invalid date, so this passes only if the unreadable text was really
    // replaced by the new day.
    EXPECT_EQ(plat::IniFile(QStringLiteral("./dunra.ini")).readDate("Dnes", "Datum", QDate()), today);
}

} // namespace
} // namespace dunra
