/*
 * Translates between a field's text and the checked button by position in the group's button list.
 * Both constructors end in connectGroup(), which needs m_group and m_values set because its
 * refresh() may already look values up. Showing searches for the first button whose value equals
 * the text; writing goes from the checked button back to its value.
 */
#include "platform/data/widgets/RadioGroupBinder.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace plat
{

RadioGroupBinder::RadioGroupBinder(DataSource *source, const QString &fieldName, QButtonGroup *group,
                                   const QStringList &values)
    : FieldBinder(source, fieldName, group), m_group(group), m_values(values)
{
    connectGroup();
}

RadioGroupBinder::RadioGroupBinder(DataSource *source, const QString &fieldName, QGroupBox *box,
                                   const QStringList &values)
    : FieldBinder(source, fieldName, box), m_group(new QButtonGroup(this)), m_values(values)
{
    for (QRadioButton *button : box->findChildren<QRadioButton *>())
        m_group->addButton(button);
    connectGroup();
}

void RadioGroupBinder::connectGroup()
{
    // buttonClicked comes from clicks and not from setChecked(), so showValue() does not report a
    // change by the user.
    connect(m_group, &QButtonGroup::buttonClicked, this, &RadioGroupBinder::userChanged);
    refresh();
}

void RadioGroupBinder::showValue(const Field *field)
{
    const QList<QAbstractButton *> buttons = m_group->buttons();
    int index = -1;
    if (field && !field->isNull()) {
        const QString text = field->text();
        // The search stops at the first match: with two equal values the later button is never
        // checked from the field.
        for (int i = 0; i < buttons.size() && index < 0; ++i) {
            if (valueOf(i) == text)
                index = i;
        }
    }
    if (index >= 0) {
        buttons[index]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; let go of it to show none.
    const bool exclusive = m_group->exclusive();
    m_group->setExclusive(false);
    for (QAbstractButton *button : buttons)
        button->setChecked(false);
    m_group->setExclusive(exclusive);
}

void RadioGroupBinder::writeValue(Field &field)
{
    const int index = m_group->buttons().indexOf(m_group->checkedButton());
    // With no button checked the index is -1 and the field keeps its value.
    if (index >= 0)
        field.setText(valueOf(index));
}

QString RadioGroupBinder::valueOf(int buttonIndex) const
{
    if (m_values.isEmpty())
        return m_group->buttons().value(buttonIndex) ? m_group->buttons()[buttonIndex]->text() : QString();
    // A button beyond the end of the list stands for an empty text: with values A and B, the third
    // button writes "".
    return m_values.value(buttonIndex);
}

} // namespace plat
