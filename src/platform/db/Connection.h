#pragma once
// The one door to the suite database for everything in the module, the report engine included. The module
// only reads: every backend opens its session read-only. SQL is written in the suite's server dialect and
// translated by the connection's dialect before it runs; the engine's own SQL is written for the dialect.
//
// A default-constructed Connection is closed: every query on it fails with kErrClosedConnection. The
// backends (SQLite, ODBC) derive from it.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Dialect.h"
#include "platform/db/QueryLimits.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"
#include "platform/db/Value.h"

struct sqlite3;

namespace hq::db {

struct Parameter;

// What opening a server connection needs besides its target.
struct OpenOptions {
    // The server login's password: from the settings only (HQ_DB_PASSWORD or the settings file), never
    // from the command line. Unused by SQLite.
    std::string password;
    // A server statement that runs longer is cancelled and fails with kErrTimeout.
    std::chrono::seconds queryTimeout{60};
};

class Connection {
  public:
    Connection();
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens what a login names: a file path (an existing SQLite suite database) or "odbc:" followed by an
    // ODBC connection string or DSN. Throws DbError.
    static std::shared_ptr<Connection> open(const std::string& target, const OpenOptions& options = {});
    // Opens an existing SQLite suite database read-only. A missing file is an error, never a new database.
    static std::shared_ptr<Connection> openSqlite(const std::string& path);
    // Wraps an SQLite handle that a test fixture or the demo generator owns (not closed by this object).
    static std::shared_ptr<Connection> wrapSqlite(sqlite3* handle);

    virtual bool isOpen() const { return false; }

    // A query waits for a locked database up to limits.busyWait and runs at most limits.timeLimit; then it
    // fails with kErrBusy or kErrTimeout (see DbError::notice for what the user is told). A server counts
    // the time limit in whole seconds and leaves waiting for locks to itself.
    virtual void setQueryLimits(const QueryLimits&) {}

    // What the connection reaches, for messages: the SQLite file, or the ODBC target without secrets.
    const std::string& path() const { return path_; }
    virtual const Dialect& dialect() const { return sqliteDialect(); }

    // Runs a query written in the server dialect. Parameters bind to "?" placeholders in order.
    std::unique_ptr<Recordset> execute(std::string_view sql, CursorType cursor = CursorType::ForwardOnly,
                                       const std::vector<Value>& params = {});
    // Same, for SQL already in the connection's dialect.
    virtual std::unique_ptr<Recordset> executeNative(std::string_view sql,
                                                     CursorType cursor = CursorType::ForwardOnly,
                                                     const std::vector<Value>& params = {});
    // Prepares one statement in the connection's dialect with named ":name" parameters.
    virtual std::unique_ptr<Statement> prepare(std::string_view sql);
    // First field of the first row, Null when there is no row.
    Value scalar(std::string_view sql, const std::vector<Value>& params = {});

    // Runs a stored procedure of the database; output parameters are written back.
    virtual void callProcedure(const std::string& name, std::vector<Parameter>& params);

    // Stops the statement running on this connection from another thread (a cancel button or a watchdog);
    // it fails with kErrInterrupted.
    virtual void interrupt() {}

    void requireOpen() const;

    // Called with every statement a server connection sends, as sent ("?" markers) and with its parameter
    // values in marker order: benchmarks run the same SQL bare beside the module. Unused by SQLite, whose
    // own statement trace serves there.
    using StatementObserver = std::function<void(const std::string& sql, const std::vector<Value>& values)>;
    void observeStatements(StatementObserver observer) { observer_ = std::move(observer); }

  protected:
    std::string path_;
    StatementObserver observer_;
};

// The SQLite handle under a connection, or nullptr when it is not an SQLite connection (benchmarks and
// test fixtures trace or seed the database through it).
sqlite3* sqliteHandle(const Connection& connection);

}  // namespace hq::db
