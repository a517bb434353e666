/*
 * Checks how the designer's settings are read from and written to an INI file, using files in a
 * temporary folder. ReadSettings() fills the one shared record and remembers the path;
 * WriteSettings() takes no path and stores the record where the last read pointed. The record
 * outlives each test, so every test begins by reading, and results are looked at either in the
 * record or by opening the file again.
 */
#include "platform/error/EDatabaseError.h"
#include "platform/ini/IniFile.h"
#include "report/designer/model/DesignerSettings.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Each test gets its own fixture object and so its own empty folder, which is deleted with it.
class SettingsFile : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char *name = "RizaDAD.ini") const { return dir.filePath(QString::fromUtf8(name)); }
    // The file is opened without the text flag, so the \r\n in the tests reaches the disk
    // unchanged on every platform.
    void write(const QByteArray &bytes, const char *name = "RizaDAD.ini") const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const char *name = "RizaDAD.ini") const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

} // namespace

// The file does not exist at the first read, so the record must equal a default one. ImplMeritko
// is missing from the expected keys because writing does not create it.
TEST_F(SettingsFile, FreshFileHoldsEveryKeyButTheZoomStepInOrder)
{
    ReadSettings(path());
    EXPECT_EQ(DesignerSettings(), TDesignerSettings{});
    WriteSettings();
    const plat::IniFile file(path());
    EXPECT_EQ(file.readSections(), (QStringList{"EditorSestav", "Oddily"}));
    EXPECT_EQ(
        file.readSection(QStringLiteral("EditorSestav")),
        (QStringList{"RastrX", "RastrY", "RastrZobrazovat", "RastrZarovnavat", "MazaniJedne", "MazaniVice",
                     "PocetUndo", "UndoSave", "ShowTree", "SledPodle", "PopisyPol", "PismaAbec"}));
    EXPECT_EQ(file.readSection(QStringLiteral("Oddily")),
              (QStringList{"ImplSirka", "ImplVyska", "ImplZarovnani", "ImplBarvaFontu", "ImplVyskaFontu",
                           "ImplNazevFontu", "ImplStylFontu", "ImplSkriptFontu"}));
    EXPECT_EQ(file.readString(QStringLiteral("EditorSestav"), QStringLiteral("MazaniVice"), {}), "1");
    EXPECT_EQ(file.readString(QStringLiteral("Oddily"), QStringLiteral("ImplNazevFontu"), {}), "Arial");
}

TEST_F(SettingsFile, KeepsTheZoomStepAndThePaperFormatsAsTheyWere)
{
    const QByteArray formats = "[FormatyPapiru]\r\nPocet=1\r\nFormat0=uziv,100,200\r\n";
    write(formats + "[EditorSestav]\r\nImplMeritko=3\r\nRastrX=5\r\n");
    ReadSettings(path());
    EXPECT_EQ(DesignerSettings().ImplMeritko, 3);
    EXPECT_EQ(DesignerSettings().RastrX, 5);
    WriteSettings();
    const QByteArray after = read();
    // The old text must stay as an unbroken beginning: existing keys keep their place and line
    // ends, and missing keys are added after them.
    EXPECT_TRUE(after.startsWith(formats + "[EditorSestav]\r\nImplMeritko=3\r\nRastrX=5\r\n"))
        << after.constData();
}

// Numbers that cannot be used are replaced one by one: steps of 0 and -8 become 8, a width of 0
// becomes 200, a height of -3 becomes 20 and a font height of -13 becomes 9. Any other nonzero
// flag, here 5, counts as true.
TEST_F(SettingsFile, MendsValuesThatCannotServe)
{
    write("[EditorSestav]\r\nRastrX=0\r\nRastrY=-8\r\nPocetUndo=abc\r\nShowTree=5\r\nMazaniVice=0\r\n"
          "[Oddily]\r\nImplSirka=0\r\nImplVyska=-3\r\nImplVyskaFontu=-13\r\nImplBarvaFontu=99\r\n"
          "ImplNazevFontu=Times New Roman CE\r\n");
    ReadSettings(path());
    const TDesignerSettings &s = DesignerSettings();
    EXPECT_EQ(s.RastrX, 8);
    EXPECT_EQ(s.RastrY, 8);
    EXPECT_EQ(s.PocetUndo, 10);
    EXPECT_TRUE(s.ShowTree);
    EXPECT_FALSE(s.MazaniVice);
    EXPECT_EQ(s.ImplSirka, 200);
    EXPECT_EQ(s.ImplVyska, 20);
    EXPECT_EQ(s.ImplVyskaFontu, 9);
    EXPECT_EQ(s.ImplBarvaFontu, 99); // kept as stored; the sample font shows it black
    EXPECT_EQ(s.ImplNazevFontu, QStringLiteral("Times New Roman CE"));

    write("[EditorSestav]\r\nPocetUndo=0\r\n");
    ReadSettings(path());
    // A readable number that is too small is raised to 1, unlike the unreadable abc above, which
    // falls back to the default 10.
    EXPECT_EQ(DesignerSettings().PocetUndo, 1);
}

