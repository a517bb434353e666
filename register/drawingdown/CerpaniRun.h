#pragma once
// The drawing-down run: every application of a period is copied four times into
// a work table on the server, the k-th copy carrying document slot k in
// `uzn_list1` and `mnozstvi1`, and one of two report statements runs over it.
// The work tables are named after the workstation, so workstations with
// different numbers never meet; both are dropped when the run ends, however it
// ends.

#include <QDate>
#include <QString>
#include <functional>

namespace plat
{
class SqlQuery;
}

namespace dunra
{

// The report of a run: the summary per document and variety (template
// cerpU.pts) or the listing of documents by application (cerpP.pts).
enum class CerpaniSestava { Sestava1, Sestava2 };

struct CerpaniVolba {
    QDate od;
    QDate do_;
    // 0 the summary, 1 the listing, -1 none.
    int typSestavy = -1;
    // Order of the summary: 0 by document first, 1 by species first, -1 none.
    int trideni = -1;
};

// The two work tables of a workstation as quoted identifiers: the period's
// applications and the copy whose slots are moved.
struct CerpaniTables {
    QString t1;
    QString t2;
};
CerpaniTables cerpaniTables(const QString &cisloPC);

// Runs the statements one at a time on `query` (closed and cleared before each)
// and, when the choices name a report, calls `report` while its rows are open
// on the query. A failing statement or report raises after both work tables
// were dropped.
void runCerpani(plat::SqlQuery &query, const QString &cisloPC, const CerpaniVolba &volba,
                const std::function<void(CerpaniSestava)> &report);

} // namespace dunra
