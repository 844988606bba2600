// Item details and items-to-be-recovered requests.
#include "FamilyRequestCase.h"

namespace hq::test {
namespace {

// Shared slots for company-wide inv4 requests. Slot 2, the report name, changes with status and
// brand, so each case adds it through with().
const std::map<std::string, std::string> kCompany = {{"0", "intCompanyid;$C;true"},
                                                     {"1", "UserName;anne;true"},
                                                     {"3", "FromToDates; ;true"},
                                                     {"5", "strDepartmentName;Head Office;true"},
                                                     {"6", "DisplayCurrency;$;True"}};

// Each case gives a name, the report, the criteria it sets, the file, the parameter slots, the
// formula, the title, and a count query whose result the request's records must equal.
const FamilyCase kCases[] = {
    // The panel as configured: active items of the whole company, all categories.
    {"CompanyActive", "inv4", [](auto&) {}, "\\Reports\\rptItems.rpt",
     with(kCompany, {{"2", "Reportname;Item Details -Active Items ;true"}}),
     " {aitem.active}=1   and {vwDepWiseItems.departmentid}= 0", "Report inv4 - Active Items",
     "SELECT count(*) FROM aItem WHERE Active = 1"},
    {"CompanyInactive", "inv4",
     [](auto& t) {
         // Clearing chkActive and ticking chkShowInactiveItems switches both the formula and the
         // name to inactive items (active=0).
         t.set("chkActive", 0);
         t.set("chkShowInactiveItems", 1);
     },
     "\\Reports\\rptItems.rpt", with(kCompany, {{"2", "Reportname;Item Details -inactive Items ;true"}}),
     " {aitem.active}=0   and {vwDepWiseItems.departmentid}= 0", "Report inv4 - inactive Items",
     "SELECT count(*) FROM aItem WHERE Active = 0"},
    // Neither status box with a brand: every item of the brand, not "active and inactive at once".
    {"CompanyBrandAnyStatus", "inv4",
     [](auto& t) {
         // With neither status box ticked, no active clause is sent; the brand's quote is doubled
         // in the formula but kept single in the report name.
         t.set("chkActive", 0);
         t.choose("cboBranded", "O'Neill");
     },
     "\\Reports\\rptItems.rpt", with(kCompany, {{"2", "Reportname;Item Details - -O'Neill;true"}}),
     "{aitem.brand}='O''Neill' and {vwDepWiseItems.departmentid}= 0", "Report inv4",
     "SELECT count(*) FROM aItem WHERE Brand = 'O''Neill'"},
    {"ShopActive",
     "inv4",
     [](auto& t) { t.choose("cboinvshop", "Main Shop"); },
     "\\Reports\\rptshopitemwithcate.rpt",
     {{"0", "intCompanyid;$C;true"},
      {"1", "UserName;anne;true"},
      {"2", "intShopid;$S;true"},
      {"3", "Reportname;Item Details- Main Shop;true"},
      {"4", "FromToDates; ;true"},
      {"5", "strDepartmentName;Head Office;true"},
      {"6", "DisplayCurrency;$;True"}},
     " {aShopItemDetail.ShopID} = $S and {aitem.active}=1",
     "Report inv4 - Active Items - Main Shop",
     "SELECT count(*) FROM aShopItemDetail d JOIN aItem i ON i.ItemID = d.ItemID WHERE d.ShopID = $S AND "
     "i.Active = 1"},
    {"GodownBrandAnyStatus",
     "inv4",
     [](auto& t) {
         // Choosing a godown selects rptgodownitemwithcate.rpt and inserts intGodownid at slot 2,
         // which moves the report name to slot 3.
         t.set("chkActive", 0);
         t.choose("cboGodown", "Main Godown");
         t.choose("cboBranded", "Acme");
     },
     "\\Reports\\rptgodownitemwithcate.rpt",
     {{"0", "intCompanyid;$C;true"},
      {"1", "UserName;anne;true"},
      {"2", "intGodownid;$G;true"},
      {"3", "Reportname;Item Details  -   - Acme- Main Godown;true"},
      {"4", "FromToDates; ;true"},
      {"5", "strDepartmentName;Head Office;true"},
      {"6", "DisplayCurrency;$;True"}},
     " {agodownDetail.GodownID} = $G  and {aitem.brand}='Acme'",
     "Report inv4 - Main Godown",
     "SELECT count(*) FROM aGodownDetail d JOIN aItem i ON i.ItemID = d.ItemID WHERE d.GodownID = $G AND "
     "i.Brand = 'Acme'"},
    {"RecoveredAtHeadOffice",
     "inv5",
     [](auto&) {},
     "\\Reports\\rptitemstoberecovered.rpt",
     {{"0", "strReportname;Items To Be Recovered;true"},
      {"1", "strDate;15/06/2024;true"},
      {"2", "intUserID;$U;true"},
      {"3", "strDepartmentName;Head Office;true"}},
     "{MEDifferenceinStock.dsToAdd}>0 or {MEDifferenceinStock.dsToDeduct}>0 ",
     "Report inv5",
     "SELECT count(*) FROM MEDifferenceInStock WHERE dsToAdd > 0 OR dsToDeduct > 0"},
};

class ItemDetailsRequests : public FamilyRequestTest, public ::testing::WithParamInterface<FamilyCase> {};

// checkCase compares the file, the slots, the formula, the title and the record count against the
// case.
TEST_P(ItemDetailsRequests, RequestAndRecordCount) {
    checkCase(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(ItemDetails, ItemDetailsRequests, ::testing::ValuesIn(kCases), CaseName{});

// Holds single cases that set the module's category scope directly instead of through the panel.
class ItemDetailsEdges : public FamilyRequestTest {};

// Without brand, category, status or category scope the department clause stands alone.
TEST_F(ItemDetailsEdges, NothingAskedLeavesTheDepartmentClauseAlone) {
    open();
    select("inv4");
    set("chkActive", 0);
    // Clearing strCategoryFormula removes the category scope. With chkActive cleared and no brand,
    // only the department clause remains, without the leading space the listed cases carry.
    module().strCategoryFormula.clear();
    GenerateReport(*window);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["formula"], "{vwDepWiseItems.departmentid}= 0");
    EXPECT_EQ(requests[0]["records"], count("SELECT count(*) FROM aItem"));
}

TEST_F(ItemDetailsEdges, CategoryScopeAloneWithoutStatusOrBrand) {
    open();
    select("inv4");
    set("chkActive", 0);
    // The scope text is appended after {aitem.itemcategoryid}, so the records narrow to that one
    // category.
    module().strCategoryFormula = ids(" in [$B]");
    GenerateReport(*window);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["formula"],
              ids(" {aitem.itemcategoryid}  in [$B] and {vwDepWiseItems.departmentid}= 0"));
    EXPECT_EQ(requests[0]["records"], count(ids("SELECT count(*) FROM aItem WHERE ItemCategoryID = $B")));
}

// The code-and-description layout serves the list whatever file the location chose.
TEST_F(ItemDetailsEdges, CodeAndDescriptionLayoutReplacesTheLocationFile) {
    open();
    select("inv4");
    choose("cboGodown", "Main Godown");
    // The "Code,Description" combination swaps in rptitemcodedesc.rpt, while the godown's formula
    // stays and slot 1 becomes intUserid.
    choose("cbocombination", "Code,Description");
    GenerateReport(*window);
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r["file"], reports::applicationPath() + "\\reports\\rptitemcodedesc.rpt");
    EXPECT_EQ(r["formula"], ids("{aGodownDetail.GodownID} = $G"));
    EXPECT_EQ(r["parameters"]["1"], ids("intUserid;$U;true"));
    // In this layout the report name carries no dash between the status and the godown.
    EXPECT_EQ(r["parameters"]["3"], "Reportname;Item Details  - Active Items Main Godown;true");
    // Each item of the godown once, however many other places keep it.
    EXPECT_EQ(r["records"], count(ids("SELECT count(*) FROM aGodownDetail WHERE GodownID = $G")));
}

// Stock differences are listed the same at the head office and in a department.
TEST_F(ItemDetailsEdges, RecoveredInADepartmentSelectsOnTheDifferenceAlone) {
    // A department login gives the same difference formula as the head office; only the name slot
    // changes, to Central.
    open(department);
    select("inv5");
    GenerateReport(*window);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["formula"],
              "{MEDifferenceinStock.dsToAdd}>0 or {MEDifferenceinStock.dsToDeduct}>0 ");
    EXPECT_EQ(requests[0]["parameters"]["3"], "strDepartmentName;Central;true");
    EXPECT_EQ(requests[0]["records"], 1);
}

}  // namespace
}  // namespace hq::test
