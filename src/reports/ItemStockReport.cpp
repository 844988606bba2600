#include "reports/ItemStockReport.h"

#include "components/clsCoreDB.h"
#include "platform/desktop/Desktop.h"
#include "reports/CriteriaAccess.h"
#include "reports/ItemStockRun.h"
#include "reports/SharedCriteria.h"
#include "reports/StockReportTexts.h"
#include "window/frmInventrotyReports.h"

namespace hq::reports {
namespace {

void openReportServerPage(const RequestContext& request) {
    components::clsCoreDB data;
    data.adocon = request.state.adocon;
    data.strTableName = "aPackageSettings";
    const auto server =
        data.fnreturnfield("ReportServerName", " companyid=" + std::to_string(request.state.intCompanyID));
    desktop::current().openBrowser(
        locationStockPageUrl(trimmed(server.toString()), request.window.strUserName));
}

ItemStockRun readCriteria(RequestContext& request) {
    const auto& w = request.window;
    ItemStockRun run{request, w};
    if (chosen(w, "cboBranded"))
        run.brandClause = " and {aitem.brand}='" + formulaText(trimmed(chosenText(w, "cboBranded"))) + "'";
    run.userName = w.strUserName;
    run.departmentName = workedDepartmentName(request.state);
    run.categoryIds = request.criteria.categoryIds;
    run.categoryNames = request.criteria.categoryNames;
    run.categories = anySelected(w, "lstHcategory");
    run.negative = ticked(w, "chknegstock");
    run.opening = ticked(w, "chkopen");
    run.shipment = ticked(w, "chkShipment");
    run.stockItems = ticked(w, "chkstockitems");
    run.locationWise = ticked(w, "chkLocWise(0)");
    return run;
}

// Part codes, department and stock clauses, active items and zero stock: what every road ends with.
void commonEnd(ItemStockRun& run, bool companyRoad, bool locationWiseGodown) {
    const auto& w = run.window;
    const bool partCodes = ticked(w, "chkLocWise(1)");
    if (locationWiseGodown)
        run.param(5, partCodes ? "partcode;1;true" : "Partcode;0;true");
    else
        run.param(10, partCodes ? "partcode;1;true" : "partcode;0;true");

    std::string& f = run.formula;
    const int department = run.request.state.intDepartmentID;
    if (companyRoad) {
        const std::string stock =
            run.stockItems ? " and ({vwsellingtotalstockwithnegative.stock} > 0 " + std::string(" ) ")
                           : " and ({vwsellingtotalstockwithnegative.stock} <> 0 " + std::string(" ) ");
        if (department != 0) {
            f = trimmed(f).empty()
                    ? "{vwDepWiseItems.departmentid}= " + std::to_string(department)
                    : f + " and  {vwDepWiseItems.departmentid} = " + std::to_string(department);
            f += stock;
        } else {
            f = f.empty() ? stock.substr(5) : f + stock;
        }
        if (department != 0 && !(ticked(w, "chkShopAll") && ticked(w, "chkGodownAll"))) {
            const char* type = ticked(w, "chkShopAll") ? "S" : (ticked(w, "chkGodownAll") ? "G" : nullptr);
            if (type != nullptr) {
                // No shop (godown) at all leaves no department to report: an empty set selects nothing.
                const std::string ids = fnDepartmentIDs(type);
                f += "and {vwDepWiseItems.departmentid} in" + (ids.empty() ? std::string("[]") : ids);
            }
        }
    }
    if (ticked(w, "chkActive") && !trimmed(f).empty())
        f += " and {aitem.active}=1";
    else if (ticked(w, "chkGodownAll") && !trimmed(f).empty())
        f += " and {aitem.active}=0";
    if (ticked(w, "chkZeroStock")) {
        static const std::string from = "{vwinquiryshopstock.stock}<>0", to = "{vwinquiryshopstock.stock}=0";
        for (auto at = f.find(from); at != std::string::npos; at = f.find(from, at + to.size()))
            f.replace(at, from.size(), to);
    }
    run.request.crpt.SelectionFormula(f);
}

}  // namespace

std::string stockHeading(const frmInventrotyReports& w, const std::string& name) {
    std::string s = name + ";Items in Stock  ";
    if (ticked(w, "chkopen"))
        s = chosen(w, "cboGodown") && !chosen(w, "cboinvshop") ? name + ";Items in Stock "
                                                               : name + ";Items in Stock  ";
    if (ticked(w, "chknegstock")) s = name + ";Items in Stock   ";
    if (ticked(w, "chkopen")) s += "- Opening Stock Only ";
    if (ticked(w, "chknegstock")) s += "-  Negative Stock Only ";
    if (ticked(w, "chkLocWise(0)")) s += "- Location Wise  ";
    if (chosen(w, "cboBranded")) s += " - " + chosenText(w, "cboBranded");
    if (chosen(w, "cboinvshop"))
        s += "- " + chosenText(w, "cboinvshop");
    else if (chosen(w, "cboGodown"))
        s += "- " + chosenText(w, "cboGodown");
    if (s.size() >= 3 && s.compare(s.size() - 3, 3, " - ") == 0) s.erase(s.size() - 3);
    if (!(ticked(w, "chkShopAll") && ticked(w, "chkGodownAll"))) {
        if (ticked(w, "chkShopAll"))
            s += "Shop Wise ";
        else if (ticked(w, "chkGodownAll"))
            s += "Godown Wise ";
    }
    return s + ";True";
}

FamilyOutcome buildItemStockReport(RequestContext& request) {
    if (request.reportConstant != "inv7") {
        if (request.reportConstant != "LocStockSSRS") return FamilyOutcome::Finished;
        openReportServerPage(request);
        return FamilyOutcome::Finished;
    }
    auto run = readCriteria(request);
    const auto& w = request.window;
    const bool godown = chosen(w, "cboGodown"), shop = chosen(w, "cboinvshop");
    const bool locationWiseGodown = run.locationWise && !run.negative && godown;

    run.param(0, stockHeading(w, "strReportName"));
    if (!locationWiseGodown) run.param(11, "strDepartmentName;" + run.departmentName + ";true");

    const bool companyWide = !godown && !shop;
    if (run.locationWise && (godown || shop))
        locationRoad(run);
    else if (godown)
        godownRoad(run);
    else if (shop)
        shopRoad(run);
    else
        companyRoad(run);
    commonEnd(run, companyWide, locationWiseGodown);
    return FamilyOutcome::RunReport;
}

}  // namespace hq::reports
