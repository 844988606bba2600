// The demo database at scale 1: complete, consistent with itself, and the same on every run.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "db/generator/DemoGenerator.h"
#include "db/generator/Schema.h"
#include "platform/db/Connection.h"
#include "support/SuiteFixture.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps parallel test runs apart. For example, pid 4242 and "scale1.db" give "<temp
// dir>/hq_demo_4242_scale1.db".
std::string tempPath(const std::string& name) {
    return (fs::temp_directory_path() / ("hq_demo_" + std::to_string(::getpid()) + "_" + name)).string();
}

class DemoDatabase : public ::testing::Test {
  protected:
    // The database is generated once for the whole suite. Any leftover file is removed first,
    // because writing refuses an existing path (see RefusesToOverwriteAndRejectsABadScale).
    static void SetUpTestSuite() {
        path_ = tempPath("scale1.db");
        fs::remove(path_);
        hq::demo::writeDemoDatabase(path_, 1);
    }
    static void TearDownTestSuite() { fs::remove(path_); }

    // Each call opens a new connection. `number` opens one per query and reads the first column of
    // the result as a double.
    std::shared_ptr<hq::db::Connection> open() { return hq::db::Connection::openSqlite(path_); }
    double number(const std::string& sql) { return open()->scalar(sql).toDouble(); }

    static std::string path_;
};
std::string DemoDatabase::path_;

// A fresh suite database supplies the list of tables and views the schema defines. Each one is
// then checked for data in the demo database.
TEST_F(DemoDatabase, HoldsEverySchemaObjectWithRows) {
    hq::test::SuiteFixture schema;  // the objects the schema defines
    auto names = schema.connection()->executeNative(
        "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name");
    auto db = open();
    // Tables a fresh suite may leave empty are not among these; everything else has data to report on.
    for (; !names->eof(); names->moveNext()) {
        const std::string name = names->field(0).toString();
        // SQLite's internal objects are skipped, since they are not part of the schema under test.
        if (name.rfind("sqlite_", 0) == 0) continue;
        // The inner `LIMIT 1` caps the count at 0 or 1, so large tables cost no full scan and the
        // expected value is exactly 1.
        const auto rows = db->scalar("SELECT count(*) FROM (SELECT 1 FROM " + name + " LIMIT 1)").toInt();
        EXPECT_EQ(rows, 1) << names->field(1).toString() << " " << name << " is empty";
    }
}

TEST_F(DemoDatabase, LocationStockIsTheSumOfItsBinCardMovements) {
    EXPECT_EQ(number("SELECT count(*) FROM vwGodownStockItemWithNegative s LEFT JOIN "
                     "(SELECT GodownID, ItemID, sum(QtyIn - QtyOut) q FROM vwGdnBinCard GROUP BY 1, 2) b "
                     "ON b.GodownID = s.gsGodownID AND b.ItemID = s.gsItemID WHERE b.q IS NULL OR abs(b.q - "
                     "s.Stock) > 1e-6"),
              0);
    EXPECT_EQ(
        number(
            "SELECT count(*) FROM vwShopStockItemWithNegative s LEFT JOIN "
            "(SELECT ShopID, ItemID, sum(QtyIn - QtyOut) q FROM vwShopBinCardAudit GROUP BY 1, 2) b "
            "ON b.ShopID = s.ShopID AND b.ItemID = s.ItemID WHERE b.q IS NULL OR abs(b.q - s.Stock) > 1e-6"),
        0);
    // The shop inquiry view must report the same stock as the shop stock view for every shop and
    // item both contain.
    EXPECT_EQ(number("SELECT count(*) FROM vwInquiryShopStock q JOIN vwShopStockItemWithNegative s USING "
                     "(ShopID, ItemID) "
                     "WHERE abs(q.Stock - s.Stock) > 1e-6"),
              0);
}

