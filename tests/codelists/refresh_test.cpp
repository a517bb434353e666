// The updater's refresh against the private server: which code lists a run
// refreshes, the rows and columns each table gets, the switches, and that an
// old table survives every failed refresh.
#include "codelists/CodeListItems.h"
#include "platform/ini/IniFile.h"
#include "platform/sql/SqlConnection.h"
#include "tests/codelists/KertuTestSupport.h"
#include "tests/dbf/support/dbf_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <atomic>
#include <thread>

namespace kertutest
{
namespace
{

using kertu::CodeListItem;

// The result is a set in ascending order, whatever the order or repetition in the text. 4071 gives
// 0, 1, 4, 7; in 18 the 8 is beyond the last item and is dropped; 7x7 0;0 shows that other
// characters are skipped and repeats count once.
TEST(WorkList, NamesEachDigitOnceInItemOrder)
{
    const struct {
        const char *workList;
        QList<int> items;
    } cases[] = {
        {"4071", {0, 1, 4, 7}},
        {"18", {1}},
        {"89", {}},
        {"", {}},
        {"7x7 0;0", {0, 7}},
        {"76543210", {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kertu::workListItems(QString::fromLatin1(c.workList)), c.items) << c.workList;
}

// Letters outside ASCII pass through unchanged: in čísla_1 the s, l and a are raised, while č and
// í keep their case.
TEST(WorkList, UpperCasingChangesOnlyAsciiLetters)
{
    EXPECT_EQ(kertu::upperAscii(QStringLiteral("dealertopc")), QStringLiteral("DEALERTOPC"));
    EXPECT_EQ(kertu::upperAscii(QStringLiteral("čísla_1")), QStringLiteral("číSLA_1"));
}

// Helpers around the data folder and the stamps in kertu.ini. They use the current folder or paths
// within it, so they work only after SetUp has made the program folder current.
class Refresh : public KertuTest
{
protected:
    // Lists all files, memo files and leftovers included, so comparing with an exact list also
    // proves that nothing else was written. QDir::Time puts the newest first; reversed, the list
    // follows the order in which the files were last written.
    QStringList dataTables() const
    {
        return QDir(programFile(QStringLiteral("data")))
            .entryList({QStringLiteral("*")}, QDir::Files, QDir::Time | QDir::Reversed);
    }
    // Gives each case of a loop an empty folder, so that files from the case before cannot pass
    // for its own.
    void clearData() const
    {
        for (const QString &name : dataTables())
            QFile::remove(dataFile(name));
    }
    // Opens the settings anew on each call, so it sees what the updater has just written. An
    // absent key gives an empty string, which tests read as no stamp.
    QString stamp(const QString &key) const
    {
        return plat::IniFile(QStringLiteral("kertu.ini"))
            .readString(QStringLiteral("UpdateTable"), key, QString());
    }
};

TEST_F(Refresh, BatchRefreshesTheListedCodeListsOnceEachInItemOrder)
{
    // A partner that passes the default filter, so that the first list has a row to copy.
    insertPartners({{"1", "Adam", "A"}});
    const struct {
        const char *workList;
        QStringList files;
    } cases[] = {
        {"4071", {"adresar.dbf", "cenik.dbf", "ku.dbf", "odruda.dbf"}},
        {"18", {"cenik.dbf"}},
        {"89", {}},
    };
    for (const auto &c : cases) {
        clearData();
        writeKertuIni({"[TForm1]", QStringLiteral("EditCoDelat_Text=") + c.workList});
        // The window finds the work list at start, refreshes and closes itself, so no press is
        // needed; the prompter must stay empty, since a successful batch shows no message.
        runBatch();
        // Oldest first: the order the batch wrote them in.
        EXPECT_EQ(dataTables(), c.files) << c.workList;
        EXPECT_TRUE(prompter.prompts().empty()) << c.workList;
    }
}

TEST_F(Refresh, InteractiveRefreshWritesTheChosenListAndSaysSo)
{
    // Inserted with PS before JE, against the alphabet, so the order of the records below shows
    // that species are not sorted.
    exec(QStringLiteral(
        "insert into druh (KOD, NAZEV) values ('PS', 'Pšenice ozimá'), ('JE', 'Ječmen jarní')"));
    kertu::TForm1 &window = start();
    window.show();
    // A batch would start and close the window once events run, so the visibility check counts
    // only after this.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible()) << "no work list: the window waits";
    // No list is chosen beforehand; pressing the button in this state is the error that the next
    // test covers.
    EXPECT_EQ(window.RadioGroup1ItemIndex(), -1);
    EXPECT_TRUE(window.RadioGroup2Item(0)->isChecked());

    prompter.answer(0);
    press(CodeListItem::Druh);
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].caption, QStringLiteral("Aktualizace DBF z SQL"));
    EXPECT_EQ(prompter.prompts()[0].text, QStringLiteral("Aktualizace souboru DRUH dokončena."));
    // A successful run has no icon; failures carry the stop sign.
    EXPECT_EQ(prompter.prompts()[0].icon, plat::PromptIcon::None);
    EXPECT_EQ(prompter.prompts()[0].buttons, QStringList{QStringLiteral("OK")});
    // The server's id column is left out of the copy.
    EXPECT_EQ(fieldNames(QStringLiteral("druh.dbf")), (QStringList{"KOD", "NAZEV"}));
    EXPECT_EQ(records(QStringLiteral("druh.dbf")), (QStringList{"PS|Pšenice ozimá", "JE|Ječmen jarní"}));
    EXPECT_EQ(dataTables(), QStringList{QStringLiteral("druh.dbf")}) << "no work files left behind";

    // An independent reader confirms that the file is valid for other programs too. It comes last,
    // so that a machine without it still runs the checks above before skipping.
    const auto python = dbftest::dbfreadPython();
    if (!python)
        GTEST_SKIP() << "python3-dbfread is not installed";
    EXPECT_EQ(dbftest::dbfreadDump(*python, dataFile(QStringLiteral("druh.dbf"))),
              QStringLiteral("'PS'|'Pšenice ozimá'\n'JE'|'Ječmen jarní'\n"));
}

TEST_F(Refresh, NoChosenListIsAListIndexError)
{
    start();
    prompter.answer(0);
    // Clicks the button directly, because press() would choose a list first and the index has to
    // stay at -1.
    form->BitBtn1()->click();
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, QStringLiteral("List index out of bounds (-1)"));
    EXPECT_EQ(prompter.prompts()[0].icon, plat::PromptIcon::Stop);
    EXPECT_TRUE(dataTables().isEmpty());
}

TEST_F(Refresh, PartnerAndSeedKindFiltersFollowTheFirstArgument)
{
    // One partner for each state of the filter column: A, N and NULL. Without arguments only A
    // passes, so NULL counts as not active.
    insertPartners({{"1", "Aktivní", "A"}, {"2", "Vnitřní", "N"}, {"3", "Bez údaje", QVariant()}});
    exec(
        QStringLiteral("insert into cenik (NOMENKLA, pro_labor) values ('A', 'A'), ('N', 'N'), ('X', NULL)"));
    writeKertuIni({"[TForm1]", "EditCoDelat_Text=01"});
    // The switch works only in capitals and as the first argument. The plain run gives 1 row and
    // /BEZFILTRU gives 3, while lower case or second place gives 1 again, as if it were absent.
    const struct {
        QStringList arguments;
        int rows;
    } cases[] = {
        {{}, 1},
        {{"/BEZFILTRU"}, 3},
        {{"/bezfiltru"}, 1},
        {{"/x", "/BEZFILTRU"}, 1},
    };
    for (const auto &c : cases) {
        clearData();
        runBatch(c.arguments);
        EXPECT_EQ(records(QStringLiteral("adresar.dbf")).size(), c.rows)
            << c.arguments.join(' ').toStdString();
        // The price list has the same three states in pro_labor, so one expected count serves both
        // tables.
        EXPECT_EQ(records(QStringLiteral("cenik.dbf")).size(), c.rows) << c.arguments.join(' ').toStdString();
    }
    // Looks at the table left by the last case; the case-insensitive search also catches an
    // upper-case ID.
    EXPECT_FALSE(
        fieldNames(QStringLiteral("adresar.dbf")).contains(QStringLiteral("id"), Qt::CaseInsensitive));
}

TEST_F(Refresh, SelectedColumnsOfPartnersAndAllButIdElsewhere)
{
    insertPartners({{"1", "Adam", "A"}});
    exec(QStringLiteral("insert into okres (KOD, NAZEV, KRAJ) values ('3701', 'Blansko', 'Jihomoravský')"));
    start();
    // Set before the press, which reads it. The first choice, item 0, is the default.
    form->RadioGroup2Item(1)->setChecked(true);
    // One answer for each press, since each successful refresh ends with a message.
    prompter.answer(0);
    press(CodeListItem::Adresar);
    prompter.answer(0);
    press(CodeListItem::Okres);
    EXPECT_EQ(
        fieldNames(QStringLiteral("adresar.dbf")),
        (QStringList{"ICO", "NAZEVPODNI", "SIDLO", "ULICECISLO", "PSC", "POSTA", "KODPAR", "KOD_PLATCE"}));
    EXPECT_EQ(fieldNames(QStringLiteral("okres.dbf")), (QStringList{"KOD", "NAZEV", "KRAJ"}));
    EXPECT_EQ(records(QStringLiteral("okres.dbf")), QStringList{QStringLiteral("3701|Blansko|Jihomoravský")});
}

TEST_F(Refresh, CadastralAreasComeInNameOrder)
{
    // Inserted in the order 3, 1, 2, so a copy in insertion order would fail. In Windows-1250 Ž
    // (0x8E) has a lower value than Č (0xC8), so sorting by plain bytes would fail too.
    exec(QStringLiteral(
        "insert into ku (KOD, nazev, OKRES) values ('3', 'Žabovřesky', 'B'), ('1', 'Adamov', 'A'), "
        "('2', 'Černá Pole', 'B')"));
    writeKertuIni({"[TForm1]", "EditCoDelat_Text=4"});
    runBatch();
    EXPECT_EQ(records(QStringLiteral("ku.dbf")),
              (QStringList{"1|Adamov|A", "2|Černá Pole|B", "3|Žabovřesky|B"}));
}

TEST_F(Refresh, WorkItemsAreRebuiltOnTheServerWhileAnotherConnectionAlwaysFindsThem)
{
    // Two of the four rows name a work item, C1 with P2 and C3 with P1. The empty string and the
    // NULL must give none.
    exec(QStringLiteral("insert into cenik (NOMENKLA, NAZEVOSIVA, prace) values ('C1', 'Jedna', 'P2'), "
                        "('C2', 'Dvě', ''), ('C3', 'Tři', 'P1'), ('C4', 'Čtyři', NULL)"));
    // An old row that the rebuild has to remove from the server's table.
    exec(QStringLiteral("insert into prace (PARTIE) values ('STARÁ')"));
    writeKertuIni({"[TForm1]", "EditCoDelat_Text=2"});

    // Shared by the two threads, hence atomic.
    std::atomic<bool> done = false;
    std::atomic<int> polls = 0;
    std::atomic<int> misses = 0;
    std::thread poller([&] {
        // The thread gets a connection of its own, as one connection cannot serve two threads at a
        // time, and points it at the same scratch database.
        const std::unique_ptr<plat::SqlConnection> other = polnartest::fixtureConnection();
        other->setDatabase(db().database());
        // Goes on until the refreshes are over and at least 20 polls have been made, so that a
        // very quick run still yields a meaningful count.
        while (!done || polls < 20) {
            try {
                // Throws if the table is missing at that moment, even briefly between dropping the
                // old one and putting the new one in place.
                other->execute(QStringLiteral("select count(*) from prace"));
            } catch (const std::exception &) {
                ++misses;
            }
            ++polls;
        }
    });
    // Repeated to give the poller more chances to hit the moment of the exchange, and to show that
    // a rebuild works on the result of the one before.
    for (int run = 0; run < 3; ++run)
        runBatch();
    // The flag has to be set before the join, or the poller would never leave its loop; after the
    // join the counters no longer change.
    done = true;
    poller.join();
    EXPECT_EQ(misses, 0) << "of " << polls << " polls";

    EXPECT_EQ(records(QStringLiteral("prace.dbf")).size(), 2);
    // Ordered by work item: P1 comes first although its price row C3 was inserted after C1.
    EXPECT_TRUE(records(QStringLiteral("prace.dbf")).at(0).startsWith(QStringLiteral("P1|C3|Tři")));
    EXPECT_TRUE(records(QStringLiteral("prace.dbf")).at(1).startsWith(QStringLiteral("P2|C1|Jedna")));
    // The server's own table was rebuilt as well: two rows, with the old one gone.
    EXPECT_EQ(db().execute(QStringLiteral("select count(*) from prace")).value(0, 0).toInt(), 2);
    // The pattern matches every table whose name begins with prace, so one row means that the work
    // tables were cleaned up.
    EXPECT_EQ(db().execute(QStringLiteral("show tables like 'prace%'")).rowCount(), 1)
        << "no prace_new or prace_old";
}

TEST_F(Refresh, OnlyNewSkipsAnUnchangedPartnerTableButAlwaysRefreshesDistricts)
{
    insertPartners({{"1", "Adam", "A"}});
    exec(QStringLiteral("insert into okres (KOD, NAZEV) values ('1', 'Brno')"));
    writeKertuIni({"[TForm1]", "EditCoDelat_Text=03"});
    // A plain batch without the switch also writes the stamp that the later runs compare.
    runBatch();
    // Fatal if empty, because an unchanged table could then not be recognised and the skip below
    // would mean nothing.
    ASSERT_FALSE(stamp(QStringLiteral("adresar")).isEmpty());
    const FileState adresar = fileState(dataFile(QStringLiteral("adresar.dbf")));
    const FileState okres = fileState(dataFile(QStringLiteral("okres.dbf")));

    // Interactive, so a refresh would say so.
    writeKertuIni({"[UpdateTable]", QStringLiteral("adresar=") + stamp(QStringLiteral("adresar"))});
    // Given in lower case here and in capitals in other tests: unlike /BEZFILTRU, this switch
    // ignores case.
    start({QStringLiteral("/jennovy")});
    // No answer is queued, because a skipped table must not raise a message.
    press(CodeListItem::Adresar);
    EXPECT_TRUE(prompter.prompts().empty());
    EXPECT_EQ(fileState(dataFile(QStringLiteral("adresar.dbf"))), adresar);
    prompter.answer(0);
    press(CodeListItem::Okres);
    // The rows are the same as before, so only the modification time can show that the file was
    // written again.
    EXPECT_NE(fileState(dataFile(QStringLiteral("okres.dbf"))).modified, okres.modified);

    // A stamp that differs from the server's time is a change.
    plat::IniFile(QStringLiteral("kertu.ini"))
        .writeString(QStringLiteral("UpdateTable"), QStringLiteral("adresar"), QStringLiteral("1.1.2020"));
    prompter.answer(0);
    press(CodeListItem::Adresar);
    EXPECT_NE(fileState(dataFile(QStringLiteral("adresar.dbf"))).modified, adresar.modified);
    // The refresh has replaced the false stamp with the server's time.
    EXPECT_NE(stamp(QStringLiteral("adresar")), QStringLiteral("1.1.2020"));
}

TEST_F(Refresh, ATableWithoutAnUpdateTimeCountsAsChanged)
{
    // A table untouched since it was made has no update time on the server.
    exec(QStringLiteral("drop table adresar"));
    // Made afresh and never written to, so the server reports no update time for it.
    exec(QStringLiteral("create table adresar (ICO varchar(10), lic_vnitro varchar(1)) engine=InnoDB"));
    start({QStringLiteral("/JENNOVY")});
    // Twice, because the first refresh must not leave anything that makes the second one skip the
    // table.
    for (int run = 0; run < 2; ++run) {
        prompter.answer(0);
        press(CodeListItem::Adresar);
    }
    EXPECT_EQ(prompter.prompts().size(), 2u) << "both presses refreshed";
    // With no time to record, the stamp stays empty.
    EXPECT_TRUE(stamp(QStringLiteral("adresar")).isEmpty());
}

TEST_F(Refresh, StampsGoToASettingsFileOnlyItsOwnerReads)
{
    insertPartners({{"1", "Adam", "A"}});
    start();
    prompter.answer(0);
    press(CodeListItem::Adresar);
    EXPECT_FALSE(stamp(QStringLiteral("adresar")).isEmpty());
    // Masks out the owner's bits, so the test demands that no group or other permission is left,
    // whatever the owner may do.
    EXPECT_EQ(QFileInfo(programFile(QStringLiteral("kertu.ini"))).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

// The time limits come from the shared file's LogON section, as the register's
// do; keys that give no positive number keep the defaults.
TEST_F(Refresh, ConnectionTimeLimitsComeFromTheSharedSettings)
{
    // In the second case 5 and 120 replace the defaults 10 and 60, while dlouho is not a number
    // and leaves the write limit at 60.
    const struct {
        QString lines;
        int connect, read, write;
    } cases[] = {
        {QString(), 10, 60, 60},
        {QStringLiteral("SQLConnectTimeout=5\r\nSQLReadTimeout=120\r\nSQLWriteTimeout=dlouho\r\n"), 5, 120,
         60},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines.toStdString());
        QFile shared(root.filePath(QStringLiteral("Polnar05.ini")));
        // Appended without a section header, so the lines join the section with which the file
        // from SetUp ends.
        ASSERT_TRUE(shared.open(QIODevice::Append));
        shared.write(c.lines.toLatin1());
        // Closed so that the lines are on disk before the new window reads them.
        shared.close();
        const plat::SqlTimeouts timeouts = start().ZConnection1().timeouts();
        EXPECT_EQ(timeouts.connect, c.connect);
        EXPECT_EQ(timeouts.read, c.read);
        EXPECT_EQ(timeouts.write, c.write);
        // The limits must also work in practice: the window has connected with them.
        EXPECT_TRUE(form->ZConnection1().connected());
    }
}

TEST_F(Refresh, AFailedCopyWritesNoStamp)
{
    insertPartners({{"1", "Adam", "A"}});
    // The copy does not accept a 64-bit column, so this makes the refresh fail after the server
    // has been read.
    exec(QStringLiteral("alter table adresar add column POCET bigint"));
    writeKertuIni({"[TForm1]", "EditCoDelat_Text=0"});
    prompter.answer(0);
    runBatch({QStringLiteral("/JENNOVY")});
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, QStringLiteral("Číselník ADRESAR nelze aktualizovat. Je obsazen."));
    // A stamp here would do lasting harm: the next run with /JENNOVY would take the table as
    // unchanged and skip it, although it was never copied.
    EXPECT_TRUE(stamp(QStringLiteral("adresar")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("adresar.dbf"))));
}

