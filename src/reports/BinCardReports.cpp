/*
 * Builds the bin card audit request for inv8, or the customer-wise audit for inv11.
 * `buildBinCardReport` fills the heading, then runs exactly one location road (shop, else godown,
 * else company). That road sets the period, user and opening-stock slots and writes the base
 * formula into `BinCardRun`. The common currency, department and company slots follow. For inv11,
 * `customerPart` runs last: it sets several slots again and replaces the formula. The accumulated
 * formula is written to the request only at the end.
 */
#include "reports/BinCardReports.h"

#include "reports/BinCardCriteria.h"
#include "reports/CriteriaAccess.h"

namespace hq::reports {
namespace {

// `out` refers to the request being built, so each `param` call writes straight into it. `formula`
// is only copied out after all roads and parts have run.
struct BinCardRun {
    BinCardCriteria c;
    EngineRequest& out;
    bool customerWise = false;  // the shop's bin card by customer
    std::string formula;

    void param(int slot, const std::string& text) { out.param(slot, text); }
};

// Example: field "{f}" with joiner " and " gives "{f}>=date(yyyy,mm,dd) and {f}<=date(yyyy,mm,dd)
// and ". The joiner carries the link to the next clause.
std::string dateRange(const BinCardCriteria& c, const std::string& field, const std::string& joiner) {
    return field + ">=date(" + c.fromFormula + ") and " + field + "<=date(" + c.toFormula + ")" + joiner;
}

// With no item chosen, the procedure gets item id 0.
std::string itemIdText(const BinCardCriteria& c) {
    return "@intItemID;" + (c.item ? c.itemId : std::string("0")) + ";true";
}

// The whole company reads the shop view's names; a login department keeps to its own locations. A chosen
// category restricts the records as it does on the shop's card, since the heading names it.
void companyRoad(BinCardRun& run) {
    const auto& c = run.c;
    run.param(1, "strFromToDates;" + c.period(" ") + ";true");
    run.param(2, "UserName;" + c.userName + ";true");
    run.param(7, "strstartdate;" + c.from.format("yyyymmdd") + ";true");
    run.param(11, "@outputopenstock;0;true");
    const std::string item = c.item ? " And {vwshopbincardaudit.itemid}=" + c.itemId : std::string();
    const std::string head = "{vwshopbincardaudit.sdate}>=date(" + c.fromFormula + ") and " +
                             "{vwshopbincardaudit.sdate}<=date(" + c.toFormula;
    if (c.departmentLogin)
        run.formula = head + ") AND {vwshopbincardaudit.DepartmentID}=" + c.departmentId + item;
    else
        run.formula = head + ") " + item;
    run.formula += c.categoryClause + c.activeClause;
    if (run.customerWise) {
        run.param(8, "@fromdate;" + c.from.format("yyyymmdd") + ";true");
        run.param(9, "intshopid;0;true");
    }
}

void godownRoad(BinCardRun& run) {
    const auto& c = run.c;
    run.param(1, "strFromToDates;" + c.period("") + ";true");
    run.param(2, "UserName;" + c.userName + ";true");
    run.param(9, "@fromdate;" + c.from.format("yyyymmdd") + ";true");
    // The godown and shop roads put the opening-stock flag in slot 8 and the start date in slot 9.
    // The company road uses slots 11 and 7 for these.
    run.param(8, "@outputopenstock;0;true");
    run.formula = dateRange(c, "{vwGdnBincard.gdate}", " and ") + " {vwGdnBincard.godownid}=" + c.godownId +
                  (c.item ? " And {vwGdnBincard.itemid}=" + c.itemId : std::string()) + c.categoryClause +
                  c.activeClause;
    if (run.customerWise) {
        run.param(10, "@intGodownid;" + c.godownId + ";true");
        run.param(7, itemIdText(c));
    }
}

// A shop without a movement has one empty audit line; the formula then falls back to the shop itself, so
// that its card is still printed.
void shopRoad(BinCardRun& run) {
    const auto& c = run.c;
    run.param(1, "strFromToDates;" + c.period(" ") + ";true");
    run.param(2, "UserName;" + c.userName + ";true");
    run.param(9, "@fromdate;" + c.from.format("yyyymmdd") + ";true");
    run.param(8, "@outputopenstock;0;true");
    // Example: shop 4, item 9, no category: "If not IsNull (...) then <range>
    // {vwshopbincardaudit.shopid}= 4 And {vwshopbincardaudit.itemid}=9 else {aShops.ShopID}=4 and
    // {vwitemDescription.ItemID}=9".
    run.formula = "If not IsNull ({vwShopBinCardAudit.itemid}) then " +
                  dateRange(c, "{vwshopbincardaudit.sdate}", " and ") +
                  " {vwshopbincardaudit.shopid}= " + c.shopId + c.categoryClause + c.activeClause;
    if (c.item)
        run.formula += " And {vwshopbincardaudit.itemid}=" + c.itemId + " else {aShops.ShopID}=" + c.shopId +
                       " and {vwitemDescription.ItemID}=" + c.itemId;
    else
        run.formula += " else {aShops.ShopID}=" + c.shopId;
    if (run.customerWise) {
        run.param(10, "@intShopid;" + c.shopId + ";true");
        run.param(7, itemIdText(c));
    }
}

void customerPart(BinCardRun& run, const criteria::CriteriaSnapshot& panel) {
    const auto& c = run.c;
    run.param(7, "strDepartmentName;" + c.departmentName + ";true");
    run.param(1, "strFromtoDates;" + c.period(" ") + ";true");
    run.param(2, "UserName;" + c.userName + ";true");
    run.param(5, itemIdText(c));
    const std::string shop = " {vwshopbincardaudit.shopid}= " + c.shopId;
    const std::string item = c.item ? " And {vwshopbincardaudit.itemid}=" + c.itemId : std::string();
    // A chosen customer puts a CustID clause ahead of the shop's date range. Without one, only the
    // shop, category, active and item clauses remain.
    if (chosen(panel, "cbocustomer"))
        run.formula = " {vwShopBinCardAudit.CustID}=" + chosenId(panel, "cbocustomer") + " and " +
                      dateRange(c, " {vwshopbincardaudit.sdate}", " and ") + shop + c.categoryClause +
                      c.activeClause + item;
    else
        run.formula = dateRange(c, "{vwshopbincardaudit.sdate}", " and  ") + shop + c.categoryClause +
                      c.activeClause + item;
    run.param(8, "DisplayCurrency;" + c.currencySymbol + ";true");
    run.param(9, "intDepartmentid;" + c.departmentId + ";true");
    run.param(10, "intcompanyid;" + c.companyId + ";true");
    run.param(5, "intdepartmentid;" + c.departmentId + ";true");
}

}  // namespace

RequestValue buildBinCardReport(const FamilyInput& in) {
    EngineRequest out = in.start;
    // The flag is set once from the report constant, and every later step reads it.
    BinCardRun run{readBinCardCriteria(in), out, in.reportConstant == "inv11", {}};
    const auto& c = run.c;
    if (run.customerWise)
        run.param(0, "strReportName;Bincard Audit CustomerWise Report  - " + c.headingSuffix + ";True");
    else
        run.param(0, "strReportName;Bincard Audit Report - " + c.headingSuffix + ";True");
    // The plain audit takes the department name in slot 3. The customer-wise audit gets it in slot
    // 7 from `customerPart`.
    if (!run.customerWise) run.param(3, "strDepartmentName;" + c.departmentName + ";true");

    // The shop wins over the godown, as it does for the report file.
    if (c.shop)
        shopRoad(run);
    else if (c.godown)
        godownRoad(run);
    else
        companyRoad(run);
    // A godown names the location only when no shop is chosen. Otherwise the shop name is used,
    // which is empty when no shop is chosen.
    const std::string location = c.godown && !c.shop ? c.godownName : c.shopName;
    out.appendTitle(" - " + location + " - " + c.itemName + " - " + c.fromPicker + " - " + c.toPicker);

    run.param(4, "DisplayCurrency;" + c.currencySymbol + ";true");
    run.param(5, "intdepartmentid;" + c.departmentId + ";true");
    run.param(6, "intcompanyid;" + c.companyId + ";true");
    // Runs after the common slots, so its own slot 5 value and its formula replace the earlier
    // ones.
    if (run.customerWise) customerPart(run, in.panel);
    out.formula(run.formula);
    return out;
}

}  // namespace hq::reports
