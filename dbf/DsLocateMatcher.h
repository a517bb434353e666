#pragma once
// The key match of Locate: a record passes when every key field holds its key
// value. Text compares exactly, or ignoring case (kDsCaseInsensitive), or as a
// leading part (kDsPartialKey); numbers by value; dates by day.

#include "dbf/DsDbApi.h"
#include "dbf/DsRecordFilter.h"

#include <QVariant>
#include <vector>

struct TDsLocateKey {
    const TDsCustomField *Field;
    QVariant Value;
};

class TDsLocateMatcher : public TDsRecordFilter
{
public:
    TDsLocateMatcher(std::vector<TDsLocateKey> keys, uint8_t options)
        : m_keys(std::move(keys)), m_options(options)
    {
    }

    // A matcher without keys accepts nothing.
    bool Accepts(const TDsCustomHandle &handle, std::span<const uint8_t> record) const override;

    // Pairs the fields named in keyFields (";" separated; names that are no field
    // are skipped) with keyValues (one value or a list): 45 when a field has no value.
    static TDsResult ResolveKeys(const TDsCustomHeader &header, const QString &keyFields,
                                 const QVariant &keyValues, std::vector<TDsLocateKey> &keys);

private:
    bool matches(const TDsLocateKey &key, std::span<const uint8_t> record) const;

    std::vector<TDsLocateKey> m_keys;
    uint8_t m_options;
};
