#pragma once
// The key match of Locate: a record passes when every key field holds its key
// value. Text compares by the engine's collation, ignoring case with
// kDsCaseInsensitive, and only the leading part of the key's length with
// kDsPartialKey; a null text field reads as the empty text. Other fields
// compare by value, never through text: numbers as numbers, dates by day,
// date-times to the millisecond, Booleans as they are; a null key matches a
// null field there.

#include "dbf/file/DsDbApi.h"
#include "dbf/handle/DsRecordFilter.h"

#include <QVariant>
#include <vector>

struct TDsLocateKey {
    const TDsCustomField *Field;
    // The key as the field's values are compared: QString for text, double for
    // numbers, bool, QDate, QDateTime; invalid for a null key.
    QVariant Value;
    // False for a key that does not convert to the field's kind (and for a
    // field of a kind that has no comparison): it matches nothing.
    bool Comparable = true;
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
    bool textMatches(const QString &wanted, QString text) const;

    std::vector<TDsLocateKey> m_keys;
    uint8_t m_options;
};
