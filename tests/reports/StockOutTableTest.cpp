// The stock-out family as a table: snapshot and login values in, the request or the refusal out.
#include "FamilyTable.h"
#include "reports/StockOutReports.h"

namespace hq::test {
namespace {

using criteria::CriteriaSnapshot;

// Food is the only unticked entry, so the cases below expect just ids 5 and 8 in formulas and in
// the "@strcategory" slot, and titles that name only "Apparel, Toys".
const std::vector<criteria::EntryState> kCategories = {
    {"Apparel", 5, true}, {"Food", 6, false}, {"Toys", 8, true}};

// Every snapshot starts with the user name "Anne W" before the case sets its controls; the struser
// and strUserName slots expected below depend on it.
CriteriaSnapshot panelOf(const std::function<void(CriteriaSnapshot&)>& given) {
    CriteriaSnapshot panel;
    panel.userName = "Anne W";
    given(panel);
    return panel;
}

// Each call uses the report path suffix "\\s.rpt" and the title "S", which is why every expected
// title here starts with "S".
reports::RequestValue stockOut(const std::string& report, const CriteriaSnapshot& panel,
                               const BasHQReports& state, TableLookup& lookup) {
    return runFamily(reports::buildStockOutReport, report, panel, state, lookup, "\\s.rpt", "S");
}

// Both serial-number reports refuse when only categories are set, and focus goes to cboinvshop.
// With aliases enabled, the message is built from strShopAlias and strGodownAlias. The two
// expected messages are pinned character for character, including the trailing space in the
// default one.
TEST(StockOutFamily, SerialNumbersNeedAShopOrAGodown) {
    TableLookup lookup;
    BasHQReports aliases = headOffice();
    aliases.blnAliasEnabled = true;
    aliases.strShopAlias = "Outlet";
    aliases.strGodownAlias = "Store";
    for (const char* report : {"serialitemstock", "serialitemissuestock"}) {
        // Categories alone are no location.
        const auto panel = panelOf([](auto& p) { p.setList("lstHcategory", kCategories); });
        // This call passes a plain headOffice() rather than the alias state, so the default
        // wording is expected.
        EXPECT_EQ(stockOut(report, panel, headOffice(), lookup),
                  reports::RequestValue(reports::Refusal{"Please select a Shop or Godown ", "cboinvshop"}))
            << report;
        EXPECT_EQ(stockOut(report, panel, aliases, lookup),
                  reports::RequestValue(reports::Refusal{"Please select a Outlet or Store", "cboinvshop"}))
            << report;
    }
}

// Once department 4 is set, slot 2 is expected to carry "Central" instead of "Head Office". Each
// case checks the three parameter slots, the formula and the unchanged title "S".
TEST(StockOutFamily, SerialNumbersByLocation) {
    TableLookup lookup;
    BasHQReports state = headOffice();
    state.intDepartmentID = 4;
    // One row of the table: the test label, the report key, the control setup, the expected
    // ReportName slot text and the expected selection formula.
    struct Case {
        const char* name;
        const char* report;
        std::function<void(CriteriaSnapshot&)> given;
        const char* reportName;
        const char* formula;
    };
    const Case cases[] = {
        {"InStockAtAShop", "serialitemstock", [](auto& p) { p.choose("cboinvshop", "Main Shop", 3); },
         "ReportName;Items In Stock With Serial No;true", "{vwserialnoitemsshopstock.shopid}=3"},
        // The godown wins over a shop chosen as well, and the categories are tested on its own view.
        {"IssuedAtAGodownWithCategories", "serialitemissuestock",
         [](auto& p) {
             // choose returns the snapshot, so the shop and godown picks chain. The expected
             // formula names only the godown view and godown id 2.
             p.choose("cboinvshop", "Main Shop", 3).choose("cboGodown", "Main Godown", 2);
             p.setList("lstHcategory", kCategories);
         },
         "ReportName;Issued Items With Serial No;true",
         " {vwserialnoitemsissuedgodownstock.ItemCategoryID}  in [5,8] and "
         "{vwserialnoitemsissuedgodownstock.godownid}=2"},
        {"InStockAtAShopWithCategories", "serialitemstock",
         [](auto& p) {
             p.choose("cboinvshop", "Main Shop", 3);
             p.setList("lstHcategory", kCategories);
         },
         "ReportName;Items In Stock With Serial No;true",
         " {vwserialnoitemsshopstock.ItemCategoryID}  in [5,8] and {vwserialnoitemsshopstock.shopid}=3"},
    };
    // Serial reports keep the title "S" even when categories are ticked. Only the formula picks up
    // the category term, which comes before the location term.
    for (const Case& c : cases) {
        const auto request = requestOf(stockOut(c.report, panelOf(c.given), state, lookup));
        EXPECT_EQ(
            request.parameterFields,
            (Fields{{0, "struser;Anne W;true"}, {1, c.reportName}, {2, "strDepartmentName;Central;true"}}))
            << c.name;
        EXPECT_EQ(request.selectionFormula.value_or("<none>"), c.formula) << c.name;
        EXPECT_EQ(request.title, "S") << c.name;
    }
}

// The company variant reads two sources. The "@strcategory" slot takes the ticked panel ids "5,8",
// while the formula's category term comes from state.strCategoryFormula " in [5,6]". Slot 4 is
// expected to be absent. The brand apostrophe is doubled only inside the formula.
TEST(StockOutFamily, CompanyForADepartmentWithACategoryScope) {
    TableLookup lookup;
    BasHQReports state = headOffice();
    state.intDepartmentID = 4;
    state.blnAllBrands = true;
    state.strCategoryCondition = " and ItemCategoryID in (5,6)";
    state.strCategoryFormula = " in [5,6]";
    const auto panel = panelOf([](auto& p) {
        p.choose("cboBranded", "O'Neil", 9).tick("chkActive");
        p.setList("lstHcategory", kCategories);
    });
    const auto request = requestOf(stockOut("inv6", panel, state, lookup));
    // Slot 5 names the department first and then carries its id for the procedure.
    EXPECT_EQ(request.parameterFields,
              (Fields{{0, "strReportName;Stock out Items -  Active Items - O'Neil;True"},
                      {1, "strDate;31/03/2024;true"},
                      {2, "@strcategory;5,8;true"},
                      {3, "strUserName;Anne W;true"},
                      {5, "@intdeptID;4;true"},
                      {6, "intCompanyId;1;true"}}));
    // The terms are joined in a fixed order: active flag, then brand, then the state's category
    // scope, with the exact spacing pinned.
    EXPECT_EQ(request.selectionFormula.value_or("<none>"),
              "  {spcompstockout;1.active}=1  and {spcompstockout;1.brand}='O''Neil'  and "
              "{spcompstockout;1.itemcategoryid} in [5,6]");
    // The title appends the ticked category names after the active marker.
    EXPECT_EQ(request.title, "S - Active Items - Apparel, Toys");

    // All categories asked for: the user's scope is not added.
    auto all = panel;
    // Ticking chkHAll drops both the state's category term and the category names from the title.
    // The remaining formula loses its leading spaces and keeps a trailing one.
    all.tick("chkHAll");
    const auto whole = requestOf(stockOut("inv6", all, state, lookup));
    EXPECT_EQ(whole.selectionFormula.value_or("<none>"),
              "{spcompstockout;1.active}=1 and {spcompstockout;1.brand}='O''Neil' ");
    EXPECT_EQ(whole.title, "S - Active Items");
}

// Godown and shop requests use different parameter layouts. For the godown there is no brand
// chosen and blnAllBrands is unset, so the group's strBrandFormulaFilter is appended as the brand
// term.
TEST(StockOutFamily, AtALocation) {
    TableLookup lookup;
    BasHQReports groupBrands = headOffice();
    groupBrands.strBrandFormulaFilter = "in ['Acme']";
    const auto godown = panelOf([](auto& p) { p.choose("cboGodown", "Main Godown", 2).tick("chkHAll"); });
    const auto atGodown = requestOf(stockOut("inv6", godown, groupBrands, lookup));
    EXPECT_EQ(atGodown.parameterFields, (Fields{{0, "intUserid;7;true"},
                                                {1, "intGodownid;2;true"},
                                                {2, "ReportName;Stock out Items - Main Godown;True"},
                                                {3, "strFromToDates; ;true"},
                                                {4, "strUserName;Anne W;true"},
                                                {5, "strDepartmentName;Head Office;true"}}));
    // The group's brands when no brand is chosen.
    EXPECT_EQ(atGodown.selectionFormula.value_or("<none>"),
              " {vwstockout.godownid} = 2  and {vwstockout.brand}in ['Acme']");
    EXPECT_EQ(atGodown.title, "S - Main Godown");

    // With blnAllBrands set and a brand chosen, the formula compares the brand directly. The
    // report name joins the shop and brand with no separator ("Main ShopAcme"), while the title
    // lists shop then category.
    BasHQReports everything = headOffice();
    everything.blnAllBrands = true;
    const auto shop = panelOf([](auto& p) {
        p.choose("cboinvshop", "Main Shop", 3).choose("cboBranded", "Acme", 9).tick("chkActive");
        p.setList("lstHcategory", {{"Apparel", 5, true}});
    });
    const auto atShop = requestOf(stockOut("inv6", shop, everything, lookup));
    EXPECT_EQ(atShop.parameterFields,
              (Fields{{0, "ReportName;Stock out Items -  Active Items - Main ShopAcme;True"},
                      {1, "strFromToDates; ;true"},
                      {2, "intUserID;7;true"},
                      {3, "intShopID;3;true"},
                      {4, "strUserName;Anne W;true"},
                      {5, "strDepartmentName;Head Office;true"}}));
    EXPECT_EQ(
        atShop.selectionFormula.value_or("<none>"),
        " {vwshopstockout.shopid} = 3 and {vwshopstockout.itemcategoryid} in [5] and {aitem.active}=1  and "
        "{vwshopstockout.brand}='Acme' ");
    EXPECT_EQ(atShop.title, "S - Active Items - Main Shop - Apparel");
}

// In the customer-wise sale report, the date bounds become inclusive date() comparisons and the
// department id 4 is always the last term.
TEST(StockOutFamily, ItemsSoldToCustomers) {
    TableLookup lookup;
    BasHQReports state = headOffice();
    state.intDepartmentID = 4;
    auto panel = panelOf([](auto& p) {
        p.setDate("dtpBinCardFrom", Date{2024, 1, 5})
            .setDate("dtpBinCardTo", std::nullopt, Date{2024, 2, 29});
    });
    const auto everyone = requestOf(stockOut("itemSaleCust", panel, state, lookup));
    EXPECT_EQ(everyone.parameterFields, (Fields{{0, "struser;Anne W;true"},
                                                {1, "ReportName;Sold Item Customer wise;true"},
                                                {2, "FromToDates;From 05/01/2024 To 29/02/2024;true"},
                                                {3, "strDepartmentName;Central;true"},
                                                {4, "Customarname;;true"}}));
    EXPECT_EQ(
        everyone.selectionFormula.value_or("<none>"),
        " {vwItemsoldCustomerwise.SoldDate} >= date(2024 ,1,5) and {vwItemsoldCustomerwise.SoldDate} <= "
        "date(2024 ,2,29) and {vwItemsoldCustomerwise.Departmentid}=4");

    // The customer name arrives padded with spaces. Slot 4 is expected trimmed with its apostrophe
    // intact, and the CustomerID term slots in before the department term.
    panel.choose("cbocustomer", " D'Souza & Sons ", 12);
    const auto one = requestOf(stockOut("itemSaleCust", panel, state, lookup));
    EXPECT_EQ(one.parameterFields.at(4), "Customarname;D'Souza & Sons;true");
    EXPECT_EQ(
        one.selectionFormula.value_or("<none>"),
        " {vwItemsoldCustomerwise.SoldDate} >= date(2024 ,1,5) and {vwItemsoldCustomerwise.SoldDate} <= "
        "date(2024 ,2,29) and {vwItemsoldCustomerwise.CustomerID}= 12 and "
        "{vwItemsoldCustomerwise.Departmentid}=4");
}

}  // namespace
}  // namespace hq::test
