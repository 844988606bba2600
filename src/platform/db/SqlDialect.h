#pragma once
// Rewrites the server-dialect SQL that the module sends into SQLite's dialect at token level: isnull(a,b),
// string "+" concatenation, DateAdd(unit, n, d), cast(x as varchar), and the other constructs the module's
// texts use. Literals are never changed.
#include <string>
#include <string_view>

namespace hq::db {

std::string translateToSqlite(std::string_view serverSql);

}  // namespace hq::db
