// The bin card audits, item movement and item flow as tables: snapshot and login values in, the request out.
// Each road's parameter fields are checked whole, with the slots a later piece writes again as they end up.
#include <functional>

#include "FamilyTable.h"
#include "reports/BinCardCriteria.h"
#include "reports/BinCardReports.h"
#include "reports/ItemMovementReports.h"

namespace hq::test {
namespace {

// February 2024 on the bin-card pickers, for a user whose name holds a quote (parameter fields carry it as
// it is).
criteria::CriteriaSnapshot februaryForAnne() {
    // The name set here is what the login slot of every expected field set shows, e.g.
    // "UserName;Anne O'Hara;true" or "strUsername;Anne O'Hara;true", with the quote left single.
    criteria::CriteriaSnapshot panel = february();
    panel.userName = "Anne O'Hara";
    return panel;
}

// One row of a family table: everything a report family gets in, and the whole request it must
// give back.
struct Case {
    // Tags each failed expectation in checkCases, so a wrong field set names its row.
    const char* name;
    // Picks the report within the family when passed to runFamily; the rows here use "inv8",
    // "inv10", "inv11" and "inv9".
    const char* constant;
    // Runs on a fresh panel and login state before the family is built, so what one row chooses
    // never reaches the next.
    Given given;
    // The whole expected parameter field set, compared at once, so a slot the family writes that
    // is absent here fails as surely as a wrong text.
    Fields fields;
    const char* formula;
    // Expected title, which begins with the "Card" that run hands in, e.g. "Card - Main Godown -
    // Shirt - 01/02/2024 - 29/02/2024".
    const char* title;
};

// Builds one row's request from February and Anne on the pickers and the head office login,
// changed by the row's given; the lookup is the caller's and outlives the row.
reports::EngineRequest run(const reports::Family& family, const Case& c, TableLookup& lookup) {
    criteria::CriteriaSnapshot panel = februaryForAnne();
    BasHQReports state = headOffice();
    // Runs after both defaults exist, so a row only states what differs, such as a department id
    // of 4 on the login.
    c.given(panel, state);
    // Every family here gets the same report file and the "Card" title text, so the expected
    // titles differ only in what follows that text.
    return requestOf(runFamily(family, c.constant, panel, state, lookup, "\\Reports\\card.rpt", "Card"));
}

// Runs each row against the family in order and checks the request's field set, formula, title and
// file.
void checkCases(const reports::Family& family, const std::vector<Case>& cases) {
    // One lookup serves all rows, so a row that asks for department 4's name gets "Central"
    // whatever ran before it.
    TableLookup lookup;
    for (const Case& c : cases) {
        const auto request = run(family, c, lookup);
        EXPECT_EQ(request.parameterFields, c.fields) << c.name;
        EXPECT_EQ(request.selectionFormula.value_or("<none>"), c.formula) << c.name;
        EXPECT_EQ(request.title, c.title) << c.name;
        // The file must come back exactly as run handed it in, whatever road the family took.
        EXPECT_EQ(request.file, "\\Reports\\card.rpt") << c.name;
    }
}

// The audit roads of the bin card: "inv8" for godown, shop and company, "inv11" for customer-wise,
// each row's field set checked whole.
TEST(BinCardFamily, AuditRoads) {
    checkCases(
        reports::buildBinCardReport,
        {
            // Active items, a category and an item at a godown: the heading lists them, the formula keeps to
            // them.
            {"GodownActiveCategoryItem",
             "inv8",
             [](auto& p, auto&) {
                 // The numbers given to choose are the ids the formula filters on: godown 2 and
                 // item 21 come back as "{vwGdnBincard.godownid}=2 And {vwGdnBincard.itemid}=21".
                 p.choose("cboBinGdn", "Main Godown", 2).choose("cboItem", "Shirt", 21);
                 // Category 5 and the active tick add "{aItem.ItemCategoryID} = 5 And
                 // {aItem.Active} = 1" and both name the heading as "Active Items - Apparel".
                 p.choose("cboBinCategory", "Apparel", 5).tick("chkbinactive");
             },
             {{0, "strReportName;Bincard Audit Report -  Active Items - Apparel - Main Godown;True"},
              {1, "strFromToDates;From 01/02/2024 To 29/02/2024;true"},
              {2, "UserName;Anne O'Hara;true"},
              {3, "strDepartmentName;Head Office;true"},
              {4, "DisplayCurrency;Rs;true"},
              {5, "intdepartmentid;0;true"},
              {6, "intcompanyid;1;true"},
              {8, "@outputopenstock;0;true"},
              {9, "@fromdate;20240201;true"}},
             "{vwGdnBincard.gdate}>=date(2024,02,01) and {vwGdnBincard.gdate}<=date(2024,02,29) and  "
             "{vwGdnBincard.godownid}=2 And {vwGdnBincard.itemid}=21 And {aItem.ItemCategoryID} = 5 And "
             "{aItem.Active} = 1",
             "Card - Main Godown - Shirt - 01/02/2024 - 29/02/2024"},
            // A shop and a godown: the shop's road and the shop in the title; the heading still names the
            // godown. Without a movement the shop's card falls back to the shop and the item.
            {"ShopWinsOverGodown",
             "inv8",
             [](auto& p, auto&) {
                 // Both a shop (3) and a godown (2) are chosen; the formula and title follow shop
                 // 3, yet the fields keep the godown road's slots 8 and 9.
                 p.choose("cbobinshop", "Main Shop", 3).choose("cboBinGdn", "Main Godown", 2);
                 p.choose("cboItem", "Shirt", 21);
             },
             {{0, "strReportName;Bincard Audit Report -  Main Godown;True"},
              {1, "strFromToDates; From 01/02/2024 To 29/02/2024;true"},
              {2, "UserName;Anne O'Hara;true"},
              {3, "strDepartmentName;Head Office;true"},
              {4, "DisplayCurrency;Rs;true"},
              {5, "intdepartmentid;0;true"},
              {6, "intcompanyid;1;true"},
              {8, "@outputopenstock;0;true"},
              {9, "@fromdate;20240201;true"}},
             "If not IsNull ({vwShopBinCardAudit.itemid}) then {vwshopbincardaudit.sdate}>=date(2024,02,01) "
             "and {vwshopbincardaudit.sdate}<=date(2024,02,29) and  {vwshopbincardaudit.shopid}= 3 And "
             "{vwshopbincardaudit.itemid}=21 else {aShops.ShopID}=3 and {vwitemDescription.ItemID}=21",
             "Card - Main Shop - Shirt - 01/02/2024 - 29/02/2024"},
            // The whole company for a department login: its own department's lines, its name from the
            // lookup; the currency stays the company's.
            {"CompanyOfADepartment",
             "inv8",
             [](auto& p, auto& s) {
                 // Only an item is chosen, so no location filter enters the formula and the
                 // title's location part stays empty ("Card -  - Shirt").
                 p.choose("cboItem", "Shirt", 21);
                 // A department login: 4 reaches slot 5 and the formula's DepartmentID, and slot 3
                 // carries the lookup's name, "Central".
                 s.intDepartmentID = 4;
             },
             {{0, "strReportName;Bincard Audit Report -  ;True"},
              {1, "strFromToDates; From 01/02/2024 To 29/02/2024;true"},
              {2, "UserName;Anne O'Hara;true"},
              {3, "strDepartmentName;Central;true"},
              {4, "DisplayCurrency;Rs;true"},
              {5, "intdepartmentid;4;true"},
              {6, "intcompanyid;1;true"},
              {7, "strstartdate;20240201;true"},
              {11, "@outputopenstock;0;true"}},
             "{vwshopbincardaudit.sdate}>=date(2024,02,01) and {vwshopbincardaudit.sdate}<=date(2024,02,29) "
             "AND {vwshopbincardaudit.DepartmentID}=4 And {vwshopbincardaudit.itemid}=21",
             "Card -  - Shirt - 01/02/2024 - 29/02/2024"},
            // Cleared pickers still give the dates they show, not the business date.
            {"ClearedPickersGiveTheirShownDates",
             "inv8",
             [](auto& p, auto&) {
                 // The value is cleared but the picker shows 5 January, so fields and formula use
                 // 05/01/2024 and 20240105 rather than any other date.
                 p.setDate("dtpBinCardFrom", std::nullopt, Date{2024, 1, 5});
                 p.setDate("dtpBinCardTo", std::nullopt, Date{2024, 1, 9});
             },
             {{0, "strReportName;Bincard Audit Report -  ;True"},
              {1, "strFromToDates; From 05/01/2024 To 09/01/2024;true"},
              {2, "UserName;Anne O'Hara;true"},
              {3, "strDepartmentName;Head Office;true"},
              {4, "DisplayCurrency;Rs;true"},
              {5, "intdepartmentid;0;true"},
              {6, "intcompanyid;1;true"},
              {7, "strstartdate;20240105;true"},
              {11, "@outputopenstock;0;true"}},
             "{vwshopbincardaudit.sdate}>=date(2024,01,05) and {vwshopbincardaudit.sdate}<=date(2024,01,09) ",
             "Card -  -  - 05/01/2024 - 09/01/2024"},
            // Customer-wise: the customer part writes slots 1, 5, 7, 8, 9 and 10 again.
            {"CustomerWiseOneCustomer",
             "inv11",
             [](auto& p, auto&) {
                 // Shop 3 and item 21 still filter the formula; customer 9 is put before the dates
                 // as "{vwShopBinCardAudit.CustID}=9".
                 p.choose("cbobinshop", "Main Shop", 3).choose("cboItem", "Shirt", 21);
                 p.choose("cbocustomer", "Carla", 9).tick("chkbinactive");
             },
             {{0, "strReportName;Bincard Audit CustomerWise Report  -  Active Items;True"},
              {1, "strFromtoDates; From 01/02/2024 To 29/02/2024;true"},
              {2, "UserName;Anne O'Hara;true"},
              {4, "DisplayCurrency;Rs;true"},
              {5, "intdepartmentid;0;true"},
              {6, "intcompanyid;1;true"},
              {7, "strDepartmentName;Head Office;true"},
              {8, "DisplayCurrency;Rs;true"},
              {9, "intDepartmentid;0;true"},
              {10, "intcompanyid;1;true"}},
             " {vwShopBinCardAudit.CustID}=9 and  {vwshopbincardaudit.sdate}>=date(2024,02,01) and  "
             "{vwshopbincardaudit.sdate}<=date(2024,02,29) and  {vwshopbincardaudit.shopid}= 3 And "
             "{aItem.Active} = 1 And {vwshopbincardaudit.itemid}=21",
             "Card - Main Shop - Shirt - 01/02/2024 - 29/02/2024"},
            {"CustomerWiseEveryCustomerOfADepartment",
             "inv11",
             [](auto& p, auto& s) {
                 // No customer and no item: the formula keeps to the dates and shop 3 only, and
                 // the title's item part stays empty.
                 p.choose("cbobinshop", "Main Shop", 3);
                 // The department id of 4 shows in slots 5 and 9 and in the name "Central" at slot
                 // 7; slot 3 is absent from both customer-wise field sets.
                 s.intDepartmentID = 4;
             },
             {{0, "strReportName;Bincard Audit CustomerWise Report  -  ;True"},
              {1, "strFromtoDates; From 01/02/2024 To 29/02/2024;true"},
              {2, "UserName;Anne O'Hara;true"},
              {4, "DisplayCurrency;Rs;true"},
              {5, "intdepartmentid;4;true"},
              {6, "intcompanyid;1;true"},
              {7, "strDepartmentName;Central;true"},
              {8, "DisplayCurrency;Rs;true"},
              {9, "intDepartmentid;4;true"},
              {10, "intcompanyid;1;true"}},
             "{vwshopbincardaudit.sdate}>=date(2024,02,01) and {vwshopbincardaudit.sdate}<=date(2024,02,29) "
             "and "
             "  {vwshopbincardaudit.shopid}= 3",
             "Card - Main Shop -  - 01/02/2024 - 29/02/2024"},
        });
}

// The heading suffix alone, from a bare panel: what each picker adds and in which order.
TEST(BinCardFamily, HeadingSuffix) {
    struct Suffix {
        // Sets pickers on an otherwise default panel.
        std::function<void(criteria::CriteriaSnapshot&)> given;
        const char* suffix;
    };
    // Category comes before godown and the active tick before godown; with nothing chosen the
    // suffix is a single space, not empty.
    const Suffix cases[] = {
        {[](auto&) {}, " "},
        {[](auto& p) { p.tick("chkbinactive"); }, " Active Items"},
        {[](auto& p) { p.choose("cboBinCategory", "Apparel", 5); }, " Apparel"},
        {[](auto& p) { p.choose("cboBinCategory", "Apparel", 5).choose("cboBinGdn", "Main Godown", 2); },
         " Apparel - Main Godown"},
        {[](auto& p) { p.tick("chkbinactive").choose("cboBinGdn", "Main Godown", 2); },
         " Active Items - Main Godown"},
        // The shop never joins the heading.
        {[](auto& p) { p.choose("cbobinshop", "Main Shop", 3); }, " "},
    };
    for (const Suffix& c : cases) {
        // A default panel, not Anne's February, so only what the row sets can reach the suffix.
        criteria::CriteriaSnapshot panel;
        c.given(panel);
        EXPECT_EQ(reports::binCardHeadingSuffix(panel), c.suffix);
    }
}

// Item movement ("inv10") at a godown or a shop; both roads give the same nine slots, differing in
// heading, dates text and department.
TEST(ItemMovementFamily, GodownOrShop) {
    checkCases(
        reports::buildItemMovementReport,
        {
            {"Godown",
             "inv10",
             [](auto& p, auto&) { p.choose("cboBinGdn", "Main Godown", 2).choose("cboItem", "Shirt", 21); },
             {{0, "strReportName;Item Wise Movement -  Main Godown;true"},
              {1, "strFromToDates;From 01/02/2024 To 29/02/2024;true"},
              {2, "strUsername;Anne O'Hara;true"},
              {3, "strfromdate;20240201;true"},
              {4, "outputopenstock;0;true"},
              {5, "showcost;1;true"},
              {6, "DisplayCurrency;Rs;True"},
              {7, "strDepartmentName;Head Office;true"},
              {8, "intDepartmentid;0;true"}},
             " {vwgdnBinCard.GDate} >=  date(2024,02,01)  and  {vwgdnBinCard.GDate} <= date( 2024,02,29 )  "
             "and{vwgdnBinCard.godownid}= 2 and {aitem.itemid}=21",
             "Card - Main Godown - Shirt - 01/02/2024 - 29/02/2024"},
            // A brand with a quote goes into the heading as it is; active items keep the formula to them.
            {"ShopBrandActiveOfADepartment",
             "inv10",
             [](auto& p, auto& s) {
                 // With a brand chosen the heading reads "Main Shop  -  O'Neil" and leaves out the
                 // active tick, though the formula still keeps to active items.
                 p.choose("cbobinshop", "Main Shop", 3).choose("cboItem", "Shirt", 21);
                 p.choose("cboBrand", "O'Neil", 1).tick("chkbinactive");
                 // Slot 7 becomes "Central" and slot 8 the 4; the formula takes no department
                 // clause on this road.
                 s.intDepartmentID = 4;
             },
             {{0, "strReportName;Item Wise Movement - Main Shop  -  O'Neil;true"},
              {1, "strFromToDates; From 01/02/2024 To 29/02/2024;true"},
              {2, "strUsername;Anne O'Hara;true"},
              {3, "strfromdate;20240201;true"},
              {4, "outputopenstock;0;true"},
              {5, "showcost;1;true"},
              {6, "DisplayCurrency;Rs;True"},
              {7, "strDepartmentName;Central;true"},
              {8, "intDepartmentid;4;true"}},
             " {vwShopBinCardAudit.sdate} >= date( 2024,02,01 ) and  {vwShopBinCardAudit.sdate} <= "
             "date(2024,02,29) and  {vwShopBinCardAudit.shopid}=3 and {vwShopBinCardAudit.itemid}=21 And "
             "{aItem.Active} = 1",
             "Card - Main Shop - Shirt - 01/02/2024 - 29/02/2024"},
            {"ShopWithoutBrand",
             "inv10",
             [](auto& p, auto&) {
                 // Without a brand the active tick joins the heading instead: "Active Items -Main
                 // Shop".
                 p.choose("cbobinshop", "Main Shop", 3).choose("cboItem", "Shirt", 21).tick("chkbinactive");
             },
             {{0, "strReportName;Item Wise Movement - Active Items -Main Shop;true"},
              {1, "strFromToDates; From 01/02/2024 To 29/02/2024;true"},
              {2, "strUsername;Anne O'Hara;true"},
              {3, "strfromdate;20240201;true"},
              {4, "outputopenstock;0;true"},
              {5, "showcost;1;true"},
              {6, "DisplayCurrency;Rs;True"},
              {7, "strDepartmentName;Head Office;true"},
              {8, "intDepartmentid;0;true"}},
             " {vwShopBinCardAudit.sdate} >= date( 2024,02,01 ) and  {vwShopBinCardAudit.sdate} <= "
             "date(2024,02,29) and  {vwShopBinCardAudit.shopid}=3 and {vwShopBinCardAudit.itemid}=21 And "
             "{aItem.Active} = 1",
             "Card - Main Shop - Shirt - 01/02/2024 - 29/02/2024"},
        });
}

// Item flow ("inv9"): company-wise rows share one field set, location rows give their own ten
// slots.
TEST(ItemFlowFamily, CompanyAndLocations) {
    // The company-wise field set at the head office login; rows that take this road state only the
    // slots they change.
    const Fields company = {{0, "strReportTitle;Item Flow Analysis Company-wise;true"},
                            {1, "strUserName;Anne O'Hara;true"},
                            {2, "strFromDate;20240201;true"},
                            {3, "strToDate;20240229;true"},
                            {4, "intDeptId;0;true"},
                            {5, "strDepartmentName;Head Office;true"},
                            {6, "intCompanyId;1;true"}};
    // Takes the base set by value, so company itself is never changed, and replaces the text of
    // each slot named in changes.
    const auto with = [](Fields fields, const Fields& changes) {
        for (const auto& [slot, text] : changes) fields[slot] = text;
        return fields;
    };
    checkCases(
        reports::buildItemFlowReport,
        {
            // A department chosen narrows the company-wise flow; the bin-card category list and the items
            // list join in, and the brand's quote is doubled in the formula only.
            {"CompanyOneDepartment", "inv9",
             [](auto& p, auto&) {
                 // Department 6 narrows the formula as "{vwCompanyItemFlow.DeptID}= 6", while slot
                 // 4 stays 0; the brand is written 'O''Neil' in the formula and O'Neil in the
                 // title slot.
                 p.choose("cboDepartment", "North", 6).choose("cboBrand", "O'Neil", 1);
                 // Only the entries flagged true reach the formula: categories 5 and 8 give "in
                 // [5,8]", and Food (6) is left out.
                 p.setList("lstcategory", {{"Apparel", 5, true}, {"Food", 6, false}, {"Toys", 8, true}});
                 // Neither item is flagged, yet both ids come into the formula as "in [21,22]".
                 p.setList("lstItems", {{"Shirt", 21, false}, {"Socks", 22, false}});
             },
             with(company, {{0, "strReportTitle;Item Flow Analysis Company-wise - O'Neil;true"}}),
             "{vwCompanyItemFlow.sdate} >= date(2024,02,01) and  {vwCompanyItemFlow.sdate} <= "
             "date(2024,02,29) "
             "and {aitem.itemid} in [21,22] and {aitem.brand}='O''Neil' and {aitem.itemcategoryid} in "
             "[5,8]and "
             "{vwCompanyItemFlow.DeptID}= 6",
             "Card - Company-wise - 01/02/2024 - 29/02/2024"},
            // Company-wise ticked wins over a location and leaves the department out; a department login
            // names its own department, the procedure still gets department 0.
            {"CompanyWiseWinsForADepartmentLogin", "inv9",
             [](auto& p, auto& s) {
                 // The company-wise tick outweighs the godown and department 6 chosen: the formula
                 // holds the dates alone.
                 p.tick("chkCompanywise").tick("chkclearall").choose("cboBinGdn", "Main Godown", 2);
                 p.choose("cboDepartment", "North", 6);
                 // The login's department changes only slot 5's name to "Central"; slot 4 stays
                 // "intDeptId;0".
                 s.intDepartmentID = 4;
             },
             with(company, {{5, "strDepartmentName;Central;true"}}),
             "{vwCompanyItemFlow.sdate} >= date(2024,02,01) and  {vwCompanyItemFlow.sdate} <= "
             "date(2024,02,29)",
             "Card - Company-wise - 01/02/2024 - 29/02/2024"},
            {"ShopAllCategoriesOneDay",
             "inv9",
             [](auto& p, auto&) {
                 // A one-day period is accepted: from and to both 10 February give 20240210 and
                 // "date( 2024,02,10 )" on each side.
                 p.setDate("dtpBinCardFrom", Date{2024, 2, 10}).setDate("dtpBinCardTo", Date{2024, 2, 10});
                 // The clear-all tick leaves the category list out of the formula; the brand still
                 // filters as 'O''Neil'.
                 p.choose("cbobinshop", "Main Shop", 3).choose("cboBrand", "O'Neil", 1).tick("chkclearall");
             },
             {{0, "strReportName;Item Flow Analysis - Main Shop  -  O'Neil;true"},
              {1, "strFromToDates;From 10/02/2024 To 10/02/2024;true"},
              {2, "strUsername;Anne O'Hara;true"},
              {3, "strfromdate;20240210;true"},
              {4, "outputopenstock;0;true"},
              {5, "showcost;1;true"},
              {6, "DisplayCurrency;Rs;true"},
              {7, "strDepartmentName;Head Office;true"},
              {8, "intdepartmentid;0;true"},
              {9, "intcompanyid;1;true"}},
             " {vwShopBinCardAudit.sdate} >= date( 2024,02,10 ) and  {vwShopBinCardAudit.sdate} <= "
             "date(2024,02,10) and  {vwShopBinCardAudit.shopid}=3 and {aitem.brand}='O''Neil'",
             "Card - Main Shop - 10/02/2024 - 10/02/2024"},
            {"GodownCategories",
             "inv9",
             [](auto& p, auto& s) {
                 // Godown 2 with category 5 alone gives "{aitem.itemcategoryid} in [5]" after the
                 // godown clause.
                 p.choose("cboBinGdn", "Main Godown", 2);
                 p.setList("lstcategory", {{"Apparel", 5, true}});
                 s.intDepartmentID = 4;
             },
             {{0, "strReportName;Item Flow Analysis - Main Godown;true"},
              {1, "strFromToDates;From 01/02/2024 To 29/02/2024;true"},
              {2, "strUsername;Anne O'Hara;true"},
              {3, "strfromdate;20240201;true"},
              {4, "outputopenstock;0;true"},
              {5, "showcost;1;true"},
              {6, "DisplayCurrency;Rs;true"},
              {7, "strDepartmentName;Central;true"},
              {8, "intdepartmentid;4;true"},
              {9, "intcompanyid;1;true"}},
             " {vwgdnBinCard.GDate} >=  date(2024,02,01)  and  {vwgdnBinCard.GDate} <= date( 2024,02,29 )  "
             "and{vwgdnBinCard.godownid}= 2 and {aitem.itemcategoryid} in [5]",
             "Card - Main Godown - 01/02/2024 - 29/02/2024"},
        });
}

// A period that starts after it ends is refused whatever else is chosen, by the dates the pickers show.
TEST(ItemFlowFamily, ReversedPeriodIsRefused) {
    // One lookup and one head office login serve both runs; only the panel is made new in each.
    TableLookup lookup;
    const BasHQReports state = headOffice();
    // The same refusal is expected on the location road and on the company-wise road.
    for (const bool companyWise : {false, true}) {
        criteria::CriteriaSnapshot panel = februaryForAnne();
        // Only the from picker changes, shown as 1 March, while the to date stays at February's
        // end, so the period runs backwards.
        panel.setDate("dtpBinCardFrom", std::nullopt, Date{2024, 3, 1}).choose("cboBinGdn", "Main Godown", 2);
        if (companyWise) panel.tick("chkCompanywise");
        // The value is compared whole, so any request built in place of the refusal fails the
        // check.
        const auto value = runFamily(reports::buildItemFlowReport, "inv9", panel, state, lookup);
        EXPECT_EQ(value,
                  reports::RequestValue(reports::Refusal{"Start Date should be Less than the End Date ", ""}))
            << companyWise;
    }
}

}  // namespace
}  // namespace hq::test
