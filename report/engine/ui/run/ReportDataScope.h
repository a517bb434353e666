#pragma once
// The data side of one report run: while it lasts the data set's controls are
// disabled (unless the report has details or takes its data from events); when it
// ends, however it ends, the data set is back on the record it was on, its controls
// are enabled and it is closed again when the run's preparation opened it.

#include "platform/data/Bookmark.h"

class TSestavaD;

class ReportDataScope
{
public:
    // After a successful preparation.
    explicit ReportDataScope(TSestavaD &report);
    ~ReportDataScope();
    ReportDataScope(const ReportDataScope &) = delete;
    ReportDataScope &operator=(const ReportDataScope &) = delete;

private:
    TSestavaD &m_report;
    bool m_controlsDisabled = false;
    bool m_hasBookmark = false;
    plat::Bookmark m_bookmark;
};
