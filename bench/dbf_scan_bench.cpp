// A full decode of a 1,000,000-record price list (every field of every record
// turned into its value) through the engine's flat layer, beside shapelib's C
// API decoding the same fields of the same file; appending as many records;
// and a memcpy of the file's bytes as the floor. Target: the engine's decode
// at least 5 times as fast as shapelib's.

#include "bench/CenikTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <shapefil.h>
#include <string>

namespace
{

constexpr int kRecords = 1000000;
constexpr int kCacheRecords = 4096;

// Both are set in main before the benchmarks run: the path first, the size once the file exists.
QString g_table;
int64_t g_fileBytes = 0;
// The best times of each benchmark, for the closing summary.
struct Times {
    double wall = 0;
    double cpu = 0;
};
// Keyed by the names given to keepBest. printSummary looks up "engine decode" and "shapelib
// decode" literally, so a changed name has to be changed there too. The map is sorted, so the
// summary lists the names alphabetically.
std::map<std::string, Times> g_best;

// What a decode saw: the sum of the numbers and the bytes of the texts.
struct Tally {
    int records = 0;
    double numbers = 0;
    int64_t textBytes = 0;
};
std::map<std::string, Tally> g_tallies;

// Wall-clock time and the thread's CPU time (its reads from the page cache
// included). On a shared machine the CPU times compare fairer.
class Stopwatch
{
public:
    double Seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }
    // There is no start call: the clocks begin when the object is created, through the
    // initialisers of the members below.
    Times Elapsed() const { return {Seconds(), threadCpuSeconds() - m_cpuStart}; }

private:
    static double threadCpuSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    }

    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    double m_cpuStart = threadCpuSeconds();
};

void keepBest(const std::string &name, Times times)
{
    // try_emplace stores the times when the name is new and otherwise returns the entry already
    // there. Wall and CPU time are kept apart, so the best of each may come from different runs.
    Times &best = g_best.try_emplace(name, times).first->second;
    if (times.wall < best.wall)
        best.wall = times.wall;
    if (times.cpu < best.cpu)
        best.cpu = times.cpu;
}

// Records and bytes per second in the benchmark's own table.
void countWork(benchmark::State &state)
{
    // Takes one iteration as one pass over kRecords records and the whole file.
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
    state.SetBytesProcessed(int64_t(state.iterations()) * g_fileBytes);
}

// Opens, reads and closes the table in one go, so all of that is timed. A table that does not open
// gives an empty tally, which decodeBenchmark reports as an error by its record count.
Tally engineDecode()
{
    TDbfOptions options;
    options.BufferRecords = kCacheRecords;
    TDbfHandlePtr handle;
    if (DbfOpenTable(g_table, true, false, &options, handle) != DsErr::Ok)
        return {};
    TDbfHandle *table = handle.get();
    const int fieldCount = table->Header().FieldCount();
    std::vector<uint8_t> buffer(static_cast<size_t>(DbfGetRecordSize(table)));
    // Kept from record to record, so that texts are decoded into the same strings.
    std::vector<TDsFieldValue> values(static_cast<size_t>(fieldCount));
    Tally tally;
    TDbfRecInfo info;
    DbfFirst(table);
    // Any result but Ok ends the loop, the end of the table and a read error alike; the number of
    // records tells them apart afterwards.
    while (DbfNext(table, buffer, info) == DsErr::Ok) {
        for (int field = 0; field < fieldCount; ++field) {
            TDsFieldValue &value = values[size_t(field)];
            bool isNull = false;
            DbfGetField(table, field + 1, buffer, &value, isNull);
            // Keeps the compiler from dropping the null flag, which nothing else here uses.
            benchmark::DoNotOptimize(isNull);
            // Adding up the values makes sure they are really produced and gives a figure to
            // compare with shapelib's. A value that is neither number nor text is decoded but not
            // counted.
            if (const auto *number = std::get_if<double>(&value))
                tally.numbers += *number;
            else if (const auto *text = std::get_if<std::string>(&value))
                tally.textBytes += int64_t(text->size());
        }
        ++tally.records;
    }
    return tally;
}

Tally shapelibDecode()
{
    // The C API takes the path as bytes, so it is converted to the encoding the system uses for
    // file names.
    const QByteArray path = QFile::encodeName(g_table);
    DBFHandle dbf = DBFOpen(path.constData(), "rb");
    if (!dbf)
        return {};
    const int records = DBFGetRecordCount(dbf);
    const int fieldCount = DBFGetFieldCount(dbf);
    std::vector<DBFFieldType> types(static_cast<size_t>(fieldCount));
    for (int field = 0; field < fieldCount; ++field)
        types[size_t(field)] = DBFGetFieldInfo(dbf, field, nullptr, nullptr, nullptr);
    Tally tally;
    for (int entity = 0; entity < records; ++entity) {
        for (int field = 0; field < fieldCount; ++field) {
            // Integer columns are read as doubles too, so that the sum can be set against the
            // engine's.
            if (types[size_t(field)] == FTDouble || types[size_t(field)] == FTInteger) {
                tally.numbers += DBFReadDoubleAttribute(dbf, entity, field);
            } else {
                const char *text = DBFReadStringAttribute(dbf, entity, field);
                // A null pointer from shapelib counts as an empty text.
                tally.textBytes += text ? int64_t(std::strlen(text)) : 0;
            }
        }
        ++tally.records;
    }
    DBFClose(dbf);
    return tally;
}

