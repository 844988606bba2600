/*
 * Supplies spGetAllSubDepartments as a C++ procedure registered with the access layer under its
 * procedure name. The procedure reads its two ids from the caller's parameter list and builds the
 * comma-joined department subtree through subDepartmentList. It then writes that text back into
 * the output parameter. subDepartmentList walks the tree with a recursive query, so the order is
 * the department itself, then each depth level in id order.
 */
#include "db/generator/SuiteProcedures.h"

#include <cctype>
#include <mutex>

#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace hq::demo {
namespace {

// Placeholders are the start department, the company for the anchor row, and the company again for
// every descendant. The depth cap of 64 ends the recursion on a cyclic parent chain, which would
// otherwise loop forever.
constexpr const char* kSubDepartmentsSql =
    "WITH RECURSIVE tree(DepartmentID, Depth) AS ("
    " SELECT DepartmentID, 0 FROM aDepartmentMaster WHERE DepartmentID = ? AND CompanyID = ?"
    " UNION ALL"
    " SELECT d.DepartmentID, t.Depth + 1 FROM aDepartmentMaster d JOIN tree t ON d.ParentDepartmentID = "
    "t.DepartmentID"
    " WHERE d.CompanyID = ? AND t.Depth < 64)"
    " SELECT DepartmentID FROM tree ORDER BY Depth, DepartmentID";

// Names compare byte by byte after tolower, and lengths must match first, so "@intDeptID" matches
// "@INTDEPTID" but not "@intDeptIDs".
hq::db::Parameter* findParameter(std::vector<hq::db::Parameter>& params, std::string_view name) {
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

hq::db::Parameter& requireParameter(std::vector<hq::db::Parameter>& params, std::string_view name) {
    if (auto* p = findParameter(params, name)) return *p;
    // A missing parameter throws rather than defaulting, and names the parameter that was
    // expected.
    throw hq::db::DbError(hq::db::kErrProvider, "spGetAllSubDepartments",
                          "Procedure or function 'spGetAllSubDepartments' expects parameter '" +
                              std::string(name) + "', which was not supplied.");
}

void spGetAllSubDepartments(hq::db::Connection& connection, std::vector<hq::db::Parameter>& params) {
    // toInt results are narrowed to long, the type subDepartmentList takes.
    const long dept = static_cast<long>(requireParameter(params, "@intDeptID").value.toInt());
    const long company = static_cast<long>(requireParameter(params, "@intCompanyID").value.toInt());
    auto& out = requireParameter(params, "@strSubDepartments");
    const std::string list = subDepartmentList(connection, dept, company);
    // An empty list becomes Null in the output parameter rather than empty text, as when the
    // department is not in the company.
    out.value = list.empty() ? hq::db::Value() : hq::db::Value(list);
}

}  // namespace

std::string subDepartmentList(hq::db::Connection& connection, long departmentId, long companyId,
                              std::size_t maxChars) {
    auto rs = connection.executeNative(
        kSubDepartmentsSql, hq::db::CursorType::ForwardOnly,
        {hq::db::Value(departmentId), hq::db::Value(companyId), hq::db::Value(companyId)});
    std::string list;
    for (; !rs->eof(); rs->moveNext()) {
        const std::string id = rs->field(0).toString();
        // This is the length after adding this id, counting a comma only when the list already has
        // something. With maxChars 5, list "12" and id "345" give 2+1+3 = 6, so the loop stops and
        // "12" is returned.
        const std::size_t grown = list.size() + (list.empty() ? 0 : 1) + id.size();
        // Stopping at the first id that does not fit keeps the list a prefix of the tree order,
        // never skipping ahead to a shorter later id.
        if (grown > maxChars) break;
        if (!list.empty()) list += ',';
        list += id;
    }
    return list;
}

void registerSuiteProcedures() {
    // call_once registers exactly once, even when several threads call at the same time.
    static std::once_flag once;
    std::call_once(once, [] { hq::db::registerProcedure("spGetAllSubDepartments", spGetAllSubDepartments); });
}

}  // namespace hq::demo
