#pragma once
// Stored procedures of the suite database that the module calls through Command. On SQLite they are C++
// bodies registered under the procedure's name.
#include <string>

namespace hq::db {
class Connection;
}

namespace hq::demo {

// Registers every suite procedure with the access layer. Safe to call more than once.
void registerSuiteProcedures();

// The department and all departments below it in the company, as comma-joined ids without blanks: the
// department first, then its sub-departments level by level. Whole ids only, at most maxChars characters
// (ids that do not fit are left out rather than cut). Empty when the department is not in the company.
std::string subDepartmentList(hq::db::Connection& connection, long departmentId, long companyId,
                              std::size_t maxChars = 500);

}  // namespace hq::demo
