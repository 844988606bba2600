/*
 * Builds engine requests for the stock-out, serial-number and customer-sales reports from the
 * panel snapshot, leaving the engine itself untouched. buildStockOutReport dispatches on the
 * report constant. The stock-out path fills a StockOutRun once with the brand, category lists,
 * department and flags, then hands it to the shop, godown or company builder. Each builder writes
 * parameter slots, extends the title and sets a formula ending in the category scope clause.
 * Serial-number reports refuse when no location is chosen.
 */
#include "reports/StockOutReports.h"

#include "reports/CriteriaAccess.h"
#include "reports/ItemStockRun.h"
#include "reports/ListFamilySupport.h"
#include "reports/SharedCriteria.h"
#include "reports/StockReportTexts.h"

namespace hq::reports {
namespace {

using criteria::CriteriaSnapshot;

std::string stockOutNameText(const CriteriaSnapshot& w) {
    const bool location = chosen(w, "cboinvshop") || chosen(w, "cboGodown");
    // Location reports name this parameter "ReportName" and company reports "strReportName". The
    // trailing " - " separator is cut before ";True" is added.
    std::string text = location ? "ReportName;" : "strReportName;";
    text += "Stock out Items - ";
    if (ticked(w, "chkActive")) text += " Active Items - ";
    text += chosenText(w, "cboinvshop") + chosenText(w, "cboGodown") + chosenText(w, "cboBranded");
    return withoutSuffix(text, " - ") + ";True";
}

// Values gathered once in stockOut and shared by the builders. out refers to the request that
// stockOut returns, so the builders write into it directly.
struct StockOutRun {
    const FamilyInput& in;
    EngineRequest& out;
    const CriteriaSnapshot& w;
    std::string brand, ids, names, department, userName;
    bool active = false, all = false;
};

// The brand restriction in the spelling each source's formulas use.
std::string brandPart(const StockOutRun& run, const std::string& chosenForm, const std::string& closeQuote,
                      const std::string& groupForm) {
    const auto& state = run.in.state;
    // A chosen brand wins and its name is matched in quotes. With no brand chosen, a user not
    // allowed all brands gets the stored brand filter after groupForm; otherwise there is no brand
    // clause.
    if (chosen(run.w, "cboBranded")) return chosenForm + run.brand + closeQuote;
    if (!state.blnAllBrands) return groupForm + state.strBrandFormulaFilter;
    return {};
}

void companyStockOut(StockOutRun& run) {
    auto& out = run.out;
    const auto& state = run.in.state;
    out.param(0, stockOutNameText(run.w));
    out.param(3, "strUserName;" + run.userName + ";true");
    out.param(5, "strDepartmentName;" + run.department + ";true");
    out.param(1, "strDate;" + state.ProcessDate.format("dd/mm/yyyy") + ";true");
    // Slot 2 carries the category ids with blanks trimmed. The write order of the slots does not
    // matter, since each slot keeps its last text.
    out.param(2, "@strcategory;" + trimmed(run.ids) + ";true");
    // The report file keeps its records to the login company by this field.
    out.param(6, "intCompanyId;" + std::to_string(state.intCompanyID) + ";true");
    const std::string brand =
        brandPart(run, " and {spcompstockout;1.brand}='", "' ", " and {spcompstockout;1.brand} ");
    std::string formula;
    // Without chkHAll, only active or a chosen brand produces a formula; with neither, the formula
    // stays empty and only the scope clause can fill it. With chkHAll, " - Active Items" is
    // appended to the title whether or not active is ticked.
    if (!run.all) {
        if (run.active) {
            formula = "  {spcompstockout;1.active}=1 " + brand;
            out.appendTitle(" - Active Items - " + run.names);
        } else if (chosen(run.w, "cboBranded")) {
            formula = " {spcompstockout;1.brand}='" + run.brand + "'";
            out.appendTitle(" - ");
        }
    } else {
        if (run.active)
            formula = "{spcompstockout;1.active}=1" + brand;
        else if (chosen(run.w, "cboBranded"))
            formula = "{spcompstockout;1.brand}='" + run.brand + "'";
        out.appendTitle(" - Active Items");
    }
    out.formula(categoryScopeClause(formula, "{spcompstockout;1.itemcategoryid}", run.w, state));
}

struct LocationStockOut {
    const char* combo;
    const char* view;  // "vwstockout"
    const char* idField;
};

void locationStockOut(StockOutRun& run, const LocationStockOut& t) {
    auto& out = run.out;
    const std::string view = t.view, id = chosenId(run.w, t.combo), text = chosenText(run.w, t.combo);
    const bool shop = view == "vwshopstockout";
    const std::string brand =
        shop ? brandPart(run, " and {vwshopstockout.brand}='", "' ", " and {vwshopstockout.brand} ")
             : brandPart(run, " and {vwstockout.brand}='", "'", " and {vwstockout.brand}");
    // Shop and godown reports put the same values in different slots: the name text is slot 0 for
    // a shop but slot 2 for a godown, and the user id is slot 2 for a shop but slot 0 for a
    // godown.
    if (shop) {
        out.param(0, stockOutNameText(run.w));
        out.param(1, "strFromToDates; ;true");
        out.param(2, "intUserID;" + std::to_string(run.in.state.intuserid) + ";true");
        out.param(3, "intShopID;" + id + ";true");
    } else {
        out.param(2, stockOutNameText(run.w));
        out.param(0, "intUserid;" + std::to_string(run.in.state.intuserid) + ";true");
        out.param(1, "intGodownid;" + id + ";true");
        out.param(3, "strFromToDates; ;true");
    }
    out.param(4, "strUserName;" + run.userName + ";true");
    out.param(5, "strDepartmentName;" + run.department + ";true");
    // Shop id 12 gives " {vwshopstockout.shopid} = 12". Without chkHAll the category ids follow in
    // brackets, such as "in [1,2]".
    const std::string head = " {" + view + "." + t.idField + "} = " + id;
    std::string formula;
    if (!run.all) {
        formula = head + " and {" + view + ".itemcategoryid} in [" + run.ids + "]";
        if (run.active) formula += " and {aitem.active}=1 ";
        formula += brand;
        out.appendTitle((run.active ? " - Active Items - " : " - ") + text + " - " + run.names);
    } else {
        // With chkHAll no category test is added here, though the scope clause at the end may
        // still add one.
        formula = run.active ? head + " and {aitem.active}=1" + brand : head + " " + brand;
        out.appendTitle((run.active ? " - Active Items - " : " - ") + text);
    }
    out.formula(categoryScopeClause(formula, "{" + view + ".itemcategoryid}", run.w, run.in.state));
}

EngineRequest stockOut(const FamilyInput& in) {
    const auto& w = in.panel;
    EngineRequest out = in.start;
    StockOutRun run{in, out, w};
    // The chosen brand is trimmed and passed through formulaText before it is quoted in formulas.
    run.brand = formulaText(trimmed(chosenText(w, "cboBranded")));
    run.ids = in.criteria.categoryIds;
    run.names = in.criteria.categoryNames;
    run.department = workedDepartmentName(in.state, in.lookup);
    run.userName = w.userName;
    run.active = ticked(w, "chkActive");
    run.all = ticked(w, "chkHAll");
    const bool godown = chosen(w, "cboGodown"), shop = chosen(w, "cboinvshop");
    // When both a shop and a godown are chosen, the shop is used.
    if (shop)
        locationStockOut(run, {"cboinvshop", "vwshopstockout", "shopid"});
    else if (godown)
        locationStockOut(run, {"cboGodown", "vwstockout", "godownid"});
    else
        companyStockOut(run);
    // Company reports write slot 5 a second time, so the department id replaces the department
    // name that companyStockOut put there.
    if (!godown && !shop) out.param(5, "@intdeptID;" + std::to_string(in.state.intDepartmentID) + ";true");
    return out;
}

struct SerialViews {
    const char* name;
    const char* shopField;
    const char* godownField;
    const char* shopCategory;
    const char* godownCategory;
};

const SerialViews kInStock{"Items In Stock With Serial No",
                           "{vwserialnoitemsshopstock.shopid}=", "{vwserialnogodownitemstock.godownid}=",
                           " {vwserialnoitemsshopstock.ItemCategoryID}  in [",
                           " {vwserialnogodownitemstock.ItemCategoryID}  in ["};
const SerialViews kIssued{
    "Issued Items With Serial No", "{vwserialnoitemsissuedshopstock.shopid}=",
    "{vwserialnoitemsissuedgodownstock.godownid}=", " {vwserialnoitemsissuedshopstock.ItemCategoryID}  in [",
    " {vwserialnoitemsissuedgodownstock.ItemCategoryID}  in ["};

std::string serialLocationMessage(const BasHQReports& state) {
    if (state.blnAliasEnabled) return "Please select a " + state.strShopAlias + " or " + state.strGodownAlias;
    return "Please select a Shop or Godown ";
}

RequestValue serialNumbers(const FamilyInput& in, const SerialViews& v) {
    const auto& w = in.panel;
    const auto& state = in.state;
    const bool shop = chosen(w, "cboinvshop"), godown = chosen(w, "cboGodown");
    // The refusal focuses the shop combo, and its message uses the configured aliases when aliases
    // are enabled.
    if (!shop && !godown) return Refusal{serialLocationMessage(state), "cboinvshop"};
    EngineRequest out = in.start;
    out.param(0, "struser;" + w.userName + ";true");
    out.param(1, "ReportName;" + std::string(v.name) + ";true");
    out.param(2, "strDepartmentName;" + workedDepartmentName(state, in.lookup) + ";true");
    std::string formula;
    if (shop) formula = v.shopField + chosenId(w, "cboinvshop");
    // With both chosen, the godown's location test replaces the shop's.
    if (godown) formula = v.godownField + chosenId(w, "cboGodown");
    if (anySelected(w, "lstHcategory")) {
        // The godown wins over a shop chosen as well, and the godown's report reads no shop view: its
        // formula tests the categories on the godown view alone.
        const std::string& ids = in.criteria.categoryIds;
        // Godown 4 with ids "1,2" in the in-stock views gives "
        // {vwserialnogodownitemstock.ItemCategoryID}  in [1,2] and
        // {vwserialnogodownitemstock.godownid}=4".
        formula = (godown ? v.godownCategory : v.shopCategory) + ids + "] and " + formula;
    }
    out.formula(formula);
    return out;
}

// Date bound of the customer sales formula: year " ," month "," day, without leading zeros.
std::string salesDate(const Date& d) {
    // For year Y, month 3 and day 5 the result is "Y ,3,5", placed inside a date( call of the
    // formula.
    return d.format("yyyy") + " ," + d.format("m") + "," + d.format("d");
}

EngineRequest itemsSoldToCustomers(const FamilyInput& in) {
    const auto& w = in.panel;
    const auto& state = in.state;
    EngineRequest out = in.start;
    const Date& from = w.shownDate("dtpBinCardFrom");
    const Date& to = w.shownDate("dtpBinCardTo");
    out.param(0, "struser;" + w.userName + ";true");
    out.param(1, "ReportName;Sold Item Customer wise;true");
    out.param(2,
              "FromToDates;From " + from.format("dd/mm/yyyy") + " To " + to.format("dd/mm/yyyy") + ";true");
    out.param(3, "strDepartmentName;" + workedDepartmentName(state, in.lookup) + ";true");
    out.param(4, "Customarname;" + trimmed(chosenText(w, "cbocustomer")) + ";true");
    // The range leaves its last date( open, and both branches below add the closing ")".
    const std::string range = " {vwItemsoldCustomerwise.SoldDate} >= date(" + salesDate(from) + ") and " +
                              "{vwItemsoldCustomerwise.SoldDate} <= date(" + salesDate(to);
    const std::string department =
        " and {vwItemsoldCustomerwise.Departmentid}=" + std::to_string(state.intDepartmentID);
    // With a customer chosen, the customer id test goes before the department test; the department
    // test is appended in both cases.
    if (chosen(w, "cbocustomer"))
        out.formula(range + ")" + " and {vwItemsoldCustomerwise.CustomerID}= " + chosenId(w, "cbocustomer") +
                    department);
    else
        out.formula(range + ")" + department);
    return out;
}

}  // namespace

RequestValue buildStockOutReport(const FamilyInput& in) {
    const auto& constant = in.reportConstant;
    // Any constant not matched here falls through to the stock-out builder.
    if (constant == "serialitemstock") return serialNumbers(in, kInStock);
    if (constant == "serialitemissuestock") return serialNumbers(in, kIssued);
    if (constant == "itemSaleCust") return itemsSoldToCustomers(in);
    return stockOut(in);
}

}  // namespace hq::reports
