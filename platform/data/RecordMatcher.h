#pragma once
// The key test of DataSet::locate, on record buffers: the fields named by
// "A;B", one key value for each, and the case-insensitive and partial-key
// options. Back ends that search their own way can use it on their records.

#include "platform/data/DataSet.h"
#include "platform/data/RecordBuffer.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace plat
{

class RecordMatcher
{
public:
    // Raises "Field '%s' not found" for an unknown name, and an error when
    // several fields get other than a list of as many values.
    RecordMatcher(const DataSet &dataSet, const QString &keyFields, const QVariant &keyValues,
                  LocateOptions options);

    bool matches(const RecordBuffer &record) const;

private:
    struct Key {
        int index = 0;
        bool isText = false;
        // Text fields compare by text; an empty text matches a null field.
        QString text;
        // Other fields compare the key converted to the field's type; a key that
        // does not convert matches nothing, a null key matches a null value.
        QVariant value;
        bool convertible = true;
    };

    bool keyMatches(const Key &key, const QVariant &value) const;

    QList<Key> m_keys;
    LocateOptions m_options;
};

} // namespace plat
