#pragma once
// One prepared SQLite statement, stepped row by row so a report never holds more than the row it is on.
#include <sqlite3.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/db/Value.h"

namespace hq::engine {

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Calls bind for every parameter the SQL names (":name"); the callback returns its value.
    void bindAll(const std::function<db::Value(const std::string& name)>& bind);

    bool step();  // true while there is a row
    int columnCount() const;
    std::string columnName(int i) const;
    std::string declaredType(int i) const;
    db::Value value(int i) const;

  private:
    [[noreturn]] void fail() const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace hq::engine
