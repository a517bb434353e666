#pragma once
// Page generation: runs a report's parsed template over its records and fills its
// page store with positioned output elements (report head, page heads and feet,
// group heads and ends, one body per record, the report end), breaking pages,
// filling body columns, letting growing texts push what lies below them down and
// running detail reports inside the body.

#include "report/engine/template/TSestError.h"

class GenerationProgress;
class TSestavaTyp;

// A full run (every run an entry point or the designer starts) rebuilds the store;
// a run that is not full is a detail inside its master's body and adds to the
// master's store at the master's cursor. seCancelled when "Přerušit" was pressed
// (the pages so far are kept), else seDone. `progress` may be null.
TSestError GeneratePages(TSestavaTyp &report, bool full, GenerationProgress *progress = nullptr);
