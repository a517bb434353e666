#include "platform/data/widgets/ComboBoxBinder.h"

#include <QComboBox>
#include <QLineEdit>

namespace plat
{

ComboBoxBinder::ComboBoxBinder(DataSource *source, const QString &fieldName, QComboBox *combo)
    : FieldBinder(source, fieldName, combo), m_combo(combo)
{
    connect(combo, &QComboBox::activated, this, &ComboBoxBinder::userChanged);
    if (QLineEdit *edit = combo->lineEdit()) {
        connect(edit, &QLineEdit::textEdited, this, &ComboBoxBinder::userTyped);
        connect(edit, &QLineEdit::editingFinished, this, &ComboBoxBinder::commitReported);
    }
    refresh();
}

void ComboBoxBinder::showValue(const Field *field)
{
    const QString text = field ? field->text() : QString();
    if (m_combo->isEditable())
        m_combo->setEditText(text);
    else
        m_combo->setCurrentIndex(m_combo->findText(text));
}

void ComboBoxBinder::writeValue(Field &field)
{
    field.setText(m_combo->currentText());
}

} // namespace plat
