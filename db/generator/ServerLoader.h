#pragma once
// Writes the demo suite database into a PostgreSQL server reached through ODBC: the same deterministic
// content as the SQLite demo of the same scale (it is generated into a temporary SQLite file first and
// copied), the schema converted for PostgreSQL (text columns citext, so text compares without regard to
// case as on the suite's server; dates 'YYYY-MM-DD' texts as in SQLite), and the functions of
// db/postgresql/functions.sql.
#include <functional>
#include <string>

namespace hq::demo {

// target: an ODBC connection string or DSN without password; password: from the settings. A database that
// already holds a suite schema is refused unless overwrite is set (then its suite tables and views are
// dropped first). progress, when given, hears one line per step. Throws db::DbError or std::runtime_error.
void writeDemoServer(const std::string& target, const std::string& password, int scale = 1,
                     bool overwrite = false, const std::function<void(const std::string&)>& progress = {},
                     int years = 2);

// The schema statements of the SQLite suite database as PostgreSQL takes them (exposed for tests).
std::string postgresDdl(const std::string& sqliteDdl);

}  // namespace hq::demo
