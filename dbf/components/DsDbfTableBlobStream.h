#pragma once
// A stream over the memo of one field of one table record. Read-only, it reads
// the memo file piece by piece as it is asked for, and nothing once its table
// has closed. Opened for writing, it holds the memo in memory (empty, or the
// stored memo for read-write) and hands it to the field when it closes; the
// table stores it when the record is posted, so a cancel keeps the stored memo.

#include <QByteArray>
#include <QIODevice>
#include <cstdint>
#include <vector>

class TDsDbfTable;

class TBlobStream : public QIODevice
{
public:
    // record: the raw record whose memo is read; empty for one that has none.
    TBlobStream(const TDsDbfTable &table, std::vector<uint8_t> record, int fieldNo,
                QIODevice::OpenMode mode = QIODevice::ReadOnly);
    ~TBlobStream() override;

    bool isSequential() const override { return false; }
    qint64 size() const override;
    void close() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    bool writing() const { return openMode() & QIODevice::WriteOnly; }
    QByteArray storedMemo();

    const TDsDbfTable &m_table;
    std::vector<uint8_t> m_record;
    int m_fieldNo;
    int32_t m_size = 0;
    QByteArray m_written;
    bool m_modified = false;
};
