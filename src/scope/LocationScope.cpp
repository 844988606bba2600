#include "scope/LocationScope.h"

#include <string>

#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "scope/IdList.h"
#include "scope/ScopeAccess.h"
#include "state/HqError.h"

namespace hq::scope {
namespace {

// The texts that differ between the shop list and the godown list.
struct LocationTexts {
    const char* byDepartmentList;  // "... where departmentID in("
    const char* byDepartment;      // "... where departmentID="
    const char* byCompany;         // head office: the whole company
    const char* rightsTable;       // the group's rows, for the count
    const char* excluded;          // locations of the scope the group has no right to
    const char* excludedTable;
    const char* allowed;  // restriction to the group's rows
};

constexpr LocationTexts kShops{
    "Select shopID from aShops where departmentID in(",
    "Select shopID from aShops where departmentID=",
    "Select ShopId from Ashops where CompanyID=",
    "aUserGroupShopDetails where userGroupID=",
    " and shopid not in (Select ShopId from  ",
    " aUserGroupShopDetails where userGroupID=",
    " and Shopid In (Select ShopId from aUserGroupShopDetails where userGroupID=",
};

constexpr LocationTexts kGodowns{
    "Select godownID from aGodown where departmentID in(",
    "Select godownID from aGodown where departmentID=",
    "Select godownID from aGodown where  companyID=",
    "aUserGroupGodownDetails where userGroupID=",
    " and Godownid not in (Select GodownId from  ",
    " aUserGroupGodownDetails where userGroupID=",
    " and Godownid In (Select GodownId from aUserGroupGodownDetails where userGroupID=",
};

std::string baseQuery(const BasHQReports& state, const LocationTexts& texts) {
    const std::string company = std::to_string(state.intCompanyID);
    if (state.intDepartmentID == 0) return texts.byCompany + company;
    // An empty list would leave "departmentID=" without a value: say so instead of sending broken SQL.
    if (state.strDepartmentIDs.empty())
        throw HqError(
            5, "hq.scope",
            "No department list is known for department " + std::to_string(state.intDepartmentID) + ".");
    const std::string& departments = state.strDepartmentIDs;
    if (hasComma(departments)) return texts.byDepartmentList + departments + ") and companyID=" + company;
    return texts.byDepartment + departments + " and companyID=" + company;
}

// Builds one id list; returns whether the group's rights cut away at least one location of the scope.
bool computeLocationList(BasHQReports& state, const LocationTexts& texts, std::string& ids) {
    const std::string group = std::to_string(state.intUserGroupID);
    std::string query = baseQuery(state, texts);
    bool filterApplies = false;
    if (countRows(state, texts.rightsTable + group, "Count (*)") > 0) {
        auto excluded = connection(state).execute(query + texts.excluded + texts.excludedTable + group + " )",
                                                  db::CursorType::Keyset);
        filterApplies = excluded->recordCount() > 0;
        excluded.reset();
        query += texts.allowed + group + " )";
    }
    std::string list;
    for (auto rs = connection(state).execute(query); !rs->eof(); rs->moveNext()) appendId(list, rs->field(0));
    ids = list.empty() ? "0" : list;
    return filterApplies;
}

}  // namespace

void computeDepartmentList(BasHQReports& state) {
    db::Command command(state.adocon, "spGetAllSubDepartments");
    command.addParameter("@intDeptID", db::ParameterDirection::Input,
                         static_cast<int>(state.intDepartmentID));
    command.addParameter("@intCompanyID", db::ParameterDirection::Input,
                         static_cast<int>(state.intCompanyID));
    command.addParameter("@strSubDepartments", db::ParameterDirection::Output);
    command.execute();
    const db::Value& output = command.parameter("@strSubDepartments");
    if (!output.isNull()) state.strDepartmentIDs = checkedIdList(output.toString(), "spGetAllSubDepartments");
}

void computeShopList(BasHQReports& state) {
    state.blnShopFilterApplies = computeLocationList(state, kShops, state.strShopIDs);
}

void computeGodownList(BasHQReports& state) {
    state.blnGodownFilterApplies = computeLocationList(state, kGodowns, state.strGodownIDs);
}

}  // namespace hq::scope
