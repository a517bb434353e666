/*
 * Moves values between two data sets in two steps: the constructor settles which fields go
 * together, then Copy runs over those pairs without looking up a name again. AppendRecordsByName
 * keeps one map for its whole run and writes through an appender. CopyRecordValues builds a map
 * for a single record and writes to the target's fields directly, after checking the target's
 * state.
 */
#include "dbf/components/DsMemTableCopy.h"

#include "dbf/components/DsDbfTable.h"
#include "dbf/file/DsConsts.h"

#include <algorithm>

TFieldCopyMap::TFieldCopyMap(const plat::DataSet &source, const plat::DataSet &dest, bool byName)
{
    if (byName) {
        for (const plat::Field *from : source.fields()) {
            if (plat::Field *to = dest.findField(from->fieldName()))
                m_pairs.emplace_back(from, to);
        }
        return;
    }
    // Definitions beyond the shorter list are ignored: 5 against 3 pair the first 3.
    const int count = std::min(source.fieldDefs().count(), dest.fieldDefs().count());
    for (int i = 0; i < count; ++i) {
        const plat::Field *from = source.findField(source.fieldDefs().at(i).name);
        plat::Field *to = dest.findField(dest.fieldDefs().at(i).name);
        // A position without a field on either side is skipped and does not shift the later pairs.
        if (from && to)
            m_pairs.emplace_back(from, to);
    }
}

void TFieldCopyMap::Copy() const
{
    for (const auto &[from, to] : m_pairs)
        to->setValue(from->value());
}

void TFieldCopyMap::Copy(plat::RecordAppender &appender) const
{
    for (const auto &[from, to] : m_pairs)
        appender.setValue(*to, from->value());
}

int AppendRecordsByName(plat::DataSet &source, plat::DataSet &dest, int recordCount)
{
    const TFieldCopyMap fields(source, dest, true);
    plat::RecordAppender appender(dest);
    int copied = 0;
    while (!source.eof()) {
        appender.newRecord();
        fields.Copy(appender);
        appender.post();
        // A recordCount of 0 or below never matches, because copied is already 1 at the first
        // test.
        if (++copied == recordCount)
            break;
        source.next();
    }
    appender.finish();
    return copied;
}

void CopyRecordValues(const plat::DataSet &source, plat::DataSet &dest, bool byName)
{
    if (dest.state() != plat::DataSetState::Edit && dest.state() != plat::DataSetState::Insert)
        throw EDsDbfError(QString::fromLatin1(SDsNotEditing));
    TFieldCopyMap(source, dest, byName).Copy();
}

void CopyQueryRowToDbf(const plat::DataSet &source, TDsDbfTable &target, bool byName)
{
    CopyRecordValues(source, target, byName);
}
