// Tables exchanged with shapelib, a second independent dBase implementation:
// its dbfdump reads what the engine writes, and the engine reads and extends
// what shapelib's dbfcreate and dbfadd write.
#include "tests/dbf/support/dbf_test_support.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dbftest;
using plat::FieldType;

namespace
{

class ShapelibInterop : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so missing tools make the test
    // fail rather than skip it.
    void SetUp() override
    {
        ASSERT_TRUE(shapelibInstalled()) << "shapelib's tools are missing: scripts/bootstrap installs them";
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(ShapelibInterop, DbfdumpReadsWhatTheEngineWrites)
{
    // Level 7 is left out: shapelib knows only the 32-byte descriptors.
    for (int level : {3, 4, 5}) {
        const QString file = path(QStringLiteral("engine%1.dbf").arg(level));
        ASSERT_EQ(createTable(file, level,
                              {{"NAZEV", FieldType::String, 12},
                               {"POCET", FieldType::Smallint},
                               {"CENA", FieldType::BCD, 3, 10},
                               {"PLATNY", FieldType::Boolean},
                               {"OD", FieldType::Date}}),
                  DsErr::Ok);
        TDbfHandlePtr handle = openTable(file);
        std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle.get())));
        ASSERT_EQ(DbfInitRecord(handle.get(), record), DsErr::Ok);
        // The bytes are Windows-1250 for Žižala. The literal is split because a hex escape takes
        // in every hex digit that follows, and the "a" of "ala" is one.
        putField(handle.get(), record, 1,
                 std::string("\x8Ei\x9E"
                             "ala"));
        putField(handle.get(), record, 2, int32_t(-42));
        // The column keeps three decimals, so 1234.5678 is expected back as 1234.568.
        putField(handle.get(), record, 3, 1234.5678);
        putField(handle.get(), record, 4, true);
        putField(handle.get(), record, 5, QDate(2024, 2, 29));
        ASSERT_EQ(DbfAppendRecord(handle.get(), record), DsErr::Ok);
        // Starting from an initialised record leaves POCET, CENA and OD without a value. Without
        // this call they would keep the first record's data, and the dump would not show the empty
        // columns of "Oves|||F|".
        ASSERT_EQ(DbfInitRecord(handle.get(), record), DsErr::Ok);
        putField(handle.get(), record, 1, std::string("Oves"));
        putField(handle.get(), record, 4, false);
        ASSERT_EQ(DbfAppendRecord(handle.get(), record), DsErr::Ok);
        // Closes the table before dbfdump, a separate process, reads the file.
        handle.reset();
        EXPECT_EQ(shapelibDump(file), QStringLiteral("Žižala|-42|1234.568|T|20240229\n"
                                                     "Oves|||F|\n"))
            << level;
    }
}

TEST_F(ShapelibInterop, TheEngineReadsAndExtendsWhatShapelibWrites)
{
    const QString file = path(QStringLiteral("shapelib.dbf"));
    // printf gives the Windows-1250 bytes of Š (212) and ý (375) as they are.
    QProcess shell;
    // The word "sh" after the script becomes $0 and the file becomes $1, so the path needs no
    // quoting inside the script. The && chain stops at the first tool that fails and passes its
    // exit code on to the check below.
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("dbfcreate \"$1\" -s NAZEV 12 -n POCET 6 0 -n CENA 10 3 &&"
                                " dbfadd \"$1\" \"$(printf '\\212ted\\375')\" 42 12.5 &&"
                                " dbfadd \"$1\" Oves -7 -0.125"),
                 QStringLiteral("sh"), file});
    ASSERT_TRUE(shell.waitForFinished(30000));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();

    TDbfHandlePtr handle = openTable(file);
    ASSERT_TRUE(handle);
    ASSERT_EQ(handle->Header().FieldCount(), 3);
    std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle.get())));
    TDbfRecInfo info;
    using Row = std::tuple<std::string, double, double>;
    std::vector<Row> rows;
    DbfFirst(handle.get());
    // The loop ends on any result but Ok, an error included; comparing the complete list of rows
    // afterwards reveals a reading that stopped early.
    while (DbfNext(handle.get(), record, info) == DsErr::Ok) {
        TDsFieldValue values[3];
        bool null = false;
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(DbfGetField(handle.get(), i + 1, record, &values[i], null), DsErr::Ok);
        // std::get throws if a column decodes to another type, so this also checks that both
        // numeric columns come back as double, POCET without decimals included.
        rows.emplace_back(std::get<std::string>(values[0]), std::get<double>(values[1]),
                          std::get<double>(values[2]));
    }
    // Exact comparison of doubles works here because 12.5 and -0.125 have exact binary forms.
    EXPECT_EQ(rows, (std::vector<Row>{{"\x8Ated\xFD", 42, 12.5}, {"Oves", -7, -0.125}}));

    // A record the engine adds to shapelib's table reads back in shapelib.
    ASSERT_EQ(DbfInitRecord(handle.get(), record), DsErr::Ok);
    // Ječmen in Windows-1250; no split is needed, since "m" is not a hex digit.
    putField(handle.get(), record, 1, std::string("Je\xE8men"));
    putField(handle.get(), record, 2, 3.0);
    putField(handle.get(), record, 3, 0.25);
    ASSERT_EQ(DbfAppendRecord(handle.get(), record), DsErr::Ok);
    handle.reset();
    // The first two rows are compared again to show that appending left shapelib's own records as
    // they were.
    EXPECT_EQ(shapelibDump(file), QStringLiteral("Štedý|42|12.500\nOves|-7|-0.125\nJečmen|3|0.250\n"));
}

} // namespace
