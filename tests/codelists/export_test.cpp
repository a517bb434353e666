// The export for the DOS-era program: the Kamenický conversion, the refill of
// its existing tables and the indexing run when the updater closes.
#include "codelists/Kamenicky.h"
#include "dbf/components/DsDatabase.h"
#include "dbf/components/DsDbfTable.h"
#include "platform/text/cp1250.h"
#include "tests/codelists/KertuTestSupport.h"
#include "tests/dbf/support/dbf_test_support.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <map>

namespace kertutest
{
namespace
{

// Takes ints because a byte above 0x7F in a braced list of char would be a narrowing error; each
// value is cast to char and keeps its bit pattern, so 0x92 lands in the array as the byte 0x92.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// Input and expectation are built side by side from the same counter, so a byte missing from the
// map is itself an assertion that the conversion leaves it alone. 0x8A must come out as 0x9B,
// while 0x80, which has no entry, must stay 0x80.
TEST(Kamenicky, EveryUpperByteGoesThroughTheTable)
{
    // The bytes that change; every other byte from 0x80 stays.
    const std::map<int, int> changed = {
        {0x82, 0x2C}, {0x8A, 0x9B}, {0x8D, 0x86}, {0x8E, 0x92}, {0x91, 0x60}, {0x92, 0x27}, {0x96, 0xC4},
        {0x97, 0xC4}, {0x98, 0xA8}, {0x9A, 0xA8}, {0x9D, 0x9F}, {0x9E, 0x91}, {0xA6, 0xB3}, {0xA7, 0xAD},
        {0xAB, 0xAE}, {0xAC, 0xBF}, {0xAD, 0x2D}, {0xAE, 0xF1}, {0xBC, 0x9C}, {0xBE, 0x8C}, {0xC1, 0x8F},
        {0xC4, 0x8E}, {0xC5, 0x8A}, {0xC8, 0x80}, {0xC9, 0x90}, {0xCC, 0x89}, {0xCD, 0x8B}, {0xCF, 0x85},
        {0xD2, 0xA5}, {0xD3, 0x95}, {0xD4, 0xA7}, {0xD6, 0x99}, {0xD8, 0x9E}, {0xD9, 0xA6}, {0xDA, 0x97},
        {0xDC, 0x9A}, {0xDD, 0x9D}, {0xDF, 0xE1}, {0xE0, 0xAA}, {0xE1, 0xA0}, {0xE4, 0x84}, {0xE5, 0x8D},
        {0xE8, 0x87}, {0xE9, 0x82}, {0xEC, 0x88}, {0xED, 0xA1}, {0xEF, 0x83}, {0xF2, 0xA4}, {0xF3, 0xA2},
        {0xF4, 0x93}, {0xF6, 0x94}, {0xF7, 0xF6}, {0xF8, 0xA9}, {0xF9, 0x96}, {0xFA, 0xA3}, {0xFC, 0x81},
        {0xFD, 0x98},
    };
    QByteArray all;
    QByteArray expected;
    // The counter is an int: an eight-bit one could not pass 0xFF and the loop would never end.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        all.append(char(byte));
        expected.append(char(changed.contains(byte) ? changed.at(byte) : byte));
    }
    // Compared as spaced hex, so a failure shows which byte differs instead of unreadable
    // characters.
    EXPECT_EQ(kertu::Win1250ToKamenicky(all).toHex(' '), expected.toHex(' '));
    EXPECT_EQ(kertu::Win1250ToKamenicky(QByteArray("Plain ASCII 0-9 ~")), QByteArray("Plain ASCII 0-9 ~"));
}

TEST(Kamenicky, TextsKeepTheirLengthAndUnassignedBytesSurvive)
{
    // Traced: Ž is 0x8E in Windows-1250 and becomes 0x92, l and u stay, ť goes from 0x9D to 0x9F,
    // and the last two letters ů and ň go from 0xF9 and 0xF2 to 0x96 and 0xA4. Thirteen characters
    // give thirteen bytes.
    EXPECT_EQ(plat::toCp1250(kertu::Win1250ToKamenicky(QStringLiteral("Žluťoučký kůň"))),
              bytes({0x92, 0x6C, 0x75, 0x9F, 0x6F, 0x75, 0x87, 0x6B, 0x98, 0x20, 0x6B, 0x96, 0xA4}));
    // Ŕ is 0xC0, which has no entry and stays; ŕ goes from 0xE0 to 0xAA and Č from 0xC8 to 0x80.
    EXPECT_EQ(plat::toCp1250(kertu::Win1250ToKamenicky(QStringLiteral("ŔŕČ"))), bytes({0xC0, 0xAA, 0x80}));
    // Š, ť and é become 0x9B, 0x9F and 0x82: bytes Windows-1250 does not name
    // or names otherwise, which the text must still carry to the file.
    EXPECT_EQ(plat::toCp1250(kertu::Win1250ToKamenicky(QStringLiteral("Šťé"))), bytes({0x9B, 0x9F, 0x82}));
}

// Adds to the program folder what an export needs: a table to refill, holding one old record, and
// a small shell script in the place of the indexing program, which logs how it was called. Tests
// then write the settings, run the window and compare the table's raw bytes and the log.
class Export : public KertuTest
{
protected:
    void SetUp() override
    {
        // Must come first: it makes the program folder and the database that the lines below fill.
        KertuTest::SetUp();
        // The second partner has N in lic_vnitro, which a refresh without arguments leaves out, so
        // finding both in the table shows that an export does not filter.
        insertPartners({{"1", "Šťastný Ořech", "A"}, {"2", "Vnitřní", "N"}});
        // The DOS-era table: dBase III, upper-case name, some fields of the server's and one of its own.
        ASSERT_EQ(dbftest::createTable(programFile(QStringLiteral("ADRESAR.DBF")), 3,
                                       {{"ICO", plat::FieldType::String, 10},
                                        {"NAZEVPODNI", plat::FieldType::String, 30},
                                        {"LIC_VNITRO", plat::FieldType::String, 1},
                                        {"POZNAMKA", plat::FieldType::String, 20}}),
                  0);
        // A record that must be gone after a refill; tests search the file for its text OLD.
        TDsDatabase database;
        database.SetDatabaseName(programFile(QString()));
        TDsDbfTable table;
        table.SetDatabase(&database);
        table.SetTableName(QStringLiteral("adresar"));
        table.open();
        table.append();
        table.fieldByName(QStringLiteral("ICO")).setAsString(QStringLiteral("OLD"));
        table.post();
        // Closed before a test starts the updater, so that this handle does not compete with the
        // export for the table.
        table.close();

        QFile indexer(root.filePath(QStringLiteral("polnar/polnar")));
        // The folder has to exist before the script inside it can be opened for writing;
        // constructing the QFile above touches nothing on disk.
        ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("polnar")));
        ASSERT_TRUE(indexer.open(QIODevice::WriteOnly));
        // The log path is relative to the working folder, so it reaches the root folder when the
        // script is started in polnar. Appending keeps one line per run, which lets a comparison
        // with a single line also catch a second run.
        indexer.write("#!/bin/sh\necho \"$(pwd) $*\" >> ../index-runs.txt\n");
        // Without the execute bit the updater could not start the script. The file is closed when
        // it goes out of scope at the end of SetUp, so its text is on disk before a test runs it.
        indexer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Switches the updater to export. An empty work list leaves the window waiting for the user,
    // and an empty program means that closing it indexes nothing.
    void writeExportIni(const QString &workList, const QString &program)
    {
        writeKertuIni({"[TForm1]", "EditDoPolnar_Text=ANO", QStringLiteral("EditCoDelat_Text=") + workList,
                       "[Polnar]", QStringLiteral("Program=") + program,
                       QStringLiteral("Folder=") + root.filePath(QStringLiteral("polnar"))});
    }
    QString indexer() const { return root.filePath(QStringLiteral("polnar/polnar")); }
    // The whole log, one line of working folder and arguments for each time the script ran.
    QString indexRuns() const
    {
        return QString::fromUtf8(readFile(root.filePath(QStringLiteral("index-runs.txt"))));
    }
    // The name keeps its upper case, which matters on a file system that tells cases apart.
    QString table() const { return programFile(QStringLiteral("ADRESAR.DBF")); }
    // The header's descriptors: all but the version, date and record count.
    QByteArray descriptors() const { return readFile(table()).mid(8, 32 + 4 * 32 - 8); }
};

