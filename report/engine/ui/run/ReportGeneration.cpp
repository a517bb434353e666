/*
 * Connects page generation to a progress box: ProgressBox passes progress numbers to a TFormInfo
 * and hands back its stop flag. The box lives on the stack of GenerateReportPages, so it
 * disappears with the call.
 */
#include "report/engine/ui/run/ReportGeneration.h"

#include "report/engine/generate/GeneratePages.h"
#include "report/engine/generate/GenerationProgress.h"
#include "report/engine/ui/TFormInfo.h"

namespace
{

// The progress box as generation reports to it.
class ProgressBox : public GenerationProgress
{
public:
    void ShowProgress(int number) override { m_box.ShowProgress(number); }
    bool StopRequested() const override { return m_box.StopRequested; }
    void Hide() override { m_box.hide(); }

private:
    TFormInfo m_box;
};

} // namespace

TSestError GenerateReportPages(TSestavaTyp &report)
{
    ProgressBox progress;
    return GeneratePages(report, true, &progress);
}
