// Inventory age, stock balancing and purchase-versus-sales as tables: snapshot and login values in, the
// request out. These families date by the pickers' values (a cleared picker reads as the business date) and
// name the user as the users table holds it now.
#include <functional>

#include "FamilyTable.h"
#include "reports/AgeingBalancingReports.h"

namespace hq::test {
namespace {

// January to September 2024 on the period pickers; the window was shown under a name the users table has
// since changed.
criteria::CriteriaSnapshot period() {
    criteria::CriteriaSnapshot panel;
    panel.setDate("dtpBinCardFrom", Date{2024, 1, 1}).setDate("dtpBinCardTo", Date{2024, 9, 30});
    panel.userName = "old name";
    return panel;
}

// Starts from the January to September snapshot and the head-office state, lets the case's Given
// change both, then runs the family with a fixed file and title. The file and title are echoed
// back in the request, and the tests check them unchanged. The lookup is passed through, so the
// user it names fills the user slot.
reports::EngineRequest run(const reports::Family& family, const char* constant, const Given& given,
                           TableLookup& lookup) {
    criteria::CriteriaSnapshot panel = period();
    BasHQReports state = headOffice();
    // Given runs after period(), so a case can override or clear the period pickers that period()
    // set.
    given(panel, state);
    return requestOf(runFamily(family, constant, panel, state, lookup, "\\Reports\\f.rpt", "Title"));
}

TEST(AgeingFamily, AsOnOrForThePeriod) {
    struct Case {
        const char* name;
        Given given;
        Fields fields;
        const char* formula;
    };
    const Case cases[] = {
        // Every clause in its order, then the as-on date; the brand's quote doubled in the formula.
        {"AsOnEveryClause",
         [](auto& p, auto&) {
             // The as-on date 1 March 2024 appears twice: as 20240301 in @strAgeDate and as
             // 01/03/2024 in strAgeDate. As on, the formula has only an upper bound on the bill
             // date. The department chosen here (4) reaches only slot 3, not the formula.
             p.setOption("optAson", true).setDate("dtpInvValuation", Date{2024, 3, 1});
             p.choose("cboDepartment", "Central", 4).choose("cboBinCategory", "Apparel", 5);
             p.choose("cboBrand", "O'Neil", 1).choose("cboVendor", "Fresh Foods", 12);
             p.choose("cboItem", "Shirt", 21);
         },
         {{0, "StrReportname;Inventory Age Analysis;true;"},
          {1, "strUsername;anne;true"},
          {2, "@intCompanyId;1;true"},
          {3, "@intDepid;4;true"},
          {4, "@strAgeDate;20240301;true"},
          {5, "strAgeDate;01/03/2024;true"}},
         " {spInventoryAgeAnalysis;1.pbhCompanyID}= 1 And {spInventoryAgeAnalysis;1.ItemCategoryID}=5 And "
         "{spInventoryAgeAnalysis;1.Brand}='O''Neil' And {spInventoryAgeAnalysis;1.pbhVendorID}=12 And "
         "{spInventoryAgeAnalysis;1.pbdItemID}=21 and {spInventoryAgeAnalysis;1.pbhBillDate} <= date(2024, "
         "03, "
         "01)"},
        // For the period, stock is aged on its last day; a cleared end reads as the business date.
        {"PeriodEndingOnTheBusinessDate",
         [](auto& p, auto&) {
             // The end picker is cleared while 30/09/2024 is passed with it, yet the age date
             // comes out 20240331, the business date. The formula's lower bound, 2024-01-01, still
             // comes from the untouched start picker. No department is chosen, so slot 3 carries
             // 0.
             p.setOption("optFortheperiod", true).setDate("dtpBinCardTo", std::nullopt, Date{2024, 9, 30});
         },
         {{0, "StrReportname;Inventory Age Analysis;true;"},
          {1, "strUsername;anne;true"},
          {2, "@intCompanyId;1;true"},
          {3, "@intDepid;0;true"},
          {4, "@strAgeDate;20240331;true"},
          {5, "strAgeDate;31/03/2024;true"}},
         " {spInventoryAgeAnalysis;1.pbhCompanyID}= 1 and {spInventoryAgeAnalysis;1.pbhBillDate} >= "
         "date(2024, "
         "01, 01) and {spInventoryAgeAnalysis;1.pbhBillDate} <= date(2024, 03, 31)"},
    };
    // One lookup serves every case. Its user, "anne" in the expected slots, replaces the
    // snapshot's "old name".
    TableLookup lookup;
    for (const Case& c : cases) {
        const auto request = run(reports::buildInventoryAgeReport, "InvAge", c.given, lookup);
        EXPECT_EQ(request.parameterFields, c.fields) << c.name;
        EXPECT_EQ(request.selectionFormula.value_or("<none>"), c.formula) << c.name;
        EXPECT_EQ(request.title, "Title") << c.name;
        EXPECT_EQ(request.file, "\\Reports\\f.rpt") << c.name;
    }
}

TEST(BalancingFamily, TheFirstLocationThatAppliesWins) {
    struct Case {
        const char* name;
        Given given;
        const char* heading;   // slot 0
        const char* location;  // slot 6, or nothing
        const char* formula;   // for item 21, or nothing
    };
    // The cases run in precedence order. Both all-boxes ticked gives the company-wise sheet with
    // no slot 6. A ticked all-godowns box beats a chosen shop. A chosen godown beats the all-shops
    // box. The shop's quote stays single in the heading, which is not a formula.
    const Case cases[] = {
        {"BothAllBoxes", [](auto& p, auto&) { p.tick("chkbincatall").tick("chkbinshopall"); },
         "StrReportname;Stock Balancing All Location ;true;", nullptr,
         "{spStockBalancingCompanyWise;1.ItemID}=21"},
        {"AllGodownsOverAShop",
         [](auto& p, auto&) { p.tick("chkbincatall").choose("cbobinshop", "Main Shop", 3); },
         "StrReportname;Stock Balancing All Godowns ;true;", "@intGodownID;0;True",
         "{spStockBalancingGodownWise;1.ItemID}=21"},
        {"GodownOverAllShops",
         [](auto& p, auto&) { p.choose("cboBinGdn", "Main Godown", 2).tick("chkbinshopall"); },
         "StrReportname;Stock Balancing Main Godown ;true;", "@intGodownID;2;True",
         "{spStockBalancingGodownWise;1.ItemID}=21"},
        {"AllShops", [](auto& p, auto&) { p.tick("chkbinshopall"); },
         "StrReportname;Stock Balancing All Shops;true;", "@intShopID;0;True",
         "{spStockBalancingShopWise;1.ItemID}=21"},
        {"ShopNameWithAQuote", [](auto& p, auto&) { p.choose("cbobinshop", "O'Brien Shop", 3); },
         "StrReportname;Stock Balancing O'Brien Shop;true;", "@intShopID;3;True",
         "{spStockBalancingShopWise;1.ItemID}=21"},
    };
    TableLookup lookup;
    // Each location case runs twice, without and then with item 21 chosen. Only the run with the
    // item has a formula, and that formula names the stored procedure of the location mode that
    // won.
    for (const bool item : {false, true}) {
        for (const Case& c : cases) {
            const auto request = run(
                reports::buildStockBalanceReport, "StockBal",
                [&](auto& p, auto& s) {
                    c.given(p, s);
                    // The item is chosen after the case's own Given, so no case setup can undo it.
                    if (item) p.choose("cboItem", "Shirt", 21);
                },
                lookup);
            // These slots are the same in every case: the period in both text forms, @intActive 0
            // and strType V. Slot 6 is left out here on purpose.
            Fields expected = {{0, c.heading},
                               {1, "strFromToDates;From 01/01/2024 to 30/09/2024;true;"},
                               {2, "strUsername;anne;true"},
                               {3, "@strFromDate;20240101;True"},
                               {4, "@strToDate;20240930;True"},
                               {5, "@intActive;0;True"},
                               {7, "strType;V;True"},
                               {8, "intCompanyId;1;true"}};
            // Slot 6 is added only when the case names a location, so the company-wise request
            // must carry no slot 6 at all.
            if (c.location) expected[6] = c.location;
            EXPECT_EQ(request.parameterFields, expected) << c.name;
            EXPECT_EQ(request.selectionFormula, item ? std::optional<std::string>(c.formula) : std::nullopt)
                << c.name << " item " << item;
            EXPECT_EQ(request.title, "Title") << c.name;
        }
    }
}

// Quantities or values; a department login changes nothing on the sheet but the user's own name.
TEST(BalancingFamily, QuantitiesForADepartmentLogin) {
    TableLookup lookup;
    // The login's name contains a quote, and it must reach slot 2 as the lookup holds it, with the
    // quote not doubled.
    lookup.user = "Dee O'Connor";
    const auto request = run(
        reports::buildStockBalanceReport, "StockBal",
        [](auto& p, auto& s) {
            // Choosing optDetailed is what turns slot 7 from V (values) to Q (quantities).
            p.choose("cbobinshop", "Main Shop", 3).setOption("optDetailed", true);
            p.setDate("dtpBinCardFrom", std::nullopt, Date{2024, 1, 1});
            // The department login is set on the state, not on the panel.
            s.intDepartmentID = 4;
        },
        lookup);
    EXPECT_EQ(request.parameterFields.at(7), "strType;Q;True");
    EXPECT_EQ(request.parameterFields.at(2), "strUsername;Dee O'Connor;true");
    // A cleared start reads as the business date.
    EXPECT_EQ(request.parameterFields.at(1), "strFromToDates;From 31/03/2024 to 30/09/2024;true;");
    EXPECT_EQ(request.parameterFields.at(3), "@strFromDate;20240331;True");
}

TEST(PurchaseSalesFamily, CategoriesAndDepartment) {
    struct Case {
        const char* name;
        Given given;
        const char* departmentName;  // slot 2, after "StrDepartmentname;"
        const char* departmentId;    // slot 5, after "@DepartmentID;"
        const char* formula;
    };
    const Case cases[] = {
        {"AllCategoriesHeadOffice", [](auto& p, auto&) { p.tick("chkAllItemCategory"); }, "", "", ""},
        // The item-category list's closing "," does not reach the set; the last "and" goes, its blank stays.
        {"Categories",
         [](auto& p, auto&) {
             // Each list entry is text, id and ticked. Food (6) is not ticked, so the set holds
             // only 5 and 8.
             p.setList("lstItemCategory", {{"Apparel", 5, true}, {"Food", 6, false}, {"Toys", 8, true}});
         },
         "", "", "{spPurchaseandSalesItemwise;1.itemcategoryid} in [5,8] "},
        {"ChosenDepartment",
         [](auto& p, auto&) { p.tick("chkAllItemCategory").choose("cboDepartment", "O'Hare", 6); }, "O'Hare",
         "6", ""},
        // A department login reports on its own department, whatever the combo says.
        {"LoginDepartmentWins",
         [](auto& p, auto& s) {
             // The combo picks O'Hare (6), but login department 4 overrides it, and slots 2 and 5
             // show Central and 4.
             p.tick("chkAllItemCategory").choose("cboDepartment", "O'Hare", 6);
             s.intDepartmentID = 4;
         },
         "Central", "4", ""},
    };
    TableLookup lookup;
    for (const Case& c : cases) {
        const auto request = run(reports::buildPurchaseSalesReport, "PandSItemwise", c.given, lookup);
        // Slot 0 builds the period into the report name, and slots 2 and 5 take the case's
        // department text. At head office with no department chosen, both slots end up as an empty
        // value between the semicolons.
        const Fields expected = {
            {0, "strReportName;Purchase vs Sales Itemwise From 01/01/2024 To 30/09/2024;true"},
            {1, "strUserName;anne;true"},
            {2, std::string("StrDepartmentname;") + c.departmentName + ";true"},
            {3, "@strfromdate;20240101;true"},
            {4, "@strTodate;20240930;true"},
            {5, std::string("@DepartmentID;") + c.departmentId + ";true"},
            {6, "intCompanyId;1;true"}};
        EXPECT_EQ(request.parameterFields, expected) << c.name;
        // Cases without categories expect "", so the formula is present but empty rather than
        // absent.
        EXPECT_EQ(request.selectionFormula.value_or("<none>"), c.formula) << c.name;
        EXPECT_EQ(request.title, "Title") << c.name;
    }
}

}  // namespace
}  // namespace hq::test
