#pragma once
// The statements of a code-list refresh: which columns, which rows, and the
// server-side rebuild of the work items.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace plat
{
class SqlConnection;
}

namespace kertu
{

// The fixed column list of mode "výběr" for adresar, cenik and odruda; empty for
// the others, which then take every column but `id` as in mode "celý".
QString selectedColumns(int item);

// The columns of a server table in the server's order, without `excluded`
// (ignoring case), back-quoted and joined by ',' with no blank.
QString serverColumns(plat::SqlConnection &connection, const QString &table, const QStringList &excluded);

// "select COLUMNS from t" and the item's own line: the partner and seed-kind
// filters (unless `noFilter`), the order of the cadastral areas.
QStringList codeListStatement(int item, const QString &columns, bool noFilter);

// Species and varieties as the five columns of the varieties-only cenik.dbf.
QStringList varietiesStatement();

// The work items, in batch order.
QStringList workItemsStatement();

// Rebuilds `prace` from `cenik` beside the old table and swaps the two in one
// rename, so another connection never finds `prace` missing; leftovers of an
// interrupted rebuild go first.
void rebuildWorkItems(plat::SqlConnection &connection);

// The server table's last update time; invalid when the server keeps none (NULL).
QDateTime serverUpdateTime(plat::SqlConnection &connection, const QString &table);

} // namespace kertu