TEST_F(Export, RefillsTheDosTableInKamenickyAndIndexesOnClose)
{
    const QByteArray before = descriptors();
    writeExportIni(QStringLiteral("0"), indexer());
    // The batch, the closing of the window and the indexing are all over when this returns, so the
    // files can be examined straight away.
    runBatch();

    // Equality with one line proves three things: a single run, started in the configured folder,
    // with index as its one argument.
    EXPECT_EQ(indexRuns(), root.filePath(QStringLiteral("polnar")) + QStringLiteral(" index\n"));
    // The indexer's working folder must not become the updater's own, since kertu.ini and data are
    // found relative to it. The last character is cut because the path of an empty name ends in a
    // slash and currentPath does not.
    EXPECT_EQ(QDir::currentPath(), programFile(QString()).chopped(1)) << "the updater's folder stays";
    EXPECT_EQ(descriptors(), before);
    // The refill must reuse the upper-case file: neither a lower-case twin nor a work copy may
    // remain.
    EXPECT_TRUE(QDir(programFile(QString())).entryList({"*.dbf", "*.DBF"}, QDir::Files) ==
                QStringList{"ADRESAR.DBF"});
    // Read as raw bytes first, because they show the encoding on disk directly.
    const QByteArray file = readFile(table());
    EXPECT_TRUE(file.contains(kertu::Win1250ToKamenicky(plat::toCp1250(QStringLiteral("Šťastný Ořech")))));
    // The old text has left the file altogether, not just been marked as deleted.
    EXPECT_FALSE(file.contains("OLD"));

    // Reads the same file through the engine; the lower-case table name has to find ADRESAR.DBF.
    TDsDatabase database;
    database.SetDatabaseName(programFile(QString()));
    TDsDbfTable dos;
    dos.SetDatabase(&database);
    dos.SetTableName(QStringLiteral("adresar"));
    dos.open();
    // Fatal on failure, since the field checks below read the first record.
    ASSERT_EQ(dos.recordCount(), 2) << "the export has no partner filter";
    EXPECT_EQ(dos.fieldByName(QStringLiteral("ICO")).asString(), QStringLiteral("1"));
    EXPECT_TRUE(dos.fieldByName(QStringLiteral("LIC_VNITRO")).isNull()) << "lic_vnitro is not exported";
    EXPECT_TRUE(dos.fieldByName(QStringLiteral("POZNAMKA")).isNull());
    EXPECT_TRUE(prompter.prompts().empty());
}

