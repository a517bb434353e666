/*
 * Generates price list rows in memory and writes them to a dBase table. CenikRows makes a fixed
 * set of rows from a seeded random generator, CreateCenikTable lays down an empty table from
 * kCenikFields, and AppendCenikRecords encodes the rows into it, cycling through them when more
 * records are wanted. WriteCenikTable runs these steps in that order. The field list and the
 * values of a row are matched by position alone, so both must change together. The first failing
 * step ends the work and its result is returned.
 */
#include "bench/CenikTable.h"

#include "platform/text/cp1250.h"

#include <cmath>
#include <random>

using plat::FieldType;

namespace
{

// The size is the text width; the Float columns give 0.
struct FieldSpec {
    const char *name;
    FieldType type;
    int size;
};

// The columns of the server's cenik table without `id`, as the query reports them.
const FieldSpec kCenikFields[bench::kCenikFieldCount] = {
    {"NOMENKLA", FieldType::String, 12},   {"NAZEVOSIVA", FieldType::String, 28},
    {"MJ", FieldType::String, 2},          {"NC", FieldType::Float, 0},
    {"PC", FieldType::Float, 0},           {"DAN", FieldType::Float, 0},
    {"KOEF", FieldType::Float, 0},         {"DRUH", FieldType::String, 4},
    {"ODRUDA", FieldType::String, 5},      {"STUPEN", FieldType::String, 3},
    {"NAZ_DRU", FieldType::String, 40},    {"NAZ_ODRU", FieldType::String, 40},
    {"DALSIROZDE", FieldType::String, 10}, {"VAHAO", FieldType::Float, 0},
    {"prace", FieldType::String, 10},      {"pro_labor", FieldType::String, 1},
};

struct Species {
    const char *code;
    const char16_t *name;
    const char16_t *shortName;
    std::vector<const char16_t *> varieties;
};

// A species' place in this list goes into its variety codes, so reordering the list or its
// varieties changes the generated data.
const Species kSpecies[] = {
    {"PSO", u"Pšenice ozimá", u"Pš.oz.", {u"Bohemia", u"Dagmar", u"Julie", u"Fakir", u"Annie"}},
    {"JEJ", u"Ječmen jarní", u"Ječ.j.", {u"Bojos", u"Malz", u"Sebastian", u"Overture"}},
    {"REP", u"Řepka ozimá", u"Řep.oz.", {u"Ladoga", u"Oponent", u"Šohaj"}},
    {"HRS", u"Hrách setý", u"Hrách", {u"Astronaute", u"Salamanca", u"Gambit"}},
    {"KUK", u"Kukuřice setá", u"Kuk.", {u"Ricardinio", u"Žofie", u"Kaštan"}},
    {"BRA", u"Brambor obecný", u"Bramb.", {u"Adéla", u"Bellarosa", u"Dali", u"Karin"}},
};
const char *const kCategories[] = {"SE", "E", "C1", "C2"};
const char *const kWorkItems[] = {"CISTENI", "MORENI", "BALENI"};

std::string cp1250(const char16_t *text)
{
    return plat::toCp1250String(QStringView(text));
}

// Rounds to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
double money(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

namespace bench
{

CenikRows::CenikRows()
{
    std::mt19937 random(20240501);
    auto pick = [&](size_t count) { return size_t(random() % count); };
    auto uniform = [&](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    for (int i = 0; i < kRowCount; ++i) {
        const Species &species = kSpecies[pick(std::size(kSpecies))];
        const size_t varietyNo = pick(species.varieties.size());
        const char16_t *variety = species.varieties[varietyNo];
        const char *category = kCategories[pick(std::size(kCategories))];
        // The species' index gives the tens and the variety's the units: Dali is variety 2 of
        // species 5, so 1000 + 50 + 2 = 1052. More than ten varieties in one species would run
        // into the codes of the next.
        const std::string odruda = std::to_string(1000 + 10 * (&species - kSpecies) + int(varietyNo));
        // Cut to the 28 bytes of NAZEVOSIVA. The text is already cp1250, one byte per character,
        // so the cut cannot split a letter.
        const std::string seedName =
            (cp1250(species.shortName) + " " + cp1250(variety) + " " + category).substr(0, 28);
        const double buy = money(uniform(6, 900));
        // One value per entry of kCenikFields, in the same order. The first joins three codes,
        // such as BRA1052C1. The selling price is 1.15 to 1.35 times the buying price, about one
        // row in eight names a work item and one in twenty gets "N".
        m_rows.push_back({
            species.code + odruda + category,
            seedName,
            std::string("kg"),
            buy,
            money(buy * uniform(1.15, 1.35)),
            double(pick(2) ? 10 : 15),
            1.0,
            std::string(species.code),
            odruda,
            std::string(category),
            cp1250(species.name),
            cp1250(variety),
            std::string(),
            double(pick(3) ? 25 : 500),
            std::string(pick(8) ? "" : kWorkItems[pick(std::size(kWorkItems))]),
            std::string(pick(20) ? "A" : "N"),
        });
    }
}

TDsResult CreateCenikTable(const QString &path)
{
    TDbfOptions options;
    options.Create = true;
    const auto handle = TDbfHandle::CreateNew(path, &options);
    for (const FieldSpec &field : kCenikFields) {
        if (const TDsResult r = handle->AddField(field.name, field.type, false, 0, field.size))
            return r;
    }
    // The header is written last, once all the fields are known.
    return handle->WriteNewHeader();
}

TDsResult AppendCenikRecords(TDbfHandle *handle, const CenikRows &rows, int records)
{
    // One buffer serves all records; DbfInitRecord prepares it anew before each, so nothing
    // carries over from the record before.
    std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle)));
    for (int i = 0; i < records; ++i) {
        if (const TDsResult r = DbfInitRecord(handle, record))
            return r;
        const std::vector<TDsFieldValue> &row = rows.Row(i);
        for (int field = 0; field < kCenikFieldCount; ++field) {
            // Field numbers start at 1 in the flat layer, while the row's values are indexed from
            // 0.
            if (const TDsResult r = DbfPutField(handle, field + 1, record, &row[size_t(field)]))
                return r;
        }
        if (const TDsResult r = DbfAppendRecord(handle, record))
            return r;
    }
    return DsErr::Ok;
}

TDsResult WriteCenikTable(const QString &path, int records)
{
    if (const TDsResult r = CreateCenikTable(path))
        return r;
    TDbfHandlePtr handle;
    if (const TDsResult r = DbfOpenTable(path, false, true, nullptr, handle))
        return r;
    return AppendCenikRecords(handle.get(), CenikRows(), records);
}

} // namespace bench
