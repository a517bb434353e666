#include "platform/sql/SqlColumn.h"

#include "platform/text/cp1250.h"

#include <mysql.h>

namespace plat
{
namespace
{

constexpr unsigned kBinaryCharset = 63;

// Metadata lengths count bytes of the result's character set; on the cp1250
// connection that is one byte per character.
int characters(const MYSQL_FIELD &field)
{
    const MARIADB_CHARSET_INFO *charset = mariadb_get_charset_by_nr(field.charsetnr);
    const unsigned long perChar = charset && charset->char_maxlen > 0 ? charset->char_maxlen : 1;
    return int(field.length / perChar);
}

} // namespace

// Server type                         field type        size
// TINYINT, SMALLINT, YEAR             Smallint          0   (values fit 16 bits)
// SMALLINT UNSIGNED, MEDIUMINT, INT   Integer           0
// INT UNSIGNED, BIGINT                Largeint          0   (the DBF engine refuses it)
// FLOAT, DOUBLE, DECIMAL              Float             0
// DATE                                Date              0
// DATETIME, TIMESTAMP                 DateTime          0
// TIME                                Time              0
// CHAR(n), VARCHAR(n), ENUM, SET      String            n characters
// BINARY(n) / VARBINARY(n)            Bytes / VarBytes  n bytes
// TEXT (any length), JSON             Memo              0
// BLOB (any length), GEOMETRY         Blob              0
// BIT(n)                              Bytes             whole bytes for n bits
// NULL (a bare NULL in a select)      String            0
SqlColumn sqlColumn(const MYSQL_FIELD &field)
{
    SqlColumn column;
    column.name = fromCp1250(std::string_view(field.name, field.name_length));
    const bool isUnsigned = field.flags & UNSIGNED_FLAG;
    const bool isBinary = field.charsetnr == kBinaryCharset;
    switch (field.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_YEAR:
        column.type = FieldType::Smallint;
        break;
    case MYSQL_TYPE_SHORT:
        column.type = isUnsigned ? FieldType::Integer : FieldType::Smallint;
        break;
    case MYSQL_TYPE_INT24:
        column.type = FieldType::Integer;
        break;
    case MYSQL_TYPE_LONG:
        column.type = isUnsigned ? FieldType::Largeint : FieldType::Integer;
        break;
    case MYSQL_TYPE_LONGLONG:
        column.type = FieldType::Largeint;
        break;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        column.type = FieldType::Float;
        break;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        column.type = FieldType::Date;
        break;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        column.type = FieldType::DateTime;
        break;
    case MYSQL_TYPE_TIME:
        column.type = FieldType::Time;
        break;
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
        if (isBinary) {
            column.type = field.type == MYSQL_TYPE_STRING ? FieldType::Bytes : FieldType::VarBytes;
            column.size = int(field.length);
        } else {
            column.type = FieldType::String;
            column.size = characters(field);
        }
        break;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_JSON:
        column.type = isBinary ? FieldType::Blob : FieldType::Memo;
        break;
    case MYSQL_TYPE_GEOMETRY:
        column.type = FieldType::Blob;
        break;
    case MYSQL_TYPE_BIT:
        column.type = FieldType::Bytes;
        column.size = int((field.length + 7) / 8);
        break;
    case MYSQL_TYPE_NULL:
        column.type = FieldType::String;
        break;
    default:
        column.type = FieldType::Unknown;
        break;
    }
    return column;
}

} // namespace plat
