/*
 * Builds a bracketed, comma-separated list of department ids, for example "[3,7]", from the shops
 * table when strtype is "S" and from the godown table for any other value; no rows give an empty
 * string.
 */
#include "criteria/CriteriaCascades.h"
#include "platform/db/Recordset.h"
#include "state/BasHQReports.h"

namespace hq::criteria {

std::string fnDepartmentIDs(const std::string& strtype) {
    const char* sql = strtype == "S" ? "select DepartmentID from aShops" : "select DepartmentID from aGodown";
    auto rows = moduleConnection()->execute(sql);
    std::string list;
    for (; !rows->eof(); rows->moveNext()) {
        if (!list.empty()) list += ',';
        list += rows->field("DepartmentId").toString();
    }
    return list.empty() ? std::string() : "[" + list + "]";
}

}  // namespace hq::criteria
