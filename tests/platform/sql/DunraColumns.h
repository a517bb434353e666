#pragma once
// The columns of the register's table `dunra` as the data layer sees them.

#include "platform/data/FieldType.h"

namespace polnartest
{

struct DunraColumn {
    const char *name;
    plat::FieldType type;
    int size;
};

// The register copies these into a dBase work table, so each must be a type
// the DBF engine can create.
inline constexpr DunraColumn kDunraColumns[] = {
    {"ROK", plat::FieldType::String, 4},         {"DATUM", plat::FieldType::Date, 0},
    {"PODNIK", plat::FieldType::String, 4},      {"ICO", plat::FieldType::String, 10},
    {"NAZEVPODNI", plat::FieldType::String, 30}, {"KODPAR", plat::FieldType::String, 20},
    {"MICO", plat::FieldType::String, 10},       {"MNOZITEL", plat::FieldType::String, 50},
    {"CISLO_PRIH", plat::FieldType::String, 5},  {"NOMENKLA", plat::FieldType::String, 12},
    {"NAZEVOSIVA", plat::FieldType::String, 28}, {"ODRUDA", plat::FieldType::String, 5},
    {"DRUH", plat::FieldType::String, 4},        {"STUPEN", plat::FieldType::String, 3},
    {"NAZ_DRU", plat::FieldType::String, 40},    {"NAZ_ODRU", plat::FieldType::String, 40},
    {"VYMERA", plat::FieldType::Float, 0},       {"MJ_P", plat::FieldType::String, 2},
    {"KOEF", plat::FieldType::Float, 0},         {"MNOZSTVI", plat::FieldType::Float, 0},
    {"MJ", plat::FieldType::String, 2},          {"KOEF_M", plat::FieldType::Float, 0},
    {"PLAN", plat::FieldType::Float, 0},         {"POPLATEK", plat::FieldType::Float, 0},
    {"SUMA", plat::FieldType::Float, 0},         {"SKUTEK", plat::FieldType::Float, 0},
    {"KCSKUTEK", plat::FieldType::Float, 0},     {"OECD", plat::FieldType::String, 1},
    {"UZN_LIST1", plat::FieldType::String, 16},  {"MNOZSTVI1", plat::FieldType::Float, 0},
    {"UZN_LIST2", plat::FieldType::String, 16},  {"MNOZSTVI2", plat::FieldType::Float, 0},
    {"UZN_LIST3", plat::FieldType::String, 16},  {"MNOZSTVI3", plat::FieldType::Float, 0},
    {"UZN_LIST4", plat::FieldType::String, 16},  {"MNOZSTVI4", plat::FieldType::Float, 0},
    {"IDENTIFIK", plat::FieldType::String, 16},  {"UZN_PLOCH", plat::FieldType::Float, 0},
    {"NEUZN_PLO", plat::FieldType::Float, 0},    {"ZRUSENA", plat::FieldType::Date, 0},
    {"JAKYKOEF", plat::FieldType::String, 1},    {"id", plat::FieldType::Integer, 0},
};

} // namespace polnartest
