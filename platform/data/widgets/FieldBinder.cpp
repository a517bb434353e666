#include "platform/data/widgets/FieldBinder.h"

#include "platform/data/ErrorReport.h"
#include "platform/error/EDatabaseError.h"

namespace plat
{

FieldBinder::FieldBinder(DataSource *source, const QString &fieldName, QObject *control)
    : QObject(control), m_source(source), m_fieldName(fieldName)
{
    source->addPendingEdit(this);
    connect(source, &DataSource::dataChanged, this, &FieldBinder::dataChanged);
}

FieldBinder::~FieldBinder()
{
    if (m_source)
        m_source->removePendingEdit(this);
}

Field *FieldBinder::field() const
{
    const DataSet *dataSet = m_source ? m_source->dataSet() : nullptr;
    return dataSet && dataSet->isActive() ? dataSet->findField(m_fieldName) : nullptr;
}

void FieldBinder::commitPendingEdit()
{
    Field *target = field();
    if (!m_pending || !target)
        return;
    try {
        writeValue(*target);
    } catch (const EDatabaseError &) {
        m_refused = true;
        throw;
    }
    m_pending = false;
    m_refused = false;
}

void FieldBinder::userTyped()
{
    m_refused = false;
    if (beginUserEdit())
        m_pending = true;
}

void FieldBinder::userChanged()
{
    m_refused = false;
    if (!beginUserEdit())
        return;
    m_pending = true;
    commitReported();
}

void FieldBinder::commitReported()
{
    // Whoever was refused this input first has told the user; once is enough.
    const bool toldBefore = m_refused;
    try {
        commitPendingEdit();
    } catch (const EDatabaseError &error) {
        if (!toldBefore)
            reportError(error.message());
    }
}

void FieldBinder::refresh()
{
    m_pending = false;
    m_refused = false;
    showValue(field());
}

bool FieldBinder::beginUserEdit()
{
    bool editing = false;
    m_startingEdit = true;
    try {
        editing = field() && m_source->edit();
    } catch (const EDatabaseError &error) {
        reportError(error.message());
    }
    m_startingEdit = false;
    if (!editing)
        refresh();
    return editing;
}

void FieldBinder::dataChanged(Field *changed)
{
    if (m_startingEdit)
        return;
    if (!changed || changed->fieldName().compare(m_fieldName, Qt::CaseInsensitive) == 0)
        refresh();
}

} // namespace plat