TEST_F(Refresh, VarietiesOnlyReadTheRemoteServerIntoTheSeedKinds)
{
    // A second database on the same test server plays the remote one; its name is derived from the
    // scratch database, so it differs wherever that one does.
    const QString remote = db().database() + QStringLiteral("_odrudy");
    // Clears what an interrupted earlier run may have left behind.
    exec(QStringLiteral("drop database if exists ") + plat::SqlConnection::quoteIdentifier(remote));
    exec(QStringLiteral("create database ") + plat::SqlConnection::quoteIdentifier(remote) +
         QStringLiteral(" character set cp1250"));
    exec(QStringLiteral("create table %1.druh (KOD varchar(4), NAZEV varchar(40))").arg(remote));
    exec(QStringLiteral("create table %1.odruda (KOD varchar(5), NAZEV varchar(40), DRUH varchar(4))")
             .arg(remote));
    exec(QStringLiteral("insert into %1.druh values ('PS', 'Pšenice')").arg(remote));
    exec(QStringLiteral("insert into %1.odruda values ('BOHEM', 'Bohemia', 'PS')").arg(remote));
    // The local database has other rows: the remote ones must be read.
    exec(QStringLiteral("insert into druh (KOD, NAZEV) values ('XX', 'Místní')"));
    exec(QStringLiteral("insert into odruda (KOD, NAZEV, DRUH) values ('YY', 'Místní', 'XX')"));

    // The switch is accepted in any case and, as the second list shows, also after another
    // argument.
    for (const QStringList &arguments : {QStringList{"/jenodruda"}, QStringList{"/JENNOVY", "/JenOdruda"}}) {
        clearData();
        writeKertuIni({"[TForm1]", "EditCoDelat_Text=2", "[JENODRUDA]", QStringLiteral("IP=") + db().host(),
                       QStringLiteral("SQLport=%1").arg(db().port()), QStringLiteral("User=") + db().user(),
                       QStringLiteral("Password=") + db().password(), QStringLiteral("Database=") + remote});
        runBatch(arguments);
        // The work list asks for item 2, yet only the seed kinds are written: the switch takes
        // precedence over it.
        EXPECT_EQ(dataTables(), QStringList{QStringLiteral("cenik.dbf")});
        EXPECT_EQ(fieldNames(QStringLiteral("cenik.dbf")),
                  (QStringList{"naz_odru", "naz_dru", "odruda", "druh", "nazevosiva"}));
        // The last field is put together from the species and the variety name, Pšenice and
        // Bohemia. A row with Místní would mean that the local database had been read.
        EXPECT_EQ(records(QStringLiteral("cenik.dbf")),
                  QStringList{QStringLiteral("Bohemia|Pšenice|BOHEM|PS|Pšenice Bohemia")});
        // The stamp is kept under the source table's name, not under that of the table written.
        EXPECT_FALSE(stamp(QStringLiteral("odruda")).isEmpty());
        EXPECT_TRUE(stamp(QStringLiteral("cenik")).isEmpty());
    }
    // This database lies outside the scratch one, so the test drops it itself.
    exec(QStringLiteral("drop database ") + plat::SqlConnection::quoteIdentifier(remote));
}