TEST_F(SettingsFile, WritesBooleansAsDigitsAndCutsLongFontNames)
{
    write("[EditorSestav]\r\nShowTree=5\r\n[Oddily]\r\nImplVyskaFontu=-13\r\n");
    ReadSettings(path());
    // The name is set in the record after reading, so the cut from 40 to 32 characters shows up in
    // the file through writing alone.
    DesignerSettings().ImplNazevFontu = QString(40, QLatin1Char('x'));
    WriteSettings();
    const plat::IniFile file(path());
    EXPECT_EQ(file.readString(QStringLiteral("EditorSestav"), QStringLiteral("ShowTree"), {}), "1");
    EXPECT_EQ(file.readString(QStringLiteral("Oddily"), QStringLiteral("ImplVyskaFontu"), {}), "9");
    EXPECT_EQ(file.readString(QStringLiteral("Oddily"), QStringLiteral("ImplNazevFontu"), {}),
              QString(32, 'x'));
}

// The reference must stay valid across reads, because callers may hold it. RastrX returns from 4
// to 8 as b.ini lacks the key: a read starts from the defaults and does not add to the earlier
// values.
TEST_F(SettingsFile, OneRecordServesEveryReportAndFollowsTheLastRead)
{
    write("[EditorSestav]\r\nRastrX=4\r\n", "a.ini");
    write("[EditorSestav]\r\nRastrY=6\r\n", "b.ini");
    ReadSettings(path("a.ini"));
    TDesignerSettings &record = DesignerSettings();
    EXPECT_EQ(record.RastrX, 4);
    ReadSettings(path("b.ini"));
    EXPECT_EQ(&DesignerSettings(), &record);
    EXPECT_EQ(record.RastrX, 8);
    EXPECT_EQ(record.RastrY, 6);
    EXPECT_EQ(SettingsFilePath(), path("b.ini"));
    record.PocetUndo = 33;
    WriteSettings();
    EXPECT_EQ(plat::IniFile(path("b.ini"))
                  .readInteger(QStringLiteral("EditorSestav"), QStringLiteral("PocetUndo"), 0),
              33);
    // Writing touches only the file read last; a.ini must not gain the key.
    EXPECT_FALSE(plat::IniFile(path("a.ini"))
                     .valueExists(QStringLiteral("EditorSestav"), QStringLiteral("PocetUndo")));
}

TEST_F(SettingsFile, UnwritableFileRaisesAndKeepsTheRecord)
{
    write("plain", "plain");
    // A plain file stands where a folder would be needed, so this path can be neither read nor
    // created, whatever rights the user has. Reading it still must not throw.
    ReadSettings(path("plain") + QStringLiteral("/RizaDAD.ini"));
    DesignerSettings().RastrX = 12;
    EXPECT_THROW(WriteSettings(), plat::EDatabaseError);
    EXPECT_EQ(DesignerSettings().RastrX, 12);
}

TEST(SettingsLocation, BareNameLivesInTheUsersConfigurationFolder)
{
    // Test mode moves the standard locations away from the user's real settings, so it has to be
    // on before the bare name is read.
    QStandardPaths::setTestModeEnabled(true);
    ReadSettings(QStringLiteral("designer-settings-location-test.ini"));
    const QString path = SettingsFilePath();
    EXPECT_TRUE(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)))
        << path.toStdString();
    DesignerSettings().RastrY = 24;
    WriteSettings();
    EXPECT_EQ(plat::IniFile(path).readInteger(QStringLiteral("EditorSestav"), QStringLiteral("RastrY"), 0),
              24);
    // This file lies outside any temporary folder; left behind, it would be read by the next run.
    QFile::remove(path);
}
