#pragma once
// TRaDBSearch: the non-visual search component. Pointed at a data set, it
// opens the search dialog (TSearchForm2) on the fields it names, or on every
// field that can be searched, starting on a given field.

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QFlags>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace plat
{
class DataSet;
}

namespace dunra
{

enum class TSearchKind {
    skNormal,   // the template is located
    skExtended, // the value list is shown
    skContext,  // the value list is shown and filtered by what it contains
};

class TRaDBSearch;

class TFieldItem
{
public:
    TFieldItem(const TRaDBSearch &owner, const QString &fieldName) : m_owner(owner), m_fieldName(fieldName) {}

    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name; }
    // The field of that name in the owner's data set; none when it has none.
    plat::Field *Field() const;

private:
    const TRaDBSearch &m_owner;
    QString m_fieldName;
};

class TFields
{
public:
    explicit TFields(const TRaDBSearch &owner) : m_owner(owner) {}

    TFieldItem &Add(const QString &fieldName);
    int Count() const { return int(m_items.size()); }
    TFieldItem &Items(int index) const { return *m_items.at(size_t(index)); }
    void Clear() { m_items.clear(); }

private:
    const TRaDBSearch &m_owner;
    std::vector<std::unique_ptr<TFieldItem>> m_items;
};

class TRaDBSearch : public QObject
{
    Q_OBJECT

public:
    // The owner's window owns the dialog, lends it its font and centres it.
    explicit TRaDBSearch(QObject *owner = nullptr);

    // The data set searched; none once it is destroyed.
    plat::DataSet *DataSet() const { return m_source.dataSet(); }
    void SetDataSet(plat::DataSet *dataSet) { m_source.setDataSet(dataSet); }
    // The fields offered; empty: every field that can be searched.
    TFields &Fields() { return m_fields; }
    const TFields &Fields() const { return m_fields; }
    TSearchKind SearchKind() const { return m_searchKind; }
    void SetSearchKind(TSearchKind kind) { m_searchKind = kind; }

    // Opens the dialog on the fields of Fields that the data set has; whether
    // it closed with "převzít". False without a dialog when nothing can be searched.
    bool Execute(plat::Field *startField);

private:
    plat::DataSource m_source;
    TFields m_fields{*this};
    TSearchKind m_searchKind = TSearchKind::skNormal;
};

// The fields the dialog offers: those of the list, or with an empty list every
// visible field of the data set that is not a blob, binary or nested data set.
QList<plat::Field *> searchableFields(const plat::DataSet &dataSet, const QList<plat::Field *> &fields);

// Shows the search dialog modally; whether it closed with "převzít". False
// without a dialog when there is no data set or no field to offer.
bool ShowSearchDialog(plat::DataSet *dataSet, const QList<plat::Field *> &fields, plat::Field *startField,
                      TSearchKind kind, QObject *owner);

// A display-text handler: the value of the field's key field looked up in its
// lookup data set, as text. Empty when the data set has no key field, the
// key itself while the lookup data set is closed or missing.
QString LookupFieldGetText(const plat::Field &field, bool displayText);
// Whether a field's display-text handler is LookupFieldGetText; the dialog
// treats such a field as a plain one.
bool isLookupFieldGetText(const plat::FieldGetTextHandler &handler);

enum class TShiftStateItem { ssShift = 0x1, ssAlt = 0x2, ssCtrl = 0x4 };
Q_DECLARE_FLAGS(TShiftState, TShiftStateItem)

// The modifier keys held now.
TShiftState GetShiftState();

} // namespace dunra

Q_DECLARE_OPERATORS_FOR_FLAGS(dunra::TShiftState)
