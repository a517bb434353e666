#pragma once
// Reads a workbook back with openpyxl, an independent reader (Debian's own
// python3, where python3-openpyxl is installed). Each cell reads as a tagged
// text: "s:<text>", "n:<number>", "b:True", "d:<ISO date-time>|<number format>",
// or "" for an empty cell.

#include <QList>
#include <QString>
#include <QStringList>

namespace regtest
{

struct WorkbookSheet {
    QString name;
    QList<QStringList> rows;
};

// Raises std::runtime_error with openpyxl's message when it cannot read the file.
QList<WorkbookSheet> readWorkbook(const QString &fileName);

} // namespace regtest
