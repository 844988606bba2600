/*
 * Builds the item movement and item flow requests from bin card criteria read once per request.
 * Both choose a shop before a godown, write numbered parameters through a shared helper, and close
 * with a date-range formula on the shop or godown bin card view. Item flow also has a company-wise
 * road on its own view, and it refuses a start date that falls after the end date. Each title
 * gains the location and the period's picker texts.
 */
#include "reports/ItemMovementReports.h"

#include "reports/BinCardCriteria.h"
#include "reports/CriteriaAccess.h"
#include "reports/ItemStockRun.h"

namespace hq::reports {
namespace {

std::string godownRange(const BinCardCriteria& c) {
    // Both bounds are inclusive and taken from the criteria's formula dates, and the godown id
    // limits the rows to one godown.
    return " {vwgdnBinCard.GDate} >= " + std::string(" date(") + c.fromFormula + ")  and " +
           " {vwgdnBinCard.GDate} <= date( " + c.toFormula + " ) " +
           " and{vwgdnBinCard.godownid}= " + c.godownId;
}

std::string shopRange(const BinCardCriteria& c) {
    return " {vwShopBinCardAudit.sdate} >= date( " + c.fromFormula + " ) and " +
           " {vwShopBinCardAudit.sdate} <= date(" + c.toFormula + ") and " +
           " {vwShopBinCardAudit.shopid}=" + c.shopId;
}

void locationParameters(EngineRequest& out, const BinCardCriteria& c, const std::string& lead) {
    // The lead is handed to period, so the shop movement report passes a blank where every other
    // caller passes none.
    out.param(1, "strFromToDates;" + c.period(lead) + ";true");
    out.param(2, "strUsername;" + c.userName + ";true");
    out.param(3, "strfromdate;" + c.from.format("yyyymmdd") + ";true");
    out.param(4, "outputopenstock;0;true");
    out.param(5, "showcost;1;true");
}

void titleWithPeriod(EngineRequest& out, const BinCardCriteria& c, const std::string& pieces) {
    // The pieces come first, followed by the from and to picker texts, each after " - ".
    out.appendTitle(pieces + " - " + c.fromPicker + " - " + c.toPicker);
}

}  // namespace

RequestValue buildItemMovementReport(const FamilyInput& in) {
    // Unlike item flow, no date order is checked here.
    const auto c = readBinCardCriteria(in);
    const auto& w = in.panel;
    EngineRequest out = in.start;
    out.param(7, "strDepartmentName;" + c.departmentName + ";true");
    std::string formula;
    // The shop wins over the godown, as it does for the report file.
    if (c.shop) {
        // A chosen brand replaces the heading suffix in the report name.
        if (chosen(w, "cboBrand"))
            out.param(0, "strReportName;Item Wise Movement - " + c.shopName + "  -  " +
                             chosenText(w, "cboBrand") + ";true");
        else
            out.param(0,
                      "strReportName;Item Wise Movement -" + c.headingSuffix + " -" + c.shopName + ";true");
        locationParameters(out, c, " ");
        formula = shopRange(c) + " and {vwShopBinCardAudit.itemid}=" + c.itemId;
        titleWithPeriod(out, c, " - " + c.shopName + " - " + c.itemName);
    } else {
        out.param(0, "strReportName;Item Wise Movement - " + c.headingSuffix + ";true");
        locationParameters(out, c, "");
        formula = godownRange(c) + " and {aitem.itemid}=" + c.itemId;
        titleWithPeriod(out, c, " - " + c.godownName + " - " + c.itemName);
    }
    out.param(6, "DisplayCurrency;" + c.currencySymbol + ";True");
    out.param(8, "intDepartmentid;" + c.departmentId + ";true");
    // The active clause closes every movement formula, for a shop or a godown.
    out.formula(formula + c.activeClause);
    return out;
}

RequestValue buildItemFlowReport(const FamilyInput& in) {
    const auto& w = in.panel;
    const auto c = readBinCardCriteria(in);
    // Refused before any parameter is written; equal dates pass.
    if (c.from > c.to) return Refusal{"Start Date should be Less than the End Date ", {}};
    EngineRequest out = in.start;
    const bool brand = chosen(w, "cboBrand");
    const std::string brandText = chosenText(w, "cboBrand");
    const std::string brandClause =
        brand ? " and {aitem.brand}='" + formulaText(brandText) + "'" : std::string();
    const auto& itemIds = in.criteria.itemIds;
    const std::string itemClause =
        itemIds.empty() ? std::string() : " and {aitem.itemid} in [" + itemIds + "]";
    const bool allCategories = ticked(w, "chkclearall");
    // Ticking chkclearall drops the category clause; otherwise the shared category ids are used.
    const std::string categoryClause =
        allCategories ? std::string() : " and {aitem.itemcategoryid} in [" + in.criteria.categoryIds + "]";
    std::string formula;

    // The company-wise road runs when its box is ticked or no location is chosen, and it returns
    // its own request.
    if (ticked(w, "chkCompanywise") || (!c.godown && !c.shop)) {
        out.param(0, "strReportTitle;Item Flow Analysis Company-wise" +
                         (brand ? " - " + brandText : std::string()) + ";true");
        out.param(1, "strUserName;" + c.userName + ";true");
        out.param(2, "strFromDate;" + c.from.format("yyyymmdd") + ";true");
        out.param(3, "strToDate;" + c.to.format("yyyymmdd") + ";true");
        out.param(4, "intDeptId;0;true");
        out.param(5, "strDepartmentName;" + c.departmentName + ";true");
        // The report file keeps its records to the login company by this field.
        out.param(6, "intCompanyId;" + c.companyId + ";true");
        formula = "{vwCompanyItemFlow.sdate} >= date(" + c.fromFormula + ") and " +
                  " {vwCompanyItemFlow.sdate} <= date(" + c.toFormula + ")" + itemClause + brandClause +
                  categoryClause;
        // The department combo narrows the company-wise view only when this road was reached
        // because no location was chosen.
        if (chosen(w, "cboDepartment") && !ticked(w, "chkCompanywise"))
            formula += "and {vwCompanyItemFlow.DeptID}= " + chosenId(w, "cboDepartment");
        titleWithPeriod(out, c, " - Company-wise");
        out.formula(formula);
        return out;
    }

    const std::string brandPiece = brand ? "  -  " + brandText : std::string();
    // The location roads share the location parameters, but close with the category, item and
    // brand clauses in that order.
    if (c.shop) {
        out.param(0, "strReportName;Item Flow Analysis - " + c.shopName + brandPiece + ";true");
        locationParameters(out, c, "");
        formula = shopRange(c);
        titleWithPeriod(out, c, " - " + c.shopName);
    } else {
        out.param(0, "strReportName;Item Flow Analysis - " + c.godownName + brandPiece + ";true");
        locationParameters(out, c, "");
        formula = godownRange(c);
        titleWithPeriod(out, c, " - " + c.godownName);
    }
    formula += categoryClause + itemClause + brandClause;
    // Slots 6 to 9 carry the currency, department and company, after the location parameters have
    // filled slots 1 to 5.
    out.param(6, "DisplayCurrency;" + c.currencySymbol + ";true");
    out.param(7, "strDepartmentName;" + c.departmentName + ";true");
    out.param(8, "intdepartmentid;" + c.departmentId + ";true");
    out.param(9, "intcompanyid;" + c.companyId + ";true");
    out.formula(formula);
    return out;
}

}  // namespace hq::reports
