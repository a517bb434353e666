#include "platform/ini/IniLocation.h"
#include "platform/text/cp1250.h"
#include "report/engine/page/TListFormatu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Settings files are Windows-1250 with CR LF line ends.
QByteArray iniText(const QString &text)
{
    return plat::toCp1250(QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

TEST(PaperFormats, BuiltInFormatsComeFirstNameForNameAndSizeForSize)
{
    QTemporaryDir dir;
    TListFormatu list;
    list.LoadFromIni(dir.filePath(QStringLiteral("missing.ini")));
    ASSERT_EQ(list.Count(), 18);
    struct Expected {
        int index;
        const char16_t *name;
        int width, height;
    };
    const Expected expected[] = {
        {0, u"Uživat. (210 x 297 mm)", 826, 1169},     {1, u"Skládaný (8.5 x 12\")", 850, 1200},
        {2, u"Skládaný (15 x 12\")", 1500, 1200},      {5, u"Executive (7.25 x 10.5\")", 725, 1050},
        {6, u"A2 (420 x 594 mm)", 1652, 2338},         {8, u"A4 (210 x 297 mm)", 826, 1169},
        {9, u"A5 (148.5 x 210 mm)", 584, 826},         {10, u"A6 (105 x 148.5mm)", 413, 584},
        {11, u"B5 (182 x 257 mm)", 716, 1011},         {12, u"Obálka (162 x 114 mm)", 637, 433},
        {15, u"Obálka otoč.(114 x 162 mm)", 433, 637}, {17, u"Obálka otoč.(162 x 228 mm)", 637, 896},
    };
    for (const Expected &e : expected) {
        const TFormatPapiru *format = list.GetFormat(e.index);
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->Name, QString::fromUtf16(e.name)) << e.index;
        EXPECT_EQ(format->Width, e.width) << e.index;
        EXPECT_EQ(format->Height, e.height) << e.index;
    }
    EXPECT_EQ(list.GetFormat(18), nullptr);
    EXPECT_EQ(list.GetFormat(-1), nullptr);
}

TEST(PaperFormats, FindOrAddTakesTheFirstFormatWithinOnePercent)
{
    QTemporaryDir dir;
    TListFormatu list;
    list.LoadFromIni(dir.filePath(QStringLiteral("missing.ini")));
    struct Case {
        int width, height;
        int index;
    };
    const Case cases[] = {
        {830, 1160, 0},  // A4's twin at index 0 comes first
        {826, 1169, 0},  //
        {850, 1100, 3},  // Letter
        {842, 1100, 3},  // 842 >= 0.99 * 850
        {841, 1100, 18}, // just outside: appended
    };
    for (const Case &c : cases) {
        TListFormatu fresh;
        fresh.LoadFromIni(dir.filePath(QStringLiteral("missing.ini")));
        EXPECT_EQ(fresh.FindOrAdd(c.width, c.height), c.index) << c.width << " x " << c.height;
    }
    EXPECT_EQ(list.FindOrAdd(1000, 1000), 18);
    ASSERT_EQ(list.Count(), 19);
    EXPECT_EQ(list.GetFormat(18)->Name, QStringLiteral("uživ. formát"));
    EXPECT_EQ(list.GetFormat(18)->Width, 1000);
    EXPECT_EQ(list.FindOrAdd(1000, 1000), 18) << "found now, not added twice";
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.ini")))) << "added in memory only";
}

TEST(PaperFormats, FormatLinesReadAsTheyWereWritten)
{
    struct Case {
        QString line;
        QString name;
        int width, height;
    };
    const Case cases[] = {
        {QStringLiteral("Štítky 3x8,826,1169"), QStringLiteral("Štítky 3x8"), 826, 1169},
        {QStringLiteral("\"Role, 80 mm\",315,3150"), QStringLiteral("Role, 80 mm"), 315, 3150},
        {QStringLiteral("\"Skládaný 12\"\" dlouhý\",850,1200"), QStringLiteral("Skládaný 12\" dlouhý"), 850,
         1200},
        {QStringLiteral("\"Role\" 80,315,3150"), QStringLiteral("Role 80"), 315,
         3150}, // runs on to the comma
        {QStringLiteral("Role, 80 mm,315,3150"), QStringLiteral("Role"), 0,
         315}, // unquoted: cut at the comma
        {QStringLiteral("Malý,abc,12x"), QStringLiteral("Malý"), 0, 0},
        {QStringLiteral("Jen název"), QStringLiteral("Jen název"), 0, 0},
        {QStringLiteral("1234567890123456789012345678901234567890,100,200"),
         QStringLiteral("1234567890123456789012345678901"), 100, 200},
    };
    for (const Case &c : cases) {
        const TFormatPapiru format = FormatFromLine(c.line);
        EXPECT_EQ(format.Name, c.name) << c.line.toStdString();
        EXPECT_EQ(format.Width, c.width) << c.line.toStdString();
        EXPECT_EQ(format.Height, c.height) << c.line.toStdString();
    }
    // Names that need it are quoted, others written as they are.
    for (const QString &name : {QStringLiteral("Role, 80 mm"), QStringLiteral("Skládaný 12\" dlouhý"),
                                QStringLiteral("\"\""), QStringLiteral("Štítky")}) {
        const TFormatPapiru back = FormatFromLine(FormatLineOf({name, 315, 3150}));
        EXPECT_EQ(back.Name, name);
        EXPECT_EQ(back.Width, 315);
        EXPECT_EQ(back.Height, 3150);
    }
    EXPECT_EQ(FormatLineOf({QStringLiteral("Štítky"), 1, 2}), QStringLiteral("Štítky,1,2"));
}

TEST(PaperFormats, LoadAndSaveKeepTheFileByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RizaDAD.ini"));
    const QByteArray original = iniText(QStringLiteral("[EditorSestav]\nRastr=8\n"
                                                       "[FormatyPapiru]\nPocetFormatu=3\n"
                                                       "Format1=Štítky 3x8,826,1169\n"
                                                       "Format2=\"Role, 80 mm\",315,3150\n"
                                                       "Format3=\"Skládaný 12\"\" dlouhý\",850,1200\n"
                                                       "[Oddily]\nOddil1=Hlavička\n"));
    writeBytes(path, original);
    TListFormatu list;
    list.LoadFromIni(path);
    ASSERT_EQ(list.Count(), 21);
    EXPECT_EQ(list.GetFormat(18)->Name, QStringLiteral("Štítky 3x8"));
    EXPECT_EQ(list.GetFormat(19)->Name, QStringLiteral("Role, 80 mm"));
    EXPECT_EQ(list.GetFormat(19)->Height, 3150);
    EXPECT_EQ(list.GetFormat(20)->Name, QStringLiteral("Skládaný 12\" dlouhý"));
    list.SaveToIni(path);
    EXPECT_EQ(readBytes(path), original);
}

TEST(PaperFormats, LoadReadsWhatThereIsAndDefaultsTheRest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RizaDAD.ini"));
    writeBytes(path, iniText(QStringLiteral("[FormatyPapiru]\nPocetFormatu=3\n"
                                            "Format1=Nečíselný,široký,vysoký\n"
                                            "Format3=Dlouhé jméno formátu, které se nevejde,500,600\n")));
    TListFormatu list;
    list.LoadFromIni(path);
    ASSERT_EQ(list.Count(), 21);
    EXPECT_EQ(list.GetFormat(18)->Name, QStringLiteral("Nečíselný"));
    EXPECT_EQ(list.GetFormat(18)->Width, 0);
    EXPECT_EQ(list.GetFormat(18)->Height, 0);
    // A missing key reads as built-in format 0.
    EXPECT_EQ(list.GetFormat(19)->Name, QStringLiteral("Uživat. (210 x 297 mm)"));
    EXPECT_EQ(list.GetFormat(19)->Width, 826);
    EXPECT_EQ(list.GetFormat(19)->Height, 1169);
    EXPECT_EQ(list.GetFormat(20)->Name, QStringLiteral("Dlouhé jméno formátu"));
    EXPECT_EQ(list.GetFormat(20)->Width, 0) << "the name ends at its comma; the rest are no numbers";
}

TEST(PaperFormats, SaveWritesOnlyTheUserFormatsAndTouchesNoOtherSection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RizaDAD.ini"));
    writeBytes(path, iniText(QStringLiteral("[EditorSestav]\nRastr=8\n"
                                            "[FormatyPapiru]\nPocetFormatu=3\nFormat1=a,1,1\nFormat2=b,2,2\n"
                                            "Format3=c,3,3\n"
                                            "[Oddily]\nOddil1=Hlavička\n")));
    TListFormatu list;
    list.LoadFromIni(path);
    list.Delete(18);
    list.Delete(18);
    list.GetFormat(18)->Name = QStringLiteral("Role, 80 mm");
    list.Add(std::make_unique<TFormatPapiru>(
        TFormatPapiru{QStringLiteral("1234567890123456789012345678901"), 100, 200}));
    list.SaveToIni(path);
    // Keys past the count stay where they were: readers stop at the count.
    EXPECT_EQ(readBytes(path), iniText(QStringLiteral("[EditorSestav]\nRastr=8\n"
                                                      "[FormatyPapiru]\nPocetFormatu=2\n"
                                                      "Format1=\"Role, 80 mm\",3,3\n"
                                                      "Format2=1234567890123456789012345678901,100,200\n"
                                                      "Format3=c,3,3\n"
                                                      "[Oddily]\nOddil1=Hlavička\n")));
    TListFormatu again;
    again.LoadFromIni(path);
    ASSERT_EQ(again.Count(), 20);
    EXPECT_EQ(again.GetFormat(18)->Name, QStringLiteral("Role, 80 mm"));
    EXPECT_EQ(again.GetFormat(19)->Height, 200);
}

TEST(PaperFormats, BareFileNameLivesInTheConfigurationFolder)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    TListFormatu list;
    list.LoadFromIni(QStringLiteral("RizaDAD.ini"));
    list.Add(std::make_unique<TFormatPapiru>(TFormatPapiru{QStringLiteral("Můj"), 100, 200}));
    list.SaveToIni(QStringLiteral("RizaDAD.ini"));
    const QString path = plat::iniFilePath(QStringLiteral("RizaDAD.ini"));
    EXPECT_TRUE(path.startsWith(home.path()));
    EXPECT_TRUE(readBytes(path).contains("Format1=M\xf9j,100,200"));
    TListFormatu again;
    again.LoadFromIni(QStringLiteral("RizaDAD.ini"));
    ASSERT_EQ(again.Count(), 19);
    EXPECT_EQ(again.GetFormat(18)->Name, QStringLiteral("Můj"));
}

} // namespace