TEST_F(Refresh, TextColumnsCopyAsMemosExactly)
{
    QString longText;
    // The sentence is 40 characters long, so 125 repeats give exactly 5000 and the truncation
    // below merely holds that size should the sentence change. The text ends in a blank, which
    // must survive the copy as well.
    while (longText.size() < 5000)
        longText += QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. ");
    longText.truncate(5000);
    exec(QStringLiteral("alter table okres add column POZN text"));
    // The long text goes in as a parameter; the other three rows cover an empty text, NULL and a
    // single letter outside ASCII.
    exec(QStringLiteral(
             "insert into okres (KOD, POZN) values ('1', ''), ('2', NULL), ('3', 'ř'), ('4', :long)"),
         {{QStringLiteral("long"), longText}});
    writeKertuIni({"[TForm1]", "EditCoDelat_Text=3"});
    runBatch();
    // The empty fields between the code and the memo are NAZEV and KRAJ. Empty and NULL texts look
    // the same here.
    EXPECT_EQ(records(QStringLiteral("okres.dbf")),
              (QStringList{"1|||", "2|||", QStringLiteral("3|||ř"), QStringLiteral("4|||") + longText}));
    // Sorted by name, because the two files are written close together and their order by time is
    // not what is tested.
    QStringList files = dataTables();
    files.sort();
    EXPECT_EQ(files, (QStringList{"okres.dbf", "okres.dbt"}))
        << "the memo file came with the table, nothing else";

    const auto python = dbftest::dbfreadPython();
    if (!python)
        GTEST_SKIP() << "python3-dbfread is not installed";
    // dbfread takes 8 bytes past a dBase IV memo's text.
    static const char *script = "import sys, dbfread\n"
                                "for r in dbfread.DBF(sys.argv[1], encoding='cp1250'):\n"
                                "    m = r['POZN']\n"
                                "    print(repr(None if m is None else m.rstrip('\\x00')))\n";
    QProcess reader;
    reader.start(*python,
                 {QStringLiteral("-c"), QString::fromLatin1(script), dataFile(QStringLiteral("okres.dbf"))});
    // A limit of 30 seconds, so that a reader that hangs fails the test instead of blocking the
    // run.
    ASSERT_TRUE(reader.waitForFinished(30000));
    // Both the empty text and NULL read as None, and the long text comes back whole.
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()),
              QStringLiteral("None\nNone\n'ř'\n'") + longText + QStringLiteral("'\n"));
}

