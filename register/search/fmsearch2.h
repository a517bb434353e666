#pragma once
// TSearchForm2: the modal search dialog "Hledat". The user picks the field
// ("Prohledávat"), types the template ("Co hledat") and, with "zobrazit
// výběr", picks from the field's values, which follow the template by their
// beginning or, with "hledat i části", are filtered to those containing it.
// The data set's current record follows the chosen value; "převzít" keeps it,
// "storno" goes back to the record current at the start.

#include "platform/data/Bookmark.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QListView;
class QPushButton;

namespace plat
{
class DataSet;
class Field;
} // namespace plat

namespace dunra
{

class SearchValueList;

class TSearchForm2 : public QDialog
{
    Q_OBJECT

public:
    // fields is not empty; the start field's item is selected, else the first.
    TSearchForm2(plat::DataSet &dataSet, const QList<plat::Field *> &fields, plat::Field *startField,
                 QWidget *owner);

    QComboBox *fieldCombo() const { return m_fieldCombo; }
    QLineEdit *templateEdit() const { return m_template; }
    QListView *valueList() const { return m_values; }
    SearchValueList *values() const { return m_model; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QCheckBox *showListBox() const { return m_showList; }
    QCheckBox *partsBox() const { return m_parts; }
    plat::Field *currentField() const { return m_field; }

    // "storno", Escape: back to the record current at the start.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void applySize();
    void showListClick();
    void partsClick();
    void fieldChange();
    void readValues();
    void templateChange();
    void filterValues();
    void selectRow(int row);
    void valueChosen(const QModelIndex &current);
    // Makes the record of a value's index current unless it is already.
    void goToRecord(int record);
    void updateDefaultButton();
    void acceptClick();
    bool locateTemplate();
    void setTemplateQuietly(const QString &text);
    void moveInList(int key);
    bool refusedInTemplate(const QString &typed);

    plat::DataSet &m_dataSet;
    plat::Bookmark m_startBookmark;
    QList<plat::Field *> m_fields;
    plat::Field *m_field = nullptr;
    // The bookmarks of the records walked, in order; values carry their index.
    QList<plat::Bookmark> m_bookmarks;
    // The values were read by position; a value's index is its record's position.
    bool m_byPosition = false;
    bool m_settingTemplate = false;
    bool m_forwardingKey = false;

    QFrame *m_top;
    QComboBox *m_fieldCombo;
    QLineEdit *m_template;
    QFrame *m_middle;
    QListView *m_values;
    SearchValueList *m_model;
    QFrame *m_bottom;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QCheckBox *m_showList;
    QCheckBox *m_parts;
};

} // namespace dunra
