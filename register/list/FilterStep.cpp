/*
 * Extends a filter by one comparison, building the SQL clause and the readable caption side by
 * side. The field's type decides both spellings of the value. The clause must keep the exact form
 * that isWellFormedFilterClause accepts, or it will be refused when read back.
 */
#include "register/list/FilterStep.h"

#include "platform/data/Field.h"
#include "platform/data/FieldValue.h"
#include "register/shared/DateToSqlText.h"

namespace dunra
{
namespace
{

struct StepValue {
    // As it goes into the clause, quoted where it needs to be.
    QString clause;
    // As the user reads it in the caption, without SQL quoting.
    QString caption;
};

StepValue stepValue(const plat::Field &field, const TextLiteral &literal)
{
    switch (plat::valueKindOf(field.dataType())) {
    case plat::ValueKind::Int32:
    case plat::ValueKind::Int64: {
        const QString number = QString::number(field.value().toLongLong());
        return {number, number};
    }
    case plat::ValueKind::Date:
        return {literal(DateToSqlText(field.value().toDate())), field.displayText()};
    case plat::ValueKind::Double:
        // SQL needs a decimal point: a field text of 12,5 goes into the clause as the literal of
        // 12.5, while the caption keeps the displayed form.
        return {literal(field.text().replace(u',', u'.')), field.displayText()};
    default:
        return {literal(field.text()), field.text()};
    }
}

} // namespace

FilterState addFilterStep(const FilterState &filter, const plat::Field &field, const QString &title,
                          const QString &op, const TextLiteral &literal)
{
    const StepValue value = stepValue(field, literal);
    // A first step gives "where rok = 2005"; a second one appends " AND podnik = " and its value,
    // while the captions are joined with a comma.
    if (filter.clause.isEmpty())
        return {QStringLiteral("where ") + field.fieldName() + op + value.clause, title + op + value.caption};
    return {filter.clause + QStringLiteral(" AND ") + field.fieldName() + op + value.clause,
            filter.caption + QStringLiteral(", ") + title + op + value.caption};
}

} // namespace dunra
