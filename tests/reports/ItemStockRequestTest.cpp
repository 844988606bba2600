// Item stock requests made through the window's controls: file, parameter slots, title and formula as the
// report family builds them, and the record count against the same question asked of the stock tables.
#include <cstdio>

#include "ReportsFixture.h"

namespace hq::test {

class ItemStockRequestTest;

namespace {

using StockCase = ReportCase<ItemStockRequestTest>;

}  // namespace

class ItemStockRequestTest : public ReportsFixture {
  public:
    // Criteria start from the panel as inv7 configures it, with the stock options cleared.
    void start(const std::string& key, int departmentId = 0) {
        // The department defaults to 0, which the request cases use for the head office. The
        // window is opened before the report key is selected. The boxes are cleared only after the
        // selection, so any box the selection ticks is set back to 0 before a case drives the
        // controls.
        open(departmentId);
        select(key);
        // Each of these eight boxes starts at 0, so a case has to tick the one road it tests, such
        // as chknegstock, chkopen, chkShipment or chkZeroStock. The other stock options stay off
        // and cannot mix into its expected formula.
        for (const char* box : {"chkstockitems", "chkActive", "chkShopAll", "chkGodownAll", "chknegstock",
                                "chkopen", "chkShipment", "chkZeroStock"})
            set(box, 0);
    }
};

namespace {

// Sums gsStock per item within one godown, joins the item table and keeps only active items. The
// single %s becomes the extra WHERE condition, so each godown case differs only in the stock test
// and the category and brand clauses.
const char* kGodownStockSql =
    "SELECT count(*) FROM (SELECT gsItemID, sum(gsStock) AS s FROM MOiGodownStock WHERE gsGodownID = $G "
    "GROUP BY gsItemID) t JOIN aItem i ON i.ItemID = t.gsItemID WHERE %s AND i.Active = 1";

// The query is formatted into a 512-byte buffer. snprintf cuts off any longer result, and the
// conditions passed here are far shorter.
std::string godownCount(const char* condition) {
    char text[512];
    std::snprintf(text, sizeof text, kGodownStockSql, condition);
    return text;
}

// Slots are keyed by their number as text. Slots 1 and 3 both carry UserName, and 4, 5, 8 and 9
// are not expected. Godown cases that change only the heading pass this map through with() with a
// new slot 0.
const std::map<std::string, std::string> kGodownPlain = {
    {"0", "strReportName;Items in Stock  - Main Godown;True"},
    {"1", "UserName;anne;true"},
    {"2", "intGodownid;$G;true"},
    {"3", "UserName;anne;true"},
    {"6", "DisplayCurrency;$;True"},
    {"7", "ExRate;1;true"},
    {"10", "partcode;0;true"},
    {"11", "strDepartmentName;Head Office;true"}};

// These strings are built at static initialisation, before any test runs. Each one is the count
// query for the case that names it.
const std::string kGodownAll = godownCount("t.s <> 0");
const std::string kGodownBeverages = godownCount("t.s <> 0 AND i.ItemCategoryID = $B AND i.Brand = 'Acme'");
// The brand's quote is doubled inside the SQL literal, just as the expected formula doubles it, so
// both sides ask about the brand O'Neill.
const std::string kGodownApparelONeill =
    godownCount("t.s <> 0 AND i.ItemCategoryID = $A AND i.Brand = 'O''Neill'");
// Keeps items whose summed godown stock is below zero, the same test the negative formula makes
// with stock<0.
const std::string kGodownNegative = godownCount("t.s < 0");

// Each entry holds the test name, report key, control steps, report file, slots, formula, title
// and count query. A nullptr formula marks a road that hands no formula over.
const StockCase kCases[] = {
    // Nothing chosen in the category list: all categories, by the godown column of the stock view.
    {"GodownAllCategories", "inv7", [](auto& t) { t.choose("cboGodown", "Main Godown"); },
     "\\Reports\\rptgodownstockitems.rpt", kGodownPlain,
     "{vwgodownstockitemwithnegative.stock}<>0 and {vwgodownstockitemwithnegative.gsgodownid}= $G and "
     "{aitem.active}=1",
     "Report inv7 - Main Godown - All categories", kGodownAll.c_str()},
    // The heading's brand piece runs into the godown piece ("Acme- Main Godown"), as the reports print it.
    {"GodownCategoryAndBrand", "inv7",
     [](auto& t) {
         // The godown is chosen before the category and brand. The expected heading joins the
         // brand and godown pieces with three blanks after "Stock", not two.
         t.choose("cboGodown", "Main Godown");
         t.pick("lstHcategory", "Beverages");
         t.choose("cboBranded", "Acme");
     },
     "\\Reports\\rptgodownstockitems.rpt",
     with(kGodownPlain, {{"0", "strReportName;Items in Stock   - Acme- Main Godown;True"}}),
     "{vwgodownstockitemwithnegative.stock}<>0 and  {aItemCategory.ItemCategoryID} in [$B] and "
     "{agodowndetail.GodownID} = $G and {aitem.brand}='Acme' and {aitem.active}=1",
     "Report inv7 - Main Godown - Beverages", kGodownBeverages.c_str()},
    // A brand with an apostrophe: its quote doubled in the formula.
    {"GodownCategoryAndApostropheBrand", "inv7",
     [](auto& t) {
         t.choose("cboGodown", "Main Godown");
         t.pick("lstHcategory", "Apparel");
         t.choose("cboBranded", "O'Neill");
     },
     "\\Reports\\rptgodownstockitems.rpt",
     with(kGodownPlain, {{"0", "strReportName;Items in Stock   - O'Neill- Main Godown;True"}}),
     "{vwgodownstockitemwithnegative.stock}<>0 and  {aItemCategory.ItemCategoryID} in [$A] and "
     "{agodowndetail.GodownID} = $G and {aitem.brand}='O''Neill' and {aitem.active}=1",
     "Report inv7 - Main Godown - Apparel", kGodownApparelONeill.c_str()},
    {"GodownNegative", "inv7",
     [](auto& t) {
         // Ticking negative stock switches the file to rptneggodownstockitems. The formula's
         // godown clause then comes first with a leading blank, the stock test becomes <0, and the
         // title gets a "Negative Stock -  -" piece with a doubled blank.
         t.set("chknegstock", 1);
         t.choose("cboGodown", "Main Godown");
     },
     "\\Reports\\rptneggodownstockitems.rpt",
     with(kGodownPlain, {{"0", "strReportName;Items in Stock   -  Negative Stock Only - Main Godown;True"}}),
     " {vwgodownstockitemwithnegative.gsGodownID} = $G and {vwgodownstockitemwithnegative.stock}<0 and "
     "{aitem.active}=1",
     "Report inv7 - Main Godown - Negative Stock -  - All categories", kGodownNegative.c_str()},
    // Opening stock writes the company id over the heading at slot 0; its title piece follows the plain one.
    {"GodownOpening",
     "inv7",
     [](auto& t) {
         // This road leaves slot 2 unset, puts ReportName in slot 3 and writes a single blank for
         // FromToDates. Its count joins costing detail on both item and shipment, matching the
         // formula's shipment 1 and costing id 0.
         t.set("chkopen", 1);
         t.choose("cboGodown", "Main Godown");
     },
     "\\Reports\\rptgodownopeningstock.rpt",
     {{"0", "intCompanyID;$C;true"},
      {"1", "UserName;anne;true"},
      {"3", "ReportName;Items in Stock - Opening Stock Only - Main Godown;True"},
      {"4", "FromToDates; ;true"},
      {"10", "partcode;0;true"},
      {"11", "strDepartmentName;Head Office;true"}},
     "{MOiGodownStock.gsOpeningStock}<>0 and  {MOiGodownStock.gsShipmentID}=1 and  "
     "{MOiGodownStock.gsGodownID}=$G "
     "and {LOaCostingDetail.cdCostingID}=0  and {aitem.active}=1",
     "Report inv7 - Main Godown - All categories - Opening Stock ",
     "SELECT count(*) FROM MOiGodownStock s JOIN aItem i ON i.ItemID = s.gsItemID JOIN LOaCostingDetail c "
     "ON c.cdItemID = s.gsItemID AND c.cdShipmentID = s.gsShipmentID WHERE s.gsGodownID = $G AND "
     "s.gsOpeningStock <> 0 AND s.gsShipmentID = 1 AND c.cdCostingID = 0 AND i.Active = 1"},
    // Zero stock turns the shop view's test round: the items the shop carries without stock.
    {"ShopZeroStock",
     "inv7",
     [](auto& t) {
         // The count uses coalesce so a shop item with no stock rows at all counts as zero stock.
         // Shop slots put ExRate in 6 and DisplayCurrency in 7, the reverse of the godown map.
         t.set("chkZeroStock", 1);
         t.choose("cboinvshop", "Main Shop");
     },
     "\\Reports\\rptshopstockitems.rpt",
     {{"0", "strReportName;Items in Stock  - Main Shop;True"},
      {"1", "UserName;anne;true"},
      {"2", "intShopid;$S;true"},
      {"3", "ShowStockValue;1;true"},
      {"6", "ExRate;1;true"},
      {"7", "DisplayCurrency;$;True"},
      {"10", "partcode;0;true"},
      {"11", "strDepartmentName;Head Office;true"}},
     "{vwinquiryshopstock.stock}=0 and  {aShopItemDetail.ShopID} = $S",
     "Report inv7 - Main Shop - All Categories",
     "SELECT count(*) FROM aShopItemDetail d WHERE d.ShopID = $S AND coalesce((SELECT sum(Stock) FROM "
     "MOsShopStock s "
     "WHERE s.ShopID = d.ShopID AND s.ItemID = d.ItemID), 0) = 0"},
    {"ShopCategory",
     "inv7",
     [](auto& t) {
         // Unlike the zero-stock case, this formula spells the view vwInquiryShopStock in mixed
         // case and adds the active-item test. The count likewise keeps only active items of
         // category $A.
         t.choose("cboinvshop", "Main Shop");
         t.pick("lstHcategory", "Apparel");
     },
     "\\Reports\\rptshopstockitems.rpt",
     {{"0", "strReportName;Items in Stock  - Main Shop;True"},
      {"1", "UserName;anne;true"},
      {"2", "intShopid;$S;true"},
      {"3", "ShowStockValue;1;true"},
      {"6", "ExRate;1;true"},
      {"7", "DisplayCurrency;$;True"},
      {"10", "partcode;0;true"},
      {"11", "strDepartmentName;Head Office;true"}},
     "{vwInquiryShopStock.stock}<>0 and {aItemCategory.ItemCategoryID} in [$A] and {aShopItemDetail.ShopID} "
     "= $S "
     "and {aitem.active}=1",
     "Report inv7 - Main Shop - Apparel",
     "SELECT count(*) FROM (SELECT ItemID, sum(Stock) AS s FROM MOsShopStock WHERE ShopID = $S GROUP BY "
     "ItemID) t "
     "JOIN aItem i ON i.ItemID = t.ItemID WHERE t.s <> 0 AND i.Active = 1 AND i.ItemCategoryID = $A"},
    // The whole company: slot 0 goes to the company id, the stock test closes the formula.
    {"CompanyAllCategories",
     "inv7",
     [](auto&) {},
     "\\reports\\rptCompanyStockItems.rpt",
     {{"0", "intCompanyId;$C;true"},
      {"1", "UserName;anne;true"},
      {"2", "ReportName;Items in Stock  ;True"},
      {"3", "FromToDates; ;true"},
      {"10", "partcode;0;true"},
      {"11", "strDepartmentName;Head Office;true"}},
     "({vwsellingtotalstockwithnegative.stock} <> 0  ) ",
     "Report inv7",
     "SELECT count(*) FROM (SELECT ItemID, sum(Stock) AS s FROM vwLocationStock GROUP BY ItemID) WHERE s <> "
     "0"},
    // Location-wise for a godown: parameters only; the part-code switch takes slot 5 from the user name.
    {"GodownLocationWise",
     "inv7",
     [](auto& t) {
         // Location-wise takes its filters as @-prefixed parameters. Slots 1 and 8 stay empty when
         // no brand or category is chosen. The count groups stock movements by location and item.
         t.set("chkLocWise(0)", 1);
         t.choose("cboGodown", "Main Godown");
     },
     "\\reports\\rptGodownLocationOpeningStock.rpt",
     {{"0", "strReportName;Items in Stock  - Location Wise  - Main Godown;True"},
      {"1", "@strBrandName;;true"},
      {"2", "@intGodownId;$G;true"},
      {"3", "@intLocationID;0;true"},
      {"4", "@intItemID;0;true"},
      {"5", "Partcode;0;true"},
      {"6", "@OpeningStockYesNo;0;true"},
      {"7", "@NegativeStockYesNo;0;true"},
      {"8", "@strItemCategoryIDs;;true"},
      {"9", "CallType;P;true"}},
     nullptr,
     "Report inv7",
     "SELECT count(*) FROM (SELECT LocationID, ItemID, sum(QtyIn - QtyOut) AS s FROM aStockMovement "
     "WHERE GodownID = $G GROUP BY LocationID, ItemID) WHERE s <> 0"},
    // The same with only active items asked for: no formula is handed over, so none may be extended.
    {"GodownLocationWiseActive",
     "inv7",
     [](auto& t) {
         // Ticking chkActive changes nothing here: slots, title and count are identical to the
         // previous case.
         t.set("chkLocWise(0)", 1);
         t.set("chkActive", 1);
         t.choose("cboGodown", "Main Godown");
     },
     "\\reports\\rptGodownLocationOpeningStock.rpt",
     {{"0", "strReportName;Items in Stock  - Location Wise  - Main Godown;True"},
      {"1", "@strBrandName;;true"},
      {"2", "@intGodownId;$G;true"},
      {"3", "@intLocationID;0;true"},
      {"4", "@intItemID;0;true"},
      {"5", "Partcode;0;true"},
      {"6", "@OpeningStockYesNo;0;true"},
      {"7", "@NegativeStockYesNo;0;true"},
      {"8", "@strItemCategoryIDs;;true"},
      {"9", "CallType;P;true"}},
     nullptr,
     "Report inv7",
     "SELECT count(*) FROM (SELECT LocationID, ItemID, sum(QtyIn - QtyOut) AS s FROM aStockMovement "
     "WHERE GodownID = $G GROUP BY LocationID, ItemID) WHERE s <> 0"},
    {"GodownShipmentWise",
     "inv7",
     [](auto& t) {
         // Shipment-wise writes the heading into both slots 0 and 3 and sets no user or godown
         // slot. Its count takes every godown stock row with non-zero stock.
         t.set("chkShipment", 1);
         t.choose("cboGodown", "Main Godown");
     },
     "\\Reports\\rptShipmentwiseGodownStock.rpt",
     {{"0", "strReportName;Items in Stock  - Main Godown;True"},
      {"3", "ReportName;Items in Stock  - Main Godown;True"},
      {"10", "partcode;0;true"},
      {"11", "strDepartmentName;Head Office;true"}},
     nullptr,
     "Report inv7",
     "SELECT count(*) FROM MOiGodownStock WHERE gsStock <> 0"},
};

// Mixing the fixture with WithParamInterface runs each kCases entry as its own test on a fresh
// fixture.
class ItemStockCases : public ItemStockRequestTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(ItemStockCases, RequestAndRecordCount) {
    // All checking is left to checkCase, which the location and expiry suite also uses.
    checkCase(*this, GetParam());
}

// CaseName{} supplies the per-case test name under the Inv7 prefix.
INSTANTIATE_TEST_SUITE_P(Inv7, ItemStockCases, ::testing::ValuesIn(kCases), CaseName{});

}  // namespace
}  // namespace hq::test
