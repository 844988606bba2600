#pragma once
// The server backend: a database reached through an ODBC driver manager (unixODBC), PostgreSQL through
// psqlODBC, SQL Server through FreeTDS or a vendor driver. The session is read-only: PostgreSQL sessions run
// with default_transaction_read_only; on SQL Server the connection asks for ApplicationIntent=ReadOnly and
// runs every statement inside a transaction that is rolled back when the statement is done, so a write that
// slipped through would not stay.
//
// A lost connection fails the statement with kErrConnectionLost and the next statement connects again.
// Every statement has a time limit (SQL_ATTR_QUERY_TIMEOUT) and interrupt() cancels the running one
// (SQLCancel), so a slow server never holds the window for good.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace hq::db {

class OdbcStatement;

class OdbcConnection final : public Connection {
  public:
    // target: an ODBC connection string ("Driver=...;Server=...") or a DSN name. Throws DbError.
    // readWrite is for the demo loader only (see ServerLoading.h).
    static std::shared_ptr<OdbcConnection> open(const std::string& target, const OpenOptions& options,
                                                bool readWrite = false);
    ~OdbcConnection() override;

    bool isOpen() const override { return dbc_ != nullptr || broken_; }
    const Dialect& dialect() const override { return *dialect_; }
    std::unique_ptr<Recordset> executeNative(std::string_view sql,
                                             CursorType cursor = CursorType::ForwardOnly,
                                             const std::vector<Value>& params = {}) override;
    std::unique_ptr<Statement> prepare(std::string_view sql) override;
    void callProcedure(const std::string& name, std::vector<Parameter>& params) override;
    void setQueryLimits(const QueryLimits& limits) override;
    void interrupt() override;

    // What the driver manager says the server is (for messages and tests).
    const std::string& serverName() const { return dbmsName_; }

  private:
    friend class OdbcStatement;
    OdbcConnection(std::string connectionText, OpenOptions options);
    void connect();
    void disconnect();
    // Connects again when the last statement found the connection lost.
    void ensureConnected();
    // The error for a failed call on handle, with the password taken out of whatever the driver says.
    DbError failure(short handleType, void* handle, std::string_view sql, const char* what);
    void requireOneStatement(std::string_view sql) const;
    std::unique_ptr<Recordset> run(std::string_view sql, CursorType cursor, const std::vector<Value>& params);
    void running(void* stmt);
    void finished(void* stmt);

    std::string connectionText_;  // without the password
    OpenOptions options_;
    void* env_ = nullptr;
    void* dbc_ = nullptr;
    bool broken_ = false;
    bool rollbackEachStatement_ = false;
    bool readWrite_ = false;
    const Dialect* dialect_ = nullptr;
    std::string dbmsName_;
    std::mutex runningMutex_;
    void* running_ = nullptr;
    std::atomic<bool> interrupted_{false};
};

}  // namespace hq::db
