/*
 * Wraps the sqlite3 C API for building databases. SqliteWriter owns one connection, opened
 * read-write and created when missing, with foreign keys switched on. It hands out Statement
 * objects, each owning one prepared statement on that connection. exec runs parameterless SQL
 * text, and insert prepares a statement, runs it once and reports the connection's last rowid.
 * Every failing SQLite code is turned into a DbError through checkSqlite, so callers see
 * exceptions rather than return codes.
 */
#include "db/generator/SqliteWriter.h"

#include <sqlite3.h>

#include <variant>

#include "platform/db/DbError.h"

namespace hq::demo {

void checkSqlite(sqlite3* db, int rc, std::string_view what) {
    // SQLITE_DONE and SQLITE_ROW count as success too, because step results pass through here as
    // well as prepare and bind codes.
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    // Without a connection handle only the generic text for the code exists; with one, the
    // connection's last error message is more specific.
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw hq::db::DbError(hq::db::kErrProvider, "SQLite", std::string(what) + ": " + message);
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // Passing the byte length means the SQL text need not be null-terminated.
    checkSqlite(db_, sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr),
                "prepare");
}

Statement::~Statement() {
    // Finalizing a null statement, as a move leaves behind, is a no-op.
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
    // Nulling the source's handle hands ownership over, so only one destructor finalizes the
    // statement.
    other.stmt_ = nullptr;
}

void Statement::run(const std::vector<hq::db::Value>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        // SQLite numbers placeholders from 1.
        const int slot = static_cast<int>(i + 1);
        const auto& raw = values[i].raw();
        int rc = SQLITE_OK;
        // Any variant alternative other than int64, double or string binds as NULL.
        if (std::holds_alternative<std::int64_t>(raw)) {
            rc = sqlite3_bind_int64(stmt_, slot, std::get<std::int64_t>(raw));
        } else if (std::holds_alternative<double>(raw)) {
            rc = sqlite3_bind_double(stmt_, slot, std::get<double>(raw));
        } else if (std::holds_alternative<std::string>(raw)) {
            const auto& s = std::get<std::string>(raw);
            // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on the
            // caller's strings staying alive.
            rc = sqlite3_bind_text(stmt_, slot, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(stmt_, slot);
        }
        checkSqlite(db_, rc, "bind");
    }
    int rc;
    // Steps until no more rows come and discards them, so a SELECT run here only executes; rc ends
    // as SQLITE_DONE or an error code.
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    // Reset and clear happen before the check, so the statement is reusable even when the run
    // failed and the exception leaves.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    // The statement's own SQL text is the error's context.
    checkSqlite(db_, rc, sqlite3_sql(stmt_));
}

SqliteWriter::SqliteWriter(const std::string& path) {
    // On failure SQLite may still allocate a handle, which carries the message and must be closed.
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw hq::db::DbError(hq::db::kErrOpen, "SQLite", "cannot open '" + path + "': " + message);
    }
    // SQLite leaves foreign key enforcement off per connection unless asked, so each writer turns
    // it on.
    exec("PRAGMA foreign_keys = ON");
}

SqliteWriter::~SqliteWriter() {
    sqlite3_close(db_);
}

void SqliteWriter::exec(std::string_view sql) {
    char* error = nullptr;
    const std::string text(sql);
    // sqlite3_exec runs every statement in the text in turn and stops at the first error.
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        // The message is allocated by SQLite and must be released with sqlite3_free, so it is
        // copied first for the exception.
        sqlite3_free(error);
        throw hq::db::DbError(hq::db::kErrProvider, "SQLite", message);
    }
}

long long SqliteWriter::insert(std::string_view sql, const std::vector<hq::db::Value>& values) {
    // The temporary Statement is finalized at the end of this expression; the id comes from the
    // connection, so a non-insert statement reports the previous insert's rowid.
    prepare(sql).run(values);
    return lastInsertId();
}

long long SqliteWriter::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

}  // namespace hq::demo
