#pragma once
// How the scope routines reach the database: counts and single fields through the data-access component
// the window's load created, whole result sets on the host's connection.
#include <cstdint>
#include <string>
#include <string_view>

#include "state/BasHQReports.h"

namespace hq::components {
class clsCoreDB;
}

namespace hq::scope {

// The load's data-access component; HqError when the load has not created it yet.
components::clsCoreDB& coreDB(BasHQReports& state);
// The host's connection; HqError when the host gave none.
db::Connection& connection(BasHQReports& state);

// Sets strTableName to the table text and reads the count expression as a whole number.
std::int64_t countRows(BasHQReports& state, std::string tableText, std::string_view countExpression);

}  // namespace hq::scope
