/*
 * Reads the server's address and login from a settings file, prepares a database by running the
 * schema's statements on it, and fills the table dunra with generated rows. The two database
 * functions build on each other: applicationsDatabase takes its connection from benchDatabase and
 * refills the table when its row count differs from the one asked for. Both environment variables
 * are read through requiredEnv, so a benchmark started without them stops with an exception. The
 * rows come from a random generator with a fixed seed, which gives each refill the same sequence
 * of draws.
 */
#include "bench/BenchDatabase.h"

#include "platform/ini/IniFile.h"

#include <QFile>
#include <QStringList>
#include <array>
#include <random>
#include <stdexcept>

namespace bench
{
namespace
{

// A variable that is set but empty counts as missing too.
QString requiredEnv(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        throw std::runtime_error(std::string(name) +
                                 " is not set; run the benchmark through its bench/run-* script");
    return value;
}

// The schema file ends every statement with ";" at the end of a line.
QStringList schemaStatements()
{
    QFile file(requiredEnv("POLNAR_SOURCE_DIR") + QStringLiteral("/sql/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read sql/schema.sql");
    QStringList statements;
    QString current;
    // Comment lines are dropped before the test for ";", so a "--" line ending in ";" cannot cut a
    // statement in two. Other lines, blank ones included, collect in current until one ends in ";"
    // after trimming: "create table a (" followed by "id int);" gives one statement of two lines.
    // A ";" in the middle of a line ends nothing.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        current += line + u'\n';
        if (line.trimmed().endsWith(u';')) {
            statements.append(current);
            current.clear();
        }
    }
    // Text left in current after the last closing ";" is not returned, so the file's last
    // statement needs its ";" as well.
    return statements;
}

// Applications as the register holds them: Czech names, codes, areas and quantities.
class ApplicationGenerator
{
public:
    QString row(plat::SqlConnection &connection, int number)
    {
        static const std::array<const char *, 8> applicants{"Zemědělské družstvo Hodonín",
                                                            "ZD Vysoké Mýto",
                                                            "Statek Mutěnice s.r.o.",
                                                            "Černá Dagmar",
                                                            "Agro Třeboň a.s.",
                                                            "Krejčí Petr",
                                                            "Osiva Žďár nad Sázavou",
                                                            "Růžička Miroslav"};
        static const std::array<const char *, 6> species{"pšenice ozimá", "ječmen jarní", "oves setý",
                                                         "žito ozimé",    "hrách setý",   "řepka ozimá"};
        static const std::array<const char *, 6> varieties{"Bohemia", "Sulamit", "Rajec",
                                                           "Dukát",   "Ámos",    "Šárka"};
        const auto pick = [this](const auto &list) {
            return QString::fromUtf8(list[m_random() % list.size()]);
        };
        const auto text = [&connection](const QString &value) { return connection.literal(value); };
        // Gives a number from 0 to just below scale in steps of 0.01: scale 50 draws 0 to 4999 and
        // yields 0 to 49.99. QString::number keeps six significant digits, so a draw of 1234567 at
        // scale 20000 comes out as 12345.7.
        const auto number2 = [this](int scale) {
            return QString::number(double(m_random() % (scale * 100)) / 100.0);
        };
        // The years run from 2006 to 2014 and start over: number 10 gives 2006 + 1 = 2007.
        const int year = 2006 + number % 9;
        const QString applicant = pick(applicants);
        // Eight digits, 10000000 to 99999998. Held in a variable because the same number goes into
        // ICO, KODPAR (after "CZ") and MICO.
        const QString ico = QString::number(10000000 + m_random() % 89999999);
        // The values stand in the order of the column list in fill, 41 in both places. IDENTIFIK
        // is "11" and the row number padded to twelve digits, 11000000000042 for number 42, and so
        // differs from row to row.
        QStringList values{
            text(QString::number(year)),
            text(QStringLiteral("%1-%2-%3").arg(year).arg(1 + m_random() % 12).arg(1 + m_random() % 28)),
            text(QString::number(1000 + m_random() % 300)),
            text(ico),
            text(applicant),
            text(QStringLiteral("CZ") + ico),
            text(ico),
            text(pick(applicants)),
            text(QString::number(number % 99999)),
            text(QString::number(100000000 + m_random() % 899999999)),
            text(pick(species) + u' ' + pick(varieties)),
            text(QString::number(m_random() % 9999)),
            text(QString::number(m_random() % 999)),
            text(QStringLiteral("C1")),
            text(pick(species)),
            text(pick(varieties)),
            number2(50),
            text(QStringLiteral("ha")),
            number2(3),
            number2(5000),
            text(QStringLiteral("kg")),
            number2(2),
            number2(1000),
            number2(20),
            number2(20000),
            number2(20),
            number2(20000),
            text(m_random() % 2 ? QStringLiteral("A") : QStringLiteral("N")),
            text(QStringLiteral("ULČ-%1").arg(m_random() % 99999)),
            number2(1000),
            text(QString()),
            QStringLiteral("0"),
            text(QString()),
            QStringLiteral("0"),
            text(QString()),
            QStringLiteral("0"),
            text(QStringLiteral("11%1").arg(number, 12, 10, QLatin1Char('0'))),
            number2(50),
            m_random() % 10 == 0 ? number2(5) : QStringLiteral("0"),
            text(QStringLiteral("1899-12-30")),
            text(m_random() % 2 ? QStringLiteral("P") : QStringLiteral("M"))};
        return u'(' + values.join(u',') + u')';
    }

private:
    // The state moves on with every draw, so what row returns depends on the rows made before it,
    // not on number alone.
    std::mt19937 m_random{20060503};
};

void fill(plat::SqlConnection &connection, int rows)
{
    static const QString insert = QStringLiteral(
        "insert into dunra "
        "(ROK,DATUM,PODNIK,ICO,NAZEVPODNI,KODPAR,MICO,MNOZITEL,CISLO_PRIH,NOMENKLA,NAZEVOSIVA,"
        "ODRUDA,DRUH,STUPEN,NAZ_DRU,NAZ_ODRU,VYMERA,MJ_P,KOEF,MNOZSTVI,MJ,KOEF_M,PLAN,POPLATEK,SUMA,SKUTEK,"
        "KCSKUTEK,OECD,UZN_LIST1,MNOZSTVI1,UZN_LIST2,MNOZSTVI2,UZN_LIST3,MNOZSTVI3,UZN_LIST4,MNOZSTVI4,"
        "IDENTIFIK,"
        "UZN_PLOCH,NEUZN_PLO,ZRUSENA,JAKYKOEF) values ");
    ApplicationGenerator generator;
    constexpr int kBatch = 1000;
    // With 2500 rows the batches start at 0, 1000 and 2000, and std::min ends the last one at
    // 2500. A batch is never empty, since first stays below rows; with 0 rows no statement is sent
    // at all.
    for (int first = 0; first < rows; first += kBatch) {
        QStringList batch;
        for (int number = first; number < std::min(rows, first + kBatch); ++number)
            batch.append(generator.row(connection, number));
        connection.execute(insert + batch.join(u','));
    }
}

} // namespace

ServerSettings serverSettings()
{
    const plat::IniFile ini(requiredEnv("POLNAR_SQL_SETTINGS"));
    const QString logOn = QStringLiteral("LogON");
    return ServerSettings{ini.readString(logOn, QStringLiteral("IP"), QString()),
                          ini.readInteger(logOn, QStringLiteral("SQLport"), 0),
                          ini.readString(logOn, QStringLiteral("User"), QString()),
                          ini.readString(logOn, QStringLiteral("Password"), QString())};
}

std::unique_ptr<plat::SqlConnection> benchDatabase(const ServerSettings &settings)
{
    auto connection = std::make_unique<plat::SqlConnection>();
    connection->setHost(settings.host);
    connection->setPort(settings.port);
    connection->setUser(settings.user);
    connection->setPassword(settings.password);
    const QString name = QString::fromLatin1(kBenchDatabase);
    // The first session names no database, because it may not exist yet. The character set applies
    // when the database is created here; one that is already there keeps its own.
    connection->execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + name +
                        QStringLiteral(" CHARACTER SET cp1250"));
    // That session has no database selected, so it is closed before setDatabase and the schema
    // statements run with the new name in force.
    connection->disconnect();
    connection->setDatabase(name);
    // This happens on every call, also over tables left by an earlier run, so each statement of
    // the schema has to bear repetition.
    for (const QString &statement : schemaStatements())
        connection->execute(statement);
    return connection;
}

std::unique_ptr<plat::SqlConnection> applicationsDatabase(const ServerSettings &settings, int rows)
{
    auto connection = benchDatabase(settings);
    // The row count is the one test for reuse. A fill that broke off leaves a different count and
    // is done again on the next call, while a change to ApplicationGenerator at the same row count
    // leaves the old rows in place until the table is emptied.
    if (connection->execute(QStringLiteral("select count(*) from dunra")).value(0, 0).toInt() != rows) {
        connection->execute(QStringLiteral("truncate table dunra"));
        fill(*connection, rows);
    }
    return connection;
}

} // namespace bench
