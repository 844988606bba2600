#pragma once
// The suite schema (db/schema.sql), embedded in the library at build time.
#include <string_view>

namespace hq::db {
extern const std::string_view kSchemaSql;
}

namespace hq::db {
// The functions of the suite database on PostgreSQL (db/postgresql/functions.sql).
extern const std::string_view kPostgresFunctionsSql;
}  // namespace hq::db