// Runs either decoder under the same timing and checks. The clock is read before the tally is
// checked, and a short count ends the benchmark without storing its times.
void decodeBenchmark(benchmark::State &state, const std::string &name, Tally (*decode)())
{
    for (auto _ : state) {
        const Stopwatch watch;
        const Tally tally = decode();
        const Times times = watch.Elapsed();
        if (tally.records != kRecords) {
            state.SkipWithError("the decode did not read every record");
            return;
        }
        g_tallies[name] = tally;
        keepBest(name, times);
    }
    countWork(state);
    state.counters["numbers_sum"] = g_tallies[name].numbers;
    state.counters["text_bytes"] = double(g_tallies[name].textBytes);
}

void BM_EngineDecode(benchmark::State &state)
{
    decodeBenchmark(state, "engine decode", engineDecode);
}

void BM_ShapelibDecode(benchmark::State &state)
{
    decodeBenchmark(state, "shapelib decode", shapelibDecode);
}

void BM_EngineAppend(benchmark::State &state)
{
    const bench::CenikRows rows;
    const QString path = g_table + QStringLiteral(".append.dbf");
    for (auto _ : state) {
        // Each iteration starts from a new, empty table beside the main one. Creating and opening
        // it lie outside the Stopwatch, though they do count in the time the benchmark library
        // reports.
        QFile::remove(path);
        if (bench::CreateCenikTable(path) != DsErr::Ok) {
            state.SkipWithError("the table cannot be created");
            return;
        }
        TDbfHandlePtr handle;
        if (DbfOpenTable(path, false, true, nullptr, handle) != DsErr::Ok) {
            state.SkipWithError("the new table does not open");
            return;
        }
        const Stopwatch watch;
        const TDsResult r = bench::AppendCenikRecords(handle.get(), rows, kRecords);
        // Closes the table before the clock is read, so that the cost of closing belongs to the
        // append.
        handle.reset();
        const Times times = watch.Elapsed();
        if (r != DsErr::Ok) {
            state.SkipWithError("appending failed");
            return;
        }
        keepBest("engine append", times);
    }
    countWork(state);
    QFile::remove(path);
}

void BM_Memcpy(benchmark::State &state)
{
    QFile file(g_table);
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the table does not open");
        return;
    }
    const QByteArray source = file.readAll();
    std::vector<char> target(size_t(source.size()), 1); // touched: no page faults in the copy
    for (auto _ : state) {
        const Stopwatch watch;
        std::memcpy(target.data(), source.constData(), target.size());
        // Makes the compiler treat the copied bytes as used; otherwise it could leave the copy
        // out.
        benchmark::ClobberMemory();
        keepBest("memcpy", watch.Elapsed());
    }
    countWork(state);
}

// The iteration counts are fixed, so the library does not search for one of its own; the summary
// takes the best of them.
BENCHMARK(BM_EngineDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ShapelibDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_EngineAppend)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void printSummary()
{
    std::printf("\n%d records, %.1f MB; best of each, wall clock and CPU time:\n", kRecords,
                double(g_fileBytes) / 1e6);
    // Both rates are worked out from the CPU time: 0.5 s for the 1,000,000 records prints as
    // 2,000,000 records/s.
    for (const auto &[name, times] : g_best)
        std::printf("  %-16s %8.1f ms %8.1f ms CPU %11.0f records/s %7.0f MB/s (CPU)\n", name.c_str(),
                    times.wall * 1000.0, times.cpu * 1000.0, kRecords / times.cpu,
                    double(g_fileBytes) / 1e6 / times.cpu);
    const auto engine = g_best.find("engine decode");
    const auto shapelib = g_best.find("shapelib decode");
    // Either entry is absent when its benchmark was filtered out or failed, and the comparison is
    // then left out. A shapelib time of 2.5 s over 0.5 s for the engine gives 5.00.
    if (engine != g_best.end() && shapelib != g_best.end())
        std::printf("  shapelib/engine decode: %.2f wall clock, %.2f CPU (target at least 5)\n",
                    shapelib->second.wall / engine->second.wall, shapelib->second.cpu / engine->second.cpu);
    const auto engineTally = g_tallies.find("engine decode");
    const auto shapelibTally = g_tallies.find("shapelib decode");
    // An exact comparison works here because both decoders add the numbers record by record and
    // field by field, so equal values give the same rounding and the same sum.
    if (engineTally != g_tallies.end() && shapelibTally != g_tallies.end() &&
        engineTally->second.numbers != shapelibTally->second.numbers)
        std::printf("  the two decodes disagree: numbers add up to %.4f and %.4f\n",
                    engineTally->second.numbers, shapelibTally->second.numbers);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // POLNAR_DBF_SCAN_TABLE keeps the generated table at that path for the next
    // run (for profiling); otherwise it lives in a temporary folder.
    QTemporaryDir folder;
    const QString kept = qEnvironmentVariable("POLNAR_DBF_SCAN_TABLE");
    g_table = kept.isEmpty() ? folder.filePath(QStringLiteral("cenik.dbf")) : kept;
    // A table already at the kept path is used as it stands. After a change to the generated rows
    // or to kRecords it must be deleted; with another record count the decodes report an error.
    if (!QFile::exists(g_table)) {
        const Stopwatch watch;
        if (bench::WriteCenikTable(g_table, kRecords) != DsErr::Ok) {
            std::fprintf(stderr, "the price list cannot be generated at %s\n", qPrintable(g_table));
            return 1;
        }
        std::printf("generated %s in %.1f s\n", qPrintable(g_table), watch.Seconds());
    }
    // Taken after the generation, because the size feeds every byte rate.
    g_fileBytes = QFile(g_table).size();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
