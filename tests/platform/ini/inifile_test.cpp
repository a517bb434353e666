#include "platform/error/EDatabaseError.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/IniLocation.h"
#include "platform/text/cp1250.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

using namespace plat;

namespace
{

// "Žluťoučký kůň" in Windows-1250.
const QByteArray kHorseBytes("\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2");
const QString kHorse = QString::fromUtf8("Žluťoučký kůň");

class IniFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("test.ini")) const { return m_dir.filePath(name); }

    void writeBytes(const QByteArray &bytes, const QString &name = QStringLiteral("test.ini")) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readBytes(const QString &name = QStringLiteral("test.ini")) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(IniFileTest, CzechTextSurvivesByteForByteAndOtherContentStays)
{
    const QByteArray original = "; nastaven\xED\r\n"
                                "[TFmozno]\r\n"
                                "Editnazev_Text = " +
                                kHorseBytes +
                                "\r\n"
                                "suiCheckBoxCentrum_Checked=False\r\n"
                                "\r\n"
                                "[Dnes]\r\n"
                                "Datum=1.2.2005\r\n";
    writeBytes(original);

    IniFile ini(path());
    EXPECT_EQ(ini.readString("TFmozno", "Editnazev_Text", ""), kHorse);

    ini.writeString("TFmozno", "Editsidlo_Text", kHorse);
    EXPECT_EQ(readBytes(), "; nastaven\xED\r\n"
                           "[TFmozno]\r\n"
                           "Editnazev_Text = " +
                               kHorseBytes +
                               "\r\n"
                               "suiCheckBoxCentrum_Checked=False\r\n"
                               "Editsidlo_Text=" +
                               kHorseBytes +
                               "\r\n"
                               "\r\n"
                               "[Dnes]\r\n"
                               "Datum=1.2.2005\r\n");

    ini.writeString("Dnes", "Datum", "3.4.2006");
    ini.writeString("TFmozno", "Editsidlo_Text", kHorse);
    EXPECT_EQ(readBytes(), "; nastaven\xED\r\n"
                           "[TFmozno]\r\n"
                           "Editnazev_Text = " +
                               kHorseBytes +
                               "\r\n"
                               "suiCheckBoxCentrum_Checked=False\r\n"
                               "Editsidlo_Text=" +
                               kHorseBytes +
                               "\r\n"
                               "\r\n"
                               "[Dnes]\r\n"
                               "Datum=3.4.2006\r\n");
}

TEST_F(IniFileTest, EveryByteOfTheCodePageRoundTrips)
{
    QByteArray allBytes;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte != ' ' && byte != '=')
            allBytes.append(char(byte));
    }
    IniFile ini(path());
    ini.writeString("S", "k", fromCp1250(allBytes));
    EXPECT_EQ(readBytes(), "[S]\r\nk=" + allBytes + "\r\n");
    EXPECT_EQ(toCp1250(ini.readString("S", "k", "")), allBytes);
}