// Species, dealers and varieties have no column list of their own: every column but id.
TEST_F(Export, SpeciesExportTakesEveryColumnButId)
{
    exec(QStringLiteral("insert into druh (KOD, NAZEV) values ('PS', 'Pšenice ozimá')"));
    ASSERT_EQ(
        dbftest::createTable(programFile(QStringLiteral("DRUH.DBF")), 3,
                             {{"KOD", plat::FieldType::String, 4}, {"NAZEV", plat::FieldType::String, 40}}),
        0);
    // Item 6 is the species list; with no program set, no indexing follows.
    writeExportIni(QStringLiteral("6"), QString());
    runBatch();
    EXPECT_TRUE(prompter.prompts().empty());
    // KOD is four wide, so PS is padded with two blanks and the name follows at once, as records
    // have no separators. The match therefore also shows that the two fields sit next to each
    // other in the right order.
    EXPECT_TRUE(readFile(programFile(QStringLiteral("DRUH.DBF")))
                    .contains(QByteArray("PS  ") +
                              kertu::Win1250ToKamenicky(plat::toCp1250(QStringLiteral("Pšenice ozimá")))));
}

// Memo texts reach the DOS-era memo file in Kamenický as text fields do; an
// empty memo leaves its field blank.
TEST_F(Export, MemoTextsAreWrittenInKamenicky)
{
    exec(QStringLiteral("alter table druh add column POPIS text"));
    // One memo with text, one NULL and one empty string; the last two must both end up blank.
    exec(QStringLiteral("insert into druh (KOD, NAZEV, POPIS) values ('PS', 'Pšenice', 'Žluťoučký kůň'), "
                        "('JE', 'Ječmen', NULL), ('OV', 'Oves', '')"));
    // The DOS-era table with its memo file, as the engine lays such a table down.
    TDsDatabase database;
    database.SetDatabaseName(programFile(QString()));
    TDsDbfTable dos;
    dos.SetDatabase(&database);
    dos.SetTableName(QStringLiteral("druh"));
    plat::FieldDefs defs;
    defs.add(QStringLiteral("KOD"), plat::FieldType::String, 4);
    defs.add(QStringLiteral("NAZEV"), plat::FieldType::String, 40);
    defs.add(QStringLiteral("POPIS"), plat::FieldType::Memo);
    dos.setFieldDefs(defs);
    // Lays down druh.dbf and druh.dbt and leaves the table empty. It is opened further down, once
    // the batch has finished with the files.
    dos.CreateTable();
    writeExportIni(QStringLiteral("6"), QString());
    runBatch();
    EXPECT_TRUE(prompter.prompts().empty());

    const QByteArray kamenicky =
        bytes({0x92, 0x6C, 0x75, 0x9F, 0x6F, 0x75, 0x87, 0x6B, 0x98, 0x20, 0x6B, 0x96, 0xA4});
    // The header takes 512 bytes and the single text fits one block of 512, which gives 1024. A
    // block written for the NULL or the empty memo would make the file longer.
    const QByteArray memoFile = readFile(programFile(QStringLiteral("druh.dbt")));
    ASSERT_EQ(memoFile.size(), 1024) << "one block after the header: one memo written";
    // A block opens with a four-byte mark and a four-byte length, lowest byte first. The length
    // counts these eight bytes too: 8 + 13 = 21.
    EXPECT_EQ(memoFile.mid(512, 8 + kamenicky.size()).toHex(' '),
              (bytes({0xFF, 0xFF, 0x08, 0x00, 8 + 13, 0, 0, 0}) + kamenicky).toHex(' '));

    dos.open();
    QStringList memos;
    for (dos.first(); !dos.eof(); dos.next()) {
        const plat::Field &memo = dos.fieldByName(QStringLiteral("POPIS"));
        // Shows null apart from an empty text and prints the rest as hex, so the comparison covers
        // the stored bytes.
        memos.append(dos.fieldByName(QStringLiteral("KOD")).asString() + u'=' +
                     (memo.isNull() ? QStringLiteral("null")
                                    : QString::fromLatin1(plat::toCp1250(memo.asString()).toHex(' '))));
    }
    EXPECT_EQ(memos, (QStringList{QStringLiteral("PS=") + QString::fromLatin1(kamenicky.toHex(' ')),
                                  QStringLiteral("JE=null"), QStringLiteral("OV=null")}));
}

