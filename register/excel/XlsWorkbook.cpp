/*
 * Writes an XlsSheet to a file in two stages. SheetWriter drives libxlsxwriter to build the
 * workbook in a temporary folder; the finished bytes are then read back and put in place through
 * QSaveFile. Each value's variant type decides how its cell is written, with separate treatment
 * for dates the workbook cannot hold. Failures on the way, from the library or from the file
 * classes, are raised as WorkbookError with the name the user chose, not the temporary one.
 */
#include "register/excel/XlsWorkbook.h"

#include "platform/data/EDatabaseError.h"
#include "platform/text/LocalText.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTime>
#include <xlsxwriter.h>

namespace dunra
{
namespace
{

const QDate kZeroDate(1899, 12, 30);
// Day 1 of the workbook's calendar; writeDate sends anything earlier down the text path.
const QDate kFirstWorkbookDate(1900, 1, 1);

class WorkbookError : public plat::EDatabaseError
{
public:
    WorkbookError(const QString &fileName, const QString &reason)
        : plat::EDatabaseError(QStringLiteral("Cannot write the workbook \"%1\": %2").arg(fileName, reason))
    {
    }
};

// An invalid date leaves year, month and day at 0, which libxlsxwriter takes as a time of day
// without a date. Milliseconds go into the fraction of the seconds: 5 s and 250 ms give 5.25.
lxw_datetime toLxw(QDate date, QTime time)
{
    lxw_datetime value{};
    if (date.isValid()) {
        value.year = date.year();
        value.month = date.month();
        value.day = date.day();
    }
    value.hour = time.hour();
    value.min = time.minute();
    value.sec = time.second() + time.msec() / 1000.0;
    return value;
}

// Writes one sheet into a workbook file of libxlsxwriter's own; the caller
// moves it into place.
class SheetWriter
{
public:
    SheetWriter(const QString &path, const QString &tempFolder, const QString &shownName)
        : m_path(path.toUtf8()), m_tempFolder(tempFolder.toUtf8()), m_shownName(shownName)
    {
        lxw_workbook_options options{};
        options.tmpdir = m_tempFolder.data();
        m_workbook = workbook_new_opt(m_path.constData(), &options);
        if (!m_workbook)
            throw WorkbookError(m_shownName, QStringLiteral("out of memory"));
        m_dateFormat = numberFormat("d.m.yyyy");
        m_dateTimeFormat = numberFormat("d.m.yyyy h:mm:ss");
        m_timeFormat = numberFormat("h:mm:ss");
    }
    // Reached with an open workbook only when an exception cut the writing short. Closing is what
    // frees the library's memory; its result is dropped because a destructor must not throw.
    ~SheetWriter()
    {
        if (m_workbook)
            workbook_close(m_workbook);
    }
    SheetWriter(const SheetWriter &) = delete;
    SheetWriter &operator=(const SheetWriter &) = delete;

    void addSheet(const QString &name)
    {
        // Validating first yields an error code with a reason to show, where a failed add gives
        // only a null pointer. An empty name skips the check and is passed as null, for which the
        // library picks its default name.
        const QByteArray utf8 = name.toUtf8();
        if (!name.isEmpty())
            check(workbook_validate_sheet_name(m_workbook, utf8.constData()));
        m_sheet = workbook_add_worksheet(m_workbook, name.isEmpty() ? nullptr : utf8.constData());
        if (!m_sheet)
            throw WorkbookError(m_shownName, QStringLiteral("the sheet \"%1\" cannot be added").arg(name));
    }

    // A null value writes nothing, so its cell stays empty. Workbook numbers are doubles, so
    // integers of every listed kind share one branch with Double. Types without a case of their
    // own are written as their string form.
    void writeCell(lxw_row_t row, lxw_col_t column, const QVariant &value)
    {
        if (!value.isValid() || value.isNull())
            return;
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            check(worksheet_write_number(m_sheet, row, column, value.toDouble(), nullptr));
            return;
        case QMetaType::Bool:
            check(worksheet_write_boolean(m_sheet, row, column, value.toBool(), nullptr));
            return;
        case QMetaType::QDate:
            writeDate(row, column, value.toDate(), QTime(0, 0), m_dateFormat);
            return;
        case QMetaType::QDateTime: {
            const QDateTime dateTime = value.toDateTime();
            writeDate(row, column, dateTime.date(), dateTime.time(), m_dateTimeFormat);
            return;
        }
        case QMetaType::QTime: {
            lxw_datetime time = toLxw(QDate(), value.toTime());
            check(worksheet_write_datetime(m_sheet, row, column, &time, m_timeFormat));
            return;
        }
        default:
            writeText(row, column, value.toString());
        }
    }

