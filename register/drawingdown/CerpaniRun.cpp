#include "register/drawingdown/CerpaniRun.h"

#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlQuery.h"
#include "platform/ui/WaitCursor.h"
#include "register/shared/DateToSqlText.h"

#include <QStringList>
#include <optional>

namespace dunra
{
namespace
{

// Each statement runs alone, on a query closed and cleared before it.
void prepare(plat::SqlQuery &query, const QStringList &lines)
{
    query.close();
    query.clearSql();
    query.clearParams();
    query.setSqlLines(lines);
}

void execute(plat::SqlQuery &query, const QStringList &lines)
{
    prepare(query, lines);
    query.execSql();
}

void dropTables(plat::SqlQuery &query, const CerpaniTables &tables)
{
    execute(query, {QStringLiteral("DROP TABLE IF EXISTS ") + tables.t1});
    execute(query, {QStringLiteral("DROP TABLE IF EXISTS ") + tables.t2});
}

void createTable(plat::SqlQuery &query, const QString &table, const CerpaniVolba &volba)
{
    prepare(query, {QStringLiteral("create table ") + table, QStringLiteral("select * from dunra"),
                    QStringLiteral(" where datum >= :OD"), QStringLiteral(" AND datum <= :DO")});
    query.setParam(QStringLiteral("OD"), DateToSqlText(volba.od));
    query.setParam(QStringLiteral("DO"), DateToSqlText(volba.do_));
    query.execSql();
}

// T1 gets the period's applications with slot 1, then three more copies
// through T2, whose slot 1 is overwritten by slot 2, 3 and 4 in turn.
void fillTables(plat::SqlQuery &query, const CerpaniTables &tables, const CerpaniVolba &volba)
{
    createTable(query, tables.t1, volba);
    createTable(query, tables.t2, volba);
    for (const char *slot : {"2", "3", "4"}) {
        execute(
            query,
            {QStringLiteral("update ") + tables.t2,
             QStringLiteral("set uzn_list1 = uzn_list%1, mnozstvi1 = mnozstvi%1").arg(QLatin1String(slot))});
        execute(query,
                {QStringLiteral("insert into ") + tables.t1, QStringLiteral(" select * from ") + tables.t2});
    }
}

std::optional<CerpaniSestava> chosenReport(const CerpaniVolba &volba)
{
    if (volba.typSestavy == 0 && (volba.trideni == 0 || volba.trideni == 1))
        return CerpaniSestava::Sestava1;
    if (volba.typSestavy == 1)
        return CerpaniSestava::Sestava2;
    return std::nullopt;
}

QStringList reportStatement(CerpaniSestava sestava, const CerpaniTables &tables, const CerpaniVolba &volba)
{
    if (sestava == CerpaniSestava::Sestava2)
        return {
            QStringLiteral("select uzn_list1 as ULC, mnozstvi1 as cerpano, vymera, cislo_prih, nazevpodni, "
                           "mnozitel"),
            QStringLiteral(" from ") + tables.t1, QStringLiteral(" order by ULC,nazevpodni,mnozitel,vymera")};
    // Documents that are named: '' is the empty text in any SQL mode of the session.
    return {QStringLiteral("select uzn_list1 as ULC, naz_dru, naz_odru, stupen, sum(mnozstvi1) as cerpano, "
                           "sum(vymera) as plocha"),
            QStringLiteral(" from ") + tables.t1, QStringLiteral(" where uzn_list1 <> ''"),
            QStringLiteral(" group by ULC,naz_dru,naz_odru,stupen"),
            volba.trideni == 0 ? QStringLiteral(" order by ULC,naz_dru,naz_odru,stupen")
                               : QStringLiteral(" order by naz_dru,naz_odru,stupen, ULC")};
}

} // namespace

CerpaniTables cerpaniTables(const QString &cisloPC)
{
    const QString stem = QStringLiteral("tmp") + cisloPC + QStringLiteral("dunra");
    return {plat::SqlConnection::quoteIdentifier(stem + u'1'),
            plat::SqlConnection::quoteIdentifier(stem + QStringLiteral("12"))};
}

void runCerpani(plat::SqlQuery &query, const QString &cisloPC, const CerpaniVolba &volba,
                const std::function<void(CerpaniSestava)> &report)
{
    const CerpaniTables tables = cerpaniTables(cisloPC);
    std::optional<plat::WaitCursor> wait(std::in_place);
    // A name the server refuses ends the run here, before anything was made.
    dropTables(query, tables);
    try {
        fillTables(query, tables, volba);
        query.close();
        wait.reset();
        if (const std::optional<CerpaniSestava> sestava = chosenReport(volba)) {
            prepare(query, reportStatement(*sestava, tables, volba));
            query.open();
            report(*sestava);
        }
    } catch (...) {
        wait.reset();
        // The first failure is the one the user sees; a drop that fails now as
        // well is repeated by the next run's first statements.
        try {
            dropTables(query, tables);
        } catch (...) {
        }
        query.close();
        throw;
    }
    dropTables(query, tables);
    query.close();
}

} // namespace dunra