TEST_F(IniFileTest, ValuesAreTakenRaw)
{
    writeBytes("[TFmozno]\n"
               "suiNumberEditPlocha_Text=0,00\n"
               "padded = \t a, b ;c \t \n"
               "quoted=\"x, y\"\n"
               "single='z'\n"
               "halfQuoted=\"a\",b\n"
               "nbsp=\xA0"
               "1\xA0\n"
               "empty=\n"
               "twice=first\n"
               "twice=second\n"
               "novalue\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("TFmozno", "suiNumberEditPlocha_Text", "?"), "0,00");
    EXPECT_EQ(ini.readString("TFmozno", "padded", "?"), "a, b ;c");
    EXPECT_EQ(ini.readString("TFmozno", "quoted", "?"), "x, y");
    EXPECT_EQ(ini.readString("TFmozno", "single", "?"), "z");
    EXPECT_EQ(ini.readString("TFmozno", "halfQuoted", "?"), "\"a\",b");
    EXPECT_EQ(ini.readString("TFmozno", "nbsp", "?"), QString::fromUtf8("\u00a01\u00a0"));
    EXPECT_EQ(ini.readString("TFmozno", "empty", "?"), "");
    EXPECT_EQ(ini.readString("TFmozno", "twice", "?"), "first");
    EXPECT_EQ(ini.readString("TFmozno", "novalue", "?"), "?");
    EXPECT_EQ(ini.readString("TFmozno", "missing", "?"), "?");
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCase)
{
    writeBytes("[LogON]\r\nSQLport=3307\r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("logon", "SQLPORT", ""), "3307");
    EXPECT_TRUE(ini.valueExists("LOGON", "sqlport"));

    ini.writeString("LOGON", "sqlPort", "3308");
    EXPECT_EQ(readBytes(), "[LogON]\r\nSQLport=3308\r\n");
    ini.deleteKey("logon", "SQLPORT");
    EXPECT_EQ(readBytes(), "[LogON]\r\n");
}

TEST_F(IniFileTest, ReadsAnyLineEndAndWritesCrLf)
{
    writeBytes("[a]\nx=1\r[b]\r\ny=2");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("a", "x", ""), "1");
    EXPECT_EQ(ini.readString("b", "y", ""), "2");
    ini.writeString("b", "z", "3");
    EXPECT_EQ(readBytes(), "[a]\r\nx=1\r\n[b]\r\ny=2\r\nz=3\r\n");
}

TEST_F(IniFileTest, NewSectionsGoAfterABlankLine)
{
    IniFile ini(path());
    ini.writeString("TForm1", "EditIP_Text", "localhost");
    ini.writeString("UpdateTable", "adresar", "1.2.2005 10:00:00");
    ini.writeString("TForm1", "EditCoDelat_Text", "4071");
    EXPECT_EQ(readBytes(), "[TForm1]\r\n"
                           "EditIP_Text=localhost\r\n"
                           "EditCoDelat_Text=4071\r\n"
                           "\r\n"
                           "[UpdateTable]\r\n"
                           "adresar=1.2.2005 10:00:00\r\n");
}

TEST_F(IniFileTest, IntegersAndBooleans)
{
    writeBytes("[n]\n"
               "plain=42\n"
               "negative= -7\n"
               "leading=12abc\n"
               "quoted=\"5\"\n"
               "word=True\n"
               "big=99999999999\n"
               "sign=-\n");
    IniFile ini(path());
    const struct {
        const char *key;
        int expected;
    } cases[] = {{"plain", 42}, {"negative", -7}, {"leading", 12}, {"quoted", 5},
                 {"word", -1},  {"big", -1},      {"sign", -1},    {"missing", -1}};
    for (const auto &c : cases)
        EXPECT_EQ(ini.readInteger("n", c.key, -1), c.expected) << c.key;

    EXPECT_TRUE(ini.readBool("n", "plain", false));
    EXPECT_TRUE(ini.readBool("n", "word", true)); // not a number: the default
    EXPECT_FALSE(ini.readBool("n", "word", false));

    ini.writeBool("b", "RastrZobrazovat", true);
    ini.writeBool("b", "MazaniJedne", false);
    ini.writeInteger("b", "PocetUndo", -10);
    EXPECT_EQ(ini.readString("b", "RastrZobrazovat", ""), "1");
    EXPECT_EQ(ini.readString("b", "MazaniJedne", ""), "0");
    EXPECT_FALSE(ini.readBool("b", "MazaniJedne", true));
    EXPECT_EQ(ini.readInteger("b", "PocetUndo", 0), -10);
}

TEST_F(IniFileTest, DatesInTheLocalFormat)
{
    IniFile ini(path());
    ini.writeDate("Dnes", "Datum", QDate(2005, 3, 4));
    EXPECT_EQ(ini.readString("Dnes", "Datum", ""), "4.3.2005");
    EXPECT_EQ(ini.readDate("Dnes", "Datum", QDate()), QDate(2005, 3, 4));

    const QDateTime stamp(QDate(2024, 11, 2), QTime(8, 9, 10));
    ini.writeDateTime("UpdateTable", "adresar", stamp);
    EXPECT_EQ(ini.readString("UpdateTable", "adresar", ""), "2.11.2024 8:09:10");
    EXPECT_EQ(ini.readDateTime("UpdateTable", "adresar", QDateTime()), stamp);

    ini.writeString("Dnes", "Datum", "včera");
    const QDate fallback(2000, 1, 1);
    EXPECT_EQ(ini.readDate("Dnes", "Datum", fallback), fallback);
    EXPECT_EQ(ini.readDate("Dnes", "chybi", fallback), fallback);
}

TEST_F(IniFileTest, SectionsWholeAndTheirRemoval)
{
    writeBytes("[FormatyPapiru]\n"
               "PocetFormatu=2\n"
               "; vlastni\n"
               "Format1=\"A4, na sirku\",1169,827\n"
               "format1=ignored\n"
               "Format2=Moje,100,200\n"
               "[Empty]\n"
               "; nothing\n"
               "[EditorSestav]\n"
               "RastrX=8\n"
               "[formatypapiru]\n"
               "Late=1\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readSections(), QStringList({"FormatyPapiru", "Empty", "EditorSestav"}));
    EXPECT_EQ(ini.readSection("FORMATYPAPIRU"), QStringList({"PocetFormatu", "Format1", "Format2"}));

    const auto values = ini.readSectionValues("FormatyPapiru");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[1].key, "Format1");
    EXPECT_EQ(values[1].value, "\"A4, na sirku\",1169,827");

    EXPECT_TRUE(ini.sectionExists("editorsestav"));
    EXPECT_FALSE(ini.sectionExists("Empty")); // no keys
    EXPECT_FALSE(ini.sectionExists("Oddily"));

    ini.eraseSection("FormatyPapiru");
    EXPECT_EQ(readBytes(), "[Empty]\r\n; nothing\r\n[EditorSestav]\r\nRastrX=8\r\n");
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsNotCreatedByRemovals)
{
    IniFile ini(path("missing.ini"));
    EXPECT_EQ(ini.readString("LogON", "IP", "localhost"), "localhost");
    EXPECT_TRUE(ini.readSections().isEmpty());
    ini.deleteKey("LogON", "IP");
    ini.eraseSection("LogON");
    EXPECT_FALSE(QFile::exists(path("missing.ini")));
}

TEST_F(IniFileTest, WritesReachTheFileAtOnce)
{
    IniFile first(path());
    IniFile second(path());
    first.writeString("Dnes", "Datum", "1.1.2005");
    second.writeString("TFmozno", "EditIP_Text", "server");
    EXPECT_EQ(first.readString("TFmozno", "EditIP_Text", ""), "server");
    first.writeString("Dnes", "Datum", "2.1.2005");
    EXPECT_EQ(second.readString("TFmozno", "EditIP_Text", ""), "server");
    EXPECT_EQ(second.readString("Dnes", "Datum", ""), "2.1.2005");
}

TEST_F(IniFileTest, OwnerOnlyFilesAreCreatedPrivate)
{
    IniFile secret(path("secret.ini"), IniFile::Creation::OwnerOnly);
    secret.writeString("LogON", "Password", "tajne");
    struct stat info {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path("secret.ini")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(secret.readString("LogON", "Password", ""), "tajne");
}

TEST_F(IniFileTest, AFileThatCannotBeWrittenRaises)
{
    IniFile ini(path("no/such/folder/x.ini"));
    EXPECT_THROW(ini.writeString("a", "b", "c"), EDatabaseError);
}

TEST_F(IniFileTest, NamesAndValuesThatWouldBreakTheFileAreRefused)
{
    IniFile ini(path());
    ini.writeString("S", "keep", "1");
    const struct {
        const char *section;
        const char *key;
        const char *value;
    } refused[] = {
        {"S", "k", "a\r\n[Other]\r\nx=1"},
        {"S", "k", "a\nb"},
        {"S", "k=v", "1"},
        {"S", "[k", "1"},
        {"S", ";k", "1"},
        {"S", " ", "1"},
        {"S]", "k", "1"},
        {"S\n", "k", "1"},
        {"", "k", "1"},
    };
    for (const auto &c : refused)
        EXPECT_THROW(ini.writeString(c.section, c.key, c.value), std::invalid_argument) << c.key << c.value;
    EXPECT_EQ(readBytes(), "[S]\r\nkeep=1\r\n");
}

TEST(IniLocation, BareNamesLiveInTheUserConfigurationFolder)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    EXPECT_EQ(iniFilePath("RizaDAD.ini"), QDir(folder).filePath("RizaDAD.ini"));
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(iniFilePath("./dunra.ini"), "./dunra.ini");
    EXPECT_EQ(iniFilePath("..\\Polnar05.ini"), "..\\Polnar05.ini");
    QStandardPaths::setTestModeEnabled(false);
}
