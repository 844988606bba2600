#pragma once
// The module state: the login context copied by clsHQReports::Show and the values the report window's load
// computes from it (user group, data filters, location scope, currency cache, alias words). One set per
// loaded library, shared by all code.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Date.h"
#include "platform/db/Connection.h"

namespace hq::components {
class clsCoreDB;
class clsCoreGen;
class clsLookup;
class clsSkin;
}  // namespace hq::components

namespace hq {

class frmInventrotyReports;
class FrmFetch;

struct BasHQReports {
    // Written only by Show.
    std::shared_ptr<db::Connection> adocon;
    std::int16_t intCompanyID = 0;
    std::int16_t intuserid = 0;
    std::int16_t intDepartmentID = 0;
    Date ProcessDate;
    std::string MsgBoxTitle;

    // Written by the window's load.
    std::int16_t intUserGroupID = 0;

    // User-group data filters.
    bool blnAllCategories = false;       // the group sees every item category
    bool blnAllBrands = false;           // the group sees every brand
    std::string strGroupCategoryFilter;  // " in ( select ItemcategoryId ... )" or empty
    std::string strBrandSqlFilter;       // " in (ids)"
    std::string strBrandFormulaFilter;   // " in ['name',...]"

    // Location scope.
    std::string strDepartmentIDs;
    std::string strShopIDs;
    std::string strGodownIDs;
    bool blnShopFilterApplies = false;
    bool blnGodownFilterApplies = false;
    std::string strCategoryCondition;
    std::string strCategoryFormula;

    // Currency rate cache in its serialised form ("id:id:-rate:rate:").
    std::string strCurrencyCache;

    // Location aliases.
    bool blnAliasEnabled = false;
    std::string strShopAlias;
    std::string strGodownAlias;

    bool blnStockBalAvailable = false;

    // The outside components the window's load creates.
    std::shared_ptr<components::clsCoreDB> objCoreDB;
    std::shared_ptr<components::clsCoreGen> objCoreGen;
    std::shared_ptr<components::clsLookup> objLookup;
    std::shared_ptr<components::clsSkin> objSkin;

    // Single instances created on first use.
    std::shared_ptr<frmInventrotyReports> reportWindow;
    std::shared_ptr<FrmFetch> fetchWindow;
};

// The module's one state set.
BasHQReports& module();

// The connection of the login context; a closed connection when the host never gave one.
std::shared_ptr<db::Connection> moduleConnection();

}  // namespace hq
