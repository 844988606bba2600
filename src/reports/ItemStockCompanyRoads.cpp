// The company road (stock of the whole company, by the company's stock view) and the location road (stock
// by storage location inside one godown or shop, read through a procedure: parameters only).
#include "components/clsCoreDB.h"
#include "reports/CriteriaAccess.h"
#include "reports/ItemStockReport.h"
#include "reports/ItemStockRun.h"
#include "reports/SharedCriteria.h"
#include "window/frmInventrotyReports.h"

namespace hq::reports {
namespace {

void companyCategoryFormula(ItemStockRun& run) {
    const std::string in = "{aItemCategory.ItemCategoryID} in [" + run.categoryIds + "]";
    if (!run.negative) {
        run.formula = "{vwsellingtotalstockwithnegative.stock}<>0 and " + in + run.brandClause;
        run.appendTitle(" -  " + run.categoryNames);
    } else {
        run.formula = in + "and {vwsellingtotalstockwithnegative.stock}<0" + run.brandClause;
        run.appendTitle(" -  Negative Stock -" + run.categoryNames);
    }
    if (run.stockItems) {
        run.formula = "{vwsellingtotalstockwithnegative.stock}>0 and " + in + run.brandClause;
        run.appendTitle(" -  " + run.categoryNames);
    }
}

void companyAllCategoriesFormula(ItemStockRun& run) {
    const auto& w = run.window;
    const auto& state = run.request.state;
    const std::string categoryText = w.combo("cboHCategory").text();
    if (!run.negative) {
        if (chosen(w, "cboBranded"))
            run.formula = "{aItem.brand}='" + formulaText(trimmed(chosenText(w, "cboBranded"))) + "'";
        else if (!state.blnAllBrands)
            run.formula = " {aitem.brand} " + state.strBrandFormulaFilter;
        else
            run.formula.clear();
    } else {
        run.formula = "{vwsellingtotalstockwithnegative.stock}<0" + run.brandClause;
        run.appendTitle(" -  Negative Stock -" + categoryText + " - All Categories");
    }
    if (run.stockItems) {
        run.formula = "{vwsellingtotalstockwithnegative.stock}>0" + run.brandClause;
        run.appendTitle(" -  " + categoryText + " - All Categories");
    }
}

std::string userNameFromUsers(const BasHQReports& state) {
    components::clsCoreDB data;
    data.adocon = state.adocon;
    data.strTableName = "aUsers";
    return data.fnreturnfield("username", "userid=" + std::to_string(state.intuserid)).toString();
}

}  // namespace

void companyRoad(ItemStockRun& run) {
    run.param(2, stockHeading(run.window, "ReportName"));
    if (run.shipment) return;
    run.param(0, "intCompanyId;" + std::to_string(run.request.state.intCompanyID) + ";true");
    run.param(1, "UserName;" + run.userName + ";true");
    run.param(3, "FromToDates; ;true");
    // A department reads the company's stock in its own currency, as the godown and shop files do; the head
    // office's file shows the inventory's own values.
    if (run.request.state.intDepartmentID != 0) {
        run.param(6, displayCurrencyText(run.request.state));
        run.param(7, exchangeRateText(run.request.state));
    }
    if (run.categories)
        companyCategoryFormula(run);
    else
        companyAllCategoriesFormula(run);
}

void locationRoad(ItemStockRun& run) {
    const auto& w = run.window;
    run.param(1, "@strBrandName;" + chosenText(w, "cboBranded") + ";true");
    if (chosen(w, "cboGodown"))
        run.param(2, "@intGodownId;" + chosenId(w, "cboGodown") + ";true");
    else
        run.param(2, "@intshopId;" + chosenId(w, "cboinvshop") + ";true");
    run.param(3, "@intLocationID;0;true");
    run.param(4, "@intItemID;0;true");
    run.param(5, "strUserName;" + userNameFromUsers(run.request.state) + ";true");
    run.param(6, std::string("@OpeningStockYesNo;") + (run.opening ? "1" : "0") + ";true");
    run.param(7, std::string("@NegativeStockYesNo;") + (run.negative ? "1" : "0") + ";true");
    run.param(8, "@strItemCategoryIDs;" + run.categoryIds + ";true");
    run.param(9, "CallType;P;true");
}

}  // namespace hq::reports
