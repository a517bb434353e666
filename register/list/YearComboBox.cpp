/*
 * Offers a fixed list of years in an editable box and tracks the chosen item in m_itemIndex,
 * separately from the combo's own current index. Picking an item stores its index, typing sets it
 * to -1, and both emit changed.
 */
#include "register/list/YearComboBox.h"

#include <QLineEdit>

namespace dunra
{

YearComboBox::YearComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Completion would pick an item while the user types.
    setCompleter(nullptr);
    addItems({QStringLiteral("Vše"), QStringLiteral("2014"), QStringLiteral("2013"), QStringLiteral("2012"),
              QStringLiteral("2011"), QStringLiteral("2010"), QStringLiteral("2009"), QStringLiteral("2008"),
              QStringLiteral("2007"), QStringLiteral("2006")});
    setCurrentIndex(0);
    // Activation comes from the user only, so setItemIndex moves the selection without emitting
    // changed.
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_itemIndex = index;
        emit changed();
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_itemIndex = -1;
        emit changed();
    });
}

void YearComboBox::setItemIndex(int index)
{
    // An index out of range becomes -1, which leaves no item selected and makes year() empty.
    m_itemIndex = index >= 0 && index < count() ? index : -1;
    setCurrentIndex(m_itemIndex);
}

QString YearComboBox::year() const
{
    return m_itemIndex > 0 ? itemText(m_itemIndex) : QString();
}

} // namespace dunra
