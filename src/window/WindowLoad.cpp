// The window's load: components, layout, the user's data scope, the report tree, and the neutral panel.
// A failing step ends the load there; the window still opens with what was done.
#include "components/clsCoreDB.h"
#include "components/clsCoreGen.h"
#include "components/clsLookup.h"
#include "components/clsSkin.h"
#include "criteria/ResetCriteria.h"
#include "platform/desktop/Desktop.h"
#include "scope/CurrencyConversion.h"
#include "scope/ScopeWhere.h"
#include "scope/UserGroupFilters.h"
#include "state/BasHQReports.h"
#include "state/LogError.h"
#include "window/frmInventrotyReports.h"

namespace hq {

void frmInventrotyReports::Form_Load() {
    auto& screen = desktop::current();
    try {
        resetFields();
        runLoadSteps();
    } catch (...) {
        logCurrentError(name(), "Form_Load ");
        screen.setMousePointer(desktop::MousePointer::Default);
    }
}

void frmInventrotyReports::runLoadSteps() {
    auto& screen = desktop::current();
    auto& state = module();
    screen.setMousePointer(desktop::MousePointer::Hourglass);
    state.objLookup = std::make_shared<components::clsLookup>();

    SetControlProperties();
    LoadControlProperties(true);

    state.objCoreDB = std::make_shared<components::clsCoreDB>();
    state.objCoreGen = std::make_shared<components::clsCoreGen>();
    state.objCoreDB->adocon = moduleConnection();
    state.objSkin = std::make_shared<components::clsSkin>();
    state.objSkin->Applyformcolor(*this);
    auto& data = *state.objCoreDB;

    scope::primeCurrencyCache(state);

    data.strTableName = "Ausers where userid=" + std::to_string(state.intuserid);
    state.intUserGroupID = static_cast<std::int16_t>(data.fnreturnfield("UserGroupID").toInt());

    scope::computeGroupFlags(state);
    scope::computeGroupCategoryFilter(state);
    scope::computeGroupBrandFilters(state);

    data.strTableName = "aPAckageSettings";
    state.blnAliasEnabled = data.fnreturnfield("Alias").toBool();
    if (state.blnAliasEnabled) {
        data.strTableName = "aAlias";
        state.strShopAlias = data.fnreturnfield("Alias", "Aliasid=" + std::to_string(1)).toString();
        state.strGodownAlias = data.fnreturnfield("Alias", "Aliasid=" + std::to_string(2)).toString();
    }

    scope::ScopeWhere where{strDeptWhere, strShopWhere, strGodownWhere};
    try {
        scope::computeLocationScope(where, state);
    } catch (...) {
        // The clauses of the steps that did complete stay, as every other field of a failed load does.
        strDeptWhere = where.strDeptWhere;
        strShopWhere = where.strShopWhere;
        strGodownWhere = where.strGodownWhere;
        throw;
    }
    strDeptWhere = where.strDeptWhere;
    strShopWhere = where.strShopWhere;
    strGodownWhere = where.strGodownWhere;

    SetRootNodes();
    auto& tvw = tree();
    if (tvw.contains("REPORT")) tvw.setExpanded("REPORT", true);
    // A catalogue whose group has another key has no "inv" node to open; that is no reason to stop the load.
    if (tvw.nodeCount() >= 2 && tvw.contains("inv")) tvw.setExpanded("inv", true);
    state.blnStockBalAvailable = tvw.contains("StockBal");

    criteria::ResetCriteriaControls(*this);

    picker("dtpyear").setValue(state.ProcessDate);
    blnFirstActivate = true;
    auto& valuation = picker("dtpInvValuation");
    valuation.setValue(state.ProcessDate);
    valuation.setEmpty();
    auto& hq = frame("fraHQ");
    label("lblInvValuation").setContainer(&hq);
    valuation.setContainer(&hq);

    screen.setMousePointer(desktop::MousePointer::Default);

    data.strTableName = state.strCategoryCondition.empty()
                            ? std::string("aItemCategory a")
                            : "aItemCategory a where a.ItemCategoryID " + state.strCategoryCondition;
    data.populatecomboorlist(list("lstcategory"), "a.ItemCategoryId ", "a.CategoryNameDescription");
    data.strTableName = "ashops ";
}

}  // namespace hq
