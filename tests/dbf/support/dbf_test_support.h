#pragma once
// Shared helpers of the DBF engine tests: fixtures, scratch folders, new tables,
// and the independent readers python3-dbfread and shapelib's dbfdump.

#include "dbf/handle/DsDbfApi.h"

#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

namespace dbftest
{

QString fixturePath(const QString &name);
std::vector<uint8_t> fileBytes(const QString &path);
void writeFileBytes(const QString &path, const std::vector<uint8_t> &bytes);
// Puts one field's value into a record buffer; a refusal fails the test.
void putField(TDbfHandle *handle, std::vector<uint8_t> &record, int fieldNo, const TDsFieldValue &value);
// Copies a fixture into folder and answers the copy's path.
QString copyFixture(const QString &name, const QString &folder);
// A golden file with the header date set to today's, as a new table gets it.
std::vector<uint8_t> goldenWithToday(const QString &name);

struct FieldSpec {
    const char *name;
    plat::FieldType type;
    int size = 0;
    int precision = 0;
};

// Lays a table down the way the table component does; answers WriteNewHeader's code.
TDsResult createTable(const QString &path, int level, const std::vector<FieldSpec> &fields,
                      CP_TYPE codePage = ascii_ANSI);
TDbfHandlePtr openTable(const QString &path, bool readOnly = false, bool exclusive = true,
                        int bufferRecords = 10, bool showDeleted = false);

// The record numbers that reading from the top forward, or from the bottom
// backward, returns.
std::vector<int> readForward(TDbfHandle *handle);
std::vector<int> readBackward(TDbfHandle *handle);

// The interpreter that has python3-dbfread, when there is one.
std::optional<QString> dbfreadPython();
// The records of the table as dbfread reads them, one line per record, values
// separated by '|' (repr of each value).
QString dbfreadDump(const QString &python, const QString &path);

// Whether shapelib's command-line tools (dbfcreate, dbfadd, dbfdump) are installed.
bool shapelibInstalled();
// The records of the table as shapelib's dbfdump reads them, one line per
// record: the stored text of each field without the blanks around it, in
// Windows-1250, separated by '|'.
QString shapelibDump(const QString &path);

} // namespace dbftest