// Each test first makes a good table, then breaks one thing and checks that the table is still the
// same in bytes and in modification time, so that even rewriting it with equal content would be
// noticed.
class FailedRefresh : public Refresh
{
protected:
    // Leaves kertu.ini with this work list, so a later runBatch() repeats the same refresh unless
    // the test writes other settings.
    FileState before(const QString &table, const QString &workList)
    {
        writeKertuIni({"[TForm1]", QStringLiteral("EditCoDelat_Text=") + workList});
        runBatch();
        return fileState(dataFile(table));
    }
};

TEST_F(FailedRefresh, ASixtyFourBitColumnKeepsTheOldTableAndOtherListsRefresh)
{
    exec(QStringLiteral("insert into okres (KOD, NAZEV) values ('1', 'Brno')"));
    exec(QStringLiteral("insert into ku (KOD, nazev) values ('1', 'Adamov')"));
    const FileState okres = before(QStringLiteral("okres.dbf"), QStringLiteral("3"));
    exec(QStringLiteral("alter table okres add column POCET bigint"));
    // The failing list comes before the good one, so the second file shows that the batch went on.
    writeKertuIni({"[TForm1]", "EditCoDelat_Text=34"});
    // One answer is enough: the failure raises a message, the success after it does not.
    prompter.answer(0);
    runBatch();
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, QStringLiteral("Číselník OKRES nelze aktualizovat. Je obsazen."));
    EXPECT_EQ(prompter.prompts()[0].icon, plat::PromptIcon::Stop);
    // Neither replaced nor rewritten, although its refresh was attempted.
    EXPECT_EQ(fileState(dataFile(QStringLiteral("okres.dbf"))), okres);
    EXPECT_EQ(records(QStringLiteral("ku.dbf")), QStringList{QStringLiteral("1|Adamov|")});
    // Just the two tables; the failed copy has removed its work files.
    EXPECT_EQ(dataTables().size(), 2) << dataTables().join(' ').toStdString();
}

