#include "platform/data/FieldValue.h"
#include "platform/error/EDatabaseError.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlTransaction.h"
#include "platform/text/cp1250.h"
#include "tests/platform/sql/DunraColumns.h"
#include "tests/platform/sql/SilentServer.h"
#include "tests/platform/sql/SqlTestDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QTime>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>

using plat::EDatabaseError;
using plat::FieldType;
using plat::SqlConnection;
using plat::SqlResult;
using polnartest::SqlTest;

namespace
{

QString allBytesText()
{
    QByteArray bytes;
    for (int byte = 1; byte < 256; ++byte)
        bytes.append(char(byte));
    return plat::fromCp1250(bytes);
}

// Text that must reach the server unchanged: Czech letters, the quote
// characters and the backslash, and every byte value of the code page.
const QString kCzechText = QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy – 'ó' \"u\" \\ \\' %_ ;");

TEST_F(SqlTest, TextRoundTripsByteForByteAsParameterAndAsEscapedLiteral)
{
    db().execute(QStringLiteral("create table t (n int, s varchar(300))"));
    const QStringList texts = {kCzechText, allBytesText()};
    for (int i = 0; i < int(texts.size()); ++i) {
        db().execute(QStringLiteral("insert into t values (:N, :S)"),
                     {{QStringLiteral("N"), 2 * i}, {QStringLiteral("S"), texts[i]}});
        db().execute(
            QStringLiteral("insert into t values (%1, %2)").arg(2 * i + 1).arg(db().literal(texts[i])));
    }
    const SqlResult result = db().execute(QStringLiteral("select n, hex(s), s from t order by n"));
    ASSERT_EQ(result.rowCount(), 2 * texts.size());
    for (int row = 0; row < result.rowCount(); ++row) {
        const QString &text = texts[row / 2];
        SCOPED_TRACE(row);
        EXPECT_EQ(result.value(row, 1).toString(),
                  QString::fromLatin1(plat::toCp1250(text).toHex().toUpper()));
        EXPECT_EQ(result.value(row, 2).toString(), text);
    }
}

TEST_F(SqlTest, ParameterThatLooksLikeSqlStaysAValue)
{
    db().execute(QStringLiteral("create table t (s varchar(100))"));
    db().execute(QStringLiteral("insert into t values ('a'), ('b')"));
    const QStringList attacks = {QStringLiteral("x' OR '1'='1"), QStringLiteral("\\' OR 1=1 -- "),
                                 QStringLiteral("x\" OR \"1\"=\"1"), QStringLiteral(":S")};
    for (const QString &attack : attacks) {
        const SqlResult count = db().execute(QStringLiteral("select count(*) from t where s = :S"),
                                             {{QStringLiteral("S"), attack}});
        EXPECT_EQ(count.value(0, 0).toLongLong(), 0) << attack.toStdString();
    }

    const QString drop = QStringLiteral("'); drop table t; -- ");
    db().execute(QStringLiteral("insert into t values (:S)"), {{QStringLiteral("S"), drop}});
    const SqlResult rows = db().execute(QStringLiteral("select s from t order by s"));
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.value(0, 0).toString(), drop);
}

