#pragma once
// A table and its memo file are two files, and one rename moves one of them.
// Before a work pair replaces a code list's pair, the work memo file is made to
// hold the old table's memo blocks too, where the old table finds them, and the
// work table refers only to blocks that the old one does not use. The memo file
// then moves first and the table after it, so that at every moment each table
// file is paired with a memo file holding its own memos:
//  - the new memos fit below the old table's first block: the old blocks are
//    copied behind them, and the memo file is cut to the new memos once the
//    new table is in place;
//  - otherwise the new memos go behind the old memo file's end, and the work
//    table's block numbers move with them. The next replacement then finds the
//    space below free again, so the file stays within two generations.

#include <QString>

namespace kertu
{

struct TablePair {
    QString table;
    QString memo;
};

struct MemoSwap {
    enum class Order { TableFirst, MemoFirst };
    Order order = Order::TableFirst;
    // The bytes the memo file keeps once the new table is in place; -1: all.
    qint64 keepBytes = -1;
};

// Prepares the work pair to replace the old pair and says in which order the
// files move. `scratch` is a file name the preparation may use beside them.
// Raises the engine's error when a file cannot be read or written; the old
// pair is never touched.
MemoSwap prepareMemoSwap(const TablePair &work, const TablePair &old, const QString &scratch);

} // namespace kertu
