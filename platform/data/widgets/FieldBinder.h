#pragma once
// Ties one control to one field of a data source, as data-aware controls do:
// the control shows the current record's value, and what the user changes goes
// back into the field, putting a browsing data set into edit first. When the
// data set cannot be edited the control shows the field's value again.
//
// Subclasses say how their control shows a value and gives it back, and call
// userTyped() for input that is written when the user leaves the control or the
// record is posted, or userChanged() for input written at once.

#include "platform/data/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace plat
{

class FieldBinder : public QObject, public PendingEdit
{
    Q_OBJECT

public:
    // The binder belongs to its control (or the control's button group).
    FieldBinder(DataSource *source, const QString &fieldName, QObject *control);
    ~FieldBinder() override;

    const QString &fieldName() const { return m_fieldName; }
    // The field of the open data set; nullptr when there is none.
    Field *field() const;
    bool hasPendingEdit() const { return m_pending; }

    // Writes what the user changed and has not written yet. Raises
    // EDatabaseError when the value does not convert; it stays pending then.
    // Every caller gets the refusal; commitReported() shows it only the first time.
    void commitPendingEdit() override;

protected:
    // Shows the field's value; nullptr: there is nothing to show.
    virtual void showValue(const Field *field) = 0;
    virtual void writeValue(Field &field) = 0;

    void userTyped();
    void userChanged();
    // For leaving the control: a failure goes to the error report, unless the same
    // input was refused before (one message per bad value).
    void commitReported();
    // Shows the field's value again, dropping what is pending.
    void refresh();

private:
    bool beginUserEdit();
    void dataChanged(Field *changed);

    QPointer<DataSource> m_source;
    QString m_fieldName;
    bool m_pending = false;
    // The pending input was refused since the user last changed it.
    bool m_refused = false;
    // The data set tells its controls that editing began; the control keeps
    // the user's input meanwhile.
    bool m_startingEdit = false;
};

} // namespace plat
