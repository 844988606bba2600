#pragma once
// The open connection to the suite database. The module only reads: the SQLite backend opens the file
// read-only. SQL is written in the suite's server dialect and translated by the backend before it runs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/QueryLimits.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

struct sqlite3;

namespace hq::db {

class Command;

class Connection {
public:
    // A closed connection: every query on it fails with kErrClosedConnection.
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing SQLite suite database read-only. A missing file is an error, never a new database.
    static std::shared_ptr<Connection> openSqlite(const std::string& path);
    // Wraps an SQLite handle that a test fixture or the demo generator owns (not closed by this object).
    static std::shared_ptr<Connection> wrapSqlite(sqlite3* handle);

    bool isOpen() const;

    // A query waits for a locked database up to limits.busyWait and runs at most limits.timeLimit; then it
    // fails with kErrBusy or kErrTimeout (see DbError::notice for what the user is told).
    void setQueryLimits(const QueryLimits& limits);
    // Stops the query running on this connection (from a cancel button or a watchdog); it fails with
    // kErrInterrupted.
    void interrupt();
    const std::string& path() const { return path_; }

    // Runs a query written in the server dialect. Parameters bind to "?" placeholders in order.
    std::unique_ptr<Recordset> execute(std::string_view sql, CursorType cursor = CursorType::ForwardOnly,
                                       const std::vector<Value>& params = {});
    // Same, for SQL already in the SQLite dialect (report files and the formula compiler emit it).
    std::unique_ptr<Recordset> executeNative(std::string_view sql, CursorType cursor = CursorType::ForwardOnly,
                                             const std::vector<Value>& params = {});
    // First field of the first row, Null when there is no row.
    Value scalar(std::string_view sql, const std::vector<Value>& params = {});

    sqlite3* nativeHandle() const { return db_; }

private:
    friend class Command;
    std::unique_ptr<Recordset> open(std::string_view sql, CursorType cursor, const std::vector<Value>& params);
    void requireOpen() const;

    sqlite3* db_ = nullptr;
    bool owned_ = false;
    std::string path_;
};

}  // namespace hq::db
