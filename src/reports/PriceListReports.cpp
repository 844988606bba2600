/*
 * Builds the price-list family's requests on a copy of the request start, choosing by report
 * constant. ItmPriceGdn gives the godown price list, inv1 the discount list and anything else the
 * item price list. The godown and item price lists are driven by parameters only. The discount
 * list builds a formula in a DiscountRun shared by discountList and its company or shop road, and
 * discountList passes it through categoryScopeClause before writing it. All writes go through
 * FamilyWriter onto the one request buildPriceListReport returns.
 */
#include "reports/PriceListReports.h"

#include "reports/CriteriaAccess.h"
#include "reports/ItemStockRun.h"
#include "reports/ListFamilySupport.h"
#include "reports/SharedCriteria.h"
#include "reports/StockReportTexts.h"

namespace hq::reports {
namespace {

std::string idOrZero(const criteria::CriteriaSnapshot& w, std::string_view combo) {
    return chosen(w, combo) ? chosenId(w, combo) : std::string("0");
}

// Parameters only: godown and item are 0 when not chosen, and the report name gains the godown's
// name.
void godownPriceList(const FamilyWriter& out) {
    const auto& w = out.in.panel;
    std::string name = "Item Price List ";
    if (chosen(w, "cboGodown")) name += " - " + chosenText(w, "cboGodown");
    out.param(0, "@intGodownId;" + idOrZero(w, "cboGodown") + ";True");
    out.param(4, "strReportName;" + name + ";true");
    out.param(5, "strUserName;" + w.userName + ";true");
    out.param(1, "@strCategoryId;" + out.in.criteria.categoryIds + ";True");
    out.param(2, "@ItemID;" + idOrZero(w, "cbopriceitem") + ";True");
    out.param(3, "@strBrand;" + trimmed(chosenText(w, "cboBranded")) + ";True");
    // The report file keeps its records to the login company by this field.
    out.param(6, "intCompanyId;" + std::to_string(out.in.state.intCompanyID) + ";true");
}

// The discount list as one shop or the whole company gives it.
struct DiscountRun {
    const FamilyWriter& out;
    const criteria::CriteriaSnapshot& w;
    // workingTitle starts as "Discount List" and gathers pieces until a road writes it as a
    // report-name parameter; brandPart is the clause appended to the category forms.
    std::string brandText, brandPart, workingTitle = "Discount List", formula;
    std::string ids;
};

void discountCompanyRoad(DiscountRun& run) {
    const auto& w = run.w;
    const auto& out = run.out;
    const auto& state = out.in.state;
    out.param(0, "UserName;" + w.userName + ";true");
    out.param(1, chosen(w, "cboBranded") ? "strReportname;Discount List -" + run.brandText + ";true"
                                         : std::string("strReportname;Discount List;true"));
    // Four cases by all-items and active-only. Neither box gives the category form, and active
    // only adds the active clause. All items with active drops the categories, and all items alone
    // leaves only a brand restriction.
    const bool all = ticked(w, "chkHAll"), active = ticked(w, "chkActive");
    if (!all && !active) {
        // Ids 1,2 and brand X give " {vwitemdiscountlist.ItemCategoryID} in [1,2]  and
        // {aitem.brand}='X'".
        run.formula = " {vwitemdiscountlist.ItemCategoryID} in [" + run.ids + "] " + run.brandPart;
        run.workingTitle += "-";
    } else if (!all) {
        run.formula = " {vwitemdiscountlist.ItemCategoryID} in [" + run.ids + "]" + " and {aitem.active}=1 " +
                      run.brandPart;
        out.appendTitle(" - ");
        run.workingTitle += "- Active Items ";
    } else if (active) {
        run.formula = "{aitem.active}=1 " + run.brandPart;
        out.appendTitle(" - Active Items");
        run.workingTitle += "- Active Items ";
    } else {
        // All categories and items: only the brand restricts. Without a brand chosen, comparing with an
        // empty brand would select nothing, so the group's brand filter (or nothing) stands in for it.
        if (chosen(w, "cboBranded"))
            run.formula = " {aitem.brand}='" + formulaText(run.brandText) + "'";
        else if (!state.blnAllBrands)
            run.formula = " {aitem.brand} " + state.strBrandFormulaFilter;
        out.appendTitle(" ");
    }
    // The working title goes to slot 2, while slot 1 already holds the brand heading.
    out.param(2, "strReportname;" + run.workingTitle + ";true");
}

void discountShopRoad(DiscountRun& run) {
    const auto& w = run.w;
    const auto& out = run.out;
    const std::string shop = chosenText(w, "cboinvshop"), shopId = chosenId(w, "cboinvshop");
    out.param(0, "UserName;" + w.userName + ";true");
    out.param(1, "intShopid;" + shopId + ";true");
    const bool active = ticked(w, "chkActive");
    // The shop road branches on whether categories are selected in the list, not on the all-items
    // box.
    if (!anySelected(w, "lstHcategory")) {
        if (active) {
            run.formula = "{aitem.active}=1 " + run.brandPart;
            out.appendTitle(" - Active Items - " + shop);
            run.workingTitle += " - Active Items -" + shop;
        } else {
            if (chosen(w, "cboBranded")) run.formula = " {aitem.brand}='" + formulaText(run.brandText) + "'";
            out.appendTitle(" - " + shop);
            run.workingTitle += " -  " + shop;
            if (chosen(w, "cboBrand")) run.workingTitle += "-" + chosenText(w, "cboBrand");
        }
        // Without categories the list would otherwise hold every shop's items: keep it to the shop chosen.
        run.formula +=
            (trimmed(run.formula).empty() ? "" : " and ") + std::string("{aShops.ShopID} = ") + shopId;
    } else if (!active) {
        run.formula = " {vwitemdiscountlist.ItemCategoryID} in [" + run.ids + "]" +
                      " and {aShops.ShopID} = " + shopId + " " + run.brandPart;
        out.appendTitle(" - " + shop);
        run.workingTitle += "-" + shop;
    } else {
        run.formula = " {vwitemdiscountlist.ItemCategoryID}  in [" + run.ids + "]" +
                      " and {aShops.ShopID} = " + shopId + "  and {aitem.active}=1 " + run.brandPart;
        out.appendTitle(" - Active items - " + shop);
        run.workingTitle += " - Active Items  - " + shop;
    }
    out.param(1, "strReportname;" + run.workingTitle + ";true");
}

void discountList(const FamilyWriter& out) {
    const auto& w = out.in.panel;
    const auto& state = out.in.state;
    DiscountRun run{out, w};
    run.ids = out.in.criteria.categoryIds;
    run.brandText = trimmed(chosenText(w, "cboBranded"));
    // A chosen brand restricts by name and joins the title. Otherwise a group limited to some
    // brands uses its brand filter, and a group seeing all brands adds nothing.
    if (chosen(w, "cboBranded")) {
        run.brandPart = " and {aitem.brand}='" + formulaText(run.brandText) + "'";
        run.workingTitle += " - " + chosenText(w, "cboBranded");
    } else if (!state.blnAllBrands) {
        run.brandPart = " and {aitem.brand} " + state.strBrandFormulaFilter;
    }
    // Shop-all ticked takes the company road, and anything else takes the shop road.
    if (ticked(w, "chkShopAll"))
        discountCompanyRoad(run);
    else
        discountShopRoad(run);
    out.param(3, "strDepartmentName;" + workedDepartmentName(state, out.in.lookup) + ";true");
    // The report files keep their records to the login company by this field.
    out.param(4, "intCompanyId;" + std::to_string(state.intCompanyID) + ";true");
    // The road's formula goes to categoryScopeClause with the category field, and its result is
    // what the request carries.
    out.formula(categoryScopeClause(run.formula, "{vwitemdiscountlist.ItemCategoryID}", w, state));
}

// Which items the price list takes: active ones only (1) or all (0), as the shop road reads the boxes.
std::string shopActiveValue(const criteria::CriteriaSnapshot& w) {
    // Not active-only gives 0 and active-only with no categories gives 1; with categories it gives
    // 1 only when an item is chosen.
    if (!ticked(w, "chkActive")) return "0";
    if (!anySelected(w, "lstHcategory")) return "1";
    return chosen(w, "cbopriceitem") ? "1" : "0";
}

// Every option goes to a procedure parameter and the formula is set empty. The shop, department,
// company and brand values are always written; the active, category and item values depend on
// shop-all.
void itemPriceList(const FamilyWriter& out) {
    const auto& w = out.in.panel;
    const auto& state = out.in.state;
    const std::string workingTitle = "Item Price List";
    const std::string& ids = out.in.criteria.categoryIds;
    out.param(0, "strReportName;" + workingTitle + ";True");
    out.param(1, "strFromtoDates; ;true");
    out.param(2, "UserName;" + w.userName + ";true");
    out.param(3, "strDepartmentName;" + workedDepartmentName(state, out.in.lookup) + ";True");
    out.param(6, "@IntCompId;" + std::to_string(state.intCompanyID) + ";True");
    out.param(7, "@IntDeptId;" + std::to_string(state.intDepartmentID) + ";True");
    out.param(8, chosen(w, "cboinvshop") ? "@IntShopId;" + chosenId(w, "cboinvshop") + " ;True"
                                         : std::string("@IntShopId;0;True"));
    // The brand is the chosen one, else the group's brand filter when shorter than 256 characters,
    // else empty.
    if (chosen(w, "cboBranded"))
        out.param(11, "@strBrand;" + trimmed(chosenText(w, "cboBranded")) + ";True");
    else if (!state.blnAllBrands && state.strBrandFormulaFilter.size() < 256)
        out.param(11, "@strBrand;" + state.strBrandFormulaFilter + ";True");
    else
        out.param(11, "@strBrand;;True");
    if (ticked(w, "chkShopAll")) {
        // With shop-all, the active value follows the active-only box, and the item id is the
        // chosen price item or 0.
        out.param(12, std::string("@Intactive;") + (ticked(w, "chkActive") ? "1" : "0") + ";true");
        out.param(9, "@strItemCate;" + ids + ";true");
        out.param(10, chosen(w, "cbopriceitem") ? "@IntItemID;" + chosenId(w, "cbopriceitem") + " ;True"
                                                : std::string("@IntItemID;0;True"));
        if (ticked(w, "chkHAll") && ticked(w, "chkActive")) out.param(14, "@Intactive;1;true");
    } else {
        out.param(9, "@strItemCate;" + ids + ";true");
        out.param(12, "@Intactive;" + shopActiveValue(w) + ";true");
        out.param(10, "@IntItemID;" + idOrZero(w, "cbopriceitem") + " ;True");
    }
    // Kind 6 means displayCurrencyOfKind asks for department id 0.
    out.param(4, displayCurrencyOfKind(6, state, out.in.lookup));
    // Part codes follow the first location-wise box, and the stock parameter follows the opening
    // box.
    out.param(5, ticked(w, "chkLocWise(0)") ? "Partcode;1;True" : "Partcode;0;True");
    out.param(13, std::string("@IntStock;") + (ticked(w, "chkopen") ? "1" : "0") + ";true");
    out.param(14, "ModuleType;P;true");
    // The list is driven by its parameters alone: the formula stays empty.
    out.formula({});
    out.title(trimmed(workingTitle));
}

}  // namespace

RequestValue buildPriceListReport(const FamilyInput& in) {
    EngineRequest request = in.start;
    const FamilyWriter out{in, request};
    if (in.reportConstant == "ItmPriceGdn")
        godownPriceList(out);
    else if (in.reportConstant == "inv1")
        discountList(out);
    else
        itemPriceList(out);
    return request;
}

}  // namespace hq::reports
