#pragma once
// Rewrites the server-dialect SQL that the module sends into SQLite's dialect at token level: isnull(a,b),
// string "+" concatenation, DateAdd(unit, n, d), cast(x as varchar), and the other constructs the module's
// texts use. Literals are never changed.
#include <string>
#include <string_view>

namespace hq::db {

std::string translateToSqlite(std::string_view serverSql);

// The same texts for PostgreSQL: isnull becomes coalesce, "+" on text becomes "||", top becomes limit, the
// server's type names become PostgreSQL's, quoted names fold to lower case as unquoted ones do. The functions
// the texts call that PostgreSQL lacks (getdate, len, charindex, hq_left, hq_right, hq_replace, hq_dateadd,
// hq_isodate) are created with the schema (db/postgresql/schema.sql).
std::string translateToPostgreSql(std::string_view serverSql);

}  // namespace hq::db
