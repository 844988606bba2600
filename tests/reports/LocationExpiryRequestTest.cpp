// Location-wise, expiry and company location stock requests made through the window's controls: exact
// slots and formulas, and the record count against the same question asked of the stock tables.
#include <cstdio>

#include "StockFamiliesFixture.h"

namespace hq::test {
namespace {

using Case = StockFamilyCase;

// std::map orders by key, so listing slot 8 first changes nothing. Brand and category slots stay
// empty when nothing is chosen. GodownBins reuses this map with slots 0 and 2 replaced.
const std::map<std::string, std::string> kShopBins = {{"8", "strDepartmentName;Head Office;true"},
                                                      {"0", "StrReportName;Shop Location Wise Stock;true;"},
                                                      {"1", "strusername;anne;true"},
                                                      {"2", "@intShopId;$S;True"},
                                                      {"3", "@intLocationId;0;True"},
                                                      {"4", "@strItemCategoryIds;;True"},
                                                      {"5", "@strBrandName;;True"},
                                                      {"6", "@OpeningStockYesNO;0;True"},
                                                      {"7", "@NegativeStockYesNo;0;True"},
                                                      {"9", "@intItemId;0;True"}};

// Nets QtyIn minus QtyOut per location and item and counts the pairs whose balance is not zero.
// The %s narrows the movements before grouping.
const char* kBinCount =
    "SELECT count(*) FROM (SELECT LocationID, ItemID, sum(QtyIn - QtyOut) AS s FROM aStockMovement WHERE %s "
    "GROUP BY LocationID, ItemID) WHERE s <> 0";

// Formats into 512 bytes like the godown helper, with conditions well under that length.
std::string binCount(const char* condition) {
    char text[512];
    std::snprintf(text, sizeof text, kBinCount, condition);
    return text;
}
const std::string kShopBinsAll = binCount("ShopID = $S");
// Narrowed to one location and item, matching slots 3 and 9 of the one-bin case.
const std::string kShopFrontA1 = binCount("ShopID = $S AND LocationID = $F AND ItemID = $I");
const std::string kGodownBinsAll = binCount("GodownID = $G");

// The window 2024-01-01 to 2024-09-30 is the panel's default period, written as 20240101 and
// 20240930 in the date slots.
const char* kExpiry =
    "SELECT count(*) FROM vwExpiryItemDetails WHERE ExpiryDate BETWEEN '2024-01-01' AND '2024-09-30'";
const std::string kExpiryShop = std::string(kExpiry) + " AND ShopID = $S";
const std::string kExpiryBeverages = std::string(kExpiry) + " AND ItemCategoryID = $B";
// Godown rows are those with a GodownID, the counterpart of the formula's IsNull on shopid.
const std::string kExpiryGodownsOfCentral =
    std::string(kExpiry) + " AND GodownID IS NOT NULL AND DepartmentID = $D";

// Slot 1 spells "To" with a capital where the godown expiry map has "to". Slot 3 writes its date
// in the engine's Date(...) form.
const std::map<std::string, std::string> kShopExpiry = {
    {"0", "strReportName;Shop Expiry Wise Stock;true;"},
    {"1", "strcondition;From 01/01/2024 To 30/09/2024;true;"},
    {"2", "strUserName;anne;true;"},
    {"3", "expcurrdate;Date(2024, 06, 15);true"},
    {"4", "@intshopid;$S;true"},
    {"5", "@dtExpiryDate;20240101;True"},
    {"6", "@dtExpiryDateTo;20240930;True"},
    {"7", "strDepartmentName;Head Office;true"},
    // Written first with the department name, then with the item: the engine keeps the later text.
    {"8", "@intItemId;0;True"},
    {"9", "@OpeningStockYesNO;0;True"},
    {"10", "@NegativeStockYesNo;0;True"}};

// Clears both all-location boxes. ITEMEXPIRY then needs a chosen shop or godown, or the request is
// refused.
void noLocationBoxes(StockFamiliesFixture& t) {
    t.set("chkShopAll", 0);
    t.set("chkGodownAll", 0);
}

// A trailing "$D" marks the cases worked in a department.
const Case kCases[] = {
    // Location-wise reports filter by parameters alone: no formula is handed over.
    {"ShopBinsAllLocations", "shoplocwise", [](auto& t) { t.pickEntry("cbobinshop", "Main Shop"); },
     "\\reports\\rptshoplocationwise.rpt", kShopBins, nullptr, "Report shoplocwise", kShopBinsAll.c_str()},
    {"ShopBinOneLocationOneItem", "shoplocwise",
     [](auto& t) {
         // Choosing the location Front and item a1 changes only slots 3 and 9, and the count
         // narrows to that pair.
         t.pickEntry("cbobinshop", "Main Shop");
         t.pickEntry("cbonewlocation", "Front");
         t.chooseItem(t.a1);
     },
     "\\reports\\rptshoplocationwise.rpt",
     with(kShopBins, {{"3", "@intLocationId;$F;True"}, {"9", "@intItemId;$I;True"}}), nullptr,
     "Report shoplocwise", kShopFrontA1.c_str()},
    // Worked in a department, the department's own name heads the report.
    {"ShopBinsInDepartment", "shoplocwise", [](auto& t) { t.pickEntry("cbobinshop", "Main Shop"); },
     "\\reports\\rptshoplocationwise.rpt", with(kShopBins, {{"8", "strDepartmentName;Central;true"}}),
     nullptr, "Report shoplocwise", kShopBinsAll.c_str(), "$D"},
    {"GodownBins", "Godownlocwise", [](auto& t) { t.pickEntry("cboBinGdn", "Main Godown"); },
     "\\reports\\rptgodownlocationwise.rpt",
     with(kShopBins,
          {{"0", "StrReportName;Godown Location Wise Stock;true;"}, {"2", "@intGodownId;$G;True"}}),
     nullptr, "Report Godownlocwise", kGodownBinsAll.c_str()},

    {"ShopExpiry", "ShopExpWise", [](auto& t) { t.pickEntry("cbobinshop", "Main Shop"); },
     "\\reports\\rptshopexpirydate.rpt", kShopExpiry, nullptr, "Report ShopExpWise",
     "SELECT count(*) FROM vwExpiryItemDetails WHERE ShopID = $S AND ExpiryDate BETWEEN '2024-01-01' AND "
     "'2024-09-30'"},
    // The shop's only expiring batch lies after the period: an empty report.
    {"ShopExpiryNothingInPeriod", "ShopExpWise",
     [](auto& t) {
         t.pickEntry("cbobinshop", "Main Shop");
         // Only the to date moves, to 2024-08-19. Slot 1's text and slot 6 follow it, and the
         // count expects no records at all.
         t.window->picker("dtpBinCardTo").setValue(Date{2024, 8, 19});
     },
     "\\reports\\rptshopexpirydate.rpt",
     with(kShopExpiry, {{"1", "strcondition;From 01/01/2024 To 19/08/2024;true;"},
                        {"6", "@dtExpiryDateTo;20240819;True"}}),
     nullptr, "Report ShopExpWise", "SELECT 0"},
    {"GodownExpiry",
     "GodownExpWise",
     [](auto& t) { t.pickEntry("cboBinGdn", "Main Godown"); },
     "\\reports\\rptgodownexpiry.rpt",
     {{"0", "StrReportname;Godown Expiry Wise Stock;true;"},
      {"1", "strcondition;From 01/01/2024 to 30/09/2024;true;"},
      {"2", "strUsername;anne;true"},
      {"3", "@intGodownId;$G;True"},
      {"4", "@dtExpiryDate;20240101;True"},
      {"5", "@dtExpiryDateTo;20240930;True"},
      {"6", "strDepartmentName;Head Office;true"},
      {"7", "@intItemId;0;True"},
      {"8", "@OpeningStockYesNO;0;True"},
      {"9", "@NegativeStockYesNo;0;True"},
      {"10", "@strBrand;;True"},
      {"11", "@strCategoryIds;;True"}},
     nullptr,
     "Report GodownExpWise",
     "SELECT count(*) FROM vwExpiryItemDetails WHERE GodownID = $G AND ExpiryDate BETWEEN '2024-01-01' AND "
     "'2024-09-30'"},

    {"ItemExpiryOneShop",
     "ITEMEXPIRY",
     [](auto& t) {
         // A single shop gives rptItemExpiryLocationWise. The shop's name ends the heading, and
         // the shop clause comes before the two date bounds.
         noLocationBoxes(t);
         t.pickEntry("cboinvshop", "Main Shop");
     },
     "\\reports\\rptItemExpiryLocationWise.rpt",
     {{"0", "username;anne;True"},
      {"1", "strReportName;ITEMS EXPIRING BETWEEN 01/01/2024 AND 30/09/2024 - Main Shop;True"},
      {"2", "intCompanyId;$C;true"}},
     "{vwExpiryItemDetails.shopid} = $S and {vwExpiryItemDetails.expiryDate} >= date(2024, 01, 01) and "
     "{vwExpiryItemDetails.expiryDate} <= date(2024, 09, 30) ",
     "Report ITEMEXPIRY",
     kExpiryShop.c_str()},
    // Categories asked for but none ticked: no set that could never match, every category is reported.
    {"ItemExpiryNoCategoryTicked",
     "ITEMEXPIRY",
     [](auto& t) {
         noLocationBoxes(t);
         // Clearing chkHAll without picking any category yields the same slots, formula and count
         // as ItemExpiryOneShop.
         t.set("chkHAll", 0);
         t.pickEntry("cboinvshop", "Main Shop");
     },
     "\\reports\\rptItemExpiryLocationWise.rpt",
     {{"0", "username;anne;True"},
      {"1", "strReportName;ITEMS EXPIRING BETWEEN 01/01/2024 AND 30/09/2024 - Main Shop;True"},
      {"2", "intCompanyId;$C;true"}},
     "{vwExpiryItemDetails.shopid} = $S and {vwExpiryItemDetails.expiryDate} >= date(2024, 01, 01) and "
     "{vwExpiryItemDetails.expiryDate} <= date(2024, 09, 30) ",
     "Report ITEMEXPIRY",
     kExpiryShop.c_str()},
    // Both all-boxes: no location clause; only the cut after the to date, so the formula stays valid.
    {"ItemExpiryNoClauseButDates",
     "ITEMEXPIRY",
     [](auto& t) {
         // With both all-boxes ticked the file becomes rptItemExpiryPandC, and the heading loses
         // its location suffix.
         t.set("chkShopAll", 1);
         t.set("chkGodownAll", 1);
         t.set("chkHAll", 1);
     },
     "\\reports\\rptItemExpiryPandC.rpt",
     {{"0", "username;anne;True"},
      {"1", "strReportName;ITEMS EXPIRING BETWEEN 01/01/2024 AND 30/09/2024;True"},
      {"2", "intCompanyId;$C;true"}},
     "{vwExpiryItemDetails.expiryDate} >= date(2024, 01, 01) and {vwExpiryItemDetails.expiryDate} <= "
     "date(2024, 09, 30) ",
     "Report ITEMEXPIRY",
     kExpiry},
    {"ItemExpiryCategoryEverywhere",
     "ITEMEXPIRY",
     [](auto& t) {
         t.set("chkShopAll", 1);
         t.set("chkGodownAll", 1);
         t.set("chkHAll", 0);
         // The picked category's clause leads the formula, and the count keeps the same category
         // over all locations.
         t.pick("lstHcategory", "Beverages");
     },
     "\\reports\\rptItemExpiryPandC.rpt",
     {{"0", "username;anne;True"},
      {"1", "strReportName;ITEMS EXPIRING BETWEEN 01/01/2024 AND 30/09/2024;True"},
      {"2", "intCompanyId;$C;true"}},
     "{vwExpiryItemDetails.itemCategoryID} in [$B] and {vwExpiryItemDetails.expiryDate} >= date(2024, 01, "
     "01) "
     "and {vwExpiryItemDetails.expiryDate} <= date(2024, 09, 30) ",
     "Report ITEMEXPIRY",
     kExpiryBeverages.c_str()},
    // In a department, godowns only: the department clause comes first.
    {"ItemExpiryDepartmentGodowns",
     "ITEMEXPIRY",
     [](auto& t) {
         noLocationBoxes(t);
         // Only the godown box is ticked again, so the formula pairs the department clause with
         // IsNull on shopid.
         t.set("chkGodownAll", 1);
     },
     "\\reports\\rptItemExpiryPandC.rpt",
     {{"0", "username;anne;True"},
      {"1", "strReportName;ITEMS EXPIRING BETWEEN 01/01/2024 AND 30/09/2024;True"},
      {"2", "intCompanyId;$C;true"}},
     "{vwExpiryItemDetails.departmentID} = $D and IsNull({vwExpiryItemDetails.shopid}) and "
     "{vwExpiryItemDetails.expiryDate} >= date(2024, 01, 01) and {vwExpiryItemDetails.expiryDate} <= "
     "date(2024, 09, 30) ",
     "Report ITEMEXPIRY",
     kExpiryGodownsOfCentral.c_str(),
     "$D"},

    // Neither brand nor category: the formula ends in a single blank.
    {"CompanyLocations",
     "LocStock",
     [](auto&) {},
     "\\Reports\\rptLocationWiseStock.rpt",
     {{"0", "StrReportname;Location Wise Stock ;true;"}, {"1", "strUsername;anne;true"}},
     "{vwCompanyTotalStock.companyId} = $C ",
     "Report LocStock",
     "SELECT count(*) FROM vwCompanyTotalStock WHERE CompanyID = $C AND Stock <> 0"},
    {"CompanyLocationsBrandAndCategory",
     "LocStock",
     [](auto& t) {
         // The quote is doubled in both formula and count. Clauses are joined by a capitalised
         // "And", and no trailing blank is left.
         t.pickEntry("cboBranded", "O'Neill");
         t.pick("lstHcategory", "Apparel");
     },
     "\\Reports\\rptLocationWiseStock.rpt",
     {{"0", "StrReportname;Location Wise Stock ;true;"}, {"1", "strUsername;anne;true"}},
     "{vwCompanyTotalStock.companyId} = $C And {vwCompanyTotalStock.Brand}='O''Neill' And "
     "{vwCompanyTotalStock.ItemCategoryID} in [$A]",
     "Report LocStock",
     "SELECT count(*) FROM vwCompanyTotalStock WHERE CompanyID = $C AND Stock <> 0 AND Brand = 'O''Neill' "
     "AND "
     "ItemCategoryID = $A"},
};

class LocationExpiryCases : public StockFamiliesFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(LocationExpiryCases, RequestAndRecordCount) {
    checkCase(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Families, LocationExpiryCases, ::testing::ValuesIn(kCases), CaseName{});

// A plain fixture for the checks that are not table cases: a refusal and a fresh read of the user
// name.
class LocationExpiryTest : public StockFamiliesFixture {};

TEST_F(LocationExpiryTest, ItemExpiryWithoutAnyLocationIsRefused) {
    start("ITEMEXPIRY");
    noLocationBoxes(*this);
    // The refusal must come before any request is built, so none is recorded.
    GenerateReport(*window);
    EXPECT_TRUE(requests.empty());
    const auto shown = messages();
    // ASSERT keeps shown[0] from being read unless exactly one message appeared.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["text"], "Select at least one shop/godown.");
    EXPECT_EQ(shown[0]["icon"], "information");
}

// The name is read when the report is asked for, not when the window opened.
TEST_F(LocationExpiryTest, UserNameIsReadFresh) {
    start("LocStock");
    // The name is changed after start has opened the window, so only a fresh read can put "Anne
    // Marie" into slot 1.
    db.exec("UPDATE aUsers SET UserName = 'Anne Marie' WHERE UserID = " + std::to_string(user));
    GenerateReport(*window);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["parameters"]["1"], "strUsername;Anne Marie;true");
}

}  // namespace
}  // namespace hq::test
