// The report-side procedure sources in db/procedures, run with their named parameters on a small fixture.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/SuiteFixture.h"

namespace {

using Row = std::map<std::string, std::string>;
using Params = std::map<std::string, std::string>;

// Maps through unsigned char for std::tolower. Used both for parameter lookup and as the key of
// every column name.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Reads the procedure source from db/procedures under HQ_SOURCE_DIR. An unopened file gives no
// text, so the prepare below fails.
std::string source(const std::string& name) {
    std::ifstream in(std::string(HQ_SOURCE_DIR) + "/db/procedures/" + name + ".sql");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Binds every ":name" of the source from params (names compared without case, as the engine does).
std::vector<Row> runProcedure(sqlite3* db, const std::string& name, const Params& params) {
    // Only the first statement of the source is compiled.
    const std::string sql = source(name);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << name << ": " << sqlite3_errmsg(db);
        return {};
    }
    // Every value binds as text here, so "0" and "20241231" reach the source as strings. A
    // parameter missing from params is recorded as a failure but stays unbound (NULL), and the
    // statement still runs.
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
        const std::string key = lower(std::string(sqlite3_bind_parameter_name(stmt, i)).substr(1));
        auto it =
            std::find_if(params.begin(), params.end(), [&](const auto& p) { return lower(p.first) == key; });
        if (it == params.end()) {
            ADD_FAILURE() << name << ": no value for :" << key;
        } else {
            sqlite3_bind_text(stmt, i, it->second.c_str(), -1, SQLITE_TRANSIENT);
        }
    }
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* v = sqlite3_column_text(stmt, c);
            // Keys are lowercased column names, so a later column with the same name overwrites an
            // earlier one. A NULL value becomes "".
            row[lower(sqlite3_column_name(stmt, c))] = v ? reinterpret_cast<const char*>(v) : "";
        }
        rows.push_back(row);
    }
    EXPECT_EQ(rc, SQLITE_DONE) << name << ": " << sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rows;
}

// Looks the field up without case. A missing field fails and yields -1, and an empty (NULL) value
// reads as 0. std::stod throws on text that does not start with a number.
double num(const Row& row, const std::string& field) {
    auto it = row.find(lower(field));
    if (it == row.end()) {
        ADD_FAILURE() << "no field " << field;
        return -1;
    }
    return std::stod(it->second.empty() ? "0" : it->second);
}

class ReportProcedures : public ::testing::Test {
  protected:
    // Movement totals for the stocked item: the godown holds 10 at 5, then 5 at 7 on 2025-01-01.
    // The shop holds 4 at 6, then sells 1 on 2024-02-01.
    void SetUp() override {
        company = suite.addCompany();
        department = suite.addDepartment(company, "Retail");
        godown = suite.addGodown(department, "Jebel Ali");
        shop = suite.addShop(department, "Karama");
        category = suite.addCategory("Electronics");
        stocked = suite.addItem(category, "IT1", "Sony");
        empty = suite.addItem(category, "IT2", "L'Oréal");
        vendor = suite.addVendor(company, "Gulf Electronics");
        // Godown: 10 at 5 opening. Shop: 4 at 6 opening, 1 sold. A later receipt of 5 at 7 at the godown.
        suite.addMovement({.type = "OPN",
                           .date = "2024-01-01",
                           .godownId = godown,
                           .itemId = stocked,
                           .qtyIn = 10,
                           .unitCost = 5});
        suite.addMovement({.type = "OPN",
                           .date = "2024-01-01",
                           .shopId = shop,
                           .itemId = stocked,
                           .qtyIn = 4,
                           .unitCost = 6});
        suite.addMovement({.type = "SAL",
                           .date = "2024-02-01",
                           .shopId = shop,
                           .itemId = stocked,
                           .qtyOut = 1,
                           .unitCost = 6,
                           .unitPrice = 9});
        // The receipt's shipment line matches its movement: 5 at 7 on the shipment's day.
        later = suite.addShipment(company, "2025-01-01", vendor);
        suite.addShipmentItem(later, stocked, 5, 7);
        suite.addMovement({.type = "RCV",
                           .date = "2025-01-01",
                           .godownId = godown,
                           .itemId = stocked,
                           .qtyIn = 5,
                           .unitCost = 7,
                           .shipmentId = later,
                           .vendorId = vendor});
        suite.addShopItem(shop, empty);  // kept in the shop, never received
    }

    hq::test::SuiteFixture suite;
    int company, department, godown, shop, category, stocked, empty, vendor, later;
};

