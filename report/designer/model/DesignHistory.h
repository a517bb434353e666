#pragma once
// The undo steps of a design: each completed change writes the whole design into a
// new history entry; undo and redo read a neighbouring entry into the emptied design.

class TDesignModel;
class TListVariant;
class TPredloha;

// Reads `text` into the emptied design and makes the design as read the history's
// first entry, so undoing back to it restores everything the design holds.
void StartHistory(TDesignModel &design, TListVariant &history, const TPredloha &text, int capacity);
// A new entry named after the action, holding the design as it is now.
void RecordChange(TDesignModel &design, TListVariant &history, int actionCode);
// False, with the design untouched, when there is no step to go to.
bool UndoChange(TDesignModel &design, TListVariant &history);
bool RedoChange(TDesignModel &design, TListVariant &history);
// After a successful save the steps before it are forgotten unless they are kept.
void TrimAfterSave(TListVariant &history, bool keepSteps);
