#include "report/engine/ui/run/ReportDataScope.h"

#include "platform/data/DataSet.h"
#include "report/engine/template/component/TSestavaD.h"

namespace
{

plat::DataSet *dataSetOf(const TSestavaD &report)
{
    return report.DataSource() ? report.DataSource()->dataSet() : nullptr;
}

} // namespace

ReportDataScope::ReportDataScope(TSestavaD &report) : m_report(report)
{
    plat::DataSet *data = dataSetOf(report);
    if (report.UsesEventData() || !data)
        return;
    m_bookmark = data->bookmark();
    m_hasBookmark = !m_bookmark.isEmpty();
    // A detail steps through its own rows, which the grid must follow.
    if (!report.HasDetails()) {
        data->disableControls();
        m_controlsDisabled = true;
    }
}

ReportDataScope::~ReportDataScope()
{
    plat::DataSet *data = dataSetOf(m_report);
    if (data) {
        try {
            if (m_hasBookmark && data->isActive() && data->bookmarkValid(m_bookmark))
                data->gotoBookmark(m_bookmark);
        } catch (const std::exception &) {
            // The record went away meanwhile: the data set stays where the run left it.
        }
        if (m_controlsDisabled)
            data->enableControls();
    }
    m_report.CloseIfOpened();
}