// A DOS-era table with a memo field but no memo file beside it is refilled,
// and its memos land in a memo file of its own.
TEST_F(Export, ADosTableWithoutItsMemoFileGetsOneWithTheMemos)
{
    exec(QStringLiteral("alter table druh add column POPIS text"));
    exec(QStringLiteral("insert into druh (KOD, NAZEV, POPIS) values ('PS', 'Pšenice', 'Žluťoučký kůň')"));
    TDsDatabase database;
    database.SetDatabaseName(programFile(QString()));
    TDsDbfTable dos;
    dos.SetDatabase(&database);
    dos.SetTableName(QStringLiteral("druh"));
    plat::FieldDefs defs;
    // The table has no NAZEV although the server's does, so the copy has to match fields by name
    // and pass over the one without a place here.
    defs.add(QStringLiteral("KOD"), plat::FieldType::String, 4);
    defs.add(QStringLiteral("POPIS"), plat::FieldType::Memo);
    dos.setFieldDefs(defs);
    dos.CreateTable();
    // Fatal if it fails: with the memo file still there the test would prove nothing.
    ASSERT_TRUE(QFile::remove(programFile(QStringLiteral("druh.dbt"))));
    writeExportIni(QStringLiteral("6"), QString());
    runBatch();
    EXPECT_TRUE(prompter.prompts().empty()) << prompter.prompts().at(0).text.toStdString();

    // QDir matches name filters without regard to case by default, so ADRESAR.DBF from the fixture
    // is listed as well.
    QStringList files = QDir(programFile(QString())).entryList({"*.dbf", "*.dbt"}, QDir::Files);
    files.sort(Qt::CaseInsensitive);
    EXPECT_EQ(files, (QStringList{"ADRESAR.DBF", "druh.dbf", "druh.dbt"}));
    // Opening puts the cursor on the first record, whose memo must now come from the newly made
    // file.
    dos.open();
    EXPECT_EQ(plat::toCp1250(dos.fieldByName(QStringLiteral("POPIS")).asString()),
              kertu::Win1250ToKamenicky(plat::toCp1250(QStringLiteral("Žluťoučký kůň"))));
}

