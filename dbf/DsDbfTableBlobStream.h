#pragma once
// A read stream over the memo of one field of one table record, read from the
// memo file piece by piece as it is asked for. It reads nothing once its
// table has closed.

#include <QIODevice>
#include <cstdint>
#include <vector>

class TDsDbfTable;

class TBlobStream : public QIODevice
{
public:
    // record: the raw record whose memo is read; empty for one that has none.
    TBlobStream(const TDsDbfTable &table, std::vector<uint8_t> record, int fieldNo);

    bool isSequential() const override { return false; }
    qint64 size() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    const TDsDbfTable &m_table;
    std::vector<uint8_t> m_record;
    int m_fieldNo;
    int32_t m_size = 0;
};
