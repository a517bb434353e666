#pragma once
// The Excel export's workbook: one sheet of a title row over rows of values,
// written with libxlsxwriter as Office Open XML. The file keeps whatever name
// the caller gives (the register's is dunra.xls). It is written beside under
// a temporary name and renamed over the target when complete, so a failed
// export leaves the previous file as it was.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace dunra
{

struct XlsSheet {
    // Empty: the workbook's default sheet name.
    QString name;
    QStringList titles;
    // Values in the forms the data sets give (text, numbers, dates, times,
    // date-times, booleans); a null value is an empty cell.
    QList<QList<QVariant>> rows;
};

// Called after each row with the number of rows written so far.
using XlsProgress = std::function<void(int rowsWritten)>;

// Numbers as numbers, dates as dates in the format d.m.yyyy, texts as texts.
// The zero date (30.12.1899, an application not cancelled) is an empty cell;
// other dates before 1900, which a workbook cannot hold, are written as text.
// Raises plat::EDatabaseError naming the file when it cannot be written.
void writeXlsWorkbook(const QString &fileName, const XlsSheet &sheet, const XlsProgress &progress = {});

} // namespace dunra
