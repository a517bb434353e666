#pragma once
// What a generation run needs of the progress box: the record being prepared and
// whether "Přerušit" was pressed. The window lives in a later stage, which hands
// the run an implementation; a run without one shows nothing and is never cancelled.

class GenerationProgress
{
public:
    virtual ~GenerationProgress() = default;
    // "Připravuji tisk položky číslo: " and the number; shows the box when hidden.
    virtual void ShowProgress(int number) = 0;
    virtual bool StopRequested() const = 0;
    // At the end of the run.
    virtual void Hide() = 0;
};