// Per item, stock and value must equal the net of all movements. `coalesce` treats an item with no
// movements as 0. For example, 5 in and 2 out at cost 2 must give stock 3 and value 6. Value gets
// the looser 1e-4 tolerance because it sums products.
TEST_F(DemoDatabase, CompanyStockAndValueAreTheSumsOverLocations) {
    EXPECT_EQ(
        number(
            "SELECT count(*) FROM vwSellingTotalStockWithNegative t LEFT JOIN "
            "(SELECT ItemID, sum(QtyIn - QtyOut) q, sum((QtyIn - QtyOut) * UnitCost) v FROM aStockMovement "
            "GROUP BY ItemID) m USING (ItemID) "
            "WHERE abs(t.Stock - coalesce(m.q, 0)) > 1e-6 OR abs(t.Value - coalesce(m.v, 0)) > 1e-4"),
        0);
    // Company totals are checked both ways: stock against the selling view, and value against the
    // batch tables of godowns plus shops.
    EXPECT_NEAR(number("SELECT sum(Stock) FROM vwCompanyTotalStock"),
                number("SELECT sum(Stock) FROM vwSellingTotalStockWithNegative"), 1e-6);
    EXPECT_NEAR(number("SELECT sum(Value) FROM vwCompanyTotalStock"),
                number("SELECT sum(gsStock * gsCost) FROM MOiGodownStock") +
                    number("SELECT sum(Stock * Cost) FROM MOsShopStock"),
                1e-4);
}

TEST_F(DemoDatabase, BatchesSerialsAndExpiryFitTheStock) {
    // Serial numbers in stock at a location are exactly the serialized stock there.
    EXPECT_EQ(number("SELECT count(*) FROM vwShopStockItemWithNegative s JOIN aItem i USING (ItemID) "
                     "WHERE i.Serialized = 1 AND s.Stock <> (SELECT count(*) FROM vwSerialNoItemsShopStock n "
                     "WHERE n.ShopID = s.ShopID AND n.ItemID = s.ItemID)"),
              0);
    EXPECT_EQ(
        number("SELECT count(*) FROM vwGodownStockItemWithNegative s JOIN aItem i USING (ItemID) "
               "WHERE i.Serialized = 1 AND s.Stock <> (SELECT count(*) FROM vwSerialNoGodownItemStock n "
               "WHERE n.GodownID = s.gsGodownID AND n.ItemID = s.gsItemID)"),
        0);
    // Every batch at a location came in a shipment of that item at the batch's cost.
    EXPECT_EQ(number("SELECT count(*) FROM MOiGodownStock st LEFT JOIN aShipmentItem si "
                     "ON si.ShipmentID = st.gsShipmentID AND si.ItemID = st.gsItemID "
                     "WHERE si.ItemID IS NULL OR abs(si.UnitCost - st.gsCost) > 1e-9"),
              0);
    EXPECT_EQ(
        number(
            "SELECT count(*) FROM vwExpiryItemDetails e JOIN aItem i USING (ItemID) WHERE i.HasExpiry = 0"),
        0);
    // Opening stock is the opening shipment's movements, which the opening costing (0) covers.
    EXPECT_EQ(number("SELECT count(*) FROM MOiGodownStock st WHERE st.gsOpeningStock <> 0 AND NOT EXISTS "
                     "(SELECT 1 FROM LOaCostingDetail d WHERE d.cdCostingID = 0 AND d.cdItemID = st.gsItemID "
                     "AND d.cdShipmentID = st.gsShipmentID)"),
              0);
    // At least one shop must hold negative stock, so the demo data exercises that case.
    EXPECT_GT(number("SELECT count(*) FROM vwShopStockItemWithNegative WHERE Stock < 0"), 0);
}

// Checks that user 1 in company 1 can see the whole report catalogue. The catalogue must hold
// exactly 30 distinct active report constants in category 1, detail 1.
TEST_F(DemoDatabase, CatalogueGivesTheAdministratorEveryReport) {
    EXPECT_EQ(
        number(
            "SELECT count(DISTINCT Reportconst) FROM aReports WHERE ReportCatID = 1 AND ReportDetailID = 1 "
            "AND ReportActive = 1"),
        30);
    EXPECT_EQ(
        number("SELECT count(*) FROM aReports r WHERE ReportActive = 1 AND ReportCatID = 1 AND NOT EXISTS "
               "(SELECT 1 FROM aReportRights x WHERE x.ReportID = r.ReportID AND x.UserID = 1 AND "
               "x.CompanyID = 1)"),
        0);
    // The administrator's group must carry no shop restriction rows.
    EXPECT_EQ(number("SELECT count(*) FROM aUserGroupShopDetails g JOIN aUsers u USING (UserGroupID) WHERE "
                     "u.UserID = 1"),
              0);
    EXPECT_EQ(number("SELECT count(*) FROM aUsers u WHERE NOT EXISTS (SELECT 1 FROM aReportRights r WHERE "
                     "r.UserID = u.UserID)"),
              2);  // one active user without rights, and the former employee
    EXPECT_EQ(number("SELECT count(*) FROM aReports WHERE ReportActive = 0"), 1);
    // In a SQL literal `''` is one quote character, so this counts brand names that contain an
    // apostrophe.
    EXPECT_EQ(number("SELECT count(*) FROM aBrandMaster WHERE BrandName LIKE '%''%'"), 1);
}

