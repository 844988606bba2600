#pragma once
// The suite's server procedures that the module calls through Command, as C++ bodies of the SQLite
// backend. A suite server has its own (db/procedures/server/).
#include <cstddef>
#include <string>

namespace hq::db {

class Connection;

// Registers every procedure with the SQLite backend. Safe to call more than once; every SQLite connection
// calls it when it is made.
void registerSqliteProcedures();

// The department and all departments below it in the company, as comma-joined ids without blanks: the
// department first, then its sub-departments level by level. Whole ids only, at most maxChars characters
// (ids that do not fit are left out rather than cut). Empty when the department is not in the company.
std::string subDepartmentList(Connection& connection, long departmentId, long companyId,
                              std::size_t maxChars = 500);

}  // namespace hq::db