    // Empty text leaves no cell behind, the same result as a null value.
    void writeText(lxw_row_t row, lxw_col_t column, const QString &text)
    {
        if (!text.isEmpty())
            check(worksheet_write_string(m_sheet, row, column, text.toUtf8().constData(), nullptr));
    }

    void close()
    {
        // The pointer is cleared before the result is checked. workbook_close frees the workbook
        // even when it fails, so the destructor must not close it again while the exception
        // unwinds.
        lxw_workbook *workbook = m_workbook;
        m_workbook = nullptr;
        check(workbook_close(workbook));
    }

private:
    lxw_format *numberFormat(const char *pattern)
    {
        lxw_format *format = workbook_add_format(m_workbook);
        format_set_num_format(format, pattern);
        return format;
    }

    void writeDate(lxw_row_t row, lxw_col_t column, QDate date, QTime time, lxw_format *format)
    {
        // This test has to come before the one for early dates, or 30.12.1899 at midnight would
        // appear as text instead of an empty cell. 5.3.1850 passes it and is written as text,
        // while 1.1.1900 becomes a real date cell.
        if (!date.isValid() || (date == kZeroDate && time == QTime(0, 0)))
            return;
        if (date < kFirstWorkbookDate) {
            writeText(row, column, plat::dateToText(date));
            return;
        }
        lxw_datetime value = toLxw(date, time);
        check(worksheet_write_datetime(m_sheet, row, column, &value, format));
    }

    // Turns the library's error codes into exceptions, so the first failed write ends the export.
    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            throw WorkbookError(m_shownName, QString::fromUtf8(lxw_strerror(error)));
    }

    QByteArray m_path;
    QByteArray m_tempFolder;
    QString m_shownName;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_dateFormat = nullptr;
    lxw_format *m_dateTimeFormat = nullptr;
    lxw_format *m_timeFormat = nullptr;
};

QByteArray readWhole(const QString &path, const QString &shownName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(shownName, file.errorString());
    return file.readAll();
}

} // namespace

void writeXlsWorkbook(const QString &fileName, const XlsSheet &sheet, const XlsProgress &progress)
{
    const QString shownName = QDir::toNativeSeparators(fileName);
    // libxlsxwriter builds the workbook in a private folder; only the finished
    // file goes next to the target.
    QTemporaryDir work;
    if (!work.isValid())
        throw WorkbookError(shownName, work.errorString());
    const QString built = work.filePath(QStringLiteral("workbook.xlsx"));
    {
        // The writer is declared after the temporary folder and in an inner scope, so the workbook
        // is closed before the folder is removed, also on an exception.
        SheetWriter writer(built, work.path(), shownName);
        writer.addSheet(sheet.name);
        for (int column = 0; column < sheet.titles.size(); ++column)
            writer.writeText(0, lxw_col_t(column), sheet.titles.at(column));
        // Row 0 holds the titles, so data row 0 lands on sheet row 1. For three rows the progress
        // callback receives 1, 2 and 3.
        for (int row = 0; row < sheet.rows.size(); ++row) {
            const QList<QVariant> &values = sheet.rows.at(row);
            for (int column = 0; column < values.size(); ++column)
                writer.writeCell(lxw_row_t(row + 1), lxw_col_t(column), values.at(column));
            if (progress)
                progress(row + 1);
        }
        // The library writes the file only on closing, so this must come before the file is read
        // back.
        writer.close();
    }

    const QByteArray bytes = readWhole(built, shownName);
    QSaveFile target(fileName);
    // Until commit succeeds the target keeps its old content; if any of the three steps fails,
    // QSaveFile discards what was written.
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit())
        throw WorkbookError(shownName, target.errorString());
}

} // namespace dunra
