/*
 * Stores each undo step as a complete template text, so design and history exchange data only
 * through WriteTemplate and ReadTemplate.
 */
#include "report/designer/model/DesignHistory.h"

#include "report/designer/model/TDesignModel.h"
#include "report/designer/model/TListVariant.h"

namespace
{

constexpr int kMaxStepNameLength = 32;

void readCurrent(TDesignModel &design, TListVariant &history)
{
    // ReadTemplate appends groups and kept lines to what is there; without emptying the design
    // first, an undo would double them.
    design.ClearDesign();
    ReadTemplate(design, history.GetCurrent());
}

} // namespace

void StartHistory(TDesignModel &design, TListVariant &history, const TPredloha &text, int capacity)
{
    history.KeepCurrentOnly();
    design.ClearDesign();
    ReadTemplate(design, text);
    WriteTemplate(design, history.GetCurrent());
    history.SetCapacity(capacity);
}

void RecordChange(TDesignModel &design, TListVariant &history, int actionCode)
{
    // AddVariant gives the new entry, which is then filled from the design, so the change must
    // already be made.
    WriteTemplate(design, history.AddVariant(StepName(actionCode).left(kMaxStepNameLength)));
}

bool UndoChange(TDesignModel &design, TListVariant &history)
{
    // The step is taken first because readCurrent reads whichever entry is current.
    if (!history.StepBack())
        return false;
    readCurrent(design, history);
    return true;
}

bool RedoChange(TDesignModel &design, TListVariant &history)
{
    if (!history.StepForward())
        return false;
    readCurrent(design, history);
    return true;
}

void TrimAfterSave(TListVariant &history, bool keepSteps)
{
    if (!keepSteps)
        history.KeepCurrentOnly();
}
