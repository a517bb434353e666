/*
 * Turns a list of field names into a modal search on a data set. Execute resolves the names,
 * ShowSearchDialog lets searchableFields settle which fields are offered, and the search form does
 * the rest. The lookup text handler and the modifier-key query stand apart from that path.
 */
#include "register/search/DBSearch.h"

#include "platform/data/DataSet.h"
#include "register/search/fmsearch2.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QWidget>

namespace dunra
{

// Resolved by name at each call, so an item may be added before the data set is assigned and
// follows a later change of it.
plat::Field *TFieldItem::Field() const
{
    const plat::DataSet *dataSet = m_owner.DataSet();
    return dataSet ? dataSet->findField(m_fieldName) : nullptr;
}

// The items live on the heap, so the returned reference stays valid while the vector grows, until
// Clear.
TFieldItem &TFields::Add(const QString &fieldName)
{
    m_items.push_back(std::make_unique<TFieldItem>(m_owner, fieldName));
    return *m_items.back();
}

TRaDBSearch::TRaDBSearch(QObject *owner) : QObject(owner) {}

// Names the data set lacks are skipped. If none is left, the empty list makes searchableFields
// offer every searchable field.
bool TRaDBSearch::Execute(plat::Field *startField)
{
    QList<plat::Field *> fields;
    for (int i = 0; i < m_fields.Count(); ++i) {
        if (plat::Field *field = m_fields.Items(i).Field())
            fields.append(field);
    }
    return ShowSearchDialog(DataSet(), fields, startField, m_searchKind, parent());
}

// A list given by the caller is returned as it is; the checks for visibility and type apply only
// to the fields gathered here.
QList<plat::Field *> searchableFields(const plat::DataSet &dataSet, const QList<plat::Field *> &fields)
{
    if (!fields.isEmpty())
        return fields;
    QList<plat::Field *> result;
    for (plat::Field *field : dataSet.fields()) {
        const plat::FieldType type = field->dataType();
        const bool binary = type == plat::FieldType::Bytes || type == plat::FieldType::VarBytes;
        if (field->isVisible() && !plat::isBlobType(type) && !binary && type != plat::FieldType::DataSet)
            result.append(field);
    }
    return result;
}

bool ShowSearchDialog(plat::DataSet *dataSet, const QList<plat::Field *> &fields, plat::Field *startField,
                      TSearchKind kind, QObject *owner)
{
    if (!dataSet)
        return false;
    const QList<plat::Field *> offered = searchableFields(*dataSet, fields);
    if (offered.isEmpty())
        return false;
    // An owner that is not a widget casts to null, and the form then opens without a parent.
    TSearchForm2 form(*dataSet, offered, startField, qobject_cast<QWidget *>(owner));
    if (kind == TSearchKind::skExtended || kind == TSearchKind::skContext)
        form.showListBox()->setChecked(true);
    // skContext gets both boxes, as the parts filter works on the value list.
    if (kind == TSearchKind::skContext)
        form.partsBox()->setChecked(true);
    return form.exec() == QDialog::Accepted;
}

QString LookupFieldGetText(const plat::Field &field, bool)
{
    const plat::Field *key = field.dataSet().findField(field.keyFields());
    if (!key)
        return QString();
    plat::DataSet *lookup = field.lookupDataSet();
    if (!lookup || !lookup->isActive())
        return key->asString();
    const plat::Field &result = lookup->fieldByName(field.lookupResultField());
    // The result field formats the value found, so the text follows that field's own display
    // rules.
    return result.textOf(lookup->lookup(field.lookupKeyFields(), key->value(), field.lookupResultField()));
}

bool isLookupFieldGetText(const plat::FieldGetTextHandler &handler)
{
    using Function = QString (*)(const plat::Field &, bool);
    // target matches the exact stored type, so a lambda that merely calls LookupFieldGetText is
    // not recognised.
    const Function *function = handler.target<Function>();
    return function && *function == &LookupFieldGetText;
}

TShiftState GetShiftState()
{
    // Asks the window system for the keys held now; keyboardModifiers would give the state as of
    // the last event received.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    TShiftState state;
    state.setFlag(TShiftStateItem::ssShift, held.testFlag(Qt::ShiftModifier));
    state.setFlag(TShiftStateItem::ssAlt, held.testFlag(Qt::AltModifier));
    state.setFlag(TShiftStateItem::ssCtrl, held.testFlag(Qt::ControlModifier));
    return state;
}

} // namespace dunra