// Each case expects exactly one row, for the stocked item only, so the empty item must not show
// up.
TEST_F(ReportProcedures, CurrentAndAsOnDateValuationAddUpPerScope) {
    struct Case {
        const char* why;
        const char* procedure;
        Params params;
        double stock, value;
    };
    const std::string c = std::to_string(company), d = std::to_string(department), s = std::to_string(shop),
                      g = std::to_string(godown);
    // Worked totals: now, (10 + 5) at the godown plus (4 - 1) at the shop gives 18, valued 10×5 +
    // 5×7 + 3×6 = 103. On 2024-12-31 the receipt is not yet in, giving 13 and 50 + 18 = 68. On
    // 2025-01-01 the godown alone holds 15, valued 50 + 35 = 85.
    const Case cases[] = {
        {"company now: 15 + 3, at batch costs",
         "sptotalinventory",
         {{"intCompanyId", c}, {"intDepartmentId", "0"}, {"intShopId", "0"}, {"intGodownId", "0"}},
         18,
         103},
        {"the department holds both locations",
         "sptotalinventory",
         {{"intCompanyId", c}, {"intDepartmentId", d}, {"intShopId", "0"}, {"intGodownId", "0"}},
         18,
         103},
        {"one shop",
         "sptotalinventory",
         {{"intCompanyId", c}, {"intDepartmentId", "0"}, {"intShopId", s}, {"intGodownId", "0"}},
         3,
         18},
        {"the day before the receipt leaves it out",
         "spInventoryValueAsOnDate",
         {{"intCompanyId", c},
          {"intDepartmentId", "0"},
          {"intShopId", "0"},
          {"intGodownId", "0"},
          {"strOnDate", "20241231"}},
         13,
         68},
        {"the receipt's own day counts",
         "spInventoryValueAsOnDate",
         {{"intCompanyId", c},
          {"intDepartmentId", "0"},
          {"intShopId", "0"},
          {"intGodownId", g},
          {"strOnDate", "20250101"}},
         15,
         85},
    };
    for (const auto& k : cases) {
        const auto rows = runProcedure(suite.handle(), k.procedure, k.params);
        ASSERT_EQ(rows.size(), 1u) << k.why;
        // The id comes back as text and is parsed to a double before being compared with the int.
        EXPECT_EQ(num(rows[0], "itemid"), stocked) << k.why;
        EXPECT_DOUBLE_EQ(num(rows[0], "stock"), k.stock) << k.why;
        EXPECT_DOUBLE_EQ(num(rows[0], "value"), k.value) << k.why;
    }
}

TEST_F(ReportProcedures, StockBalancingCarriesOpeningIntoClosing) {
    // The opening of 10 on 2024-01-01 falls before 2024-06-01, so it is carried in as opening. The
    // 2025 receipt of 5 is the only inflow, closing at 15 valued 10×5 + 5×7 = 85.
    const auto rows = runProcedure(suite.handle(), "spStockBalancingGodownWise",
                                   {{"strFromDate", "20240601"},
                                    {"strToDate", "20251231"},
                                    {"intActive", "0"},
                                    {"intGodownID", "0"},
                                    {"strType", "Q"}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(num(rows[0], "OpeningQty"), 10);
    EXPECT_DOUBLE_EQ(num(rows[0], "QtyIn"), 5);
    EXPECT_DOUBLE_EQ(num(rows[0], "ClosingQty"), 15);
    EXPECT_DOUBLE_EQ(num(rows[0], "ClosingValue"), 85);
    // For January 2024 the shop closes at its opening 4.
    const auto shops = runProcedure(suite.handle(), "spStockBalancingShopWise",
                                    {{"strFromDate", "20240101"},
                                     {"strToDate", "20240131"},
                                     {"intActive", "1"},
                                     {"intShopID", std::to_string(shop)},
                                     {"strType", "V"}});
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_DOUBLE_EQ(num(shops[0], "ClosingQty"), 4) << "the sale of February is after the period";
}

TEST_F(ReportProcedures, StockOutAndReorderListTheEmptyItem) {
    // Only the empty item qualifies: the stocked one holds 15 at the godown and 3 at the shop.
    const auto out =
        runProcedure(suite.handle(), "spcompstockout", {{"strcategory", ""}, {"intdeptID", "0"}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(num(out[0], "itemid"), empty);
    // "999" names a category the fixture never created, and that gives no rows.
    EXPECT_TRUE(
        runProcedure(suite.handle(), "spcompstockout", {{"strcategory", "999"}, {"intdeptID", "0"}}).empty());
    const auto reorder =
        runProcedure(suite.handle(), "spReorderLevelForecasting", {{"asOndate", "20240301"}});
    ASSERT_EQ(reorder.size(), 1u);
    EXPECT_EQ(num(reorder[0], "itemid"), empty);
}

TEST_F(ReportProcedures, AgeingAndPurchaseVersusSalesReadTheBills) {
    // The package date 2025-03-01 differs from the age date, so the 30 expected below can only
    // come from the day asked for.
    suite.setPackageSettings(company, "2025-03-01");
    // Ages count to the day asked for, not to the package date.
    const auto age = runProcedure(
        suite.handle(), "spInventoryAgeAnalysis",
        {{"intCompanyId", std::to_string(company)}, {"intDepid", "0"}, {"strAgeDate", "2025-01-31"}});
    ASSERT_EQ(age.size(), 1u);
    EXPECT_EQ(num(age[0], "pbdItemID"), stocked);
    // From the receipt on 2025-01-01 to 2025-01-31 is 30 days.
    EXPECT_EQ(num(age[0], "AgeDays"), 30);
    const auto flow =
        runProcedure(suite.handle(), "spPurchaseandSalesItemwise",
                     {{"strfromdate", "20240101"}, {"strTodate", "20251231"}, {"DepartmentID", ""}});
    ASSERT_EQ(flow.size(), 1u);
    EXPECT_DOUBLE_EQ(num(flow[0], "PurchaseQty"), 5);
    EXPECT_DOUBLE_EQ(num(flow[0], "SalesQty"), 1);
    EXPECT_DOUBLE_EQ(num(flow[0], "SalesValue"), 9);
}

}  // namespace
