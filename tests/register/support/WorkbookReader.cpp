/*
 * Turns a workbook file into sheets of tagged cell texts by running a short Python script in a
 * process of its own. The script prints one JSON array to standard output, and readWorkbook parses
 * it into WorkbookSheet values in the workbook's own sheet order. A failure comes back as an exit
 * code with text on standard error and leaves here as an exception.
 */
#include "tests/register/support/WorkbookReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <stdexcept>

namespace regtest
{
namespace
{

// openpyxl refuses a file named .xls when given the path, so it gets the open file.
const char kReader[] = R"(
import datetime, json, sys, openpyxl
def cell(c):
    v = c.value
    if v is None: return ""
    if isinstance(v, bool): return "b:" + str(v)
    if isinstance(v, datetime.datetime): return "d:" + v.isoformat() + "|" + c.number_format
    if isinstance(v, (int, float)): return "n:" + repr(v)
    return "s:" + str(v)
with open(sys.argv[1], "rb") as f:
    book = openpyxl.load_workbook(f)
print(json.dumps([{"name": s.title, "rows": [[cell(c) for c in r] for r in s.iter_rows()]}
                  for s in book.worksheets]))
)";

} // namespace

QList<WorkbookSheet> readWorkbook(const QString &fileName)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(kReader), fileName});
    // A python3 that does not start lands here too, as waitForFinished then returns false;
    // standard error is empty in that case, so the message ends after the colon.
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0)
        throw std::runtime_error("openpyxl cannot read " + fileName.toStdString() + ": " +
                                 reader.readAllStandardError().toStdString());
    QList<WorkbookSheet> sheets;
    // json.dumps escapes everything outside ASCII by default, so accented names and texts arrive
    // whole whatever the encoding of the child's standard output.
    for (const QJsonValue &sheetValue : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
        const QJsonObject sheetObject = sheetValue.toObject();
        WorkbookSheet sheet{sheetObject.value(QStringLiteral("name")).toString(), {}};
        for (const QJsonValue &row : sheetObject.value(QStringLiteral("rows")).toArray()) {
            QStringList cells;
            for (const QJsonValue &value : row.toArray())
                cells.append(value.toString());
            sheet.rows.append(cells);
        }
        sheets.append(sheet);
    }
    return sheets;
}

} // namespace regtest
