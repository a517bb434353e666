#pragma once
// One column of a data set's current record. A field reads and writes the
// record buffer that its data set's state selects (the current record in
// browse, the record being edited in edit and insert, the record under test
// while a filter runs), so the same field object serves every record.
//
// Fields are made from the field definitions when the data set opens and are
// destroyed when it closes: keep names, not Field pointers, across a close.

#include "platform/data/FieldDefs.h"
#include "platform/data/FieldValue.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <Qt>

namespace plat
{

class DataSet;

class Field
{
public:
    Field(DataSet &dataSet, int index, const FieldDef &def);
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    DataSet &dataSet() const { return m_dataSet; }
    // Position among the data set's fields and in a record buffer's values.
    int index() const { return m_index; }
    const QString &fieldName() const { return m_def.name; }
    FieldType dataType() const { return m_def.type; }
    int size() const { return m_def.size; }
    int precision() const { return m_def.precision; }

    // The field name until a label is set; messages name a field by it.
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_def.name : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    // In characters.
    int displayWidth() const { return m_displayWidth; }
    void setDisplayWidth(int width) { m_displayWidth = width; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isRequired() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The input mask offered where a value of this field is typed.
    const QString &editMask() const { return m_editMask; }
    void setEditMask(const QString &mask) { m_editMask = mask; }

    bool isNull() const { return !value().isValid(); }
    void clear() { setValue(QVariant()); }

    // The value in the form FieldValue.h gives for the type; null when there is
    // no record to read.
    QVariant value() const;
    // Writing needs the data set in edit or insert state and raises
    // EDatabaseError otherwise, for a read-only field, or for a value that does
    // not convert to the field's type.
    void setValue(const QVariant &value);

    // Null reads as an empty text, 0, 0.0, an invalid date-time and false.
    // Reading as a type the value cannot be raises "Cannot access field '%s' as type %s".
    QString asString() const;
    void setAsString(const QString &text);
    int asInteger() const;
    void setAsInteger(int value) { setValue(QVariant(value)); }
    double asFloat() const;
    void setAsFloat(double value) { setValue(QVariant(value)); }
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime &value) { setValue(QVariant(value)); }
    bool asBoolean() const;
    void setAsBoolean(bool value) { setValue(QVariant(value)); }

    // The text an edit control shows, and reading typed text back.
    QString text() const { return textOf(value()); }
    void setText(const QString &text) { setAsString(text); }
    // The text grids and reports show.
    QString displayText() const { return displayTextOf(value()); }

    // The same texts for a value of this field held elsewhere (a grid's cache).
    QString textOf(const QVariant &value) const;
    QString displayTextOf(const QVariant &value) const;

private:
    [[noreturn]] void throwAccessError(const char *typeName) const;

    DataSet &m_dataSet;
    int m_index;
    FieldDef m_def;
    QString m_displayLabel;
    int m_displayWidth;
    Qt::Alignment m_alignment;
    bool m_visible = true;
    bool m_required;
    bool m_readOnly;
    QString m_editMask;
};

} // namespace plat
