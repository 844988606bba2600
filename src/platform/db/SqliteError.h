#pragma once
// Turns SQLite failures into the error shape the rest of the module reports.
#include <string_view>

#include "platform/db/DbError.h"

struct sqlite3;

namespace hq::db {

inline constexpr const char* kSqliteSource = "hq.db.sqlite";

// The handle's last message, followed by the statement that failed so that the error log shows it.
DbError sqliteError(sqlite3* db, std::string_view sql, long number = kErrProvider);

}  // namespace hq::db