TEST_F(FailedRefresh, ATableHeldOpenElsewhereStaysAsItWas)
{
    insertPartners({{"1", "Adam", "A"}});
    const FileState adresar = before(QStringLiteral("adresar.dbf"), QStringLiteral("0"));
    // A second partner, so that a table which had been replaced would differ in content too.
    insertPartners({{"2", "Eva", "A"}});
    TDsDatabase database;
    database.SetDatabaseName(programFile(QStringLiteral("data")));
    TDsDbfTable held;
    held.SetDatabase(&database);
    held.SetTableName(QStringLiteral("adresar"));
    // Exclusive use keeps the updater from putting its new copy in place of this table.
    held.SetExclusive(true);
    held.open();

    // Clears the work list that before() left; otherwise the window would run as a batch instead
    // of waiting for the press.
    writeKertuIni({});
    start();
    // Two answers, for the failure itself and for the message that ends an interactive run.
    prompter.answer(0);
    prompter.answer(0);
    press(CodeListItem::Adresar);
    ASSERT_EQ(prompter.prompts().size(), 2u) << prompter.prompts().at(0).text.toStdString();
    EXPECT_EQ(prompter.prompts()[0].text, QStringLiteral("Číselník ADRESAR nelze aktualizovat. Je obsazen."));
    EXPECT_EQ(prompter.prompts()[1].text, QStringLiteral("Aktualizace souboru ADRESAR dokončena."));
    EXPECT_EQ(prompter.prompts()[1].icon, plat::PromptIcon::Stop) << "the stop sign stays for the run";
    // Released before the file is read for the comparison.
    held.close();
    EXPECT_EQ(fileState(dataFile(QStringLiteral("adresar.dbf"))), adresar);
    EXPECT_EQ(dataTables(), QStringList{QStringLiteral("adresar.dbf")});
}

