#pragma once
// The export for the DOS-era program: its text converted to Kamenický, its
// existing tables refilled, and its own indexing run when the updater closes.

#include <QString>

namespace plat
{
class DataSet;
}
class TDsDbfTable;

namespace kertu
{

// Every text and memo field of every record through Win1250ToKamenicky.
void convertToKamenicky(plat::DataSet &rows);

// Refills the DOS-era table `name` in `table`'s database folder with `rows`, by
// field name. The table's file is copied beside itself, emptied and filled
// there, and takes the old one's place only when complete, so its descriptors
// stay as the DOS-era program wrote them and a failure leaves it as it was.
void refillDosTable(TDsDbfTable &table, const QString &name, plat::DataSet &rows);

// The DOS-era program's indexing, from kertu.ini section Polnar: Program (its
// executable) and Folder (its working folder).
struct IndexingCommand {
    QString program;
    QString folder;
};
IndexingCommand readIndexingCommand();

// Runs the program with "index" in its folder until it ends; nothing when no
// program is set. Raises plat::EDatabaseError when it cannot be started.
void runIndexing(const IndexingCommand &command);

} // namespace kertu
