/*
 * Builds a DbError from a handle's last SQLite error, with the failing SQL appended.
 */
#include "platform/db/SqliteError.h"

#include <sqlite3.h>

#include <string>

#include "platform/db/SqliteGuard.h"

namespace hq::db {

DbError sqliteError(sqlite3* db, std::string_view sql, long number) {
    std::string description = db ? sqlite3_errmsg(db) : "out of memory";
    if (!sql.empty()) description += " [SQL: " + std::string(sql) + "]";
    DbError error = guardedError(db, std::move(description), kSqliteSource);
    // Only the generic provider number is replaced by the caller's; the busy, timeout and
    // interrupt numbers from guardedError are kept.
    if (error.number() == kErrProvider && number != kErrProvider)
        return DbError(number, kSqliteSource, error.description());
    return error;
}

}  // namespace hq::db
