#include "platform/data/widgets/DateEditBinder.h"

#include "platform/data/Field.h"
#include "platform/ui/DateEdit.h"

namespace plat
{

DateEditBinder::DateEditBinder(DataSource *source, const QString &fieldName, DateEdit *edit)
    : FieldBinder(source, fieldName, edit), m_edit(edit)
{
    connect(edit, &DateEdit::textEdited, this, &DateEditBinder::userTyped);
    connect(edit, &DateEdit::datePicked, this, &DateEditBinder::userChanged);
    connect(edit, &DateEdit::editingFinished, this, &DateEditBinder::commitReported);
    refresh();
}

void DateEditBinder::showValue(const Field *field)
{
    m_edit->setDate(field ? field->asDateTime().date() : QDate());
}

void DateEditBinder::writeValue(Field &field)
{
    if (m_edit->isEmpty())
        field.clear();
    else
        field.setText(m_edit->text().trimmed());
}

} // namespace plat