TEST_F(SqlTest, DunraColumnsHaveTheRegisterTypesAndSizes)
{
    const SqlResult result = db().execute(QStringLiteral("select * from dunra limit 0,1"));
    ASSERT_EQ(result.columnCount(), int(std::size(polnartest::kDunraColumns)));
    for (int i = 0; i < result.columnCount(); ++i) {
        const polnartest::DunraColumn &expected = polnartest::kDunraColumns[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(result.columns()[i].name, QString::fromLatin1(expected.name));
        EXPECT_EQ(result.columns()[i].type, expected.type);
        EXPECT_EQ(result.columns()[i].size, expected.size);
    }
    EXPECT_EQ(result.indexOf(u"nazevpodni"), 4);
    EXPECT_EQ(result.indexOf(u"ID"), 41);
    EXPECT_EQ(result.indexOf(u"nothing"), -1);
}

struct TypeCase {
    const char *sqlType;
    QVariant value; // goes in as a parameter and must come back equal
    FieldType type;
    int size;
};

// Date-times read as fields keep them: naive.
const QDateTime kStamp = plat::naiveDateTime(QDate(2006, 5, 3), QTime(14, 5, 9));

const TypeCase kTypeCases[] = {
    TypeCase{"tinyint", -7, FieldType::Smallint, 0},
    TypeCase{"smallint", -32768, FieldType::Smallint, 0},
    TypeCase{"year", 2014, FieldType::Smallint, 0},
    TypeCase{"smallint unsigned", 65535, FieldType::Integer, 0},
    TypeCase{"int", std::numeric_limits<int>::min(), FieldType::Integer, 0},
    TypeCase{"int unsigned", qlonglong(4294967295LL), FieldType::Largeint, 0},
    TypeCase{"bigint", qlonglong(-9000000000000000000LL), FieldType::Largeint, 0},
    TypeCase{"bigint unsigned", std::numeric_limits<qulonglong>::max(), FieldType::Largeint, 0},
    TypeCase{"double", -12.5, FieldType::Float, 0},
    TypeCase{"double", 1e300, FieldType::Float, 0},
    TypeCase{"decimal(10,2)", 1234.56, FieldType::Float, 0},
    TypeCase{"float", 0.25, FieldType::Float, 0},
    TypeCase{"date", QDate(2006, 5, 3), FieldType::Date, 0},
    TypeCase{"date", QDate(1899, 12, 30), FieldType::Date, 0},
    TypeCase{"datetime", kStamp, FieldType::DateTime, 0},
    TypeCase{"datetime(3)", kStamp.addMSecs(250), FieldType::DateTime, 0},
    TypeCase{"timestamp", kStamp, FieldType::DateTime, 0},
    TypeCase{"time", QTime(23, 59, 58), FieldType::Time, 0},
    TypeCase{"char(3)", QStringLiteral("abc"), FieldType::String, 3},
    TypeCase{"varchar(7)", QStringLiteral("Čeština"), FieldType::String, 7},
    TypeCase{"varchar(7) character set utf8mb4", QStringLiteral("Čeština"), FieldType::String, 7},
    TypeCase{"text", QStringLiteral("dlouhý\r\ntext"), FieldType::Memo, 0},
    TypeCase{"blob", QByteArray("\x00\x01\\'\xff", 5), FieldType::Blob, 0},
    TypeCase{"varbinary(5)", QByteArray("\x00\x80", 2), FieldType::VarBytes, 5},
    TypeCase{"date", QVariant(), FieldType::Date, 0},
    TypeCase{"varchar(4)", QVariant(), FieldType::String, 4},
};

TEST_F(SqlTest, ServerTypesMapToFieldTypesAndValuesRoundTripAsParameters)
{
    for (const TypeCase &c : kTypeCases) {
        SCOPED_TRACE(c.sqlType);
        db().execute(QStringLiteral("create table v (c %1)").arg(QLatin1String(c.sqlType)));
        db().execute(QStringLiteral("insert into v values (:V)"), {{QStringLiteral("V"), c.value}});
        const SqlResult result = db().execute(QStringLiteral("select c from v"));
        db().execute(QStringLiteral("drop table v"));
        ASSERT_EQ(result.rowCount(), 1);
        EXPECT_EQ(result.columns()[0].type, c.type);
        EXPECT_EQ(result.columns()[0].size, c.size);
        const QVariant &value = result.value(0, 0);
        EXPECT_EQ(value.typeId(), c.value.typeId());
        EXPECT_EQ(value, c.value) << value.toString().toStdString();
    }
}

TEST_F(SqlTest, ValuesTheColumnCannotHoldReadAsNull)
{
    db().execute(QStringLiteral("set session sql_mode = ''"));
    db().execute(QStringLiteral("create table v (d date, t datetime)"));
    db().execute(QStringLiteral("insert into v values ('0000-00-00', '0000-00-00 00:00:00')"));
    const SqlResult result = db().execute(
        QStringLiteral("select d, t, cast('30:00:00' as time), cast('-01:00:00' as time) from v"));
    for (int column = 0; column < result.columnCount(); ++column)
        EXPECT_FALSE(result.value(0, column).isValid()) << column;
}

// Sets the process's time zone while it lives.
class TimeZoneScope
{
public:
    explicit TimeZoneScope(const char *zone)
        : m_previous(qgetenv("TZ")), m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (m_wasSet)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_previous;
    bool m_wasSet;
};

TEST_F(SqlTest, DateTimeKeepsTheWallClockOfTheServerInADaylightSavingGap)
{
    // In Prague the clocks went from 02:00 to 03:00 on 26 March 2006; as a
    // local time 02:30 does not exist that day.
    TimeZoneScope prague("Europe/Prague");
    const SqlResult result = db().execute(QStringLiteral("select cast('2006-03-26 02:30:00' as datetime)"));
    const QVariant value = result.value(0, 0);
    EXPECT_EQ(value, QVariant(plat::naiveDateTime(QDate(2006, 3, 26), QTime(2, 30))));
    EXPECT_EQ(db().literal(value), QStringLiteral("'2006-03-26 02:30:00'"));
}

TEST_F(SqlTest, StatementWithoutRowsTellsHowManyRowsItChanged)
{
    db().execute(QStringLiteral("create table t (n int)"));
    const SqlResult inserted = db().execute(QStringLiteral("insert into t values (1), (2), (3)"));
    EXPECT_EQ(inserted.columnCount(), 0);
    EXPECT_EQ(inserted.rowCount(), 0);
    EXPECT_EQ(inserted.affectedRows(), 3);
    EXPECT_EQ(db().execute(QStringLiteral("update t set n = n + 1 where n > 1")).affectedRows(), 2);
    EXPECT_EQ(db().execute(QStringLiteral("delete from t where n = 99")).affectedRows(), 0);
}

TEST_F(SqlTest, ManyRowsArriveInOrderWithEveryColumn)
{
    SqlResult result = db().execute(QStringLiteral(
        "select seq, concat('řádek ', seq), if(seq mod 1000 = 0, null, seq / 4) from seq_1_to_30000"));
    ASSERT_EQ(result.rowCount(), 30000);
    bool valuesMatch = true;
    for (int row = 0; row < result.rowCount(); ++row) {
        const int n = row + 1;
        valuesMatch =
            valuesMatch && result.value(row, 0) == QVariant(qlonglong(n)) &&
            result.value(row, 1).toString() == QStringLiteral("řádek %1").arg(n) &&
            (n % 1000 == 0 ? !result.value(row, 2).isValid() : result.value(row, 2) == QVariant(n / 4.0));
    }
    EXPECT_TRUE(valuesMatch);
    const plat::SqlCells cells = result.takeCells();
    EXPECT_EQ(cells.rowCount(), 30000);
    EXPECT_EQ(cells.columnCount(), 3);
    EXPECT_EQ(result.rowCount(), 0);
}

TEST_F(SqlTest, AggregateCountIsLargeint)
{
    const SqlResult result =
        db().execute(QStringLiteral("select count(*) as pocet, sum(vymera) as sumvym from dunra"));
    EXPECT_EQ(result.columns()[0].type, FieldType::Largeint);
    EXPECT_EQ(result.value(0, 0), QVariant(qlonglong(0)));
    EXPECT_EQ(result.columns()[1].type, FieldType::Float);
    EXPECT_FALSE(result.value(0, 1).isValid());
}

TEST_F(SqlTest, ValueWithoutLiteralRaisesDatabaseError)
{
    EXPECT_THROW(db().literal(std::nan("")), EDatabaseError);
    EXPECT_THROW(db().literal(std::numeric_limits<double>::infinity()), EDatabaseError);
    EXPECT_THROW(db().execute(QStringLiteral("select :V"), {{QStringLiteral("V"), QVariant(QPoint(1, 2))}}),
                 EDatabaseError);
}

TEST_F(SqlTest, ConnectionSpeaksCp1250WithoutSessionStatements)
{
    const SqlResult result = db().execute(
        QStringLiteral("select @@character_set_client, @@character_set_connection, @@character_set_results"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(result.value(0, i).toString(), QStringLiteral("cp1250"));
}

TEST_F(SqlTest, LostConnectionReconnectsThroughTheSameRoutine)
{
    db().setSessionStatements(
        {QStringLiteral("set @@session.sql_mode=\"\""), QStringLiteral("set @probe = 'připojeno'")});
    db().disconnect();
    const QVariant firstId = db().execute(QStringLiteral("select connection_id()")).value(0, 0);

    auto other = polnartest::fixtureConnection();
    other->execute(QStringLiteral("kill connection :ID"), {{QStringLiteral("ID"), firstId}});
    EXPECT_THROW(db().execute(QStringLiteral("select 1")), EDatabaseError);
    EXPECT_FALSE(db().connected());

    const SqlResult result = db().execute(
        QStringLiteral("select connection_id(), @probe, @@session.sql_mode, @@character_set_client"));
    EXPECT_NE(result.value(0, 0), firstId);
    EXPECT_EQ(result.value(0, 1).toString(), QStringLiteral("připojeno"));
    EXPECT_EQ(result.value(0, 2).toString(), QString());
    EXPECT_EQ(result.value(0, 3).toString(), QStringLiteral("cp1250"));
}

TEST_F(SqlTest, StatementErrorCarriesTheServerMessageAndKeepsTheConnection)
{
    try {
        db().execute(QStringLiteral("select * from chybi"));
        FAIL() << "no error";
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("chybi' doesn't exist"))) << error.what();
    }
    EXPECT_TRUE(db().connected());
    EXPECT_EQ(db().execute(QStringLiteral("select 1")).rowCount(), 1);
}

TEST_F(SqlTest, FailingSessionStatementLeavesItDisconnected)
{
    db().disconnect();
    db().setSessionStatements({QStringLiteral("set names nonsense")});
    EXPECT_THROW(db().connect(), EDatabaseError);
    EXPECT_FALSE(db().connected());
}

TEST_F(SqlTest, QuotedIdentifierNamesTheTableExactly)
{
    const QString table = SqlConnection::quoteIdentifier(u"tmp`1dunra1");
    EXPECT_EQ(table, QStringLiteral("`tmp``1dunra1`"));
    db().execute(QStringLiteral("create table %1 select * from dunra").arg(table));
    const SqlResult tables = db().execute(QStringLiteral("show tables like 'tmp%'"));
    ASSERT_EQ(tables.rowCount(), 1);
    EXPECT_EQ(tables.value(0, 0).toString(), QStringLiteral("tmp`1dunra1"));
}

struct ConnectFailure {
    QString password; // null: the fixture's
    bool closedPort;  // port 1, where nothing listens
    QString database; // null: the fixture's
    const char *message;
};

const ConnectFailure kConnectFailures[] = {
    {QStringLiteral("wrong"), false, QString(), "Access denied"},
    {QString(), true, QString(), "Can't connect"},
    {QString(), false, QStringLiteral("cizi"), "Access denied"},
};

TEST(SqlConnectionStart, ConnectFailureRaisesDatabaseErrorAndStaysDisconnected)
{
    for (const ConnectFailure &c : kConnectFailures) {
        SCOPED_TRACE(c.message);
        auto connection = polnartest::fixtureConnection();
        if (!c.password.isNull())
            connection->setPassword(c.password);
        if (!c.database.isNull())
            connection->setDatabase(c.database);
        if (c.closedPort)
            connection->setPort(1);
        try {
            connection->connect();
            ADD_FAILURE() << "connected";
        } catch (const EDatabaseError &error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(c.message))) << error.what();
        }
        EXPECT_FALSE(connection->connected());
        EXPECT_THROW(connection->execute(QStringLiteral("select 1")), EDatabaseError);
    }
}

