#pragma once
// One prepared statement of the engine, on the connection the engine logged on with, stepped row by row so
// a report never holds more than the row it is on. Database faults are reported as the engine's own.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace hq::engine {

class Statement {
  public:
    Statement(db::Connection& db, std::string_view sql);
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
    std::unique_ptr<db::Statement> stmt_;
};

}  // namespace hq::engine
