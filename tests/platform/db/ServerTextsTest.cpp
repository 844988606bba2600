#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "platform/db/Connection.h"
#include "platform/db/SqlDialect.h"

namespace hq::db {
namespace {

// Every server text the module sends must come out as SQLite that parses and names only known functions.
// The tables are not here (the suite schema's own test runs the texts against it), so "no such table" and
// "no such column" are the only refusals accepted.
TEST(ServerTexts, TranslateToValidSqlite) {
    std::ifstream in(std::string(HQ_SOURCE_DIR) + "/tests/db/server_sql_texts.txt");
    ASSERT_TRUE(in) << "corpus missing";
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    auto connection = Connection::wrapSqlite(db);  // registers the dialect functions
    std::string line, name, sql;
    int checked = 0;
    auto check = [&] {
        if (name.empty()) return;
        const std::string translated = translateToSqlite(sql);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, translated.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            const std::string error = sqlite3_errmsg(db);
            EXPECT_TRUE(error.rfind("no such table", 0) == 0 || error.rfind("no such column", 0) == 0)
                << name << ": " << error << "\n"
                << translated;
        }
        sqlite3_finalize(stmt);
        ++checked;
    };
    while (std::getline(in, line)) {
        if (line.rfind("-- case: ", 0) == 0) {
            check();
            name = line.substr(9);
            sql.clear();
        } else {
            sql += (sql.empty() ? "" : "\n") + line;
        }
    }
    check();
    EXPECT_GT(checked, 100);
    connection.reset();
    sqlite3_close(db);
}

}  // namespace
}  // namespace hq::db
