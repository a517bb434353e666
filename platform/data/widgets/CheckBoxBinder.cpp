#include "platform/data/widgets/CheckBoxBinder.h"

#include <QCheckBox>

namespace plat
{

CheckBoxBinder::CheckBoxBinder(DataSource *source, const QString &fieldName, QCheckBox *box,
                               const QString &valueChecked, const QString &valueUnchecked)
    : FieldBinder(source, fieldName, box), m_box(box), m_checkedTexts(valueChecked.split(u';')),
      m_uncheckedTexts(valueUnchecked.split(u';'))
{
    connect(box, &QCheckBox::clicked, this, &CheckBoxBinder::userChanged);
    refresh();
}

void CheckBoxBinder::showValue(const Field *field)
{
    bool checked = false;
    if (field && field->dataType() == FieldType::Boolean)
        checked = field->asBoolean();
    else if (field && !field->isNull())
        checked = m_checkedTexts.contains(field->text(), Qt::CaseInsensitive);
    m_box->setChecked(checked);
}

void CheckBoxBinder::writeValue(Field &field)
{
    const bool checked = m_box->isChecked();
    if (field.dataType() == FieldType::Boolean)
        field.setAsBoolean(checked);
    else
        field.setText(checked ? m_checkedTexts.first() : m_uncheckedTexts.first());
}

} // namespace plat
