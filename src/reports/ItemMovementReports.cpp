#include "reports/ItemMovementReports.h"

#include "reports/BinCardCriteria.h"
#include "reports/CriteriaAccess.h"
#include "reports/ItemStockRun.h"
#include "window/frmInventrotyReports.h"

namespace hq::reports {
namespace {

std::string godownRange(const BinCardCriteria& c) {
    return " {vwgdnBinCard.GDate} >= " + std::string(" date(") + c.fromFormula + ")  and " +
           " {vwgdnBinCard.GDate} <= date( " + c.toFormula + " ) " +
           " and{vwgdnBinCard.godownid}= " + c.godownId;
}

std::string shopRange(const BinCardCriteria& c) {
    return " {vwShopBinCardAudit.sdate} >= date( " + c.fromFormula + " ) and " +
           " {vwShopBinCardAudit.sdate} <= date(" + c.toFormula + ") and " +
           " {vwShopBinCardAudit.shopid}=" + c.shopId;
}

void locationParameters(const BinCardCriteria& c, const std::string& lead) {
    c.param(1, "strFromToDates;" + c.period(lead) + ";true");
    c.param(2, "strUsername;" + c.userName + ";true");
    c.param(3, "strfromdate;" + c.from.format("yyyymmdd") + ";true");
    c.param(4, "outputopenstock;0;true");
    c.param(5, "showcost;1;true");
}

void titleWithPeriod(const BinCardCriteria& c, const std::string& pieces) {
    c.appendTitle(pieces + " - " + c.fromPicker + " - " + c.toPicker);
}

}  // namespace

FamilyOutcome buildItemMovementReport(RequestContext& request) {
    const auto c = readBinCardCriteria(request);
    const auto& w = request.window;
    c.param(7, "strDepartmentName;" + c.departmentName + ";true");
    std::string formula;
    // The shop wins over the godown, as it does for the report file.
    if (c.shop) {
        if (chosen(w, "cboBrand"))
            c.param(0, "strReportName;Item Wise Movement - " + c.shopName + "  -  " +
                           chosenText(w, "cboBrand") + ";true");
        else
            c.param(0, "strReportName;Item Wise Movement -" + c.headingSuffix + " -" + c.shopName + ";true");
        locationParameters(c, " ");
        formula = shopRange(c) + " and {vwShopBinCardAudit.itemid}=" + c.itemId;
        titleWithPeriod(c, " - " + c.shopName + " - " + c.itemName);
    } else {
        c.param(0, "strReportName;Item Wise Movement - " + c.headingSuffix + ";true");
        locationParameters(c, "");
        formula = godownRange(c) + " and {aitem.itemid}=" + c.itemId;
        titleWithPeriod(c, " - " + c.godownName + " - " + c.itemName);
    }
    c.param(6, "DisplayCurrency;" + c.currencySymbol + ";True");
    c.param(8, "intDepartmentid;" + c.departmentId + ";true");
    request.crpt.SelectionFormula(formula + c.activeClause);
    return FamilyOutcome::RunReport;
}

FamilyOutcome buildItemFlowReport(RequestContext& request) {
    const auto& w = request.window;
    const auto c = readBinCardCriteria(request);
    if (c.from > c.to) {
        refuse(request.window, "Start Date should be Less than the End Date ");
        return FamilyOutcome::Finished;
    }
    const bool brand = chosen(w, "cboBrand");
    const std::string brandText = chosenText(w, "cboBrand");
    const std::string brandClause =
        brand ? " and {aitem.brand}='" + formulaText(brandText) + "'" : std::string();
    const auto& itemIds = request.criteria.itemIds;
    const std::string itemClause =
        itemIds.empty() ? std::string() : " and {aitem.itemid} in [" + itemIds + "]";
    const bool allCategories = ticked(w, "chkclearall");
    const std::string categoryClause =
        allCategories ? std::string()
                      : " and {aitem.itemcategoryid} in [" + request.criteria.categoryIds + "]";
    std::string formula;

    if (ticked(w, "chkCompanywise") || (!c.godown && !c.shop)) {
        c.param(0, "strReportTitle;Item Flow Analysis Company-wise" +
                       (brand ? " - " + brandText : std::string()) + ";true");
        c.param(1, "strUserName;" + c.userName + ";true");
        c.param(2, "strFromDate;" + c.from.format("yyyymmdd") + ";true");
        c.param(3, "strToDate;" + c.to.format("yyyymmdd") + ";true");
        c.param(4, "intDeptId;0;true");
        c.param(5, "strDepartmentName;" + c.departmentName + ";true");
        // The report file keeps its records to the login company by this field.
        c.param(6, "intCompanyId;" + c.companyId + ";true");
        formula = "{vwCompanyItemFlow.sdate} >= date(" + c.fromFormula + ") and " +
                  " {vwCompanyItemFlow.sdate} <= date(" + c.toFormula + ")" + itemClause + brandClause +
                  categoryClause;
        if (chosen(w, "cboDepartment") && !ticked(w, "chkCompanywise"))
            formula += "and {vwCompanyItemFlow.DeptID}= " + chosenId(w, "cboDepartment");
        titleWithPeriod(c, " - Company-wise");
        request.crpt.SelectionFormula(formula);
        return FamilyOutcome::RunReport;
    }

    const std::string brandPiece = brand ? "  -  " + brandText : std::string();
    if (c.shop) {
        c.param(0, "strReportName;Item Flow Analysis - " + c.shopName + brandPiece + ";true");
        locationParameters(c, "");
        formula = shopRange(c);
        titleWithPeriod(c, " - " + c.shopName);
    } else {
        c.param(0, "strReportName;Item Flow Analysis - " + c.godownName + brandPiece + ";true");
        locationParameters(c, "");
        formula = godownRange(c);
        titleWithPeriod(c, " - " + c.godownName);
    }
    formula += categoryClause + itemClause + brandClause;
    c.param(6, "DisplayCurrency;" + c.currencySymbol + ";true");
    c.param(7, "strDepartmentName;" + c.departmentName + ";true");
    c.param(8, "intdepartmentid;" + c.departmentId + ";true");
    c.param(9, "intcompanyid;" + c.companyId + ";true");
    request.crpt.SelectionFormula(formula);
    return FamilyOutcome::RunReport;
}

}  // namespace hq::reports
