#pragma once
// What a filter expression reads: the fields of one record source and the
// values of its current record. Fields are numbered from 0 by the source.
// The accessors follow the field accessors of the engine: they answer even for
// a null field (with whatever the source gives for it), and isNull tells
// whether the field is null.

#include "dbf/filter/DsFilterEvalValue.h"
#include "platform/data/FieldType.h"

#include <QString>
#include <QStringView>

class DsFilterFieldSource
{
public:
    virtual ~DsFilterFieldSource() = default;

    // The first field whose name equals name ignoring case, or -1.
    virtual int findField(QStringView name) const = 0;
    virtual plat::FieldType fieldType(int field) const = 0;

    virtual bool isNull(int field) const = 0;
    virtual QString asString(int field) const = 0;
    virtual qint32 asInteger(int field) const = 0;
    virtual bool asBoolean(int field) const = 0;
    virtual double asFloat(int field) const = 0;
    // Days since 30 December 1899; the fraction is the time of day.
    virtual double asDateTime(int field) const = 0;
};

namespace dsfilter
{

// The value of a field of the current record by its data type, without the
// null test: strings, integers, Booleans, floats, dates, times and date-times;
// any other data type gives the error value.
TDsFilterValue readField(const DsFilterFieldSource &fields, int field);

} // namespace dsfilter
