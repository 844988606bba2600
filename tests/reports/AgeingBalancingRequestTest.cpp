// Inventory age, stock balancing and purchase-versus-sales requests made through the window's controls:
// exact slots and formulas, and the record count against the same question asked of the movements.
#include <algorithm>
#include <sstream>

#include "StockFamiliesFixture.h"
#include "platform/engine/ReportExport.h"

namespace hq::test {
namespace {

using Case = StockFamilyCase;

const std::map<std::string, std::string> kAge = {{"0", "StrReportname;Inventory Age Analysis;true;"},
                                                 {"1", "strUsername;anne;true"},
                                                 {"2", "@intCompanyId;$C;true"},
                                                 {"3", "@intDepid;0;true"}};

const char* kBills =
    "SELECT count(*) FROM aShipment s JOIN aShipmentItem i ON i.ShipmentID = s.ShipmentID "
    "WHERE s.VendorID IS NOT NULL AND s.CompanyID = $C ";

const std::string kBillsInPeriod =
    std::string(kBills) + "AND s.ShipmentDate BETWEEN '2024-01-01' AND '2024-09-30'";
const std::string kBillsOfA1 = std::string(kBills) +
                               "AND s.ShipmentDate <= '2024-03-01' AND i.ItemID = $I "
                               "AND s.DepartmentID = $D";

std::map<std::string, std::string> balance(std::map<std::string, std::string> location) {
    std::map<std::string, std::string> slots = {{"1", "strFromToDates;From 01/01/2024 to 30/09/2024;true;"},
                                                {"2", "strUsername;anne;true"},
                                                {"3", "@strFromDate;20240101;True"},
                                                {"4", "@strToDate;20240930;True"},
                                                {"5", "@intActive;0;True"},
                                                {"7", "strType;V;True"},
                                                {"8", "intCompanyId;$C;true"}};
    for (const auto& [slot, text] : location) slots[slot] = text;
    return slots;
}

// Every location and item with a movement up to the last day of the period.
const char* kBalanceRows =
    "SELECT count(*) FROM (SELECT DISTINCT GodownID, ShopID, ItemID FROM aStockMovement WHERE "
    "MovementDate <= '2024-09-30' AND ";
const std::string kAllGodownRows = std::string(kBalanceRows) + "GodownID IS NOT NULL)";
const std::string kOneGodownA1 = std::string(kBalanceRows) + "GodownID = $G AND ItemID = $I)";
const std::string kAllShopRows = std::string(kBalanceRows) + "ShopID IS NOT NULL)";
const std::string kOneShopRows = std::string(kBalanceRows) + "ShopID = $S)";

std::map<std::string, std::string> purchaseSales(const char* department, const char* departmentId) {
    return {{"0", "strReportName;Purchase vs Sales Itemwise From 01/01/2024 To 30/09/2024;true"},
            {"1", "strUserName;anne;true"},
            {"2", std::string("StrDepartmentname;") + department + ";true"},
            {"3", "@strfromdate;20240101;true"},
            {"4", "@strTodate;20240930;true"},
            {"5", std::string("@DepartmentID;") + departmentId + ";true"},
            {"6", "intCompanyId;$C;true"}};
}

// Items bought or sold (net of returns) in the period, in the given departments' locations.
const char* kTraded =
    "SELECT count(DISTINCT m.ItemID) FROM aStockMovement m LEFT JOIN aShops s ON s.ShopID = m.ShopID "
    "LEFT JOIN aGodown g ON g.GodownID = m.GodownID JOIN aItem i ON i.ItemID = m.ItemID "
    "WHERE m.MovementType IN ('RCV', 'SAL', 'RET') AND m.MovementDate BETWEEN '2024-01-01' AND '2024-09-30' ";
const std::string kTradedAll = kTraded;
const std::string kTradedApparel = std::string(kTraded) + "AND i.ItemCategoryID = $A";
const std::string kTradedNorth = std::string(kTraded) + "AND coalesce(s.DepartmentID, g.DepartmentID) = $N";

void forThePeriod(StockFamiliesFixture& t) {
    t.window->option("optFortheperiod").setValue(true);
}

const Case kCases[] = {
    // Nothing chosen: the company clause and the period only.
    {"AgeNothingChosen", "InvAge", forThePeriod, "\\Reports\\rptInventoryAgeing.rpt",
     with(kAge, {{"4", "@strAgeDate;20240930;true"}, {"5", "strAgeDate;30/09/2024;true"}}),
     " {spInventoryAgeAnalysis;1.pbhCompanyID}= $C and {spInventoryAgeAnalysis;1.pbhBillDate} >= "
     "date(2024, 01, 01) and {spInventoryAgeAnalysis;1.pbhBillDate} <= date(2024, 09, 30)",
     "Report InvAge", kBillsInPeriod.c_str()},
    // Every clause, in its order, then the as-on date.
    {"AgeAsOnEveryClause", "InvAge",
     [](auto& t) {
         t.window->option("optAson").setValue(true);
         t.window->picker("dtpInvValuation").setValue(Date{2024, 3, 1});
         t.pickEntry("cboDepartment", "Central");
         t.pickEntry("cboBinCategory", "Apparel");
         t.pickEntry("cboBrand", "O'Neill");
         t.pickEntry("cboVendor", "Fresh Foods");
         t.chooseItem(t.a1);
     },
     "\\Reports\\rptInventoryAgeing.rpt",
     with(kAge, {{"3", "@intDepid;$D;true"},
                 {"4", "@strAgeDate;20240301;true"},
                 {"5", "strAgeDate;01/03/2024;true"}}),
     " {spInventoryAgeAnalysis;1.pbhCompanyID}= $C And {spInventoryAgeAnalysis;1.ItemCategoryID}=$A And "
     "{spInventoryAgeAnalysis;1.Brand}='O''Neill' And {spInventoryAgeAnalysis;1.pbhVendorID}=$V And "
     "{spInventoryAgeAnalysis;1.pbdItemID}=$I and {spInventoryAgeAnalysis;1.pbhBillDate} <= date(2024, 03, "
     "01)",
     "Report InvAge", kBillsOfA1.c_str()},

    {"BalanceAllGodowns", "StockBal", [](auto& t) { t.set("chkbincatall", 1); },
     "\\Reports\\rptStockBalancingGodownWise.rpt",
     balance({{"0", "StrReportname;Stock Balancing All Godowns ;true;"}, {"6", "@intGodownID;0;True"}}),
     nullptr, "Report StockBal", kAllGodownRows.c_str()},
    // One godown: a blank before ";true;"; the item is tested on the godown procedure.
    {"BalanceOneGodownOneItemInQuantities", "StockBal",
     [](auto& t) {
         t.pickEntry("cboBinGdn", "Main Godown");
         t.chooseItem(t.a1);
         t.window->option("optDetailed").setValue(true);
     },
     "\\Reports\\rptStockBalancingGodownWise.rpt",
     balance({{"0", "StrReportname;Stock Balancing Main Godown ;true;"},
              {"6", "@intGodownID;$G;True"},
              {"7", "strType;Q;True"}}),
     "{spStockBalancingGodownWise;1.ItemID}=$I", "Report StockBal", kOneGodownA1.c_str()},
    {"BalanceAllShops", "StockBal", [](auto& t) { t.set("chkbinshopall", 1); },
     "\\Reports\\rptStockBalancingShopWise.rpt",
     balance({{"0", "StrReportname;Stock Balancing All Shops;true;"}, {"6", "@intShopID;0;True"}}), nullptr,
     "Report StockBal", kAllShopRows.c_str()},
    // One shop: no blank before ";true;".
    {"BalanceOneShop", "StockBal", [](auto& t) { t.pickEntry("cbobinshop", "Main Shop"); },
     "\\Reports\\rptStockBalancingShopWise.rpt",
     balance({{"0", "StrReportname;Stock Balancing Main Shop;true;"}, {"6", "@intShopID;$S;True"}}), nullptr,
     "Report StockBal", kOneShopRows.c_str()},

    // All categories: no formula (the window shows an empty one as none).
    {"PurchaseSalesAllCategories", "PandSItemwise", [](auto&) {},
     "\\Reports\\rptPurchaseandSalesItemwise.rpt", purchaseSales("", ""), nullptr, "Report PandSItemwise",
     kTradedAll.c_str()},
    // The category list's closing "," does not reach the set.
    {"PurchaseSalesOneCategory", "PandSItemwise",
     [](auto& t) {
         t.set("chkAllItemCategory", 0);
         t.pick("lstItemCategory", "Apparel");
     },
     "\\Reports\\rptPurchaseandSalesItemwise.rpt", purchaseSales("", ""),
     "{spPurchaseandSalesItemwise;1.itemcategoryid} in [$A] ", "Report PandSItemwise",
     kTradedApparel.c_str()},
    {"PurchaseSalesChosenDepartment", "PandSItemwise", [](auto& t) { t.pickEntry("cboDepartment", "North"); },
     "\\Reports\\rptPurchaseandSalesItemwise.rpt", purchaseSales("North", "$N"), nullptr,
     "Report PandSItemwise", kTradedNorth.c_str()},
};

class AgeingBalancingCases : public StockFamiliesFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(AgeingBalancingCases, RequestAndRecordCount) {
    checkCase(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Families, AgeingBalancingCases, ::testing::ValuesIn(kCases), CaseName{});

class AgeingBalancingTest : public StockFamiliesFixture {};

// The window's own reactions never leave both all-boxes ticked; the balancing sheet still reads the first
// match: all locations, with neither location parameter. An item chosen there is tested on the procedure of
// the all-locations sheet, the one the request opens.
TEST_F(AgeingBalancingTest, BalanceBothAllBoxesSendsNoLocation) {
    start("StockBal");
    for (const char* box : {"chkbincatall", "chkbinshopall"}) {
        auto& check = window->check(box);
        const auto reaction = check.on.click;
        check.on.click = {};
        check.setValue(1);
        check.on.click = reaction;
    }
    chooseItem(a1);
    GenerateReport(*window);
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r["file"], reports::applicationPath() + "\\Reports\\rptStockBalancingCompanyWise.rpt");
    EXPECT_EQ(r["parameters"]["0"], "StrReportname;Stock Balancing All Location ;true;");
    EXPECT_FALSE(r["parameters"].contains("6"));
    EXPECT_EQ(r["formula"], "{spStockBalancingCompanyWise;1.ItemID}=" + std::to_string(a1));
    EXPECT_EQ(r["records"],
              count("SELECT count(*) FROM (SELECT DISTINCT GodownID, ShopID FROM aStockMovement "
                    "WHERE MovementDate <= '2024-09-30' AND ItemID = " +
                    std::to_string(a1) + ")"));
}

// Quantities and values come from the same movements: the closing quantity is what is left in stock, the
// closing value that stock at its batch cost.
TEST_F(AgeingBalancingTest, BalanceClosingMatchesStock) {
    for (const char* type : {"optDetailed", "optSummary"}) {
        requests.clear();
        start("StockBal");
        pickEntry("cbobinshop", "Main Shop");
        window->option(type).setValue(true);
        GenerateReport(*window);
        ASSERT_EQ(requests.size(), 1u);
        const auto report = reports::crptReport().lastReport();
        ASSERT_TRUE(report);
        std::ostringstream out;
        engine::writeCsv(*report, out);
        const std::string csv = out.str();
        const bool quantities = std::string(type) == "optDetailed";
        // a1 at the shop: 4 received, 1 sold in the period; 3 left at cost 2 each.
        EXPECT_NE(csv.find(quantities ? ",0.00,4.00,1.00,3.00" : ",0.00,8.00,2.00,6.00"), std::string::npos)
            << csv;
    }
}

// Ages count to the as-on date (for a period, to its last day), never to the package date, and the heading
// names that day. The bills are of 10/05/2023 and 01/02/2024; the package date is 31/03/2024.
TEST_F(AgeingBalancingTest, AgesCountToTheDayAsked) {
    struct Run {
        const char* name;
        bool asOn;
        Date from, to;  // to: the as-on date or the period's end
        const char* heading;
    };
    const Run runs[] = {
        {"as on", true, {}, Date{2023, 12, 31}, "Ages as on 31/12/2023"},
        {"period", false, Date{2023, 1, 1}, Date{2024, 2, 29}, "Ages as on 29/02/2024"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        start("InvAge");
        if (run.asOn) {
            window->option("optAson").setValue(true);
            window->picker("dtpInvValuation").setValue(run.to);
        } else {
            window->option("optFortheperiod").setValue(true);
            window->picker("dtpBinCardFrom").setValue(run.from);
            window->picker("dtpBinCardTo").setValue(run.to);
        }
        GenerateReport(*window);
        const auto report = reports::crptReport().lastReport();
        ASSERT_TRUE(report);
        const auto headings = report->headings();
        EXPECT_NE(std::find(headings.begin(), headings.end(), run.heading), headings.end());
        const auto& columns = report->definition().columns;
        std::size_t age = 0;
        while (age < columns.size() && columns[age].caption != "Age (days)") ++age;
        ASSERT_LT(age, columns.size());
        const std::string day = run.to.toIso();
        long rows = 0;
        report->forEachRow([&](const std::vector<db::Value>& row) {
            ++rows;
            // Each item here came in one bill: its date read from the shipment tables.
            const std::string code = row.at(3).toString();
            const long expected =
                count("SELECT CAST(julianday('" + day +
                      "') - julianday(s.ShipmentDate) AS INTEGER) "
                      "FROM aShipment s JOIN aShipmentItem si USING (ShipmentID) JOIN aItem i "
                      "USING (ItemID) WHERE s.VendorID IS NOT NULL AND i.ItemCode = '" +
                      code + "'");
            EXPECT_EQ(row.at(age).toInt(), expected) << code;
            EXPECT_GE(row.at(age).toInt(), 0);
        });
        EXPECT_EQ(rows,
                  count("SELECT count(*) FROM aShipment s JOIN aShipmentItem i USING (ShipmentID) WHERE "
                        "s.VendorID IS NOT NULL AND s.ShipmentDate <= '" +
                        day + "'" + (run.asOn ? "" : " AND s.ShipmentDate >= '2023-01-01'")));
        EXPECT_GT(rows, 0);
    }
}

}  // namespace
}  // namespace hq::test
