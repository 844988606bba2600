/*
 * Gives the SQLite backend a C++ body for the spGetAllSubDepartments procedure.
 * registerSqliteProcedures adds it to the procedure registry once per process. The body finds its
 * inputs in the caller's parameter list by name without regard to case, builds the list with
 * subDepartmentList and writes it back into the output parameter. subDepartmentList runs one
 * recursive query through the connection's native path and joins the ids as it streams them.
 */
#include "platform/db/SqliteProcedures.h"

#include <cctype>
#include <mutex>

#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace hq::db {
namespace {

// Walks down from the given department and stays inside the company at every level. The depth cap
// of 64 stops a cycle of parent links from recursing for ever, and ordering by depth gives the
// level-by-level order.
constexpr const char* kSubDepartmentsSql =
    "WITH RECURSIVE tree(DepartmentID, Depth) AS ("
    " SELECT DepartmentID, 0 FROM aDepartmentMaster WHERE DepartmentID = ? AND CompanyID = ?"
    " UNION ALL"
    " SELECT d.DepartmentID, t.Depth + 1 FROM aDepartmentMaster d JOIN tree t ON d.ParentDepartmentID = "
    "t.DepartmentID"
    " WHERE d.CompanyID = ? AND t.Depth < 64)"
    " SELECT DepartmentID FROM tree ORDER BY Depth, DepartmentID";

Parameter* findParameter(std::vector<Parameter>& params, std::string_view name) {
    for (auto& p : params) {
        if (p.name.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(p.name[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return &p;
    }
    return nullptr;
}

Parameter& requireParameter(std::vector<Parameter>& params, std::string_view name) {
    if (auto* p = findParameter(params, name)) return *p;
    throw DbError(kErrProvider, "spGetAllSubDepartments",
                  "Procedure or function 'spGetAllSubDepartments' expects parameter '" + std::string(name) +
                      "', which was not supplied.");
}

void spGetAllSubDepartments(Connection& connection, std::vector<Parameter>& params) {
    const long dept = static_cast<long>(requireParameter(params, "@intDeptID").value.toInt());
    const long company = static_cast<long>(requireParameter(params, "@intCompanyID").value.toInt());
    auto& out = requireParameter(params, "@strSubDepartments");
    const std::string list = subDepartmentList(connection, dept, company);
    // An empty list, which happens when the department is not in the company, becomes Null rather
    // than an empty text.
    out.value = list.empty() ? Value() : Value(list);
}

}  // namespace

std::string subDepartmentList(Connection& connection, long departmentId, long companyId,
                              std::size_t maxChars) {
    auto rs = connection.executeNative(kSubDepartmentsSql, CursorType::ForwardOnly,
                                       {Value(departmentId), Value(companyId), Value(companyId)});
    std::string list;
    for (; !rs->eof(); rs->moveNext()) {
        const std::string id = rs->field(0).toString();
        // This is the length the list would reach with this id and its comma. With list "12,7" (4
        // characters) and id "305", grown is 4+1+3=8. Once that passes maxChars the loop stops, so
        // later ids are dropped even when they are shorter.
        const std::size_t grown = list.size() + (list.empty() ? 0 : 1) + id.size();
        if (grown > maxChars) break;
        if (!list.empty()) list += ',';
        list += id;
    }
    return list;
}

void registerSqliteProcedures() {
    // call_once registers only once, however many calls come and from whichever threads.
    static std::once_flag once;
    std::call_once(once, [] { registerProcedure("spGetAllSubDepartments", spGetAllSubDepartments); });
}

}  // namespace hq::db
