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
#include <functional>
#include <memory>

namespace plat
{

class DataSet;
class DataSource;
class Field;

// A data field holds a value of its record; a lookup field shows the value
// that another data set holds for the record's key (DataSet::addLookupField).
enum class FieldKind { Data, Lookup };

// Gives the text of the field's current value in place of the field's own:
// the edit text when displayText is false, the display text when true.
using FieldGetTextHandler = std::function<QString(const Field &field, bool displayText)>;

class Field
{
public:
    Field(DataSet &dataSet, int index, const FieldDef &def, FieldKind kind = FieldKind::Data);
    ~Field();
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    DataSet &dataSet() const { return m_dataSet; }
    // Position among the data set's fields and in a record buffer's values.
    int index() const { return m_index; }
    const QString &fieldName() const { return m_def.name; }
    FieldType dataType() const { return m_def.type; }
    int size() const { return m_def.size; }
    int precision() const { return m_def.precision; }
    FieldKind fieldKind() const { return m_kind; }

    // The lookup: the record's KeyFields (names separated by ';') are found
    // among the LookupKeyFields of the lookup data set, whose
    // LookupResultField is the lookup field's value. Any field may carry one
    // for a display-text handler to use. The lookup data set is not owned; it
    // reads as none once it is destroyed.
    const QString &keyFields() const { return m_keyFields; }
    void setKeyFields(const QString &names) { m_keyFields = names; }
    DataSet *lookupDataSet() const;
    void setLookupDataSet(DataSet *dataSet);
    const QString &lookupKeyFields() const { return m_lookupKeyFields; }
    void setLookupKeyFields(const QString &names) { m_lookupKeyFields = names; }
    const QString &lookupResultField() const { return m_lookupResultField; }
    void setLookupResultField(const QString &name) { m_lookupResultField = name; }

    const FieldGetTextHandler &onGetText() const { return m_onGetText; }
    void setOnGetText(FieldGetTextHandler handler) { m_onGetText = std::move(handler); }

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
    // no record to read. A lookup field's value is the lookup's result, null
    // when the lookup data set is closed or holds no such key.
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

    // The text an edit control shows, and reading typed text back. The
    // display-text handler, when there is one, gives both texts.
    QString text() const { return m_onGetText ? m_onGetText(*this, false) : textOf(value()); }
    void setText(const QString &text) { setAsString(text); }
    // The text grids and reports show.
    QString displayText() const { return m_onGetText ? m_onGetText(*this, true) : displayTextOf(value()); }

    // The same texts for a value of this field held elsewhere (a grid's cache).
    QString textOf(const QVariant &value) const;
    QString displayTextOf(const QVariant &value) const;

private:
    [[noreturn]] void throwAccessError(const char *typeName) const;
    QVariant lookupValue() const;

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
    FieldKind m_kind;
    QString m_keyFields;
    // Follows the lookup data set, so that one destroyed reads as none.
    std::unique_ptr<DataSource> m_lookupSource;
    QString m_lookupKeyFields;
    QString m_lookupResultField;
    FieldGetTextHandler m_onGetText;
};

} // namespace plat
