#pragma once
// The year choice over the list: "Vše" and the years, with room to type. As in
// the original combo, typed text selects no item, so the list then shows every
// year until an item is picked again.

#include <QComboBox>

namespace dunra
{

class YearComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit YearComboBox(QWidget *parent = nullptr);

    // The picked item, 0 for "Vše"; -1 while typed text stands in the box.
    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);
    // The picked year; empty for "Vše" and for typed text.
    QString year() const;

signals:
    // An item was picked or a key typed.
    void changed();

private:
    int m_itemIndex = 0;
};

} // namespace dunra
