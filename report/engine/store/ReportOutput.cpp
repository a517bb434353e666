/*
 * Creates the report's page store when it has none yet, then returns the store.
 */
#include "report/engine/store/ReportOutput.h"

#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/TSestavaTyp.h"

TSestVystup &Output(TSestavaTyp &report)
{
    if (!report.OutputStore)
        report.OutputStore = std::make_shared<TSestVystup>();
    return *report.OutputStore;
}
