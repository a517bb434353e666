#pragma once
// Copying the values of one data set's current record into the record another
// data set is editing. By name each field of the source goes to the field of
// the same name (ignoring case) when the target has one; by position the
// fields named by the two sets' definitions at the same place are paired. The
// target converts every value to its field's type as an assignment would
// (a date-time into a text field becomes its text in the local format).

#include "platform/data/DataSet.h"

class TDsDbfTable;

// Raises "Dataset not in edit or insert mode" unless dest is being edited or
// inserted, and the target field's error for a value it does not take.
void CopyRecordValues(const plat::DataSet &source, plat::DataSet &dest, bool byName);

// The register's name for the same copy into its dBase work table.
void CopyQueryRowToDbf(const plat::DataSet &source, TDsDbfTable &target, bool byName);
