// The stock of a location and item is read from its bins (MOiGodownBinStock, MOsShopBinStock), which the
// movement triggers keep beside the batches (MOiGodownStock, MOsShopStock). Whatever the movements, in
// whatever order of dates, bins and batches, the location views must give the stock, opening stock and value
// that the batches give (each batch's stock at the batch's cost).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "support/SuiteFixture.h"

namespace {

// One movement: type, day, at the godown (else the shop), bin (0 none, 1 or 2), item (0 or 1), in, out,
// batch (0 the opening stock, 1 or 2 a receipt) at the batch's cost.
struct Move {
    const char* type;
    const char* day;
    bool godown;
    int bin, item;
    double in, out;
    int batch;
};

struct Case {
    const char* what;
    std::vector<Move> moves;
};

double scalar(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    const double v = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_double(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return v;
}

// The per-location figures the batches give, as the location views gave them before they read the bins.
constexpr const char* kFromBatches =
    "SELECT 'G' AS Kind, gsGodownID AS Place, gsItemID AS ItemID, sum(gsOpeningStock) AS Opening, "
    "sum(gsStock) AS Stock, sum(gsStock * gsCost) AS Value FROM MOiGodownStock GROUP BY 2, 3 "
    "UNION ALL SELECT 'S', ShopID, ItemID, sum(OpeningStock), sum(Stock), sum(Stock * Cost) "
    "FROM MOsShopStock GROUP BY 2, 3";

constexpr const char* kFromViews =
    "SELECT 'G' AS Kind, gsGodownID AS Place, ItemID, OpeningStock AS Opening, Stock, Value "
    "FROM vwGodownStockItemWithNegative "
    "UNION ALL SELECT 'S', ShopID, ItemID, OpeningStock, Stock, Value FROM vwShopStockItemWithNegative";

// Rows of one side with no row on the other that agrees on the key and (far below a cent) on the figures.
std::string unmatched(const std::string& a, const std::string& b, const std::string& figures) {
    std::string sql = "SELECT count(*) FROM (" + a + ") x WHERE NOT EXISTS (SELECT 1 FROM (" + b +
                      ") y WHERE y.Kind = x.Kind AND y.Place = x.Place AND y.ItemID = x.ItemID";
    std::string rest = figures;
    for (std::size_t at = 0; !rest.empty(); rest = at == std::string::npos ? "" : rest.substr(at + 1)) {
        at = rest.find(',');
        const std::string f = rest.substr(0, at);
        sql += " AND abs(y." + f + " - x." + f + ") <= 1e-9";
    }
    return sql + ")";
}

TEST(LocationStock, BinsGiveWhatTheBatchesGive) {
    const Case cases[] = {
        {"receipts in two batches at different costs, into two bins and none",
         {{"OPN", "2022-04-01", true, 0, 0, 10, 0, 0},
          {"RCV", "2023-05-02", true, 1, 0, 7, 0, 1},
          {"RCV", "2023-06-03", true, 2, 0, 5, 0, 2},
          {"ISS", "2023-07-01", true, 1, 0, 0, 3, 1},
          {"ADJ", "2023-07-02", true, 2, 0, 0.5, 0, 2}}},
        {"sales into negative stock, then a return, at a shop",
         {{"OPN", "2022-04-01", false, 1, 1, 2, 0, 0},
          {"SAL", "2023-01-05", false, 1, 1, 0, 5, 0},
          {"SAL", "2023-01-06", false, 0, 1, 0, 1, 1},
          {"RET", "2023-01-07", false, 1, 1, 1, 0, 0}}},
        {"a transfer from a godown bin to a shop with no bin, the batch leaving the godown empty",
         {{"RCV", "2023-02-01", true, 2, 0, 4, 0, 1},
          {"TOU", "2023-02-10", true, 2, 0, 0, 4, 1},
          {"TIN", "2023-02-10", false, 0, 0, 4, 0, 1},
          {"SAL", "2023-02-11", false, 0, 0, 0, 1, 1}}},
        {"a back-dated receipt after later sales, in another batch and bin",
         {{"RCV", "2024-03-01", true, 1, 1, 6, 0, 2},
          {"SAL", "2024-03-05", false, 1, 1, 0, 2, 2},
          {"ISS", "2024-03-10", true, 1, 1, 0, 4, 2},
          {"RCV", "2023-11-20", true, 2, 1, 9, 0, 1},
          {"OPN", "2022-04-01", true, 0, 1, 3, 0, 0}}},
        {"stock back to exactly nothing over several batches and bins",
         {{"RCV", "2023-03-01", true, 1, 0, 3, 0, 1},
          {"RCV", "2023-03-02", true, 2, 0, 2, 0, 2},
          {"TOU", "2023-03-03", true, 2, 0, 0, 3, 1},
          {"ISS", "2023-03-04", true, 1, 0, 0, 2, 2}}},
    };
    for (const auto& c : cases) {
        hq::test::SuiteFixture suite;
        const int company = suite.addCompany();
        const int dept = suite.addDepartment(company, "Main");
        const int godown = suite.addGodown(dept, "Jebel Ali"), shop = suite.addShop(dept, "Karama");
        const int category = suite.addCategory("Food");
        const int items[] = {suite.addItem(category, "A1"), suite.addItem(category, "B2")};
        const int godownBins[] = {0, suite.addGodownLocation(godown, "Rack 1"),
                                  suite.addGodownLocation(godown, "Rack 2")};
        const int shopBins[] = {0, suite.addShopLocation(shop, "Shelf A"),
                                suite.addShopLocation(shop, "Shelf B")};
        const int vendor = suite.addVendor(company, "Gulf Foods");
        // Batch 0 is the opening shipment (cost 2.35); receipts at costs that are not whole numbers.
        const double costs[] = {2.35, 7.15, 0.1};
        int batches[] = {0, suite.addShipment(company, "2023-01-01", vendor),
                         suite.addShipment(company, "2023-01-02", vendor)};
        for (int b : {1, 2})
            for (int item : items) suite.addShipmentItem(batches[b], item, 100, costs[b]);
        for (const auto& m : c.moves) {
            hq::test::MovementSpec s;
            s.type = m.type;
            s.date = m.day;
            s.godownId = m.godown ? godown : 0;
            s.shopId = m.godown ? 0 : shop;
            s.locationId = m.godown ? godownBins[m.bin] : shopBins[m.bin];
            s.itemId = items[m.item];
            s.qtyIn = m.in;
            s.qtyOut = m.out;
            s.shipmentId = batches[m.batch];
            s.unitCost = costs[m.batch];
            s.vendorId = std::string(m.type) == "RCV" ? vendor : 0;
            suite.addMovement(s);
        }
        sqlite3* db = suite.handle();
        ASSERT_GT(scalar(db, std::string("SELECT count(*) FROM (") + kFromBatches + ")"), 0) << c.what;
        EXPECT_EQ(scalar(db, unmatched(kFromBatches, kFromViews, "Opening,Stock,Value")), 0) << c.what;
        EXPECT_EQ(scalar(db, unmatched(kFromViews, kFromBatches, "Opening,Stock,Value")), 0) << c.what;
        const std::string locations =
            "SELECT LocationType AS Kind, LocationID AS Place, ItemID, Stock, Value FROM vwLocationStock";
        EXPECT_EQ(scalar(db, unmatched(kFromBatches, locations, "Stock,Value")), 0) << c.what;
        EXPECT_EQ(scalar(db, unmatched(locations, kFromBatches, "Stock,Value")), 0) << c.what;
        // Every item the shop keeps has moved there, so each has its batches.
        const std::string inquiry =
            "SELECT 'S' AS Kind, ShopID AS Place, ItemID, Stock, Value FROM vwInquiryShopStock";
        EXPECT_EQ(scalar(db, unmatched(inquiry, kFromBatches, "Stock,Value")), 0) << c.what;
        // Out of stock: the items a location keeps whose batches hold nothing.
        EXPECT_EQ(scalar(db, "SELECT count(*) FROM vwStockOut"),
                  scalar(db,
                         "SELECT count(*) FROM aGodownDetail d WHERE coalesce((SELECT sum(gsStock) FROM "
                         "MOiGodownStock st WHERE st.gsGodownID = d.GodownID AND st.gsItemID = d.ItemID), 0) "
                         "<= 0"))
            << c.what;
        EXPECT_EQ(scalar(db, "SELECT count(*) FROM vwShopStockOut"),
                  scalar(db,
                         "SELECT count(*) FROM aShopItemDetail d WHERE coalesce((SELECT sum(Stock) FROM "
                         "MOsShopStock st WHERE st.ShopID = d.ShopID AND st.ItemID = d.ItemID), 0) <= 0"))
            << c.what;
    }
}

}  // namespace
