/*
 * Turns the item stock criteria into one engine request. For LocStockSSRS, buildItemStockReport
 * returns the report server's page. Otherwise readCriteria reads the panel once into an
 * ItemStockRun and the heading and department go in. One road (location, godown, shop or company)
 * then writes its parameters and formula, and commonEnd appends the clauses all roads share before
 * writing the formula on the request. The godown, shop and company roads also call stockHeading
 * for their own heading slot.
 */
#include "reports/ItemStockReport.h"

#include "reports/CriteriaAccess.h"
#include "reports/ItemStockRun.h"
#include "reports/SharedCriteria.h"
#include "reports/StockReportTexts.h"

namespace hq::reports {
namespace {

BrowserPage reportServerPage(const FamilyInput& in) {
    return BrowserPage{locationStockPageUrl(trimmed(in.lookup.reportServerName()), in.panel.userName)};
}

// The brand clause quotes the trimmed brand through formulaText so a quote inside the name is
// doubled, and the option flags the roads test are read here once.
ItemStockRun readCriteria(const FamilyInput& in) {
    const auto& w = in.panel;
    ItemStockRun run{in, w, in.start};
    if (chosen(w, "cboBranded"))
        run.brandClause = " and {aitem.brand}='" + formulaText(trimmed(chosenText(w, "cboBranded"))) + "'";
    run.userName = w.userName;
    run.departmentName = workedDepartmentName(in.state, in.lookup);
    run.categoryIds = in.criteria.categoryIds;
    run.categoryNames = in.criteria.categoryNames;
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
    const auto& w = run.panel;
    // The part-code parameter lands in slot 5 for the location-wise godown road and in slot 10
    // otherwise.
    const bool partCodes = ticked(w, "chkLocWise(1)");
    if (locationWiseGodown)
        run.param(5, partCodes ? "partcode;1;true" : "Partcode;0;true");
    else
        run.param(10, partCodes ? "partcode;1;true" : "partcode;0;true");

    std::string& f = run.formula;
    const int department = run.state().intDepartmentID;
    // Department 4, an empty formula and having-stock unticked give
    // "{vwDepWiseItems.departmentid}= 4 and ({vwsellingtotalstockwithnegative.stock} <> 0  ) ";
    // with no department, an empty formula takes the stock clause without its leading " and ".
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
        // Runs only when exactly one of the shop-all and godown-all boxes is ticked; S or G picks
        // which locations' departments the lookup lists.
        if (department != 0 && !(ticked(w, "chkShopAll") && ticked(w, "chkGodownAll"))) {
            const char* type = ticked(w, "chkShopAll") ? "S" : (ticked(w, "chkGodownAll") ? "G" : nullptr);
            if (type != nullptr) {
                // No shop (godown) at all leaves no department to report: an empty set selects nothing.
                const std::string ids = run.in.lookup.locationDepartmentIds(type);
                f += "and {vwDepWiseItems.departmentid} in" + (ids.empty() ? std::string("[]") : ids);
            }
        }
    }
    // The active clause joins only a non-empty formula, so the formula never starts with " and";
    // godown-all without active-only asks for inactive items.
    if (ticked(w, "chkActive") && !trimmed(f).empty())
        f += " and {aitem.active}=1";
    else if (ticked(w, "chkGodownAll") && !trimmed(f).empty())
        f += " and {aitem.active}=0";
    if (ticked(w, "chkZeroStock")) {
        static const std::string from = "{vwinquiryshopstock.stock}<>0", to = "{vwinquiryshopstock.stock}=0";
        // Every occurrence is swapped, and the search resumes past the text just written, so a
        // replacement is never scanned again.
        for (auto at = f.find(from); at != std::string::npos; at = f.find(from, at + to.size()))
            f.replace(at, from.size(), to);
    }
    run.out.formula(f);
}

}  // namespace

// Negative stock with godown Main chosen gives "strReportName;Items in Stock   -  Negative Stock
// Only - Main;True".
std::string stockHeading(const criteria::CriteriaSnapshot& w, const std::string& name) {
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
    // A heading ending in " - " loses it before the shop-wise or godown-wise word is added.
    if (s.size() >= 3 && s.compare(s.size() - 3, 3, " - ") == 0) s.erase(s.size() - 3);
    if (!(ticked(w, "chkShopAll") && ticked(w, "chkGodownAll"))) {
        if (ticked(w, "chkShopAll"))
            s += "Shop Wise ";
        else if (ticked(w, "chkGodownAll"))
            s += "Godown Wise ";
    }
    return s + ";True";
}

RequestValue buildItemStockReport(const FamilyInput& in) {
    if (in.reportConstant == "LocStockSSRS") return reportServerPage(in);
    auto run = readCriteria(in);
    const auto& w = in.panel;
    const bool godown = chosen(w, "cboGodown"), shop = chosen(w, "cboinvshop");
    // Negative stock still sends a location-wise godown run down the location road, but gives it
    // the department in slot 11 and part codes in slot 10.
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
    return run.out;
}

}  // namespace hq::reports
