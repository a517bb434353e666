#pragma once
// Field definitions: the structure of a data set before it has fields. A back end
// fills them when it opens (from a file header or a result's columns); a table
// that is created from another data set takes that set's definitions.

#include "platform/data/FieldType.h"

#include <QList>
#include <QString>

namespace plat
{

struct FieldDef {
    QString name;
    FieldType type = FieldType::Unknown;
    // Characters of a text, bytes of a binary field, decimals of a BCD; 0 otherwise.
    int size = 0;
    int precision = 0;
    bool required = false;
    bool readOnly = false;

    friend bool operator==(const FieldDef &, const FieldDef &) = default;
};

class FieldDefs
{
public:
    // Names are unique ignoring case; a second one raises "Duplicate field name '%s'".
    void add(const FieldDef &def);
    void add(const QString &name, FieldType type, int size = 0, bool required = false);
    void removeAt(int index);
    void clear() { m_defs.clear(); }

    int count() const { return int(m_defs.size()); }
    bool isEmpty() const { return m_defs.isEmpty(); }
    const FieldDef &at(int index) const { return m_defs.at(index); }
    // The position of the definition named so, ignoring case; -1 when there is none.
    int indexOf(const QString &name) const;
    const FieldDef *find(const QString &name) const;

    QList<FieldDef>::const_iterator begin() const { return m_defs.begin(); }
    QList<FieldDef>::const_iterator end() const { return m_defs.end(); }

    friend bool operator==(const FieldDefs &, const FieldDefs &) = default;

private:
    QList<FieldDef> m_defs;
};

} // namespace plat
