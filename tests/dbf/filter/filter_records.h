#pragma once
// A small in-memory record source for filter tests: named, typed fields and
// rows of values; a missing value is a null field. The accessors answer for a
// null field the way a data-set field does (empty text, zero).

#include "dbf/filter/DsFilterEvalSource.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct FilterTestField {
    QString name;
    plat::FieldType type;
};

class FilterRecords : public DsFilterFieldSource
{
public:
    explicit FilterRecords(std::vector<FilterTestField> fields) : m_fields(std::move(fields)) {}

    // One value per field; an invalid QVariant is null. Dates, times and
    // date-times are given as day numbers (double).
    void addRow(std::vector<QVariant> values) { m_rows.push_back(std::move(values)); }
    void setCurrent(std::size_t row) { m_current = row; }
    std::size_t rowCount() const { return m_rows.size(); }
    void setFields(std::vector<FilterTestField> fields) { m_fields = std::move(fields); }

    int findField(QStringView name) const override
    {
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            if (name.compare(m_fields[i].name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    plat::FieldType fieldType(int field) const override { return m_fields.at(std::size_t(field)).type; }
    bool isNull(int field) const override { return !value(field).isValid(); }
    QString asString(int field) const override { return value(field).toString(); }
    qint32 asInteger(int field) const override { return value(field).toInt(); }
    bool asBoolean(int field) const override { return value(field).toBool(); }
    double asFloat(int field) const override { return value(field).toDouble(); }
    double asDateTime(int field) const override { return value(field).toDouble(); }

    // The names of the fields of the records that pass accept, by field 0.
    template <typename Accept> QStringList passing(Accept accept)
    {
        QStringList names;
        for (std::size_t row = 0; row < m_rows.size(); ++row) {
            setCurrent(row);
            if (accept())
                names << asString(0);
        }
        return names;
    }

private:
    QVariant value(int field) const { return m_rows.at(m_current).at(std::size_t(field)); }

    std::vector<FilterTestField> m_fields;
    std::vector<std::vector<QVariant>> m_rows;
    std::size_t m_current = 0;
};

// Day number of a date in the engine's scale (days since 30 December 1899).
inline double filterDay(int year, int month, int day)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}
