#include "platform/data/FieldDefs.h"

#include "platform/error/EDatabaseError.h"

namespace plat
{

void FieldDefs::add(const FieldDef &def)
{
    if (indexOf(def.name) >= 0)
        throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(def.name));
    m_defs.append(def);
}

void FieldDefs::add(const QString &name, FieldType type, int size, bool required)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.required = required;
    add(def);
}

void FieldDefs::removeAt(int index)
{
    m_defs.removeAt(index);
}

int FieldDefs::indexOf(const QString &name) const
{
    for (int i = 0; i < m_defs.size(); ++i) {
        if (m_defs[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const FieldDef *FieldDefs::find(const QString &name) const
{
    const int index = indexOf(name);
    return index < 0 ? nullptr : &m_defs[index];
}

} // namespace plat
