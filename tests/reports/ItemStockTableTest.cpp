// The item stock family as a table: snapshot and login values in, the request (or the report server's page)
// out, with no window and no database.
#include <functional>

#include "FamilyTable.h"
#include "reports/ItemStockReport.h"

namespace hq::test {
namespace {

using criteria::CriteriaSnapshot;

// A head office whose group sees every brand and category.
BasHQReports everythingVisible() {
    // Starts from headOffice() and turns on both all-flags, so group rights add no brand or
    // category clause. CompanyGroupRights turns them off again to test those clauses.
    BasHQReports state = headOffice();
    state.blnAllBrands = true;
    state.blnAllCategories = true;
    return state;
}

// The panel as the window shows it to a user whose window name differs from the users table's.
CriteriaSnapshot panelOf(const std::function<void(CriteriaSnapshot&)>& given) {
    // "Anne W" differs from the lookup's user name, so a slot shows which source it reads. Slots 1
    // and 3 carry the panel name, while location-wise slot 5 carries lookup.user.
    CriteriaSnapshot panel;
    panel.userName = "Anne W";
    // given runs after the default name is set, so a case can overwrite userName.
    given(panel);
    return panel;
}

// Slots 6, 7 and 11 carry whatever the lookup holds for department 4. The factor 3.6725 comes out
// as "ExRate;3.6725" with all four decimals.
TEST(ItemStockFamily, GodownForADepartmentInItsCurrency) {
    TableLookup lookup;
    lookup.departmentFactor = 3.6725;
    BasHQReports state = everythingVisible();
    state.intDepartmentID = 4;
    const auto panel = panelOf([](auto& p) {
        // The third argument is the entry's id. Godown 2 appears as "intGodownid;2" and "GodownID
        // = 2", while the brand enters the formula by its text, not by id 9.
        p.choose("cboGodown", "Main Godown", 2).choose("cboBranded", "O'Neil", 9);
        // Only ticked entries count. Apparel 5 and Toys 8 give "in [5,8]" and "Apparel, Toys" in
        // the title; Food 6 is left out.
        p.setList("lstHcategory", {{"Apparel", 5, true}, {"Food", 6, false}, {"Toys", 8, true}});
    });
    // The caption "Stock" becomes the title's prefix, as "Stock - Main Godown - Apparel, Toys",
    // and the file "\\g.rpt" comes back unchanged.
    const auto request =
        requestOf(runFamily(reports::buildItemStockReport, "inv7", panel, state, lookup, "\\g.rpt", "Stock"));
    // The heading keeps the brand's quote; the formula doubles it.
    EXPECT_EQ(request.parameterFields,
              (Fields{{0, "strReportName;Items in Stock   - O'Neil- Main Godown;True"},
                      {1, "UserName;Anne W;true"},
                      {2, "intGodownid;2;true"},
                      {3, "UserName;Anne W;true"},
                      {6, "DisplayCurrency;AED;True"},
                      {7, "ExRate;3.6725;true"},
                      {10, "partcode;0;true"},
                      {11, "strDepartmentName;Central;true"}}));
    EXPECT_EQ(request.selectionFormula.value_or("<none>"),
              "{vwgodownstockitemwithnegative.stock}<>0 and  {aItemCategory.ItemCategoryID} in [5,8] and "
              "{agodowndetail.GodownID} = 2 and {aitem.brand}='O''Neil' and {aitem.active}=1");
    EXPECT_EQ(request.title, "Stock - Main Godown - Apparel, Toys");
    EXPECT_EQ(request.file, "\\g.rpt");
}

// Every case edits a fresh panel, state and lookup. The formula and title are compared exactly,
// doubled blanks included.
TEST(ItemStockFamily, FormulaAndTitleByRoad) {
    struct Case {
        const char* name;
        std::function<void(CriteriaSnapshot&, BasHQReports&, TableLookup&)> given;
        const char* formula;
        const char* title;
    };
    // Shop id 3 is what each shop clause prints, as in "ShopID = 3".
    const auto shop = [](CriteriaSnapshot& p) { p.choose("cboinvshop", "Main Shop", 3); };
    const auto apparel = [](CriteriaSnapshot& p) { p.setList("lstHcategory", {{"Apparel", 5, true}}); };
    const Case cases[] = {
        {"ShopNegativeAllCategories",
         [&](auto& p, auto&, auto&) {
             // The shop clause leads the formula, with a leading blank, before the <0 test. The
             // title writes "All Categories" with a capital C, unlike the godown's "All
             // categories".
             shop(p);
             p.tick("chknegstock");
         },
         " {aShopItemDetail.ShopID} = 3 and {vwshopstockitemwithnegative.stock}<0 and {aitem.active}=1",
         "T - Main Shop - Negative Stock -  All Categories"},
        // Opening stock replaces the plain formula; its title piece follows the plain one.
        {"ShopOpeningOfACategory",
         [&](auto& p, auto&, auto&) {
             // The category clause "in [5]" leads, and the shop test uses mosshopstock.ShopID = 3
             // rather than aShopItemDetail.
             shop(p);
             apparel(p);
             p.tick("chkopen");
         },
         "{aItemCategory.ItemCategoryID} in [5] and {MOsShopStock.ShipmentID}=1 and "
         "{mosshopstock.openingstock}<>0   and  {mosshopstock.ShopID} = 3 and "
         "{LOaCostingDetail.cdCostingID}=0  "
         "and {aitem.active}=1",
         "T - Main Shop - Apparel - Main Shop - Opening Stock - Apparel"},
        {"ShopZeroStock",
         [&](auto& p, auto&, auto&) {
             shop(p);
             p.tick("chkZeroStock");
         },
         "{vwinquiryshopstock.stock}=0 and  {aShopItemDetail.ShopID} = 3", "T - Main Shop - All Categories"},
        {"GodownHavingStockOnly",
         [](auto& p, auto&, auto&) {
             // chkstockitems makes the godown stock test >0 instead of <>0.
             p.choose("cboGodown", "Main Godown", 2);
             p.tick("chkstockitems");
         },
         "{vwgodownstockitemwithnegative.stock}>0 and {vwgodownstockitemwithnegative.gsgodownid}= 2 and "
         "{aitem.active}=1",
         "T - Main Godown - All categories"},
        {"CompanyCategoryNegative",
         [&](auto& p, auto&, auto&) {
             // With no shop or godown chosen this takes the company road. The category clause runs
             // into "and" with no blank ("[5]and"), and both the <0 and <>0 stock tests are kept.
             apparel(p);
             p.tick("chknegstock");
         },
         "{aItemCategory.ItemCategoryID} in [5]and {vwsellingtotalstockwithnegative.stock}<0 and "
         "({vwsellingtotalstockwithnegative.stock} <> 0  ) ",
         "T -  Negative Stock -Apparel"},
        // A group kept to some brands and categories sees them even when the panel asks for all.
        {"CompanyGroupRights",
         [](auto&, auto& s, auto&) {
             // The group's texts are pasted after their field names. The brand filter gets a blank
             // first, giving "{aitem.brand} in ['Acme','Zed']". The category text already starts
             // with one, giving "{aItemCategory.ItemCategoryID} in [5,6]".
             s.blnAllBrands = false;
             s.strBrandFormulaFilter = "in ['Acme','Zed']";
             s.blnAllCategories = false;
             s.strCategoryFormula = " in [5,6]";
         },
         " {aitem.brand} in ['Acme','Zed'] and {aItemCategory.ItemCategoryID} in [5,6] and "
         "({vwsellingtotalstockwithnegative.stock} <> 0  ) ",
         "T"},
        {"CompanyActiveOnly", [](auto& p, auto&, auto&) { p.tick("chkActive"); },
         "({vwsellingtotalstockwithnegative.stock} <> 0  )  and {aitem.active}=1", "T"},
        // A department sees its own items; shop-wise keeps them to the departments that own a shop.
        {"DepartmentShopWise",
         [](auto& p, auto& s, auto& l) {
             // Department 4 opens the formula with "departmentid= 4". The lookup's shop-side set
             // under key "S" is appended as "in[4,6]" with no blank.
             s.intDepartmentID = 4;
             p.tick("chkShopAll");
             l.locationDepartments["S"] = "[4,6]";
         },
         "{vwDepWiseItems.departmentid}= 4 and ({vwsellingtotalstockwithnegative.stock} <> 0  ) and "
         "{vwDepWiseItems.departmentid} in[4,6]",
         "T"},
        // No shop at all: an empty set, which selects nothing, rather than a formula that fails.
        {"DepartmentGodownWiseWithoutGodowns",
         [](auto& p, auto& s, auto& l) {
             s.intDepartmentID = 4;
             p.tick("chkGodownAll");
             // With the godown-wise box ticked the formula also ends in "{aitem.active}=0", which
             // the shop-wise case above does not.
             l.locationDepartments["G"] = "";
         },
         "{vwDepWiseItems.departmentid}= 4 and ({vwsellingtotalstockwithnegative.stock} <> 0  ) and "
         "{vwDepWiseItems.departmentid} in[] and {aitem.active}=0",
         "T"},
        // Both ticked: every location, so no department set.
        {"DepartmentShopAndGodownWise",
         [](auto& p, auto& s, auto&) {
             s.intDepartmentID = 4;
             p.tick("chkShopAll").tick("chkGodownAll");
         },
         "{vwDepWiseItems.departmentid}= 4 and ({vwsellingtotalstockwithnegative.stock} <> 0  )  and "
         "{aitem.active}=0",
         "T"},
    };
    // A fresh lookup, state and panel per case keeps one case's changes out of the next. All cases
    // share the file "\\f.rpt" and caption "T".
    for (const Case& c : cases) {
        TableLookup lookup;
        BasHQReports state = everythingVisible();
        CriteriaSnapshot panel = panelOf([](auto&) {});
        c.given(panel, state, lookup);
        const auto request =
            requestOf(runFamily(reports::buildItemStockReport, "inv7", panel, state, lookup, "\\f.rpt", "T"));
        // Streaming c.name tags the failure, since all cases run inside one test.
        EXPECT_EQ(request.selectionFormula.value_or("<none>"), c.formula) << c.name;
        EXPECT_EQ(request.title, c.title) << c.name;
    }
}

TEST(ItemStockFamily, CompanyRoadParameters) {
    TableLookup lookup;
    lookup.sellingRate = "0.2723";
    BasHQReports state = everythingVisible();
    // With chkShopAll ticked, the heading in slot 2 becomes "Items in Stock  Shop Wise ".
    const auto panel = panelOf([](auto& p) { p.tick("chkShopAll"); });
    const auto company = requestOf(runFamily(reports::buildItemStockReport, "inv7", panel, state, lookup));
    // The head office reads the inventory's own values: no currency slots.
    EXPECT_EQ(company.parameterFields, (Fields{{0, "intCompanyId;1;true"},
                                               {1, "UserName;Anne W;true"},
                                               {2, "ReportName;Items in Stock  Shop Wise ;True"},
                                               {3, "FromToDates; ;true"},
                                               {10, "partcode;0;true"},
                                               {11, "strDepartmentName;Head Office;true"}}));

    // The same panel in department 4 with factor 0.5 now writes the currency slots. ExRate prints
    // two decimals here, "0.50", where the earlier 3.6725 kept four.
    state.intDepartmentID = 4;
    lookup.departmentFactor = 0.5;
    const auto fields =
        requestOf(runFamily(reports::buildItemStockReport, "inv7", panel, state, lookup)).parameterFields;
    EXPECT_EQ(fields.at(6), "DisplayCurrency;AED;True");
    EXPECT_EQ(fields.at(7), "ExRate;0.50;true");
    EXPECT_EQ(fields.at(11), "strDepartmentName;Central;true");

    // Shipment-wise: the heading alone, with no formula of the road's own.
    state.intDepartmentID = 0;
    const auto shipment =
        requestOf(runFamily(reports::buildItemStockReport, "inv7",
                            panelOf([](auto& p) { p.tick("chkShipment"); }), state, lookup));
    // With no location chosen, the shipment heading fills slots 0 and 2, and no user slot is
    // written.
    EXPECT_EQ(shipment.parameterFields, (Fields{{0, "strReportName;Items in Stock  ;True"},
                                                {2, "ReportName;Items in Stock  ;True"},
                                                {10, "partcode;0;true"},
                                                {11, "strDepartmentName;Head Office;true"}}));
    // The road adds no formula of its own, so the company stock test is what remains.
    EXPECT_EQ(shipment.selectionFormula.value_or("<none>"),
              "({vwsellingtotalstockwithnegative.stock} <> 0  ) ");
}

TEST(ItemStockFamily, LocationWiseByParametersOnly) {
    TableLookup lookup;
    // This user name shows up only in slot 5 of the shop location-wise request, as strUserName,
    // while the panel's name appears nowhere in it.
    lookup.user = "anne (users table)";
    BasHQReports state = everythingVisible();
    // A shop, location-wise, with part codes, negative stock, two categories and a brand.
    const auto shop = panelOf([](auto& p) {
        p.choose("cboinvshop", "Main Shop", 3).choose("cboBranded", "Acme", 9);
        // chkLocWise(1) turns slot 10 to "partcode;1" and chknegstock turns slot 7 to 1.
        // Categories go into slot 8 as "5,8" without brackets.
        p.tick("chkLocWise(0)").tick("chkLocWise(1)").tick("chknegstock");
        p.setList("lstHcategory", {{"Apparel", 5, true}, {"Toys", 8, true}});
    });
    const auto request = requestOf(runFamily(reports::buildItemStockReport, "inv7", shop, state, lookup));
    EXPECT_EQ(request.parameterFields, (Fields{{0,
                                                "strReportName;Items in Stock   -  Negative Stock Only - "
                                                "Location Wise   - Acme- Main Shop;True"},
                                               {1, "@strBrandName;Acme;true"},
                                               {2, "@intshopId;3;true"},
                                               {3, "@intLocationID;0;true"},
                                               {4, "@intItemID;0;true"},
                                               {5, "strUserName;anne (users table);true"},
                                               {6, "@OpeningStockYesNo;0;true"},
                                               {7, "@NegativeStockYesNo;1;true"},
                                               {8, "@strItemCategoryIDs;5,8;true"},
                                               {9, "CallType;P;true"},
                                               {10, "partcode;1;true"},
                                               {11, "strDepartmentName;Head Office;true"}}));
    EXPECT_EQ(request.selectionFormula.value_or("<none>"), "");

    // A godown location-wise: the part-code switch takes slot 5 and no department name is written.
    const auto godown = panelOf([](auto& p) {
        // Ticking chkopen sets @OpeningStockYesNo to 1. On the godown, slot 5 holds Partcode
        // instead of the user name, and slots 10 and 11 are not written.
        p.choose("cboGodown", "Main Godown", 2);
        p.tick("chkLocWise(0)").tick("chkopen");
    });
    const auto fields =
        requestOf(runFamily(reports::buildItemStockReport, "inv7", godown, state, lookup)).parameterFields;
    EXPECT_EQ(fields.at(2), "@intGodownId;2;true");
    EXPECT_EQ(fields.at(5), "Partcode;0;true");
    EXPECT_EQ(fields.at(6), "@OpeningStockYesNo;1;true");
    EXPECT_FALSE(fields.contains(10));
    EXPECT_FALSE(fields.contains(11));
}

TEST(ItemStockFamily, LocationStockIsTheReportServersPage) {
    TableLookup lookup;
    // The blanks around the server name do not reach the URL, as the expected host shows.
    lookup.reportServer = "  reports.example  ";
    CriteriaSnapshot panel;
    // The login name is percent-encoded as UTF-8: "á" becomes %C3%A1, the blank %20 and "&" %26,
    // giving Se%C3%A1n%20%26%20co.
    panel.userName = "Seán & co";
    const auto value =
        runFamily(reports::buildItemStockReport, "LocStockSSRS", panel, headOffice(), lookup, "");
    // ASSERT stops the test before std::get, which would throw bad_variant_access if a request
    // came back instead.
    ASSERT_TRUE(std::holds_alternative<reports::BrowserPage>(value));
    EXPECT_EQ(
        std::get<reports::BrowserPage>(value).url,
        "http://reports.example/ReportServer/Pages/ReportViewer.aspx?%2fTmd_Reports%2frptLocationwiseStock"
        "&rs%3aCommand=Render&LoginName=Se%C3%A1n%20%26%20co");
}

}  // namespace
}  // namespace hq::test
