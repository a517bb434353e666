#pragma once
// Copying the values of one data set's current record into the record another
// data set is editing. By name each field of the source goes to the field of
// the same name (ignoring case) when the target has one; by position the
// fields named by the two sets' definitions at the same place are paired. The
// target converts every value to its field's type as an assignment would
// (a date-time into a text field becomes its text in the local format).

#include "platform/data/DataSet.h"
#include "platform/data/RecordAppender.h"

#include <utility>
#include <vector>

class TDsDbfTable;

// The pairs of fields one copy takes, found once for a run of records; valid
// while both data sets stay open.
class TFieldCopyMap
{
public:
    TFieldCopyMap(const plat::DataSet &source, const plat::DataSet &dest, bool byName);

    // Into the record dest is editing, field by field as setValue does.
    void Copy() const;
    // Into the new record of a run of appends to dest.
    void Copy(plat::RecordAppender &appender) const;

private:
    std::vector<std::pair<const plat::Field *, plat::Field *>> m_pairs;
};

// Appends the records of source from its current one on to dest, each with its
// values copied by name as append(), CopyRecordValues and post() would, and
// answers how many: up to the end of source, or at most recordCount when that
// is above 0. dest must be open in browse mode; the last record appended ends
// current. source ends on the last record copied (past the end when all were).
int AppendRecordsByName(plat::DataSet &source, plat::DataSet &dest, int recordCount);

// Raises "Dataset not in edit or insert mode" unless dest is being edited or
// inserted, and the target field's error for a value it does not take.
void CopyRecordValues(const plat::DataSet &source, plat::DataSet &dest, bool byName);

// The register's name for the same copy into its dBase work table.
void CopyQueryRowToDbf(const plat::DataSet &source, TDsDbfTable &target, bool byName);