// The second company has items, stock, bills and landed-cost runs of its own, and nothing of either company
// is booked against the other's items or places.
TEST_F(DemoDatabase, EachCompanyMovesOnlyItsOwnItemsAtItsOwnPlaces) {
    // Each query must find at least one row for company 2. On failure, the query text is printed.
    for (const char* sql :
         {"SELECT count(*) FROM aItem WHERE CompanyID = 2",
          "SELECT count(*) FROM aStockMovement WHERE CompanyID = 2 AND MovementType = 'SAL'",
          "SELECT count(*) FROM aShipment WHERE CompanyID = 2 AND VendorID IS NOT NULL",
          "SELECT count(*) FROM vwCostingDifference WHERE chCompanyID = 2",
          "SELECT count(*) FROM vwExpiryItemDetails e JOIN aItem i USING (ItemID) WHERE i.CompanyID = 2",
          "SELECT count(*) FROM aShopItemDetail d JOIN aItem i USING (ItemID) WHERE i.CompanyID = 2 "
          "AND d.DiscountPercent > 0",
          "SELECT count(*) FROM aShopItemDetail d JOIN aItem i USING (ItemID) WHERE i.CompanyID = 2 "
          "AND NOT EXISTS (SELECT 1 FROM aStockMovement m WHERE m.ItemID = d.ItemID)"})
        EXPECT_GT(number(sql), 0) << sql;
    // A movement's company must match its item's company and the company of its shop, or of its
    // godown when there is no shop.
    EXPECT_EQ(number("SELECT count(*) FROM aStockMovement m JOIN aItem i USING (ItemID) LEFT JOIN aShops s "
                     "ON s.ShopID = m.ShopID LEFT JOIN aGodown g ON g.GodownID = m.GodownID "
                     "WHERE i.CompanyID <> m.CompanyID OR coalesce(s.CompanyID, g.CompanyID) <> m.CompanyID"),
              0);
    EXPECT_EQ(
        number("SELECT count(*) FROM aShipment sh JOIN aShipmentItem si USING (ShipmentID) JOIN aItem i "
               "USING (ItemID) WHERE sh.CompanyID <> i.CompanyID"),
        0);
    // Only costing lines that actually change the cost are required to belong to the item's
    // company.
    EXPECT_EQ(number("SELECT count(*) FROM LOaCostingDetail d JOIN LOaCostingHeader h ON h.chCostingID = "
                     "d.cdCostingID JOIN aItem i ON i.ItemID = d.cdItemID WHERE d.cdNewCost <> d.cdOldCost "
                     "AND h.chCompanyID <> i.CompanyID"),
              0);
}

// tables: the names to hash (every table when empty).
std::string contentHash(const std::string& path, const std::vector<std::string>& only = {}) {
    // Opens the file read-only and visits tables in name order, and each row's columns left to
    // right. Every column's text (or "<null>") is folded in as hash·1000003 XOR its string hash.
    // Because of that, the same values in a different order give a different result.
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string text;
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name",
        -1, &tables, nullptr);
    std::size_t hash = 0;
    while (sqlite3_step(tables) == SQLITE_ROW) {
        const std::string table = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
        // An empty `only` hashes every table; otherwise names not in the list are skipped.
        if (!only.empty() && std::find(only.begin(), only.end(), table) == only.end()) continue;
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, ("SELECT * FROM " + table).c_str(), -1, &rows, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(rows); ++c) {
                const auto* v = sqlite3_column_text(rows, c);
                hash = hash * 1000003u ^
                       std::hash<std::string>{}(v ? reinterpret_cast<const char*>(v) : "<null>");
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_finalize(tables);
    sqlite3_close(db);
    // Returned as a decimal string so that a mismatch prints readably in EXPECT_EQ.
    return std::to_string(hash);
}

