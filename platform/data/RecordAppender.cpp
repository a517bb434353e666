#include "platform/data/RecordAppender.h"

#include "platform/data/DataSource.h"
#include "platform/error/EDatabaseError.h"

namespace plat
{

RecordAppender::RecordAppender(DataSet &dataSet) : m_dataSet(dataSet)
{
    m_dataSet.checkBrowseMode();
    m_dataSet.checkCanModify();
    // Every new record starts from the same initial values.
    m_blank = m_dataSet.blankRecord();
    m_dataSet.internalBeginAppends();
}

RecordAppender::~RecordAppender()
{
    if (!m_running)
        return;
    try {
        end();
    } catch (...) {
        // The failure that ended the run is the one reported.
    }
}

void RecordAppender::newRecord()
{
    m_record = m_blank;
}

void RecordAppender::setValue(const Field &field, const QVariant &value)
{
    m_record.values[field.index()] = m_dataSet.storedValue(field, value);
}

void RecordAppender::post()
{
    for (const auto &field : m_dataSet.m_fields) {
        if (field->isRequired() && !field->isReadOnly() && !m_record.values.value(field->index()).isValid())
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(field->displayLabel()));
    }
    m_dataSet.internalPost(m_record, DataSet::PostMode::Append);
    m_posted = true;
}

void RecordAppender::finish()
{
    end();
}

void RecordAppender::end()
{
    m_running = false;
    m_dataSet.internalEndAppends();
    if (!m_posted)
        return;
    m_dataSet.rereadCurrent();
    m_dataSet.dataEvent(DataEvent::DataSetChanged);
}

} // namespace plat
