// Filling the register's list: UdelejSQL until the grid's model holds every
// one of 100,000 applications, beside the mariadb client fetching the same
// statement in batch mode. Targets: at most 1.5 times the client's time, and
// a peak of memory at most 3 times the result's size on the wire.
// Opening the search dialog on that list: "Hledat přihlášku v seznamu" until
// the dialog is up with every application's value in its list.

#include "bench/BenchDatabase.h"
#include "bench/ProcessPeak.h"
#include "platform/data/widgets/DataSetTableModel.h"
#include "platform/ini/IniFile.h"
#include "platform/sql/SqlQuery.h"
#include "register/list/ListGrid.h"
#include "register/mainwindow/dunrahla.h"
#include "register/search/SearchValueList.h"
#include "register/search/fmsearch2.h"
#include "register/shared/StringListFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <memory>

namespace
{

constexpr int kApplications = 100000;

// The client's fastest run and the size of the result both programs fetch. main fills one before
// the benchmarks start, and BM_FillList only reads it.
struct Comparison {
    bench::ChildRun client;
    qint64 resultBytes = 0;
};

// The register started in a program folder of its own on the scratch database.
class RegisterUnderTest
{
public:
    RegisterUnderTest(const bench::ServerSettings &server)
    {
        // The register runs one folder below the root: the shared Polnar05.ini lies in the parent
        // folder, its own dunra.ini in prog.
        const QString prog = m_root.filePath(QStringLiteral("prog"));
        QDir().mkpath(prog);
        // The file holds the database password, hence the owner-only creation.
        plat::IniFile shared(m_root.filePath(QStringLiteral("Polnar05.ini")),
                             plat::IniFile::Creation::OwnerOnly);
        const QString logOn = QStringLiteral("LogON");
        shared.writeString(logOn, QStringLiteral("IP"), server.host);
        shared.writeInteger(logOn, QStringLiteral("SQLport"), server.port);
        shared.writeString(logOn, QStringLiteral("Database"), QString::fromLatin1(bench::kBenchDatabase));
        shared.writeString(logOn, QStringLiteral("User"), server.user);
        shared.writeString(logOn, QStringLiteral("Password"), server.password);
        plat::IniFile own(prog + QStringLiteral("/dunra.ini"));
        own.writeString(QStringLiteral("TFmozno"), QStringLiteral("suiCheckBoxTestVerze_Checked"),
                        QStringLiteral("False"));
        // Not the day's first start: no updater run.
        own.writeDate(QStringLiteral("Dnes"), QStringLiteral("Datum"), QDate::currentDate());
        // The current directory must be prog before the form is built, and must stay so
        // afterwards, since statement() reads a.txt by a relative name.
        QDir::setCurrent(prog);
        m_form =
            std::make_unique<dunra::TForm1>(dunra::StartupOptions{0, QStringLiteral("/nonexistent"), {}});
        m_form->show();
    }

