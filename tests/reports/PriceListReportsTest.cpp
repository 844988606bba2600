// Godown price list, discount list and item price list requests.
#include "FamilyRequestCase.h"

namespace hq::test {
namespace {

// The expected godown price list fields, keyed by field index as a string. Cases that choose
// something replace single entries through with() and keep the rest.
const std::map<std::string, std::string> kGodownList = {{"0", "@intGodownId;0;True"},
                                                        {"1", "@strCategoryId;;True"},
                                                        {"2", "@ItemID;0;True"},
                                                        {"3", "@strBrand;;True"},
                                                        {"4", "strReportName;Item Price List ;true"},
                                                        {"5", "strUserName;anne;true"},
                                                        {"6", "intCompanyId;$C;true"}};

// The discount base has no entry "2". The company-wide cases supply their own report name there,
// and the shop-wise cases expect no field 2 at all.
const std::map<std::string, std::string> kDiscount = {{"0", "UserName;anne;true"},
                                                      {"1", "strReportname;Discount List;true"},
                                                      {"3", "strDepartmentName;Head Office;true"},
                                                      {"4", "intCompanyId;$C;true"}};

// The item price list sends fifteen fields. With nothing chosen, every id is 0, every list is
// empty, and the active flag is 1.
const std::map<std::string, std::string> kPriceList = {{"0", "strReportName;Item Price List;True"},
                                                       {"1", "strFromtoDates; ;true"},
                                                       {"2", "UserName;anne;true"},
                                                       {"3", "strDepartmentName;Head Office;True"},
                                                       {"4", "DisplayCurrency;$;True"},
                                                       {"5", "Partcode;1;True"},
                                                       {"6", "@IntCompId;$C;True"},
                                                       {"7", "@IntDeptId;0;True"},
                                                       {"8", "@IntShopId;0;True"},
                                                       {"9", "@strItemCate;;true"},
                                                       {"10", "@IntItemID;0;True"},
                                                       {"11", "@strBrand;;True"},
                                                       {"12", "@Intactive;1;true"},
                                                       {"13", "@IntStock;0;true"},
                                                       {"14", "ModuleType;P;true"}};

// The prefix ends in "WHERE ", so each derived query only appends its conditions, joined by AND.
const std::string kShopItems =
    "SELECT count(*) FROM aShopItemDetail d JOIN aItem i ON i.ItemID = d.ItemID WHERE ";
const std::string kActiveShopItems = kShopItems + "i.Active = 1";
const std::string kActiveAcmeShopItems = kShopItems + "i.Active = 1 AND i.Brand = 'Acme'";
const std::string kActiveApparelInShop =
    kShopItems + "d.ShopID = $S AND i.Active = 1 AND i.ItemCategoryID = $A";

// Each row gives, in order: the case name, the report constant, the panel changes, the report
// file, the expected fields, the selection formula (nullptr for none), the window title, and the
// query whose count the request must report.
const FamilyCase kCases[] = {
    // No godown: godown id 0 and the name keeps its trailing blank.
    {"GodownListEveryGodown", "ItmPriceGdn", [](auto&) {}, "\\Reports\\rptGodownPriceList.rpt", kGodownList,
     nullptr, "Report ItmPriceGdn", "SELECT count(*) FROM aGodownDetail"},
    {"GodownListOneGodownOneBrand", "ItmPriceGdn",
     [](auto& t) {
         // Choosing a godown sets field 0 to its id and appends " - Main Godown" to the name. The
         // base name already ends in a blank, so two blanks come before the dash.
         t.choose("cboGodown", "Main Godown");
         t.choose("cboBranded", "Acme");
     },
     "\\Reports\\rptGodownPriceList.rpt",
     with(kGodownList, {{"0", "@intGodownId;$G;True"},
                        {"3", "@strBrand;Acme;True"},
                        {"4", "strReportName;Item Price List  - Main Godown;true"}}),
     nullptr, "Report ItmPriceGdn",
     "SELECT count(*) FROM aGodownDetail d JOIN aItem i ON i.ItemID = d.ItemID WHERE d.GodownID = $G AND "
     "i.Brand = 'Acme'"},
    // The panel as configured: all shops, all categories, active items.
    {"DiscountCompanyActive", "inv1", [](auto&) {}, "\\Reports\\rptDiscountList.rpt",
     with(kDiscount, {{"2", "strReportname;Discount List- Active Items ;true"}}), "{aitem.active}=1 ",
     "Report inv1 - Active Items", kActiveShopItems.c_str()},
    {"DiscountCompanyActiveBrand", "inv1", [](auto& t) { t.choose("cboBranded", "Acme"); },
     "\\Reports\\rptDiscountList.rpt",
     with(kDiscount, {{"1", "strReportname;Discount List -Acme;true"},
                      {"2", "strReportname;Discount List - Acme- Active Items ;true"}}),
     "{aitem.active}=1  and {aitem.brand}='Acme'", "Report inv1 - Active Items",
     kActiveAcmeShopItems.c_str()},
    {"DiscountCompanyActiveApostropheBrand", "inv1", [](auto& t) { t.choose("cboBranded", "O'Neill"); },
     "\\Reports\\rptDiscountList.rpt",
     with(kDiscount, {{"1", "strReportname;Discount List -O'Neill;true"},
                      {"2", "strReportname;Discount List - O'Neill- Active Items ;true"}}),
     "{aitem.active}=1  and {aitem.brand}='O''Neill'", "Report inv1 - Active Items",
     "SELECT count(*) FROM aShopItemDetail d JOIN aItem i ON i.ItemID = d.ItemID WHERE i.Active = 1 AND "
     "i.Brand = 'O''Neill'"},
    // All categories, any status, no brand: every discounted item (not the items of a brand named '').
    {"DiscountCompanyEverything", "inv1", [](auto& t) { t.set("chkActive", 0); },
     "\\Reports\\rptDiscountList.rpt", with(kDiscount, {{"2", "strReportname;Discount List;true"}}), nullptr,
     "Report inv1 ", "SELECT count(*) FROM aShopItemDetail"},
    // The shop's own items only, also without a category.
    {"DiscountShopAllCategories",
     "inv1",
     [](auto& t) {
         // With a shop chosen and the all-shops box cleared, the shop discount file is used.
         // Because the active box is also cleared, the formula filters by the shop alone, and the
         // count covers every item of that shop.
         t.choose("cboinvshop", "Main Shop");
         t.set("chkShopAll", 0);
         t.set("chkActive", 0);
     },
     "\\Reports\\rptShopDiscountList.rpt",
     {{"0", "UserName;anne;true"},
      {"1", "strReportname;Discount List -  Main Shop;true"},
      {"3", "strDepartmentName;Head Office;true"},
      {"4", "intCompanyId;$C;true"}},
     "{aShops.ShopID} = $S",
     "Report inv1 - Main Shop",
     "SELECT count(*) FROM aShopItemDetail WHERE ShopID = $S"},
    {"DiscountShopCategoryActive",
     "inv1",
     [](auto& t) {
         t.choose("cboinvshop", "Main Shop");
         t.set("chkShopAll", 0);
         // Picking one category puts it first in the formula. The user's category scope, $A and
         // $B, is still appended at the end, so the picked category is checked twice.
         t.pick("lstHcategory", "Apparel");
     },
     "\\Reports\\rptShopDiscountList.rpt",
     {{"0", "UserName;anne;true"},
      {"1", "strReportname;Discount List - Active Items  - Main Shop;true"},
      {"3", "strDepartmentName;Head Office;true"},
      {"4", "intCompanyId;$C;true"}},
     // The user's category scope follows, as a category was picked instead of all categories.
     " {vwitemdiscountlist.ItemCategoryID}  in [$A] and {aShops.ShopID} = $S  and {aitem.active}=1  and "
     "{vwitemdiscountlist.ItemCategoryID} in [$A,$B]",
     "Report inv1 - Active items - Main Shop",
     kActiveApparelInShop.c_str()},
    {"PriceListCompany", "inv3", [](auto&) {}, "\\Reports\\rptItemPriceList.rpt", kPriceList, nullptr,
     "Item Price List", "SELECT count(*) FROM aItem WHERE Active = 1"},
    // A shop's ids carry a blank before the flag.
    {"PriceListShopHavingStock", "inv3",
     [](auto& t) {
         // A shop with chkopen set selects the having-stock file. Fields 8 and 10 then carry a
         // blank before ";True", field 13 becomes 1, and the count keeps only rows with Stock > 0.
         t.choose("cboinvshop", "Main Shop");
         t.set("chkShopAll", 0);
         t.set("chkopen", 1);
     },
     "\\Reports\\rptShopItemPriceListHavingStock.rpt",
     with(kPriceList,
          {{"8", "@IntShopId;$S ;True"}, {"10", "@IntItemID;0 ;True"}, {"13", "@IntStock;1;true"}}),
     nullptr, "Item Price List",
     "SELECT count(*) FROM vwInquiryShopStock q JOIN aItem i ON i.ItemID = q.ItemID WHERE q.ShopID = $S "
     "AND q.Stock > 0 AND i.Active = 1"},
};

// Combines the shared request fixture with one FamilyCase per instance.
class PriceListRequests : public FamilyRequestTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(PriceListRequests, RequestAndRecordCount) {
    // checkCase runs the whole case, from panel changes through the request to the record count.
    checkCase(*this, GetParam());
}

// CaseName gives each instance its case name, so a failing row is reported by name.
INSTANTIATE_TEST_SUITE_P(PriceLists, PriceListRequests, ::testing::ValuesIn(kCases), CaseName{});

class PriceListBrandFilter : public FamilyRequestTest {};

// The group's brand list travels to the price list while it is short enough for the parameter; a longer one
// is left out rather than cut.
TEST_F(PriceListBrandFilter, GroupBrandListUpTo255Characters) {
    // The short list is 12 characters. The long one is 6 + 250 + 2 = 258, just past the 255 limit,
    // so it must be dropped entirely rather than cut.
    const std::string shortList = " in ['Acme']";
    const std::string longList = " in ['" + std::string(250, 'x') + "']";
    for (const auto& [filter, expected] : {std::pair{shortList, "@strBrand;" + shortList + ";True"},
                                           std::pair{longList, std::string("@strBrand;;True")}}) {
        // Each pass opens the window and selects inv3 again before setting the module's brand
        // fields, so both passes start from the same state.
        open();
        select("inv3");
        module().blnAllBrands = false;
        module().strBrandFormulaFilter = filter;
        // Earlier requests are cleared so that the size check counts only this generation.
        requests.clear();
        GenerateReport(*window);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["parameters"]["11"], expected);
        // When the long list is dropped from the parameter, the count query drops its brand
        // condition too, so records match what the report can show.
        const char* sql = filter == shortList
                              ? "SELECT count(*) FROM aItem WHERE Active = 1 AND Brand = 'Acme'"
                              : "SELECT count(*) FROM aItem WHERE Active = 1";
        // The filter length is printed on failure to show which pass went wrong.
        EXPECT_EQ(requests[0]["records"], count(sql)) << filter.size();
    }
}

}  // namespace
}  // namespace hq::test