TEST_F(FailedRefresh, AValueTooWideInTheMiddleKeepsTheOldTable)
{
    exec(QStringLiteral("insert into cenik (NOMENKLA, NC, pro_labor) values ('A', 1, 'A')"));
    const FileState cenik = before(QStringLiteral("cenik.dbf"), QStringLiteral("1"));
    exec(QStringLiteral("delete from cenik"));
    // The server's sequence table supplies 1000 rows, and row 500 gets 1e30, which does not fit
    // the NC field. Rows have thus already been copied when the failure comes, and they must not
    // show up in the old table.
    exec(QStringLiteral("insert into cenik (NOMENKLA, NC, pro_labor) select concat('N', seq), "
                        "if(seq = 500, 1e30, seq), 'A' from seq_1_to_1000 order by seq"));
    prompter.answer(0);
    runBatch();
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, QStringLiteral("Číselník CENIK nelze aktualizovat. Je obsazen."));
    EXPECT_EQ(fileState(dataFile(QStringLiteral("cenik.dbf"))), cenik);
    // The half-filled work copy is gone as well.
    EXPECT_EQ(dataTables(), QStringList{QStringLiteral("cenik.dbf")});
}

TEST_F(FailedRefresh, AFailureBeforeTheCopyEndsTheBatchAndClosesTheWindow)
{
    // With its source missing, the list fails before any copying starts. Unlike a failed copy,
    // this stops the remaining lists too.
    exec(QStringLiteral("drop table adresar"));
    writeKertuIni({"[TForm1]", "EditCoDelat_Text=03"});
    prompter.answer(0);
    // That this returns at all shows that the window closed itself after the error.
    runBatch();
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].icon, plat::PromptIcon::Stop);
    // The message names the missing table, unlike the fixed text shown when a copy fails.
    EXPECT_TRUE(prompter.prompts()[0].text.contains(QStringLiteral("adresar")))
        << prompter.prompts()[0].text.toStdString();
    EXPECT_TRUE(dataTables().isEmpty()) << "okres after it is not refreshed";
}

