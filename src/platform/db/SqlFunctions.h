#pragma once
// SQL functions that the server dialect relies on and SQLite lacks, registered on every connection the
// access layer opens or wraps. The dialect translation calls them under the names declared here.
struct sqlite3;

namespace hq::db {

// getdate(), len(s), charindex(find, s[, start]), hq_left(s, n), hq_right(s, n), hq_dateadd('unit', n, d),
// hq_replace(s, find, with) (case-insensitive, as the server's default collation compares), hq_isodate(s).
void registerDialectFunctions(sqlite3* db);

}  // namespace hq::db