    dunra::TForm1 &form() { return *m_form; }
    int listRows() const { return m_form->ui().suiDBGrid1->dataModel()->rowCount(); }
    QString statement() const { return dunra::loadStringList(QStringLiteral("a.txt")).join(u'\n'); }
    // Writes the options for the mariadb client to a file, which keeps the password off the
    // command line. The file lies in m_root and goes away with it.
    QString clientDefaults(const bench::ServerSettings &server) const
    {
        const QString path = m_root.filePath(QStringLiteral("client.cnf"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The last arg call fills %3, %4 and %5 in one pass, so a password that itself contains
        // "%5" is not replaced by the database name.
        file.write(QStringLiteral("[client]\nhost=%1\nport=%2\nuser=%3\npassword=%4\ndatabase=%5\n"
                                  "default-character-set=cp1250\n")
                       .arg(server.host)
                       .arg(server.port)
                       .arg(server.user, server.password, QString::fromLatin1(bench::kBenchDatabase))
                       .toUtf8());
        return path;
    }

private:
    // Declared before m_form so that it is destroyed after it: the folder must outlast the form
    // that works in it.
    QTemporaryDir m_root;
    std::unique_ptr<dunra::TForm1> m_form;
};

// Benchmark functions receive nothing but their state, so they reach the server, connection,
// register and comparison through these globals. main sets them in this order, because each later
// one needs earlier ones.
bench::ServerSettings g_server;
std::unique_ptr<plat::SqlConnection> g_database;
std::unique_ptr<RegisterUnderTest> g_register;
Comparison g_comparison;

// Reads the server's counter for this session alone. The reading itself sends a reply, which adds
// to the counter too; resultBytes takes that share out.
qint64 bytesSent(plat::SqlConnection &connection)
{
    return connection.execute(QStringLiteral("show session status like 'Bytes_sent'"))
        .value(0, 1)
        .toLongLong();
}

// The result's size as the client receives it: what the server sends for the statement.
qint64 resultBytes(plat::SqlConnection &connection, const QString &statement)
{
    // Two readings in a row differ by the cost of one status reply. With readings of 1000, 1200
    // and 1400 and then 5001600 after the statement, the result is 5001600 - 1400 - 200 = 5000000
    // bytes.
    const qint64 before = bytesSent(connection);
    const qint64 statusOnly = bytesSent(connection) - before;
    const qint64 beforeStatement = bytesSent(connection);
    connection.execute(statement);
    return bytesSent(connection) - beforeStatement - statusOnly;
}

Comparison compareWithClient(RegisterUnderTest &reg)
{
    Comparison comparison;
    const QString statement = reg.statement();
    comparison.resultBytes = resultBytes(*g_database, statement);
    const QString defaults = reg.clientDefaults(g_server);
    // The fastest of three runs counts, since other load on the machine can only lengthen a run.
    // Run 0 is taken unconditionally because comparison.client holds no time yet.
    for (int run = 0; run < 3; ++run) {
        const bench::ChildRun client = bench::runAndMeasure(
            QStringLiteral("mariadb"), {QStringLiteral("--defaults-file=") + defaults,
                                        QStringLiteral("--batch"), QStringLiteral("-e"), statement});
        // A failed client leaves nothing to compare with. The exception is not caught in main, so
        // the program ends before a benchmark runs.
        if (client.exitStatus != 0)
            throw std::runtime_error("the mariadb client failed");
        if (run == 0 || client.seconds < comparison.client.seconds)
            comparison.client = client;
    }
    return comparison;
}

void BM_FillList(benchmark::State &state)
{
    dunra::TForm1 &form = g_register->form();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        form.UdelejSQL();
        // This clock stops before the row count is checked, so the mean below covers UdelejSQL
        // alone, while the library's own time includes the check.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (g_register->listRows() != kApplications)
            state.SkipWithError("the list does not hold every application");
    }
    const double fillSeconds = seconds / double(state.iterations());

    // The peak of one fill above what the program holds without a list.
    form.ZQuery1().close();
    // Closing the query frees its memory to the allocator, not necessarily to the system. Without
    // the trim the baseline could still include those pages, and the next fill would reuse them
    // and seem to need less.
    malloc_trim(0);
    // The peak is reset after the trim and before the fill, so earlier fills do not count. Where
    // the reset fails, the two peak counters are left out and the printed line says so.
    const bool peakKnown = bench::resetPeakResident();
    const long baseline = bench::residentKiB();
    form.UdelejSQL();
    const double peakBytes = double(bench::peakResidentKiB() - baseline) * 1024.0;

    const double clientSeconds = g_comparison.client.seconds;
    const double result = double(g_comparison.resultBytes);
    state.counters["client_ms"] = clientSeconds * 1000.0;
    state.counters["time_vs_client"] = fillSeconds / clientSeconds;
    state.counters["result_MiB"] = result / 1048576.0;
    state.counters["client_peak_MiB"] = double(g_comparison.client.peakKiB) / 1024.0;
    if (peakKnown) {
        state.counters["peak_MiB"] = peakBytes / 1048576.0;
        state.counters["peak_vs_result"] = peakBytes / result;
    }
    std::printf(
        "\nfill %.0f ms, client %.0f ms: %.2f times (target 1.5); peak %.1f MiB for a result of %.1f MiB: "
        "%.2f times (target 3)%s\n",
        fillSeconds * 1000.0, clientSeconds * 1000.0, fillSeconds / clientSeconds, peakBytes / 1048576.0,
        result / 1048576.0, peakBytes / result, peakKnown ? "" : " (peak not measurable here)");
}

// Wall-clock time includes the wait for the database server, which runs in another process and
// would be missing from this one's CPU time.
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_OpenSearch(benchmark::State &state)
{
    dunra::TForm1 &form = g_register->form();
    // The list is usually still there from BM_FillList; it is filled here when a benchmark filter
    // leaves that one out.
    if (g_register->listRows() != kApplications)
        form.UdelejSQL();
    dunra::ListGrid *grid = form.ui().suiDBGrid1;
    for (int column = 0; column < grid->dataModel()->columnCount(); ++column) {
        if (grid->dataModel()->columnFieldName(column) == QStringLiteral("NAZEVPODNI"))
            grid->setCurrentIndex(grid->dataModel()->index(0, column));
    }
    for (auto _ : state) {
        int values = 0;
        QTimer whenShown;
        whenShown.setSingleShot(true);
        // Runs inside the dialog's own event loop, reads the number of values and rejects the
        // dialog so that trigger() can return. If another window or none is modal, values stays 0
        // and the check below reports it.
        QObject::connect(&whenShown, &QTimer::timeout, [&values] {
            if (auto *dialog = qobject_cast<dunra::TSearchForm2 *>(QApplication::activeModalWidget())) {
                values = dialog->values()->rowCount();
                dialog->reject();
            }
        });
        // Must start before trigger(), which comes back only after the dialog has closed. The zero
        // timeout waits for the next event loop to run, which is the dialog's.
        whenShown.start(0);
        form.ui().Hledatpihlkuvseznamu1->trigger();
        if (values != kApplications)
            state.SkipWithError("the dialog does not list every application");
    }
}

BENCHMARK(BM_OpenSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Moves Qt's standard locations to test folders, so the run leaves the user's own settings and
    // data alone.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    g_server = bench::serverSettings();
    g_database = bench::applicationsDatabase(g_server, kApplications);
    g_register = std::make_unique<RegisterUnderTest>(g_server);
    g_comparison = compareWithClient(*g_register);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The globals would otherwise outlive app, which is local to main, and widgets must be
    // destroyed while QApplication still exists.
    g_register.reset();
    g_database.reset();
    return 0;
}
