// The company road (stock of the whole company, by the company's stock view) and the location road (stock
// by storage location inside one godown or shop, read through a procedure: parameters only).
#include "reports/CriteriaAccess.h"
#include "reports/ItemStockReport.h"
#include "reports/ItemStockRun.h"
#include "reports/SharedCriteria.h"

namespace hq::reports {
namespace {

// What the user's group may see when the panel does not narrow it: its brands when no brand is chosen, its
// categories when all categories are asked for. Empty for a group that sees everything.
struct GroupRights {
    std::string brands, categories;
};

GroupRights groupRights(const ItemStockRun& run) {
    const auto& state = run.state();
    GroupRights rights;
    if (!chosen(run.panel, "cboBranded") && !state.blnAllBrands)
        rights.brands = " and {aitem.brand} " + state.strBrandFormulaFilter;
    if (!run.categories && !state.blnAllCategories && !state.strCategoryFormula.empty())
        rights.categories = " and {aItemCategory.ItemCategoryID}" + state.strCategoryFormula;
    return rights;
}

void companyCategoryFormula(ItemStockRun& run) {
    const std::string in = "{aItemCategory.ItemCategoryID} in [" + run.categoryIds + "]";
    const std::string brands = run.brandClause + groupRights(run).brands;
    if (!run.negative) {
        run.formula = "{vwsellingtotalstockwithnegative.stock}<>0 and " + in + brands;
        run.appendTitle(" -  " + run.categoryNames);
    } else {
        run.formula = in + "and {vwsellingtotalstockwithnegative.stock}<0" + brands;
        run.appendTitle(" -  Negative Stock -" + run.categoryNames);
    }
    if (run.stockItems) {
        run.formula = "{vwsellingtotalstockwithnegative.stock}>0 and " + in + brands;
        run.appendTitle(" -  " + run.categoryNames);
    }
}

void companyAllCategoriesFormula(ItemStockRun& run) {
    const auto& w = run.panel;
    const auto& state = run.state();
    const std::string categoryText = w.comboText("cboHCategory");
    const GroupRights rights = groupRights(run);
    if (!run.negative) {
        if (chosen(w, "cboBranded"))
            run.formula = "{aItem.brand}='" + formulaText(trimmed(chosenText(w, "cboBranded"))) + "'" +
                          rights.categories;
        else if (!state.blnAllBrands)
            run.formula = " {aitem.brand} " + state.strBrandFormulaFilter + rights.categories;
        else
            run.formula = rights.categories.empty() ? std::string() : rights.categories.substr(5);
    } else {
        run.formula =
            "{vwsellingtotalstockwithnegative.stock}<0" + run.brandClause + rights.brands + rights.categories;
        run.appendTitle(" -  Negative Stock -" + categoryText + " - All Categories");
    }
    if (run.stockItems) {
        run.formula =
            "{vwsellingtotalstockwithnegative.stock}>0" + run.brandClause + rights.brands + rights.categories;
        run.appendTitle(" -  " + categoryText + " - All Categories");
    }
}

}  // namespace

void companyRoad(ItemStockRun& run) {
    run.param(2, stockHeading(run.panel, "ReportName"));
    if (run.shipment) return;
    run.param(0, "intCompanyId;" + std::to_string(run.state().intCompanyID) + ";true");
    run.param(1, "UserName;" + run.userName + ";true");
    run.param(3, "FromToDates; ;true");
    // A department reads the company's stock in its own currency, as the godown and shop files do; the head
    // office's file shows the inventory's own values.
    if (run.state().intDepartmentID != 0) {
        run.param(6, displayCurrencyText(run.state(), run.in.lookup));
        run.param(7, exchangeRateText(run.state(), run.in.lookup));
    }
    if (run.categories)
        companyCategoryFormula(run);
    else
        companyAllCategoriesFormula(run);
}

void locationRoad(ItemStockRun& run) {
    const auto& w = run.panel;
    run.param(1, "@strBrandName;" + chosenText(w, "cboBranded") + ";true");
    if (chosen(w, "cboGodown"))
        run.param(2, "@intGodownId;" + chosenId(w, "cboGodown") + ";true");
    else
        run.param(2, "@intshopId;" + chosenId(w, "cboinvshop") + ";true");
    run.param(3, "@intLocationID;0;true");
    run.param(4, "@intItemID;0;true");
    run.param(5, "strUserName;" + run.in.lookup.userName() + ";true");
    run.param(6, std::string("@OpeningStockYesNo;") + (run.opening ? "1" : "0") + ";true");
    run.param(7, std::string("@NegativeStockYesNo;") + (run.negative ? "1" : "0") + ";true");
    run.param(8, "@strItemCategoryIDs;" + run.categoryIds + ";true");
    run.param(9, "CallType;P;true");
}

}  // namespace hq::reports
