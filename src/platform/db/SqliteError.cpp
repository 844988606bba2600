#include "platform/db/SqliteError.h"

#include <sqlite3.h>

#include <string>

namespace hq::db {

DbError sqliteError(sqlite3* db, std::string_view sql, long number) {
    std::string description = db ? sqlite3_errmsg(db) : "out of memory";
    if (!sql.empty()) description += " [SQL: " + std::string(sql) + "]";
    return DbError(number, kSqliteSource, std::move(description));
}

}  // namespace hq::db
