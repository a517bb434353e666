#include "platform/data/DataSource.h"

namespace plat
{

DataSource::DataSource(QObject *parent) : QObject(parent) {}

DataSource::DataSource(DataSet *dataSet, QObject *parent) : QObject(parent)
{
    setDataSet(dataSet);
}

DataSource::~DataSource()
{
    if (m_dataSet)
        m_dataSet->removeDataSource(this);
}

void DataSource::setDataSet(DataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->removeDataSource(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addDataSource(this);
    dataEvent(DataEvent::ActiveChanged, nullptr);
}

DataSetState DataSource::state() const
{
    return m_dataSet ? m_dataSet->state() : DataSetState::Inactive;
}

bool DataSource::edit()
{
    if (!m_dataSet)
        return false;
    if (m_autoEdit && m_dataSet->state() == DataSetState::Browse)
        m_dataSet->edit();
    const DataSetState current = m_dataSet->state();
    return current == DataSetState::Edit || current == DataSetState::Insert;
}

void DataSource::addPendingEdit(PendingEdit *edit)
{
    if (!m_pendingEdits.contains(edit))
        m_pendingEdits.append(edit);
}

void DataSource::removePendingEdit(PendingEdit *edit)
{
    m_pendingEdits.removeAll(edit);
}

void DataSource::dataEvent(DataEvent event, Field *field)
{
    switch (event) {
    case DataEvent::ActiveChanged:
        emit activeChanged(m_dataSet && m_dataSet->isActive());
        emit stateChanged(state());
        emit dataChanged(nullptr);
        break;
    case DataEvent::StateChanged:
        emit stateChanged(state());
        break;
    case DataEvent::DataSetChanged:
        emit dataSetChanged();
        emit dataChanged(nullptr);
        break;
    case DataEvent::DataSetScrolled:
        emit dataSetScrolled();
        emit dataChanged(nullptr);
        break;
    case DataEvent::RecordChanged:
        emit recordChanged();
        emit dataChanged(nullptr);
        break;
    case DataEvent::FieldChanged:
        emit fieldChanged(field);
        emit dataChanged(field);
        break;
    case DataEvent::UpdateRecord: {
        // An editor may go away while another writes; write only those still here.
        const QList<PendingEdit *> edits = m_pendingEdits;
        for (PendingEdit *edit : edits) {
            if (m_pendingEdits.contains(edit))
                edit->commitPendingEdit();
        }
        break;
    }
    }
}

void DataSource::dataSetDestroyed(bool wasActive)
{
    m_dataSet = nullptr;
    if (wasActive)
        dataEvent(DataEvent::ActiveChanged, nullptr);
}

} // namespace plat