// The real program, killed while it writes the new copy: the old pair stays
// readable and the next refresh clears what the killed one left.
TEST_F(FailedRefresh, AKilledUpdaterLeavesTheOldTableReadable)
{
    insertPartners({{"1", "Adam", "A"}});
    const FileState adresar = before(QStringLiteral("adresar.dbf"), QStringLiteral("0"));
    // Makes the new copy differ from the old: two partners against one.
    insertPartners({{"2", "Eva", "A"}});

    QProcess updater;
    // The program finds its settings and data folder from here; kertu.ini still holds the work
    // list 0 from before().
    updater.setWorkingDirectory(programFile(QString()));
    updater.start(QStringLiteral(POLNAR_KERTU), {});
    ASSERT_TRUE(updater.waitForStarted());
    // The name under which the new copy is built beside the old table; its appearance marks the
    // moment to strike.
    const QString work = dataFile(QStringLiteral("adresar-kertu-new.dbf"));
    // The refresh pauses for most of a second once the new copy exists.
    while (!QFileInfo::exists(work) && updater.state() == QProcess::Running)
        updater.waitForFinished(5);
    // Had the program already ended, the kill would hit nothing and the test would pass without
    // testing anything.
    ASSERT_EQ(updater.state(), QProcess::Running) << "the updater ended before it wrote";
    // Ends the process at once, with no chance to clean up its work files.
    updater.kill();
    // Waits until the process is really gone, so that it holds no files when they are read.
    updater.waitForFinished();

    EXPECT_EQ(fileState(dataFile(QStringLiteral("adresar.dbf"))), adresar);
    // The old table is not just present but can be opened, with its one partner.
    EXPECT_EQ(records(QStringLiteral("adresar.dbf")).size(), 1);
    // Runs in the test's own process, over the remains of the killed one.
    runBatch();
    EXPECT_EQ(records(QStringLiteral("adresar.dbf")).size(), 2);
    EXPECT_EQ(dataTables(), QStringList{QStringLiteral("adresar.dbf")});
}

} // namespace
} // namespace kertutest
