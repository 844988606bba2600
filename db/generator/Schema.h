#pragma once
// The suite schema (db/schema.sql), embedded in the library at build time.
#include <string_view>

namespace hq::db {
extern const std::string_view kSchemaSql;
}
