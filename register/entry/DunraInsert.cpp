#include "register/entry/DunraInsert.h"

#include "platform/data/DataSet.h"
#include "platform/text/DayNumber.h"

namespace dunra
{
namespace
{

// The column list as the statement spells it, one line each.
const QStringList kColumnLines = {
    QStringLiteral("(CISLO_PRIH,ROK,PODNIK,DATUM,ICO,KODPAR,NAZEVPODNI,MICO,MNOZITEL,"),
    QStringLiteral("MNOZSTVI,MJ,KOEF,KOEF_M,PLAN,POPLATEK,SUMA,SKUTEK,KCSKUTEK,"),
    QStringLiteral("DRUH,ODRUDA,NAZ_DRU,NAZ_ODRU,STUPEN,NOMENKLA,NAZEVOSIVA,"),
    QStringLiteral("VYMERA,MJ_P,UZN_PLOCH,NEUZN_PLO,"),
    QStringLiteral("UZN_LIST1,MNOZSTVI1,UZN_LIST2,MNOZSTVI2,UZN_LIST3,MNOZSTVI3,UZN_LIST4,MNOZSTVI4,"),
    QStringLiteral("OECD,zrusena,identifik,JAKYKOEF)"),
};

constexpr int kIdentifierLength = 16;

QVariant boundValue(const plat::Field &field)
{
    switch (field.dataType()) {
    case plat::FieldType::Float:
    case plat::FieldType::Currency:
    case plat::FieldType::BCD:
    case plat::FieldType::FMTBcd:
        return field.asFloat();
    case plat::FieldType::Date:
    case plat::FieldType::DateTime: {
        const QDate date = field.asDateTime().date();
        return date.isValid() ? date : plat::zeroDate();
    }
    default:
        return field.asString();
    }
}

} // namespace

const QStringList &insertedColumns()
{
    static const QStringList columns = [] {
        QStringList names;
        for (const QString &line : kColumnLines)
            names += QString(line).remove(u'(').remove(u')').split(u',', Qt::SkipEmptyParts);
        return names;
    }();
    return columns;
}

InsertStatement dunraInsert(const plat::DataSet &work, const QString &identifik)
{
    InsertStatement statement;
    statement.lines << QStringLiteral("insert into dunra ") << kColumnLines << QStringLiteral(" values(");
    const QStringList &columns = insertedColumns();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString &column = columns[i];
        statement.lines.append(u':' + column + (i + 1 < columns.size() ? u',' : u')'));
        const bool isIdentifier = column.compare(QLatin1String("identifik"), Qt::CaseInsensitive) == 0;
        statement.params.append(
            {column, isIdentifier ? QVariant(identifik) : boundValue(work.fieldByName(column))});
    }
    return statement;
}

QString recordIdentifier(const QString &cisloPC, const QDateTime &now)
{
    return (cisloPC + cisloPC + now.toString(QStringLiteral("yyMMddHHmmss"))).left(kIdentifierLength);
}

} // namespace dunra
