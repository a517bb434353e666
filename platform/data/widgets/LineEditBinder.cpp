/*
 * Carries text between the edit and its field, while FieldBinder's slots decide what follows from
 * typing and from leaving the edit.
 */
#include "platform/data/widgets/LineEditBinder.h"

#include <QLineEdit>

namespace plat
{

LineEditBinder::LineEditBinder(DataSource *source, const QString &fieldName, QLineEdit *edit)
    : FieldBinder(source, fieldName, edit), m_edit(edit)
{
    // textEdited, unlike textChanged, stays silent on setText(), so filling the edit in
    // showValue() does not count as typing.
    connect(edit, &QLineEdit::textEdited, this, &LineEditBinder::userTyped);
    connect(edit, &QLineEdit::editingFinished, this, &LineEditBinder::commitReported);
    refresh();
}

void LineEditBinder::showValue(const Field *field)
{
    m_edit->setText(field ? field->text() : QString());
}

void LineEditBinder::writeValue(Field &field)
{
    field.setText(m_edit->text());
}

} // namespace plat
