#pragma once
// The controls of the tab "  Přihláška porostu  " (suiTabSheet1): one control
// for every column of `dunra` that is entered, bound to the work table through
// dsZq2, with the buttons of the entry. The tab only shows and binds; the
// entry's operations (ApplicationEntry) act on its controls.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plat
{
class DataSet;
class DataSource;
class DateEdit;
class FieldBinder;
} // namespace plat

namespace dunra
{

class EntryTab : public QWidget
{
    Q_OBJECT

public:
    explicit EntryTab(plat::DataSource *dsZq2, QWidget *parent = nullptr);

    // The line edit of a field (nullptr for DATUM, the combos and the boxes).
    QLineEdit *edit(const QString &fieldName) const;
    plat::DateEdit *datum() const { return m_datum; }
    QComboBox *mjP() const { return m_mjP; }
    QComboBox *mj() const { return m_mj; }
    QCheckBox *oecd() const { return m_oecd; }
    // "zrušena": not bound; the entry sets it from ZRUSENA and writes ZRUSENA on a click.
    QCheckBox *zrusena() const { return m_zrusena; }
    // The two buttons "koef": JAKYKOEF "P" (by area) and "M" (by quantity).
    QButtonGroup *koef() const { return m_koef; }

    QPushButton *suiButton15() const { return m_zapsat; }     // "Zapsat"
    QPushButton *suiButton16() const { return m_zpet; }       // "Zpět"
    QPushButton *suiButton19() const { return m_smazatText; } // "Smazat text"
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *propagatorLookup() const { return m_propagatorLookup; }
    QPushButton *applicantLookup() const { return m_applicantLookup; }
    QPushButton *seedKindLookup() const { return m_seedKindLookup; }

    // Limits the edits of text fields to their field's size in the work table, and
    // names the fields by the labels of their controls (so do the messages about them).
    void fitToWorkTable(plat::DataSet &work);
    // Writes what is typed and not written yet; raises for text a field refuses.
    void commitEdits();
    // The same for the one edit (a line edit, or the date edit's line edit).
    void commitEdit(const QObject *control);

private:
    QLineEdit *boundEdit(const char *fieldName);
    // The controls take the focus in the order they are made.
    template <typename Control> Control *tabStop(Control *control)
    {
        m_tabOrder.append(control);
        return control;
    }

    plat::DataSource *m_source;
    QHash<QString, QLineEdit *> m_edits;
    QList<plat::FieldBinder *> m_binders;
    QHash<const QObject *, plat::FieldBinder *> m_binderOf;
    QList<QWidget *> m_tabOrder;
    plat::DateEdit *m_datum;
    QComboBox *m_mjP;
    QComboBox *m_mj;
    QCheckBox *m_oecd;
    QCheckBox *m_zrusena;
    QButtonGroup *m_koef;
    QPushButton *m_zapsat;
    QPushButton *m_zpet;
    QPushButton *m_smazatText;
    QPushButton *m_previous;
    QPushButton *m_next;
    QPushButton *m_propagatorLookup;
    QPushButton *m_applicantLookup;
    QPushButton *m_seedKindLookup;
};

} // namespace dunra
