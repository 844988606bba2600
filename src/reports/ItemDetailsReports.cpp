/*
 * Builds the item details list (inv4) and the items-to-be-recovered list. For inv4 the criteria
 * are read once into an ItemListRun. Several roads then each write parameters and a selection
 * formula, each chosen by its own test on the shop, godown, category and combination choices. A
 * later road overwrites what an earlier one wrote, so the order of calls in itemDetails decides
 * the final request. When no shop or godown is chosen, the login department clause is appended
 * last.
 */
#include "reports/ItemDetailsReports.h"

#include "reports/CriteriaAccess.h"
#include "reports/ItemStockRun.h"
#include "reports/ListFamilySupport.h"
#include "reports/SharedCriteria.h"
#include "reports/StockReportTexts.h"

namespace hq::reports {
namespace {

// The criteria as read once for the item list and shared by the roads; formula holds whatever the
// last road wrote.
struct ItemListRun {
    const FamilyWriter& out;
    const criteria::CriteriaSnapshot& w;
    // brandPart, when set, begins with " and ", so it can follow another clause or be cut to stand
    // alone.
    std::string brandPart, brandText, status, ids, names, formula, userName, company;
    bool active = false, inactive = false, categories = false, shop = false, godown = false;
};

// Writes slots 0, 1 and 3; the calling road writes the report name into slot 2.
void companyHead(const ItemListRun& run) {
    run.out.param(0, "intCompanyid;" + run.company + ";true");
    run.out.param(1, "UserName;" + run.userName + ";true");
    run.out.param(3, "FromToDates; ;true");
}

void companyRoad(ItemListRun& run) {
    const auto& out = run.out;
    const auto& state = out.in.state;
    companyHead(run);
    out.param(2, chosen(run.w, "cboBranded")
                     ? "Reportname;Item Details - " + run.status + "-" + run.brandText + ";true"
                     : "Reportname;Item Details -" + run.status + ";true");
    const bool all = ticked(run.w, "chkHAll");
    // All categories asked for by a group that may not see every category: the group's categories.
    const std::string groupCategories = all && !state.blnAllCategories && !state.strCategoryFormula.empty()
                                            ? " and {aitem.itemcategoryid}" + state.strCategoryFormula
                                            : std::string();
    // Active wins, since run.inactive is set only when active is not ticked; the formula then
    // carries the status together with the brand, the group's categories or the chosen category
    // ids.
    if (run.active || run.inactive) {
        const std::string flag = run.active ? "1" : "0";
        if (!run.brandPart.empty())
            run.formula = " {aitem.active}=" + flag + " " + run.brandPart + groupCategories;
        else if (all)
            run.formula = " {aitem.active}=" + flag + "  " + groupCategories;
        else
            run.formula =
                "{aItemCategory.ItemCategoryID} in [" + run.ids + "]" + " and {aitem.active}=" + flag;
        out.appendTitle(run.active ? " - Active Items" : " - inactive Items");
    } else if (!run.brandPart.empty()) {
        // Neither box asks for a status: every item of the brand, active or not (an item cannot be both).
        run.formula = run.brandPart.substr(5);
    } else if (!state.strCategoryFormula.empty()) {
        run.formula = " {aitem.itemcategoryid} " + state.strCategoryFormula;
    }
}

// Limits the list to the chosen category ids. When the all-categories box is ticked, it then
// replaces that with a formula on status or brand alone, where either applies.
void categoryRoad(ItemListRun& run) {
    const auto& out = run.out;
    companyHead(run);
    out.param(2, chosen(run.w, "cboBranded")
                     ? "Reportname;Item Details - " + run.status + "_" + run.brandText + ";true"
                     : "Reportname;Item Details - " + run.status + ";true");
    run.formula = "{aItemCategory.ItemCategoryID} in [" + run.ids + "]";
    if (run.active)
        run.formula += " and {aitem.active}=1";
    else if (run.inactive)
        run.formula += " and {aitem.active}=0";
    run.formula += run.brandPart;
    out.appendTitle((run.active || run.inactive ? " - Active Items - " : " - ") + run.names);
    if (!ticked(run.w, "chkHAll")) return;
    if (run.active) {
        run.formula = "{aitem.active}=1" + run.brandPart;
        out.appendTitle(" - Active Items");
    } else if (run.inactive) {
        run.formula = "{aitem.active}=0" + run.brandPart;
        out.appendTitle(" - Inactive Items");
    } else if (chosen(run.w, "cboBranded")) {
        run.formula = "{aitem.brand}='" + formulaText(run.brandText) + "'";
    }
}

// The shop and the godown roads differ only in their texts.
struct LocationTexts {
    // The name of the combo holding the location choice; the other fields are formula and title
    // texts.
    const char* combo;
    const char* idName;        // "intShopid;"
    const char* categoryJoin;  // " and {aShopItemDetail.ShopID} = "
    const char* allField;      // " {aShopItemDetail.ShopID} = "
    const char* brandHead;     // "Item Details  - "
};

// Unlike companyHead, this puts the location id in slot 2, the report name in slot 3 and the dates
// in slot 4.
void locationRoad(ItemListRun& run, const LocationTexts& t) {
    const auto& out = run.out;
    const std::string id = chosenId(run.w, t.combo), text = chosenText(run.w, t.combo);
    out.param(0, "intCompanyid;" + run.company + ";true");
    out.param(1, "UserName;" + run.userName + ";true");
    out.param(2, t.idName + id + ";true");
    out.param(3, chosen(run.w, "cboBranded") ? "Reportname;" + std::string(t.brandHead) + run.status + " - " +
                                                   run.brandText + "- " + text + ";true"
                                             : "Reportname;Item Details- " + text + ";true");
    out.param(4, "FromToDates; ;true");
    const std::string statusPart = run.active     ? " and {aitem.active}=1"
                                   : run.inactive ? " and {aitem.active}=0"
                                                  : "";
    // With categories, both the id list and the location join enter the formula; otherwise the
    // location field stands alone, followed by any status and brand.
    if (run.categories)
        run.formula = "{aItemCategory.ItemCategoryID} in [" + run.ids + "]" + t.categoryJoin + id +
                      (statusPart.empty() ? " " : statusPart + " ") + run.brandPart;
    else
        run.formula = t.allField + id + (statusPart.empty() ? " " : statusPart) + run.brandPart;
    out.appendTitle((run.active || run.inactive ? " - Active Items - " : " - ") + text);
    if (run.categories) out.appendTitle(" - " + run.names);
}

// Switches to the code-and-description report file and rebuilds the formula from a godown first,
// then a shop, then the categories alone; with none of these, the earlier road's formula stays.
void codeAndDescription(ItemListRun& run) {
    const auto& out = run.out;
    out.reportFile("\\reports\\rptitemcodedesc.rpt");
    out.param(0, "intCompanyid;" + run.company + ";true");
    out.param(1, "intUserid;" + std::to_string(out.in.state.intuserid) + ";true");
    const std::string location =
        run.godown ? chosenText(run.w, "cboGodown") : chosenText(run.w, "cboinvshop");
    const char* head = (run.godown || run.shop)      ? "Item Details  - "
                       : chosen(run.w, "cboBranded") ? "Item Details - "
                                                     : "Item Details -";
    out.param(3, "Reportname;" + std::string(head) + run.status + run.brandText + location + ";true");
    out.param(4, "FromToDates; ;true");
    const std::string categoryPart =
        run.categories ? " and {aItemCategory.ItemCategoryID} in[" + run.ids + "]" : std::string();
    if (run.godown)
        run.formula =
            "{aGodownDetail.GodownID} = " + chosenId(run.w, "cboGodown") + categoryPart + run.brandPart;
    else if (run.shop)
        run.formula =
            "{ashopitemdetail.shopid} = " + chosenId(run.w, "cboinvshop") + categoryPart + run.brandPart;
    else if (run.categories)
        run.formula = " {aItemCategory.ItemCategoryID} in[" + run.ids + "]" + run.brandPart;
}

void itemDetails(const FamilyWriter& out) {
    const auto& w = out.in.panel;
    const auto& state = out.in.state;
    ItemListRun run{out, w};
    run.brandText = trimmed(chosenText(w, "cboBranded"));
    // A chosen brand filters by its name; otherwise a group that may not see all brands gets its
    // brand formula; otherwise brandPart stays empty.
    if (chosen(w, "cboBranded"))
        run.brandPart = " and {aitem.brand}='" + formulaText(run.brandText) + "'";
    else if (!state.blnAllBrands)
        run.brandPart = " and {aitem.brand} " + state.strBrandFormulaFilter;
    run.active = ticked(w, "chkActive");
    // Both boxes ticked count as active only.
    run.inactive = !run.active && ticked(w, "chkShowInactiveItems");
    run.status = run.active ? "Active Items " : run.inactive ? "inactive Items " : "";
    run.ids = out.in.criteria.categoryIds;
    run.names = out.in.criteria.categoryNames;
    run.userName = w.userName;
    run.company = std::to_string(state.intCompanyID);
    run.categories = anySelected(w, "lstHcategory");
    run.shop = chosen(w, "cboinvshop");
    run.godown = chosen(w, "cboGodown");
    const bool combination = chosen(w, "cbocombination"), all = ticked(w, "chkHAll");
    out.param(5, "strDepartmentName;" + workedDepartmentName(state, out.in.lookup) + ";true");

    // Trace: with no location and no combination, and categories selected without a category combo
    // choice, companyRoad runs and then categoryRoad, whose formula and slot 2 replace the first
    // ones.
    if (!combination && !run.godown && !run.shop && !chosen(w, "cboHCategory")) companyRoad(run);
    if (!run.shop && !run.godown && run.categories) categoryRoad(run);
    // A shop or godown road runs only when the all-categories box is ticked or the category list
    // has a selection; otherwise neither road writes, and slots 2 to 4 stay as the head left them.
    if (run.shop && (all || run.categories))
        locationRoad(run, {"cboinvshop", "intShopid;", " and {aShopItemDetail.ShopID} = ",
                           " {aShopItemDetail.ShopID} = ", "Item Details  - "});
    if (run.godown && (all || run.categories))
        locationRoad(run, {"cboGodown", "intGodownid;", " and {agodownDetail.GodownID} = ",
                           " {agodownDetail.GodownID} = ", "Item Details  -  "});
    // Runs last, so a combination choice has the final say on the report file, the report name
    // and, where it builds one, the formula.
    if (combination) codeAndDescription(run);

    if (!run.shop && !run.godown) {
        // A formula that asks nothing else is the department clause alone, never a dangling " and ".
        run.formula += (trimmed(run.formula).empty() ? "" : " and ") +
                       std::string("{vwDepWiseItems.departmentid}= ") + std::to_string(state.intDepartmentID);
    }
    out.param(6, displayCurrencyText(state, out.in.lookup));
    out.formula(run.formula);
}

void itemsToBeRecovered(const FamilyWriter& out) {
    const auto& state = out.in.state;
    out.param(0, "strReportname;Items To Be Recovered;true");
    out.param(1, "strDate;" + state.ProcessDate.format("dd/mm/yyyy") + ";true");
    out.param(2, "intUserID;" + std::to_string(state.intuserid) + ";true");
    out.param(3, "strDepartmentName;" + workedDepartmentName(state, out.in.lookup) + ";true");
    // A login department below 1 scopes by category alone; a department login also limits the rows
    // to shops of its department.
    const std::string field = state.intDepartmentID < 1
                                  ? std::string("{aItem.ItemCategoryID}")
                                  : " {aShops.DepartmentID}= " + std::to_string(state.intDepartmentID) +
                                        " and {aItem.ItemCategoryID}";
    // The category scope comes first, and the stock-difference test closes the formula.
    out.formula(categoryScopeClause("", field, out.in.panel, state) +
                "{MEDifferenceinStock.dsToAdd}>0 or {MEDifferenceinStock.dsToDeduct}>0 ");
}

}  // namespace

RequestValue buildItemDetailsReport(const FamilyInput& in) {
    EngineRequest request = in.start;
    // Every write through the writer lands on the local request, which is returned once the
    // builder finishes.
    const FamilyWriter out{in, request};
    if (in.reportConstant == "inv4")
        itemDetails(out);
    else
        itemsToBeRecovered(out);
    return request;
}

}  // namespace hq::reports
