/*
 * Builds, opens and walks dBase tables for the tests, and turns what other programs read from them
 * into text that can be compared. A table is made in two steps: createTable writes an empty one,
 * and records are then added through a handle from openTable. The two reading helpers move the
 * position of the handle they are given and return record numbers. The dump helpers start separate
 * processes on the file, so a test should close its writing handle first.
 */
#include "tests/dbf/support/dbf_test_support.h"

#include "platform/text/cp1250.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace dbftest
{

// A failed ASSERT returns only from this helper, so the calling test goes on after a field that
// was refused.
void putField(TDbfHandle *handle, std::vector<uint8_t> &record, int fieldNo, const TDsFieldValue &value)
{
    ASSERT_EQ(DbfPutField(handle, fieldNo, record, &value), DsErr::Ok) << "field " << fieldNo;
}

QString fixturePath(const QString &name)
{
    // When the variable is unset the path begins with /dbf/, and opening the fixture then fails.
    return QString::fromLocal8Bit(qgetenv("POLNAR_FIXTURES")) + QStringLiteral("/dbf/") + name;
}

std::vector<uint8_t> fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty vector as an empty file, so a missing
    // fixture shows up as differing content.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return std::vector<uint8_t>(data.begin(), data.end());
}

void writeFileBytes(const QString &path, const std::vector<uint8_t> &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
}

QString copyFixture(const QString &name, const QString &folder)
{
    const QString target = folder + u'/' + name;
    // QFile::copy does not overwrite, so a leftover from an earlier copy has to go first.
    QFile::remove(target);
    QFile::copy(fixturePath(name), target);
    // The copy takes over the permissions of its source; a read-only fixture would otherwise give
    // a table that cannot be opened for writing.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

std::vector<uint8_t> goldenWithToday(const QString &name)
{
    std::vector<uint8_t> bytes = fileBytes(fixturePath(name));
    const QDate today = QDate::currentDate();
    // Bytes 1 to 3 of a dBase header hold the date of the last update, the year counted from 1900,
    // so 2024 is stored as 124. Setting them to today lets a stored file match one just written.
    // The size check covers a fixture that could not be read.
    if (bytes.size() > 3) {
        bytes[1] = uint8_t(today.year() - 1900);
        bytes[2] = uint8_t(today.month());
        bytes[3] = uint8_t(today.day());
    }
    return bytes;
}

TDsResult createTable(const QString &path, int level, const std::vector<FieldSpec> &fields, CP_TYPE codePage)
{
    TDbfOptions options;
    options.Create = true;
    options.Level = uint16_t(level);
    options.CodePage = codePage;
    const auto handle = TDbfHandle::CreateNew(path, &options);
    for (const FieldSpec &field : fields) {
        // The first field that is refused ends the function with its result, before a header is
        // written.
        if (const TDsResult r = handle->AddField(field.name, field.type, false, field.precision, field.size))
            return r;
    }
    return handle->WriteNewHeader();
}

TDbfHandlePtr openTable(const QString &path, bool readOnly, bool exclusive, int bufferRecords,
                        bool showDeleted)
{
    TDbfOptions options;
    options.BufferRecords = bufferRecords;
    options.ShowDeleted = showDeleted;
    TDbfHandlePtr handle;
    const TDsResult r = DbfOpenTable(path, readOnly, exclusive, &options, handle);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
    // failed open the handle is still returned, so a caller that must not go on has to check it.
    EXPECT_EQ(r, DsErr::Ok) << path.toStdString();
    return handle;
}

std::vector<int> readForward(TDbfHandle *handle)
{
    std::vector<int> seen;
    std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle)));
    TDbfRecInfo info;
    DbfFirst(handle);
    // Any result but Ok ends the loop, so an error looks like a short table; callers compare the
    // complete list.
    while (DbfNext(handle, record, info) == DsErr::Ok)
        seen.push_back(info.RecNo);
    return seen;
}

std::vector<int> readBackward(TDbfHandle *handle)
{
    std::vector<int> seen;
    std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle)));
    TDbfRecInfo info;
    DbfLast(handle);
    while (DbfPrior(handle, record, info) == DsErr::Ok)
        seen.push_back(info.RecNo);
    return seen;
}

std::optional<QString> dbfreadPython()
{
    // The system interpreter is tried before whichever python3 the search path gives. One that
    // cannot start or cannot import dbfread is passed over, and with none left the answer is
    // nullopt.
    for (const QString &candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess process;
        process.start(candidate, {QStringLiteral("-c"), QStringLiteral("import dbfread")});
        if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
            process.exitCode() == 0)
            return candidate;
    }
    return std::nullopt;
}

QString dbfreadDump(const QString &python, const QString &path)
{
    // repr keeps values apart that would print alike: a missing value appears as None, an empty
    // text as ''.
    static const char *script = "import sys, dbfread\n"
                                "t = dbfread.DBF(sys.argv[1], encoding='cp1250', load=True)\n"
                                "for r in t.records:\n"
                                "    print('|'.join(repr(v) for v in r.values()))\n";
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), path});
    process.waitForFinished(30000);
    // Error output is appended, so a Python traceback appears in the failed comparison instead of
    // an unexplained empty text.
    return QString::fromUtf8(process.readAllStandardOutput()) +
           QString::fromUtf8(process.readAllStandardError());
}

bool shapelibInstalled()
{
    for (const char *tool : {"dbfcreate", "dbfadd", "dbfdump"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    }
    return true;
}

QString shapelibDump(const QString &path)
{
    // -m: one line "NAME: text" per field, a line "Record: n" before each
    // record; -r: the stored text, not reformatted.
    QProcess process;
    process.start(QStringLiteral("dbfdump"), {QStringLiteral("-r"), QStringLiteral("-m"), path});
    process.waitForFinished(30000);
    QString dump;
    QStringList values;
    const auto endRecord = [&] {
        // The first "Record: " line arrives before any field has been gathered, and this check
        // keeps it from adding an empty row.
        if (!values.isEmpty())
            dump += values.join(u'|') + u'\n';
        values.clear();
    };
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Record: ")) {
            endRecord();
            continue;
        }
        // Splitting at the first ": " keeps a value whole that contains the same characters. A
        // field without a value still adds an empty entry, so the columns stay in place, and
        // trimming removes the padding of fixed-width fields.
        const qsizetype colon = line.indexOf(": ");
        if (colon > 0)
            values << plat::fromCp1250(line.mid(colon + 2).trimmed());
    }
    // No "Record: " line follows the last record, so it has to be written out here.
    endRecord();
    return dump + QString::fromUtf8(process.readAllStandardError());
}

} // namespace dbftest
