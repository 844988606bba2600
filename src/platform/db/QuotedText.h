#pragma once
// Text that goes between single quotes, in SQL or in a report formula: both languages escape a quote inside
// a literal by doubling it, so one routine serves both.
#include <string>
#include <string_view>

namespace hq::db {

std::string doubledQuotes(std::string_view text);

}  // namespace hq::db
