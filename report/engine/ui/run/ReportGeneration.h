#pragma once
// Page generation as the entry points run it: a full run with the progress box,
// and the report's own identifier resolver put back after someone else's.

#include "report/engine/template/TSestError.h"

class TSestavaTyp;

// A full run into the report's page store, with the progress box and its "Přerušit".
TSestError GenerateReportPages(TSestavaTyp &report);
// Makes the report's own resolver the process's, so that its expressions read its
// parameters, fields and functions again.
void InstallReportResolver(TSestavaTyp &report);
