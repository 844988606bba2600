// The valuation, price-list and item-details families as tables: snapshot and login values in, the request
// out, with no window and no database.
#include <functional>

#include "FamilyTable.h"
#include "reports/ItemDetailsReports.h"
#include "reports/PriceListReports.h"
#include "reports/ValuationReports.h"

namespace hq::test {
namespace {

using criteria::CriteriaSnapshot;

struct ListCase {
    const char* name;
    const char* constant;
    std::function<void(CriteriaSnapshot&, BasHQReports&)> given;
    Fields fields;        // slots checked (others may be written too)
    const char* formula;  // nullptr: no formula is set
    const char* title;    // the window title the request ends with
    const char* file = "\\Reports\\rpt.rpt";
};

reports::Family familyOf(const std::string& constant) {
    if (constant == "invD" || constant == "TotItmFlow" || constant == "inv2")
        return reports::buildValuationReport;
    if (constant == "ItmPriceGdn" || constant == "inv1" || constant == "inv3")
        return reports::buildPriceListReport;
    return reports::buildItemDetailsReport;
}

void period(CriteriaSnapshot& p) {
    p.setDate("dtpBinCardFrom", Date{2024, 4, 1});
    p.setDate("dtpBinCardTo", Date{2024, 5, 31});
}

const ListCase kCases[] = {
    {"ValuationDifference",
     "invD",
     [](auto& p, auto&) { period(p); },
     {{0, "strFromToDate;From 01/04/2024 to 31/05/2024;true;"}, {2, "intCompanyId;1;true"}},
     " {vwCostingDifference.chCostingDate} >= date(2024, 04, 01) and  {vwCostingDifference.chCostingDate} <= "
     "date(2024, 05, 31) ",
     "Caption"},
    // The scope lists stand in for "every shop / godown"; the active box narrows the records.
    {"TotalItemFlowActiveItemsOfTheScope",
     "TotItmFlow",
     [](auto& p, auto& s) {
         period(p);
         p.tick("chkbinactive");
         p.userName = "anne";
         s.strShopIDs = "3,4";
         s.strGodownIDs = "2";
     },
     {{2, "strUserName;anne;true"},
      {3, "strDepartmentName;Head Office;true"},
      {5, "@intItemID;0;True"},
      {7, "@strFromDate;20240401;true"},
      {9, "@strShopId;3,4;True"},
      {10, "@strGodownId;2;True"}},
     "{spTotalItemFlow;1.Active} = 1",
     "Caption"},
    // As on a date, in a department: its name, its currency and the factor to the inventory's currency.
    {"ValuationSummaryOfADepartmentAsOnADate",
     "inv2",
     [](auto& p, auto& s) {
         s.intDepartmentID = 4;
         s.blnAllCategories = true;
         s.blnAllBrands = true;
         p.setDate("dtpInvValuation", Date{2024, 6, 15});
         p.choose("cboGodown", "Main Godown", 2);
         p.choose("cboBranded", "O'Neil", 1);
     },
     {{0, "strReportName;Inventory Valuation Summary - Main Godown - O'Neil;true"},
      {1, "strDate;15/06/2024;true"},
      {6, "@intGodownId;2;True"},
      {7, "DisplayCurrency;AED;True"},
      {8, "strDepartmentName;Central;True"},
      {9, "@strOnDate;20240615;true"},
      {10, "ExRate;0.27;true"}},
     "{spInventoryValueAsOnDate;1.brand}='O''Neil'",
     "Caption"},
    {"GodownPriceListOfCategories",
     "ItmPriceGdn",
     [](auto& p, auto&) {
         p.choose("cboGodown", "Main Godown", 2);
         p.setList("lstHcategory", {{"Apparel", 5, true}, {"Food", 6, true}});
     },
     {{0, "@intGodownId;2;True"},
      {1, "@strCategoryId;5,6;True"},
      {2, "@ItemID;0;True"},
      {4, "strReportName;Item Price List  - Main Godown;true"}},
     nullptr,
     "Caption"},
    // The discount list of one shop's active items: the title grows by the pieces the roads append.
    {"DiscountListOfAShopsActiveItems",
     "inv1",
     [](auto& p, auto& s) {
         s.blnAllBrands = true;
         p.choose("cboinvshop", "Main Shop", 3);
         p.tick("chkActive");
     },
     {{1, "strReportname;Discount List - Active Items -Main Shop;true"},
      {3, "strDepartmentName;Head Office;true"}},
     "{aitem.active}=1  and {aShops.ShopID} = 3",
     "Caption - Active Items - Main Shop"},
    // The price list replaces the caption with its own title and sets an empty formula.
    {"ItemPriceListOfTheCompany",
     "inv3",
     [](auto& p, auto& s) {
         s.blnAllBrands = true;
         p.tick("chkShopAll");
         p.tick("chkopen");
     },
     {{4, "DisplayCurrency;Rs;True"},
      {8, "@IntShopId;0;True"},
      {13, "@IntStock;1;true"},
      {14, "ModuleType;P;true"}},
     "",
     "Item Price List"},
    // Nothing chosen: the file rule has ticked "All" categories.
    {"ItemDetailsActiveItemsOfTheCompany",
     "inv4",
     [](auto& p, auto& s) {
         s.blnAllBrands = true;
         p.tick("chkHAll");
         p.tick("chkActive");
     },
     {{2, "Reportname;Item Details -Active Items ;true"},
      {5, "strDepartmentName;Head Office;true"},
      {6, "DisplayCurrency;Rs;True"}},
     " {aitem.active}=1   and {vwDepWiseItems.departmentid}= 0",
     "Caption - Active Items"},
    // A combination asked for: the code-and-description file replaces the one the rule chose.
    {"ItemDetailsCodeAndDescriptionOfAShop",
     "inv4",
     [](auto& p, auto& s) {
         s.blnAllBrands = true;
         p.choose("cbocombination", "Code", 1);
         p.choose("cboinvshop", "Main Shop", 3);
     },
     {{1, "intUserid;7;true"}, {3, "Reportname;Item Details  - Main Shop;true"}},
     "{ashopitemdetail.shopid} = 3",
     "Caption",
     "\\reports\\rptitemcodedesc.rpt"},
    {"ItemsToBeRecoveredInADepartment",
     "inv5",
     [](auto&, auto& s) { s.intDepartmentID = 4; },
     {{0, "strReportname;Items To Be Recovered;true"},
      {1, "strDate;31/03/2024;true"},
      {3, "strDepartmentName;Central;true"}},
     "{MEDifferenceinStock.dsToAdd}>0 or {MEDifferenceinStock.dsToDeduct}>0 ",
     "Caption"},
};

TEST(ListFamilies, BuildTheirRequestFromTheSnapshot) {
    TableLookup lookup;
    lookup.departmentFactor = 0.27;
    for (const ListCase& c : kCases) {
        CriteriaSnapshot panel;
        BasHQReports state = headOffice();
        c.given(panel, state);
        const auto request = requestOf(runFamily(familyOf(c.constant), c.constant, panel, state, lookup));
        for (const auto& [slot, text] : c.fields) {
            const auto at = request.parameterFields.find(slot);
            EXPECT_EQ(at == request.parameterFields.end() ? "<unset>" : at->second, text)
                << c.name << " slot " << slot;
        }
        if (c.formula == nullptr)
            EXPECT_FALSE(request.selectionFormula) << c.name;
        else
            EXPECT_EQ(request.selectionFormula.value_or("<none>"), c.formula) << c.name;
        EXPECT_EQ(request.title, c.title) << c.name;
        EXPECT_EQ(request.file, c.file) << c.name;
    }
}

// Names come from the lookup at the time of the request, not from what the window was shown with.
TEST(ListFamilies, AskTheLookupForNamesAndRates) {
    TableLookup lookup;
    lookup.departments[4] = "Renamed";
    lookup.sellingRate = "3.6725";
    BasHQReports state = headOffice();
    state.blnAllCategories = state.blnAllBrands = true;
    CriteriaSnapshot panel;
    auto fields =
        requestOf(runFamily(reports::buildValuationReport, "inv2", panel, state, lookup)).parameterFields;
    EXPECT_EQ(fields.at(10), "ExRate;3.6725;true");
    EXPECT_EQ(fields.at(7), "DisplayCurrency;Rs;True");
    state.intDepartmentID = 4;
    fields =
        requestOf(runFamily(reports::buildValuationReport, "inv2", panel, state, lookup)).parameterFields;
    EXPECT_EQ(fields.at(8), "strDepartmentName;Renamed;True");
}

}  // namespace
}  // namespace hq::test