TEST_F(Export, ExportModeSetsUpTheWindowAndSaysWhenDoneInteractively)
{
    writeExportIni(QString(), QString());
    kertu::TForm1 &window = start();
    window.show();
    // Lets the window do what it has queued on being shown before its controls are examined.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.suiCheckBox1()->isChecked());
    EXPECT_FALSE(window.RadioGroup2()->isEnabled());
    // Items 2, 3 and 4 cannot be exported and are greyed, leaving 0, 1, 5, 6 and 7.
    for (int item = 0; item < 8; ++item)
        EXPECT_EQ(window.RadioGroup1Item(item)->isEnabled(), item != 2 && item != 3 && item != 4) << item;
    // Answers are queued before the action that raises the message, because the press does not
    // return until it has been answered.
    prompter.answer(0);
    press(0);
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, QStringLiteral("Aktualizace souboru ADRESAR dokončena."));
    // Closing is what triggers indexing, so the log can be judged only after this.
    window.close();
    EXPECT_TRUE(indexRuns().isEmpty()) << "no indexing command set";
}

TEST_F(Export, AFailingExportLeavesTheTableAndStillIndexes)
{
    // Taken before the table is held, so it includes the old record that the failed export must
    // leave.
    const QByteArray before = readFile(table());
    TDsDatabase database;
    database.SetDatabaseName(programFile(QString()));
    TDsDbfTable held;
    held.SetDatabase(&database);
    held.SetTableName(QStringLiteral("adresar"));
    // Exclusive use is what makes the updater's own attempt to open the table fail.
    held.SetExclusive(true);
    held.open();
    writeExportIni(QStringLiteral("0"), indexer());
    prompter.answer(0);
    runBatch();
    held.close();

    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].icon, plat::PromptIcon::Stop);
    EXPECT_EQ(readFile(table()), before);
    // The close step does not depend on whether the export succeeded.
    EXPECT_EQ(indexRuns(), root.filePath(QStringLiteral("polnar")) + QStringLiteral(" index\n"));
}

TEST_F(Export, TheCloseStepIndexesOnceWhenNothingWasExportedAndReportsAMissingProgram)
{
    // The digits 8 and 9 name no code list, so the batch has nothing to do and goes straight to
    // closing.
    writeExportIni(QStringLiteral("89"), indexer());
    runBatch();
    EXPECT_EQ(indexRuns(), root.filePath(QStringLiteral("polnar")) + QStringLiteral(" index\n"));
    EXPECT_TRUE(prompter.prompts().empty());

    writeExportIni(QStringLiteral("89"), root.filePath(QStringLiteral("polnar/missing")));
    prompter.answer(0);
    runBatch();
    // The prompter collects over both runs, so a count of one also confirms that the first run
    // stayed silent.
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_TRUE(prompter.prompts()[0].text.contains(QStringLiteral("missing")))
        << prompter.prompts()[0].text.toStdString();
}

} // namespace
} // namespace kertutest
