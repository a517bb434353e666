/*
 * Composes the SQL of a refresh and runs the parts that need the server. The select statements are
 * returned as lists of lines for the caller to run, with the columns coming either from the fixed
 * lists or from the server's own field list. The rebuild of the work items and the two queries
 * about a table go straight through the connection passed in.
 */
#include "codelists/CodeListStatements.h"

#include "codelists/CodeListItems.h"
#include "platform/sql/SqlConnection.h"

namespace kertu
{

QString selectedColumns(int item)
{
    switch (item) {
    case Adresar:
        return QStringLiteral("ICO, NAZEVPODNI, SIDLO, ULICECISLO, PSC, POSTA, KODPAR, KOD_PLATCE");
    case Cenik:
        return QStringLiteral("NOMENKLA, NAZEVOSIVA, MJ, NC, PC, DAN, KOEF, DRUH, ODRUDA, STUPEN, NAZ_DRU, "
                              "NAZ_ODRU, DALSIROZDE, VAHAO");
    case Odruda:
        return QStringLiteral("KOD, NAZEV, DRUH");
    default:
        return QString();
    }
}

QString serverColumns(plat::SqlConnection &connection, const QString &table, const QStringList &excluded)
{
    // An identifier cannot be a bound parameter, so the table name is quoted into the text.
    const plat::SqlResult fields =
        connection.execute(QStringLiteral("SHOW FIELDS FROM ") + plat::SqlConnection::quoteIdentifier(table));
    QStringList columns;
    for (int row = 0; row < fields.rowCount(); ++row) {
        const QString name = fields.value(row, 0).toString();
        if (!excluded.contains(name, Qt::CaseInsensitive))
            columns.append(plat::SqlConnection::quoteIdentifier(name));
    }
    return columns.join(u',');
}

// The item must lie within 0-7, as at() does not accept other indexes. The order line begins
// without a blank, so the lines need white space between them when joined. Odruda with "KOD,
// NAZEV, DRUH" gives the single line "select KOD, NAZEV, DRUH from odruda".
QStringList codeListStatement(int item, const QString &columns, bool noFilter)
{
    QStringList lines = {QStringLiteral("select ") + columns + QStringLiteral(" from ") +
                         codeListNames().at(item)};
    if (item == Adresar && !noFilter)
        lines.append(QStringLiteral(" where lic_vnitro <> \"N\""));
    else if (item == Cenik && !noFilter)
        lines.append(QStringLiteral(" where pro_labor <> \"N\""));
    else if (item == Ku)
        lines.append(QStringLiteral("order by nazev"));
    return lines;
}

QStringList varietiesStatement()
{
    // The join is an inner one: a variety whose DRUH matches no species code does not appear.
    return {QStringLiteral(
        "select o.nazev as naz_odru,d.nazev as naz_dru,o.kod as odruda,d.KOD as druh,"
        "concat(d.NAZEV,\" \",o.NAZEV) as nazevosiva from odruda o, druh d where o.DRUH=d.KOD")};
}

QStringList workItemsStatement()
{
    return {QStringLiteral("select * from prace order by partie")};
}

void rebuildWorkItems(plat::SqlConnection &connection)
{
    // A leftover prace_new would stop the CREATE and a leftover prace_old the RENAME. Dropping
    // prace_old loses nothing, since it exists only once the new table has become prace.
    connection.execute(QStringLiteral("DROP TABLE IF EXISTS prace_new"));
    connection.execute(QStringLiteral("DROP TABLE IF EXISTS prace_old"));
    connection.execute(QStringLiteral("CREATE TABLE prace_new\n"
                                      "select prace as PARTIE, NOMENKLA, NAZEVOSIVA, MJ, DAN, NC, PC, DRUH, "
                                      "ODRUDA, STUPEN, NAZ_DRU, NAZ_ODRU\n"
                                      " from cenik\n"
                                      " where prace != \"\""));
    // RENAME TABLE fails when a source table is missing, so the first build on a server needs the
    // single rename below.
    const bool exists =
        connection
            .execute(QStringLiteral("select 1 from information_schema.tables "
                                    "where table_schema = database() and table_name = 'prace'"))
            .rowCount() > 0;
    if (exists) {
        connection.execute(QStringLiteral("RENAME TABLE prace TO prace_old, prace_new TO prace"));
        connection.execute(QStringLiteral("DROP TABLE prace_old"));
    } else {
        connection.execute(QStringLiteral("RENAME TABLE prace_new TO prace"));
    }
}

QDateTime serverUpdateTime(plat::SqlConnection &connection, const QString &table)
{
    // An exact comparison; with LIKE an underscore in the table name would match any character.
    const plat::SqlResult status = connection.execute(QStringLiteral("SHOW TABLE STATUS WHERE Name = :name"),
                                                      {{QStringLiteral("name"), table}});
    const int column = status.indexOf(QStringLiteral("Update_time"));
    // No row means the server has no such table, which gives the same invalid time as an unknown
    // one.
    if (status.rowCount() == 0 || column < 0)
        return QDateTime();
    return status.value(0, column).toDateTime();
}

} // namespace kertu