TEST(SqlConnectionStart, FirstStatementConnects)
{
    auto connection = polnartest::fixtureConnection();
    EXPECT_FALSE(connection->connected());
    EXPECT_EQ(connection->execute(QStringLiteral("select 1")).value(0, 0), QVariant(qlonglong(1)));
    EXPECT_TRUE(connection->connected());
}

} // namespace

// A connection failure says in Czech what failed, with the server, port,
// database and settings file (never the password), a timeout that ran out,
// then the client library's text.
TEST(SqlConnectionStart, ConnectFailureSaysWhatFailedAndWithWhichSettings)
{
    const QString password = QStringLiteral("Tajne-Heslo-77");
    const QString settingsFile = QStringLiteral("/srv/polnar/Polnar05.ini");
    const polnartest::SilentServer silent;
    const struct {
        const char *name;
        int port; // 0: the fixture's
        bool settingsFound;
        bool timedOut;
        const char *libraryText;
    } cases[] = {
        {"closed port", 1, true, false, "Can't connect"},
        {"wrong password", 0, false, false, "Access denied"},
        {"never answers", silent.port(), true, true, "handshake"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto connection = polnartest::fixtureConnection();
        connection->setPassword(password);
        if (c.port)
            connection->setPort(c.port);
        connection->setTimeouts({1, 60, 60});
        connection->setSettingsFile(settingsFile, c.settingsFound);
        QString message;
        try {
            connection->connect();
            ADD_FAILURE() << "connected";
        } catch (const EDatabaseError &error) {
            message = error.message();
        }
        const QStringList lines = message.split(u'\n');
        ASSERT_GE(lines.size(), 4) << message.toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("Nepodařilo se připojit k SQL serveru."));
        EXPECT_EQ(lines[1],
                  QStringLiteral("Server: %1, port: %2, databáze: %3")
                      .arg(connection->host(), QString::number(connection->port()), connection->database()));
        EXPECT_EQ(lines[2], c.settingsFound
                                ? "Nastavení ze souboru " + settingsFile
                                : "Soubor nastavení " + settingsFile + " chybí, platí výchozí hodnoty.");
        EXPECT_EQ(lines.contains(QStringLiteral("Server neodpověděl do 1 s.")), c.timedOut)
            << message.toStdString();
        EXPECT_TRUE(lines.last().contains(QLatin1String(c.libraryText))) << message.toStdString();
        EXPECT_FALSE(message.contains(password));
        EXPECT_FALSE(connection->connected());
    }
}

