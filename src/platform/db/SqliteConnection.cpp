/*
 * A Connection backed by one SQLite handle. openSqlite checks the path, opens the file read-only
 * and proves that it reads as a database, while wrapSqlite adopts a caller's handle without owning
 * it. Either way the constructor registers the procedures, the dialect functions and the query
 * guard. executeNative prepares exactly one statement, binds its parameters and hands the
 * statement to a recordset, which then owns it. On an owned handle the destructor removes the
 * guard before closing.
 */
#include "platform/db/SqliteConnection.h"

#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/SqliteError.h"
#include "platform/db/SqliteGuard.h"
#include "platform/db/SqliteProcedures.h"
#include "platform/db/SqliteRecordset.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/StoredProcedures.h"

namespace hq::db {
namespace {

// The parameter count must match exactly. Binding is 1-based, and values that are not null,
// integer or real are bound as text, which SQLite copies.
void bindAll(sqlite3_stmt* stmt, const std::vector<Value>& params, std::string_view sql) {
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(params.size())) {
        throw DbError(kErrProvider, kSqliteSource,
                      "The statement takes " + std::to_string(expected) + " parameters, " +
                          std::to_string(params.size()) + " were given. [SQL: " + std::string(sql) + "]");
    }
    for (int i = 0; i < expected; ++i) {
        const Value& v = params[i];
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else if (v.isInteger()) {
            rc = sqlite3_bind_int64(stmt, i + 1, v.toInt());
        } else if (v.isReal()) {
            rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
        } else {
            const auto& text = std::get<std::string>(v.raw());
            rc = sqlite3_bind_text(stmt, i + 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        // The message is read from the statement's handle so that it describes this bind.
        if (rc != SQLITE_OK) throw sqliteError(sqlite3_db_handle(stmt), sql);
    }
}

}  // namespace

SqliteConnection::SqliteConnection(sqlite3* handle, bool owned, std::string path)
    : db_(handle), owned_(owned) {
    path_ = std::move(path);
    registerSqliteProcedures();
    // A null handle, as from wrapSqlite(nullptr), gets no functions and no guard; isOpen then
    // reports false.
    if (db_) {
        registerDialectFunctions(db_);
        guardSqlite(db_, defaultQueryLimits());
    }
}

SqliteConnection::~SqliteConnection() {
    // close_v2 defers the close until result sets still open on this handle are finished.
    if (owned_ && db_) {
        // Handlers are removed before their guard is erased, so that no callback runs against a
        // destroyed guard.
        unguardSqlite(db_);
        sqlite3_close_v2(db_);
    }
    // A borrowed handle keeps its guard: its owner may go on using it, and may already have closed it.
}

std::shared_ptr<Connection> Connection::openSqlite(const std::string& path) {
    std::error_code ec;
    // Passing an error_code makes filesystem errors yield false instead of throwing; an
    // unreachable path then reports "does not exist".
    if (std::filesystem::is_directory(path, ec)) {
        throw DbError(kErrOpen, kSqliteSource,
                      "The database path '" + path + "' is a directory, not a file.");
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw DbError(kErrOpen, kSqliteSource, "The database file '" + path + "' does not exist.");
    }
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's internal locking, so one handle must be used by one thread at a time.
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The message is built before the close, since it belongs to the handle; open may hand
        // back a handle even on failure, and close_v2 accepts a null handle.
        DbError error(kErrOpen, kSqliteSource,
                      "The database file '" + path +
                          "' cannot be opened: " + (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close_v2(db);
        throw error;
    }
    // The connection owns the handle from here on, so if the checks below throw, its destructor
    // closes the handle.
    auto connection = std::make_shared<SqliteConnection>(db, true, path);
    // The read-only flag guards the file; query_only also refuses writes to attached or temporary databases.
    if (sqlite3_exec(db, "PRAGMA query_only=1", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The extended error code is masked to its primary code. The second statement reads the
        // schema, so that a locked file or one that is not a database fails now rather than at the
        // first query.
        if ((sqlite3_errcode(db) & 0xff) == SQLITE_BUSY)
            throw DbError(kErrBusy, kSqliteSource,
                          "The database file '" + path +
                              "' is busy: another program is writing to it. Please try again in a moment.");
        throw DbError(kErrOpen, kSqliteSource,
                      "The file '" + path + "' is not a readable suite database: " + sqlite3_errmsg(db));
    }
    return connection;
}

std::shared_ptr<Connection> Connection::wrapSqlite(sqlite3* handle) {
    std::string path;
    if (handle) {
        // The file name of the "main" database; a null handle leaves the path empty.
        const char* file = sqlite3_db_filename(handle, "main");
        path = file ? file : "";
    }
    return std::make_shared<SqliteConnection>(handle, false, path);
}

sqlite3* sqliteHandle(const Connection& connection) {
    const auto* sqlite = dynamic_cast<const SqliteConnection*>(&connection);
    // A connection of any other backend yields nullptr.
    return sqlite ? sqlite->handle() : nullptr;
}

std::unique_ptr<Recordset> SqliteConnection::executeNative(std::string_view sql, CursorType cursor,
                                                           const std::vector<Value>& params) {
    requireOpen();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // The explicit length lets the text end without a terminating NUL; tail points just past the
    // first statement.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK) {
        throw sqliteError(db_, sql);
    }
    // A text of only blanks or comments prepares to no statement.
    if (!stmt) throw DbError(kErrProvider, kSqliteSource, "The SQL text holds no statement.");
    // A second statement would otherwise be dropped without a word.
    if (!holdsNoStatement(std::string_view(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail)))) {
        sqlite3_finalize(stmt);
        throw DbError(kErrProvider, kSqliteSource,
                      "Only one statement may be run at a time. [SQL: " + std::string(sql) + "]");
    }
    // The statement is finalized on a failed bind, since no recordset has taken it yet.
    try {
        bindAll(stmt, params, sql);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    // The recordset takes over the statement and its finalizing.
    if (cursor == CursorType::Keyset) return std::make_unique<KeysetRecordset>(stmt, std::string(sql));
    return std::make_unique<ForwardOnlyRecordset>(stmt, std::string(sql));
}

std::unique_ptr<Statement> SqliteConnection::prepare(std::string_view sql) {
    requireOpen();
    return std::make_unique<SqliteStatement>(db_, sql);
}

void SqliteConnection::callProcedure(const std::string& name, std::vector<Parameter>& params) {
    requireOpen();
    auto body = findProcedure(name);
    // The body receives this connection and may write results back into params.
    if (!body) throw DbError(kErrProvider, kSqliteSource, "Could not find stored procedure '" + name + "'.");
    (*body)(*this, params);
}

void SqliteConnection::setQueryLimits(const QueryLimits& limits) {
    // Re-guarding also resets the busy and stop state kept for the handle.
    guardSqlite(db_, limits);
}

void SqliteConnection::interrupt() {
    // Marks the stop as requested, so that the error reads as an interruption rather than a
    // timeout; SQLite allows this call from another thread.
    interruptSqlite(db_);
}

}  // namespace hq::db
