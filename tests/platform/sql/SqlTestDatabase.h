#pragma once
// SQL tests run against the private server that the CTest fixture starts
// (scripts/mariadb-local); env POLNAR_SQL_SETTINGS names its settings file.
// Each test program works in a scratch database of its own, named after the
// program, which a test makes afresh, so programs never see each other's rows.

#include "platform/sql/SqlConnection.h"

#include <gtest/gtest.h>
#include <memory>

namespace polnartest
{

// A connection whose properties are the fixture's settings (section LogON of
// the settings file), not yet connected.
std::unique_ptr<plat::SqlConnection> fixtureConnection();

// Drops and creates this program's scratch database with the tables of
// sql/schema.sql and returns a connection to it.
std::unique_ptr<plat::SqlConnection> freshScratchDatabase();

// A test with a fresh scratch database holding the schema's tables.
class SqlTest : public ::testing::Test
{
protected:
    void SetUp() override { m_db = freshScratchDatabase(); }
    plat::SqlConnection &db() { return *m_db; }

private:
    std::unique_ptr<plat::SqlConnection> m_db;
};

} // namespace polnartest