// A statement the server does not answer within the read timeout ends the
// connection; the next statement connects afresh.
TEST_F(SqlTest, StatementBeyondTheReadTimeoutFailsAndTheNextReconnects)
{
    db().disconnect();
    db().setTimeouts({10, 1, 60});
    try {
        db().execute(QStringLiteral("select sleep(5)"));
        ADD_FAILURE() << "the statement outlived the read timeout";
    } catch (const EDatabaseError &error) {
        const QString message = error.message();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Spojení s SQL serverem se přerušilo.\nServer: ")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("\nServer neodpověděl do 1 s.\n")))
            << message.toStdString();
    }
    EXPECT_FALSE(db().connected());
    EXPECT_EQ(db().execute(QStringLiteral("select 1")).value(0, 0), QVariant(qlonglong(1)));
}

namespace
{

int rowCountSeenByAnother(const QString &table)
{
    auto other = polnartest::fixtureConnection();
    other->setDatabase(QString());
    return other->execute(QStringLiteral("select count(*) from ") + table).value(0, 0).toInt();
}

} // namespace

TEST_F(SqlTest, TransactionWritesAllItsStatementsAtCommitAndNoneWithoutIt)
{
    db().execute(QStringLiteral("create table t (id int not null auto_increment primary key, s varchar(10)) "
                                "engine=InnoDB"));
    const QString table = db().database() + QStringLiteral(".t");
    {
        plat::SqlTransaction change(db());
        EXPECT_TRUE(db().inTransaction());
        db().execute(QStringLiteral("insert into t (s) values ('a')"));
        db().execute(QStringLiteral("insert into t (s) values ('b')"));
        EXPECT_EQ(rowCountSeenByAnother(table), 0);
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(rowCountSeenByAnother(table), 0);

    plat::SqlTransaction change(db());
    db().execute(QStringLiteral("insert into t (s) values ('c')"));
    const qint64 firstId = db().lastInsertId();
    db().execute(QStringLiteral("insert into t (s) values ('d')"));
    EXPECT_EQ(db().lastInsertId(), firstId + 1);
    EXPECT_THROW(db().beginTransaction(), EDatabaseError);
    change.commit();
    EXPECT_EQ(rowCountSeenByAnother(table), 2);
    EXPECT_EQ(
        db().execute(QStringLiteral("select s from t where id = :ID"), {{QStringLiteral("ID"), firstId}})
            .value(0, 0)
            .toString(),
        QStringLiteral("c"));
}

TEST_F(SqlTest, ConnectionLostInsideATransactionIsNotMadeAgainUntilItEnds)
{
    db().execute(QStringLiteral("create table t (s varchar(10)) engine=InnoDB"));
    db().execute(QStringLiteral("insert into t values ('old')"));
    const QString table = db().database() + QStringLiteral(".t");
    const QVariant sessionId = db().execute(QStringLiteral("select connection_id()")).value(0, 0);
    {
        plat::SqlTransaction change(db());
        db().execute(QStringLiteral("delete from t"));
        polnartest::fixtureConnection()->execute(QStringLiteral("kill connection :ID"),
                                                 {{QStringLiteral("ID"), sessionId}});
        EXPECT_THROW(db().execute(QStringLiteral("insert into t values ('new')")), EDatabaseError);
        EXPECT_FALSE(db().connected());
        // The statement after the failing one would otherwise run on a session of its own.
        EXPECT_THROW(db().execute(QStringLiteral("insert into t values ('new')")), EDatabaseError);
        EXPECT_FALSE(db().connected());
    }
    EXPECT_EQ(db().execute(QStringLiteral("select s from t")).value(0, 0).toString(), QStringLiteral("old"));
    EXPECT_EQ(rowCountSeenByAnother(table), 1);
}

TEST_F(SqlTest, CommitOnALostConnectionRaises)
{
    db().execute(QStringLiteral("create table t (s varchar(10)) engine=InnoDB"));
    const QVariant sessionId = db().execute(QStringLiteral("select connection_id()")).value(0, 0);
    plat::SqlTransaction change(db());
    db().execute(QStringLiteral("insert into t values ('x')"));
    polnartest::fixtureConnection()->execute(QStringLiteral("kill connection :ID"),
                                             {{QStringLiteral("ID"), sessionId}});
    EXPECT_THROW(change.commit(), EDatabaseError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(db().execute(QStringLiteral("select count(*) from t")).value(0, 0).toInt(), 0);
}
