#pragma once
// Page generation as the entry points run it: a full run with the progress box.

#include "report/engine/template/TSestError.h"

class TSestavaTyp;

// A full run into the report's page store, with the progress box and its "Přerušit".
TSestError GenerateReportPages(TSestavaTyp &report);
