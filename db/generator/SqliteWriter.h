#pragma once
// A small writer over the sqlite3 C API for building suite databases: the demo generator and the test
// fixtures. The module itself never writes; it reads through hq::db::Connection.
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hq::demo {

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;

    // Binds the values to the placeholders in order, runs the statement to its end and resets it.
    void run(const std::vector<hq::db::Value>& values);

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteWriter {
  public:
    // ":memory:" gives an in-memory database. The file is created when missing.
    explicit SqliteWriter(const std::string& path);
    ~SqliteWriter();
    SqliteWriter(const SqliteWriter&) = delete;
    SqliteWriter& operator=(const SqliteWriter&) = delete;

    // Runs one or more statements without parameters.
    void exec(std::string_view sql);
    // Runs one statement with parameters bound in order; returns the new row's id.
    long long insert(std::string_view sql, const std::vector<hq::db::Value>& values);
    Statement prepare(std::string_view sql) { return Statement(db_, sql); }
    long long lastInsertId() const;

    sqlite3* handle() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// Throws hq::db::DbError with SQLite's message when rc is not a success code.
void checkSqlite(sqlite3* db, int rc, std::string_view what);

}  // namespace hq::demo
