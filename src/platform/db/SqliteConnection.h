#pragma once
// The embedded backend: one SQLite file, opened read-only. The suite's server procedures it needs
// (spGetAllSubDepartments) are C++ bodies registered with this backend.
#include <string>

#include "platform/db/Connection.h"

struct sqlite3;

namespace hq::db {

class SqliteConnection final : public Connection {
  public:
    SqliteConnection(sqlite3* handle, bool owned, std::string path);
    ~SqliteConnection() override;

    bool isOpen() const override { return db_ != nullptr; }
    const Dialect& dialect() const override { return sqliteDialect(); }
    std::unique_ptr<Recordset> executeNative(std::string_view sql,
                                             CursorType cursor = CursorType::ForwardOnly,
                                             const std::vector<Value>& params = {}) override;
    std::unique_ptr<Statement> prepare(std::string_view sql) override;
    void callProcedure(const std::string& name, std::vector<Parameter>& params) override;
    void setQueryLimits(const QueryLimits& limits) override;
    void interrupt() override;

    sqlite3* handle() const { return db_; }

  private:
    sqlite3* db_;
    bool owned_;
};

}  // namespace hq::db
