#pragma once
// What a result column is: its name and the field type and size that data sets
// built on the result give their fields.

#include "platform/data/FieldType.h"

#include <QString>

struct st_mysql_field;

namespace plat
{

struct SqlColumn {
    QString name;
    FieldType type = FieldType::Unknown;
    // Characters for String, bytes for Bytes and VarBytes, 0 for every other type.
    int size = 0;
};

// The one place where server column types become field types.
SqlColumn sqlColumn(const st_mysql_field &field);

} // namespace plat