// A second scale-1 database written now must hash the same as the one built for the suite.
TEST_F(DemoDatabase, SameScaleGivesTheSameContent) {
    const std::string again = tempPath("again.db");
    hq::demo::writeDemoDatabase(again, 1, true);
    EXPECT_EQ(contentHash(path_), contentHash(again));
    fs::remove(again);
}

// A longer history: the same places, parties and items, more movements ending on the same day, a financial
// year for each year, and stock tables that still equal the movements.
TEST_F(DemoDatabase, LongerHistoryKeepsTheMastersAndEndsOnThePackageDate) {
    const std::string longer = tempPath("years3.db");
    // Written for 3 years. The master tables must hash the same as in the one-year database, and
    // movements must span from 2021-04-01 to the same last day, 2024-03-31.
    hq::demo::writeDemoDatabase(longer, 1, true, 3);
    const std::vector<std::string> masters{"aItem",         "aShops",      "aGodown",     "aCustomerMaster",
                                           "aVendorMaster", "losLocation", "loiLocation", "aItemCategory"};
    EXPECT_EQ(contentHash(path_, masters), contentHash(longer, masters));
    auto db = hq::db::Connection::openSqlite(longer);
    EXPECT_EQ(db->scalar("SELECT min(MovementDate) FROM aStockMovement").toString(), "2021-04-01");
    EXPECT_EQ(db->scalar("SELECT max(MovementDate) FROM aStockMovement").toString(), "2024-03-31");
    for (int company : {1, 2}) {
        const std::string of = " FROM aStockMovement WHERE CompanyID = " + std::to_string(company);
        // `number` reads the one-year suite database. For example, 1000 one-year movements for a
        // company require more than 1300 here.
        EXPECT_GT(db->scalar("SELECT count(*)" + of).toDouble(), 1.3 * number("SELECT count(*)" + of))
            << "company " << company;
    }
    // Financial years in StartYear order paired with their current flag: exactly the last of the
    // three is current.
    EXPECT_EQ(db->scalar("SELECT group_concat(StartYear || '-' || CurFinancialYear) FROM "
                         "(SELECT * FROM aFinancialYear WHERE CompanyID = 1 ORDER BY StartYear)")
                  .toString(),
              "2021-0,2022-0,2023-1");
    EXPECT_EQ(db->scalar("SELECT count(*) FROM vwSellingTotalStockWithNegative t LEFT JOIN "
                         "(SELECT ItemID, sum(QtyIn - QtyOut) q FROM aStockMovement GROUP BY ItemID) m "
                         "USING (ItemID) WHERE abs(t.Stock - coalesce(m.q, 0)) > 1e-6")
                  .toInt(),
              0);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM vwShopStockItemWithNegative s LEFT JOIN "
                         "(SELECT ShopID, ItemID, sum(QtyIn - QtyOut) q FROM aStockMovement "
                         "WHERE ShopID IS NOT NULL GROUP BY 1, 2) b USING (ShopID, ItemID) "
                         "WHERE b.q IS NULL OR abs(b.q - s.Stock) > 1e-6")
                  .toInt(),
              0);
    // The connection is released before the file is removed.
    db.reset();
    fs::remove(longer);
}

// A file of 7 bytes must survive every rejected call unchanged. Overwriting throws runtime_error;
// a scale of 0, or a year count of 0 or just above kMaxDemoYears, throws invalid_argument.
TEST(DemoGenerator, RefusesToOverwriteAndRejectsABadScale) {
    const std::string path = tempPath("existing.db");
    { std::ofstream(path) << "keep me"; }
    EXPECT_THROW(hq::demo::writeDemoDatabase(path, 1), std::runtime_error);
    // 7 is the length of "keep me", so the file was not touched.
    EXPECT_EQ(fs::file_size(path), 7u);
    EXPECT_THROW(hq::demo::writeDemoDatabase(path, 0, true), std::invalid_argument);
    for (int years : {0, hq::demo::kMaxDemoYears + 1})
        EXPECT_THROW(hq::demo::writeDemoDatabase(path, 1, true, years), std::invalid_argument) << years;
    EXPECT_EQ(fs::file_size(path), 7u);
    fs::remove(path);
}

}  // namespace
