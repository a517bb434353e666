#pragma once
// Appends a run of records to a data set, each as append(), setting its fields
// and post() would, but without reading every stored record back: the last
// one becomes current when the run ends. For copying many records. While the
// run lasts the data set is used for nothing else; its data sources hear of
// the change once, at the end.

#include "platform/data/DataSet.h"

namespace plat
{

class RecordAppender
{
public:
    // Posts or drops a pending edit first; raises as append() would on a data
    // set that cannot be modified.
    explicit RecordAppender(DataSet &dataSet);
    // Ends a run that finish() has not ended (on the way out of a failure);
    // errors are then dropped.
    ~RecordAppender();
    RecordAppender(const RecordAppender &) = delete;
    RecordAppender &operator=(const RecordAppender &) = delete;

    // A new record with the back end's initial values.
    void newRecord();
    // As Field::setValue on the new record; field belongs to the data set.
    void setValue(const Field &field, const QVariant &value);
    // Stores the new record as post() would, required fields checked first.
    void post();
    // Ends the run: everything is stored and the last record stored is current.
    void finish();

private:
    void end();

    DataSet &m_dataSet;
    RecordBuffer m_blank;
    RecordBuffer m_record;
    bool m_running = true;
    bool m_posted = false;
};

} // namespace plat
