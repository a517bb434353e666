// Refreshing the partner code list: 100,000 partners from the server into a
// new adresar.dbf through the updater's refresh without its fixed pauses
// (statement opened to the table closed and in place), beside the mariadb
// client fetching the same statement over TCP with the same compression into
// a file. Target: at most 2 times the client's time. One full refresh with the
// pauses is timed too.

#include "bench/BenchDatabase.h"
#include "bench/ProcessPeak.h"
#include "codelists/aktudbf.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/ScriptedPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace
{

// Must agree with the range in seq_1_to_100000 in fillPartners: the number is compared with the
// server's row count and with the record count of the finished table.
constexpr int kPartners = 100000;

// Leaves the table alone when it already holds the right number of rows; their contents are not
// compared.
void fillPartners(plat::SqlConnection &connection)
{
    if (connection.execute(QStringLiteral("select count(*) from adresar")).value(0, 0).toInt() == kPartners)
        return;
    connection.execute(QStringLiteral("truncate table adresar"));
    // The server makes the rows itself from MariaDB's sequence table, one per number. Number 7
    // gives ICO 00000007, the name "Statek 7" (7 mod 6 = 1, the second choice) and the town
    // Hodonín (7 mod 5 = 2, the third). The 1 is added because elt counts from 1 and returns NULL
    // for 0. Every row has lic_vnitro 'A', so the condition in kStatement lets them all through.
    connection.execute(QStringLiteral(
        "insert into adresar (ICO, zadatel, NAZEVPODNI, SIDLO, ULICECISLO, PSC, POSTA, KODPAR, KOD_PLATCE, "
        "lic_vnitro) select lpad(seq, 8, '0'), concat('Z', seq mod 1000), "
        "concat(elt(1 + seq mod 6, 'Zemědělské družstvo', 'Statek', 'Agro Třeboň', 'Osiva', 'Šťastný Petr', "
        "'Růžička Miroslav'), ' ', seq), "
        "elt(1 + seq mod 5, 'Žďár nad Sázavou', 'Třeboň', 'Hodonín', 'Čáslav', 'Vysoké Mýto'), "
        "concat('Nádražní ', seq mod 200), lpad(seq mod 99999, 5, '0'), "
        "elt(1 + seq mod 5, 'Žďár n. S.', 'Třeboň', 'Hodonín', 'Čáslav', 'Vysoké Mýto'), concat('KP', seq), "
        "concat('CZ', lpad(seq, 8, '0')), 'A' from seq_1_to_100000"));
}

// Wall-clock and CPU time; on a shared machine the CPU times compare fairer.
struct Times {
    double wall = 0;
    double cpu = 0;
};

// Counts the CPU time of all threads of this process, but not of the server, which is a separate
// process.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The updater started in a program folder of its own on the scratch database.
class UpdaterUnderTest
{
public:
    // Sets up a temporary tree with the settings file at its top and prog/data below it, then
    // makes prog the current folder. Both are in place before the form is created. The current
    // folder belongs to the whole process, so a second object takes it over from the first.
    UpdaterUnderTest(const bench::ServerSettings &server, int waitPercent)
    {
        const QString prog = m_root.filePath(QStringLiteral("prog"));
        QDir().mkpath(prog + QStringLiteral("/data"));
        plat::IniFile shared(m_root.filePath(QStringLiteral("Polnar05.ini")),
                             plat::IniFile::Creation::OwnerOnly);
        const QString logOn = QStringLiteral("LogON");
        shared.writeString(logOn, QStringLiteral("IP"), server.host);
        shared.writeInteger(logOn, QStringLiteral("SQLport"), server.port);
        shared.writeString(logOn, QStringLiteral("Database"), QString::fromLatin1(bench::kBenchDatabase));
        shared.writeString(logOn, QStringLiteral("User"), server.user);
        shared.writeString(logOn, QStringLiteral("Password"), server.password);
        QDir::setCurrent(prog);
        // A waitPercent of 0 leaves the pauses out and 100 keeps them at full length.
        m_form = std::make_unique<kertu::TForm1>(QStringList{}, kertu::KertuOptions{waitPercent});
        m_form->RadioGroup1Item(0)->setChecked(true);
    }

    // One press of "aktualizuj" on adresar; the completion message is answered.
    Times refresh()
    {
        plat::ScopedPrompter scoped(m_prompter);
        // The answer is queued before the click, because the message comes up inside the one call
        // that is timed.
        m_prompter.answer(0);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processCpuSeconds();
        m_form->suitempBitBtn1Click();
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                processCpuSeconds() - cpuStart};
    }

    // The record count in the header of the table now in place.
    int tableRecords() const
    {
        QFile file(
            QDir(m_root.filePath(QStringLiteral("prog/data"))).filePath(QStringLiteral("adresar.dbf")));
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray header = file.read(8);
        // The count is stored in bytes 4 to 7, lowest byte first: A0 86 01 00 is 160 + 134 * 256 +
        // 1 * 65536 = 100000. Without uchar, a byte such as A0 could be taken as negative and
        // spoil the sum.
        return int(uchar(header[4]) | uchar(header[5]) << 8 | uchar(header[6]) << 16 |
                   uchar(header[7]) << 24);
    }

    QString clientDefaults(const bench::ServerSettings &server) const
    {
        const QString path = m_root.filePath(QStringLiteral("client.cnf"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The permissions are narrowed before the password is written. Passing it in this file
        // keeps it off the client's command line, and protocol=TCP stops the client from using a
        // local socket when the host is localhost.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(
            QStringLiteral("[client]\nhost=%1\nport=%2\nuser=%3\npassword=%4\ndatabase=%5\nprotocol=TCP\n")
                .arg(server.host)
                .arg(server.port)
                .arg(server.user, server.password, QString::fromLatin1(bench::kBenchDatabase))
                .toUtf8());
        return path;
    }
    QString clientOutput() const { return m_root.filePath(QStringLiteral("client-output.txt")); }

private:
    QTemporaryDir m_root;
    plat::ScriptedPrompter m_prompter;
    std::unique_ptr<kertu::TForm1> m_form;
};

// A benchmark function receives nothing but its State, so main hands over the server, the updater
// and the client's times through these. They must be set before the benchmarks run.
bench::ServerSettings g_server;
std::unique_ptr<UpdaterUnderTest> g_updater;
Times g_client;

// The updater's statement for adresar in mode "celý", as the client sends it.
const char *const kStatement =
    "select `ICO`,`zadatel`,`NAZEVPODNI`,`SIDLO`,`ULICECISLO`,`PSC`,`POSTA`,`KODPAR`,"
    "`KOD_PLATCE`,`lic_vnitro` from adresar where lic_vnitro <> 'N'";

// The best of three runs, wall-clock and CPU time each.
Times clientTimes(const UpdaterUnderTest &updater, bool compressed)
{
    // The client accepts --defaults-file only as its first option, so further options have to be
    // added after it.
    QStringList arguments = {QStringLiteral("--defaults-file=") + updater.clientDefaults(g_server),
                             QStringLiteral("--batch"), QStringLiteral("--default-character-set=cp1250")};
    if (compressed)
        arguments.append(QStringLiteral("--compress"));
    arguments << QStringLiteral("-e") << QString::fromLatin1(kStatement);
    Times best;
    for (int run = 0; run < 3; ++run) {
        const bench::ChildRun client =
            bench::runAndMeasure(QStringLiteral("mariadb"), arguments, updater.clientOutput());
        if (client.exitStatus != 0)
            throw std::runtime_error("the mariadb client failed");
        // The first run always sets both values, since no run could beat the initial 0. The two
        // minima are independent: runs of 300 ms with 200 ms CPU and 280 ms with 210 ms CPU give
        // 280 and 200.
        if (run == 0 || client.seconds < best.wall)
            best.wall = client.seconds;
        if (run == 0 || client.cpuSeconds < best.cpu)
            best.cpu = client.cpuSeconds;
    }
    return best;
}

void printLoad()
{
    double load[3] = {0, 0, 0};
    // getloadavg returns how many values it filled in; with fewer than three nothing is printed.
    if (getloadavg(load, 3) == 3)
        std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}

void BM_RefreshPartners(benchmark::State &state)
{
    Times refresh;
    for (auto _ : state) {
        const Times one = g_updater->refresh();
        refresh.wall += one.wall;
        refresh.cpu += one.cpu;
        // Checked after the timing, so reading the header does not count. An incomplete table
        // marks the benchmark as failed.
        if (g_updater->tableRecords() != kPartners)
            state.SkipWithError("adresar.dbf does not hold every partner");
    }
    // Turns the sums into means per refresh, in seconds; the counters and the printout multiply by
    // 1000 for milliseconds.
    refresh.wall /= double(state.iterations());
    refresh.cpu /= double(state.iterations());
    state.counters["client_ms"] = g_client.wall * 1000.0;
    state.counters["time_vs_client"] = refresh.wall / g_client.wall;
    state.counters["cpu_vs_client"] = refresh.cpu / g_client.cpu;
    std::printf("\nrefresh without pauses %.0f ms (CPU %.0f ms), client (compressed) %.0f ms (CPU %.0f ms): "
                "%.2f times, CPU %.2f times (target 2)\n",
                refresh.wall * 1000.0, refresh.cpu * 1000.0, g_client.wall * 1000.0, g_client.cpu * 1000.0,
                refresh.wall / g_client.wall, refresh.cpu / g_client.cpu);
    printLoad();
}

BENCHMARK(BM_RefreshPartners)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

// The steps depend on each other: the settings lead to the database, the partners must be there
// before anything fetches them, and the client's times need the updater, whose temporary folder
// holds the client's files. The benchmark then divides by the client's times.
int main(int argc, char **argv)
{
    // Qt reads this when the application object is created, so it has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Sends Qt's standard locations to test folders, away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    g_server = bench::serverSettings();
    const std::unique_ptr<plat::SqlConnection> database = bench::benchDatabase(g_server);
    fillPartners(*database);
    g_updater = std::make_unique<UpdaterUnderTest>(g_server, 0);
    g_client = clientTimes(*g_updater, true);
    const Times uncompressed = clientTimes(*g_updater, false);
    std::printf("client without compression %.0f ms (CPU %.0f ms)\n", uncompressed.wall * 1000.0,
                uncompressed.cpu * 1000.0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The form has to go while the QApplication still exists; left to the global's own
    // destruction, it would outlive it.
    g_updater.reset();

    UpdaterUnderTest withPauses(g_server, 100);
    const Times full = withPauses.refresh();
    std::printf("full refresh with its pauses %.0f ms (CPU %.0f ms)\n", full.wall * 1000.0,
                full.cpu * 1000.0);
    printLoad();
    return 0;
}
