#pragma once
// Links a data set to the controls that show it (grids, edit binders, the
// report component). The data set tells each of its sources what happened and
// the source passes it on as signals; while the data set's controls are
// disabled nothing is passed on.

#include "platform/data/DataSet.h"

#include <QObject>

namespace plat
{

enum class DataEvent {
    ActiveChanged,   // opened or closed
    StateChanged,    // browse, edit, insert
    DataSetChanged,  // records or their order changed: post, delete, cancel, locate, enableControls
    DataSetScrolled, // another record became current
    RecordChanged,   // the current record as a whole changed: editing began
    FieldChanged,    // one field of the current record was written
    UpdateRecord,    // before a post: controls write what the user typed into the fields
};

// A control that keeps what the user typed until it writes it to its field.
// Before a post the data source has each write it; a failure stops the post.
class PendingEdit
{
public:
    virtual void commitPendingEdit() = 0;

protected:
    ~PendingEdit() = default;
};

class DataSource : public QObject
{
    Q_OBJECT

public:
    explicit DataSource(QObject *parent = nullptr);
    explicit DataSource(DataSet *dataSet, QObject *parent = nullptr);
    ~DataSource() override;

    DataSet *dataSet() const { return m_dataSet; }
    void setDataSet(DataSet *dataSet);
    // Inactive when there is no data set.
    DataSetState state() const;

    // Whether a control that the user edits may put a browsing data set into edit.
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }
    // Puts a browsing data set into edit when autoEdit allows it; whether the
    // data set is now in edit or insert state.
    bool edit();

    void addPendingEdit(PendingEdit *edit);
    void removePendingEdit(PendingEdit *edit);

signals:
    void activeChanged(bool active);
    void stateChanged(plat::DataSetState state);
    void dataSetChanged();
    void dataSetScrolled();
    void recordChanged();
    void fieldChanged(plat::Field *field);
    // Whenever the data that controls show changed: the field written, or
    // nullptr when the whole record or data set changed (opening and closing too).
    void dataChanged(plat::Field *field);

private:
    friend class DataSet;
    void dataEvent(DataEvent event, Field *field);
    void dataSetDestroyed(bool wasActive);

    DataSet *m_dataSet = nullptr;
    bool m_autoEdit = true;
    QList<PendingEdit *> m_pendingEdits;
};

} // namespace plat
