/*
 * Declares SqliteStatement, which owns one prepared statement on a borrowed handle and finalizes
 * it when destroyed. Copying is deleted so that the statement is finalized only once.
 */
#pragma once
// db::Statement over a prepared SQLite statement; SQLite reads ":name" parameters itself.
#include <string_view>

#include "platform/db/Statement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hq::db {

class SqliteStatement final : public Statement {
  public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    const std::vector<std::string>& parameterNames() const override { return names_; }
    void bind(const std::string& name, const Value& value) override;
    bool step() override;
    int columnCount() const override;
    std::string columnName(int i) const override;
    std::string declaredType(int i) const override;
    Value value(int i) const override;

  private:
    // Throws the handle's last error; noreturn lets step end without a return after it.
    [[noreturn]] void fail() const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string sql_;
    std::vector<std::string> names_;
};

}  // namespace hq::db
