/*
 * Writes one-sheet workbooks with writeXlsWorkbook into a temporary folder and checks what lands
 * on disk. Cells are compared through readWorkbook, which returns text made of a type letter, a
 * colon and the value, with the number format after a bar for dates. The other tests look at the
 * raw file, the default sheet name and the folder's contents, including after a write that throws.
 */
#include "platform/data/EDatabaseError.h"
#include "platform/data/FieldValue.h"
#include "register/excel/XlsWorkbook.h"
#include "tests/register/support/WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

using regtest::readWorkbook;

// One value and the text the reader must report for it, such as 2006 and "n:2006". An empty cell
// text means the value leaves its cell blank.
struct CellCase {
    const char *name;
    QVariant value;
    QString cell;
};

// Every value kind the data sets give, each read back by openpyxl.
TEST(XlsWorkbook, EachValueKindBecomesItsCell)
{
    // The order matters, because the index of a case is also its column in the sheet. The Int64
    // case is 2 to the power 40, far beyond 32 bits, and must come back without losing a digit.
    const std::vector<CellCase> cases{
        {"Text", QStringLiteral("Žluťoučký kůň úpěl"), QStringLiteral("s:Žluťoučký kůň úpěl")},
        {"EmptyText", QString(""), QString()},
        {"Null", QVariant(), QString()},
        {"Int32", 2006, QStringLiteral("n:2006")},
        {"Int64", qint64(1) << 40, QStringLiteral("n:1099511627776")},
        {"Double", 1500.25, QStringLiteral("n:1500.25")},
        {"Boolean", true, QStringLiteral("b:True")},
        {"Date", QDate(2006, 5, 3), QStringLiteral("d:2006-05-03T00:00:00|d.m.yyyy")},
        // A day count from 30.12.1899 would be one day off before March 1900.
        {"FirstDayOf1900", QDate(1900, 1, 1), QStringLiteral("d:1900-01-01T00:00:00|d.m.yyyy")},
        {"LastDayBeforeMarch1900", QDate(1900, 2, 28), QStringLiteral("d:1900-02-28T00:00:00|d.m.yyyy")},
        {"ZeroDateIsEmpty", QDate(1899, 12, 30), QString()},
        {"DateBefore1900IsText", QDate(1899, 12, 31), QStringLiteral("s:31.12.1899")},
        {"DateTime", plat::naiveDateTime(QDate(2006, 5, 3), QTime(14, 5, 9)),
         QStringLiteral("d:2006-05-03T14:05:09|d.m.yyyy h:mm:ss")},
    };
    // All cases share a single data row, with the case name as the column title, so one file
    // covers them all.
    XlsSheet sheet;
    sheet.name = QStringLiteral("přihlášky");
    QList<QVariant> row;
    for (const CellCase &c : cases) {
        sheet.titles.append(QString::fromLatin1(c.name));
        row.append(c.value);
    }
    sheet.rows.append(row);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("dunra.xls"));
    int progress = 0;
    // The callback keeps the last count it was given. One data row ends at 1, so the title row is
    // not counted.
    writeXlsWorkbook(file, sheet, [&progress](int rows) { progress = rows; });
    EXPECT_EQ(progress, 1);

    const auto sheets = readWorkbook(file);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].name, QStringLiteral("přihlášky"));
    // This stops the test on a wrong row count, since the loop below indexes rows 0 and 1
    // directly.
    ASSERT_EQ(sheets[0].rows.size(), 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(sheets[0].rows[0].value(int(i)), QStringLiteral("s:") + QString::fromLatin1(cases[i].name));
        EXPECT_EQ(sheets[0].rows[1].value(int(i)), cases[i].cell);
    }
}

// The file holds Office Open XML whatever its name says; without a sheet name
// the workbook's own default is taken.
TEST(XlsWorkbook, IsOfficeOpenXmlUnderTheGivenName)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("dunra.xls"));
    writeXlsWorkbook(file, XlsSheet{QString(), {QStringLiteral("ROK")}, {{QStringLiteral("2006")}}});
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A zip archive, the container of Office Open XML, begins with the bytes "PK".
    EXPECT_TRUE(written.read(2) == "PK");
    const auto sheets = readWorkbook(file);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Sheet1"));
    EXPECT_EQ(sheets[0].rows, (QList<QStringList>{{"s:ROK"}, {"s:2006"}}));
    // Only the workbook is left in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("dunra.xls")});
}

// A workbook that cannot be completed leaves the previous file as it was and
// no temporary file beside it.
TEST(XlsWorkbook, FailedWorkbookKeepsThePreviousFile)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("dunra.xls"));
    {
        // The inner block closes the old file before the export tries to replace it.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous export");
    }
    // A cell holds at most 32767 characters.
    const XlsSheet tooLong{QString(), {QStringLiteral("NAZEV")}, {{QString(40000, u'x')}}};
    try {
        writeXlsWorkbook(file, tooLong);
        FAIL() << "a text too long for a cell was written";
    } catch (const plat::EDatabaseError &error) {
        // The error must name the target file, written with the platform's own separators.
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(file)))
            << error.message().toStdString();
    }
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("previous export"));
    // A temporary file left behind would show up here as a second entry.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("dunra.xls")});
}

} // namespace
} // namespace dunra
