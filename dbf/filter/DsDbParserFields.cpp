/*
 * Converts field names to Windows-1250 for the lookup, and field text back to QString.
 */
#include "dbf/filter/DsDbParserFields.h"

#include "platform/text/cp1250.h"

int DsDbParserFieldSource::findField(QStringView name) const
{
    return m_record.findField(plat::toCp1250String(name));
}

QString DsDbParserFieldSource::asString(int field) const
{
    return plat::fromCp1250(m_record.asString(field));
}
