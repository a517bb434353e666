#pragma once
// The benchmark's scratch database on the private server: the schema's tables
// and a register of generated applications, made once and kept between runs.

#include "platform/sql/SqlConnection.h"

#include <QString>
#include <memory>

namespace bench
{

struct ServerSettings {
    QString host;
    int port = 0;
    QString user;
    QString password;
};

// Section LogON of the settings file that env POLNAR_SQL_SETTINGS names.
ServerSettings serverSettings();

inline constexpr char kBenchDatabase[] = "polnar_scratch_bench";

// A connection to the scratch database with the schema's tables.
std::unique_ptr<plat::SqlConnection> benchDatabase(const ServerSettings &settings);

// A connection to the scratch database holding `rows` applications, none cancelled.
std::unique_ptr<plat::SqlConnection> applicationsDatabase(const ServerSettings &settings, int rows);

} // namespace bench
