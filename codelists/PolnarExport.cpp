#include "codelists/PolnarExport.h"

#include "codelists/CodeListReplacement.h"
#include "codelists/Kamenicky.h"
#include "codelists/KertuSettings.h"
#include "dbf/components/DsDatabase.h"
#include "dbf/components/DsDbfTable.h"
#include "dbf/components/DsMemTableCopy.h"
#include "dbf/handle/DsDbfApi.h"
#include "platform/error/EDatabaseError.h"
#include "platform/ini/IniFile.h"
#include "platform/os/RunAndWait.h"

namespace kertu
{
namespace
{

bool isText(plat::FieldType type)
{
    return type == plat::FieldType::String || type == plat::FieldType::Memo;
}

// Empties a table without reading a record: a DOS-era table copied without its
// memo file has records whose memo blocks point into no file, and opening it
// as a data set would read them. The export replaces every record anyway.
void emptyUnread(const QString &path)
{
    TDbfHandlePtr handle;
    DbfCheck(DbfOpenTable(path, false, true, nullptr, handle));
    DbfCheck(DbfEmptyTable(handle.get()));
}

} // namespace

void convertToKamenicky(plat::DataSet &rows)
{
    for (rows.first(); !rows.eof(); rows.next()) {
        rows.edit();
        for (plat::Field *field : rows.fields()) {
            if (isText(field->dataType()) && !field->isNull())
                field->setAsString(Win1250ToKamenicky(field->asString()));
        }
        rows.post();
    }
}

void refillDosTable(TDsDbfTable &table, const QString &name, plat::DataSet &rows)
{
    const CodeListReplacement replacement(table.Database()->DatabaseName(), name);
    replacement.copyCurrentToWork();
    try {
        if (!replacement.hasMemoFile())
            emptyUnread(replacement.workTablePath());
        table.close();
        table.SetTableName(replacement.workTableName());
        table.SetExclusive(true);
        table.open();
        table.EmptyTable();
        for (rows.first(); !rows.eof(); rows.next()) {
            table.append();
            CopyRecordValues(rows, table, true);
            table.post();
        }
        table.close();
        replacement.putInPlace();
    } catch (...) {
        table.close();
        replacement.removeLeftovers();
        throw;
    }
}

IndexingCommand readIndexingCommand()
{
    const plat::IniFile settings(kertuIniFile());
    const QString section = QStringLiteral("Polnar");
    return {settings.readString(section, QStringLiteral("Program"), QString()),
            settings.readString(section, QStringLiteral("Folder"), QString())};
}

void runIndexing(const IndexingCommand &command)
{
    if (command.program.isEmpty())
        return;
    if (!plat::runAndWait(command.program, {QStringLiteral("index")}, command.folder))
        throw plat::EDatabaseError(QStringLiteral("Program %1 nelze spustit.").arg(command.program));
}

} // namespace kertu
