// The report sources that read only the period asked for return the rows of their reference forms
// (tests/db/reference), which compute every figure over the whole movement history. The fixture has
// history before, inside and after the period: several locations, departments, batches at costs that are
// not whole numbers, several movements of one card on one day, and a location of a second company.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/SuiteFixture.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// One result value. The column type is kept so that same() can tell numbers from text. `value`
// holds SQLite's conversion to double and `text` holds its rendering, which show() prints and
// same() compares when the cells are not both numbers.
struct Cell {
    bool null = true, number = false;
    double value = 0;
    std::string text;
};
using Row = std::vector<Cell>;

// Reads the whole file into a string. A path that cannot be opened yields no text.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Goes through unsigned char so that bytes above 127 never reach std::tolower as negative values.
// Parameter names are matched through it, so "CompanyID" in a case finds ":companyid" in the
// source.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Runs `wrapper` with "SOURCE" replaced by the source text; parameters bind as the engine binds undeclared
// values: plain whole numbers as numbers, the rest as text.
std::vector<Row> run(sqlite3* db, const std::string& source, const std::string& wrapper,
                     const Params& params) {
    // The wrapper must contain "SOURCE"; the 6 is that word's length. Only the first occurrence is
    // replaced, so the source appears once, typically as a subquery such as "SELECT * FROM
    // (SOURCE) WHERE ...".
    std::string sql = wrapper;
    sql.replace(sql.find("SOURCE"), 6, source);
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement of the text is compiled. On failure the case records a failure and
    // yields no rows, which compare() then also flags unless the case expects none.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
        return {};
    }
    // Parameters are numbered from 1. The name SQLite reports keeps its prefix character (":", "@"
    // or "$"), which substr(1) drops before the case-free lookup, so every parameter of the source
    // is expected to be named.
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
        const std::string key = lower(std::string(sqlite3_bind_parameter_name(stmt, i)).substr(1));
        const auto it =
            std::find_if(params.begin(), params.end(), [&](const auto& p) { return lower(p.first) == key; });
        if (it == params.end()) continue;  // Null, as the engine binds a parameter the request does not pass
        const std::string& v = it->second;
        // Worked cases: "20240315" (8 digits) and "90000" bind as integers; "2024-03-15", "1, 2"
        // and "" bind as text. The limit of 9 digits keeps every integer parsed by std::stoll
        // small. Values that look numeric but have a sign or a point, such as "-1" or "1.5", still
        // go as text.
        if (!v.empty() && v.size() < 10 && std::all_of(v.begin(), v.end(), ::isdigit))
            sqlite3_bind_int64(stmt, i, std::stoll(v));
        else
            sqlite3_bind_text(stmt, i, v.c_str(), -1, SQLITE_TRANSIENT);
    }
    std::vector<Row> rows;
    int rc;
    // The type is read before column_double and column_text because those calls can convert the
    // stored value, after which the reported type would no longer be the original one.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            Cell cell;
            const int type = sqlite3_column_type(stmt, c);
            cell.null = type == SQLITE_NULL;
            cell.number = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
            cell.value = sqlite3_column_double(stmt, c);
            // A SQL NULL gives a null pointer here, so its text stays empty and only the null flag
            // marks it.
            if (const auto* t = sqlite3_column_text(stmt, c)) cell.text = reinterpret_cast<const char*>(t);
            row.push_back(cell);
        }
        rows.push_back(std::move(row));
    }
    // Stepping stops on the first code other than SQLITE_ROW. An error records a failure, but the
    // rows read before it are still returned.
    EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rows;
}

// Sums taken in another order may differ in the last binary digits; figures agree far below a cent.
bool same(const Cell& a, const Cell& b) {
    // Null matches only null, so a NULL never equals 0 or an empty string.
    if (a.null || b.null) return a.null == b.null;
    // The tolerance is relative to a's magnitude, with a floor of 1. For 103 vs 103.00000000001
    // the difference is 1e-11, well under 1.03e-7, so they match. Below 1 the bound is an absolute
    // 1e-9.
    if (a.number && b.number) return std::fabs(a.value - b.value) <= 1e-9 * std::max(1.0, std::fabs(a.value));
    // A number against text, or text against text, compares SQLite's renderings, so 5 and '5'
    // match but 5 and '5.0' do not.
    return a.text == b.text;
}

// A "|" follows every cell. A null prints as NULL, so it reads the same as the text 'NULL'. The
// result serves both as the sort key and as the message on a mismatch.
std::string show(const Row& row) {
    std::string s;
    for (const auto& c : row) s += (c.null ? "NULL" : c.text) + "|";
    return s;
}

// Takes copies so that sorting does not touch the caller's rows. Sorting both sides by their
// rendered text makes the comparison ignore row order.
void expectSameRows(std::vector<Row> expected, std::vector<Row> actual, const std::string& what) {
    const auto byText = [](const Row& a, const Row& b) { return show(a) < show(b); };
    std::sort(expected.begin(), expected.end(), byText);
    std::sort(actual.begin(), actual.end(), byText);
    // ASSERT_EQ in a void helper returns only from this function. A count mismatch therefore skips
    // the cell checks, and the calling test goes on with its next case.
    ASSERT_EQ(expected.size(), actual.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(expected[i].size(), actual[i].size()) << what;
        for (std::size_t c = 0; c < expected[i].size(); ++c)
            if (!same(expected[i][c], actual[i][c])) {
                // Only the first differing cell is reported. The return stops the scan, so one
                // wrong row does not flood the log.
                ADD_FAILURE() << what << ": row " << i << " column " << c
                              << "\n  reference: " << show(expected[i])
                              << "\n  rewritten: " << show(actual[i]);
                return;
            }
    }
}

// gtest builds a new fixture for every TEST_F, so each test starts from the SetUp data alone.
// Movements added inside one test, such as the back-dated adjustment, are not seen by the others.
class PeriodSources : public ::testing::Test {
  protected:
    void SetUp() override {
        company = suite.addCompany();
        north = suite.addDepartment(company, "North");
        // Because s1 is attached to South, asking for North must reach s1 through the
        // sub-department. g1 is North's own godown.
        south = suite.addDepartment(company, "South", north);  // under North
        east = suite.addDepartment(company, "East");
        g1 = suite.addGodown(north, "Jebel Ali");
        g2 = suite.addGodown(east, "Sharjah");
        s1 = suite.addShop(south, "Karama");
        s2 = suite.addShop(east, "Deira");
        // a and b fall in one category and c in another, so category filters split the items 2 to
        // 1.
        const int category = suite.addCategory("Electronics"), other = suite.addCategory("Toys");
        a = suite.addItem(category, "A1", "Sony");
        b = suite.addItem(category, "B2", "L'Oréal");
        c = suite.addItem(other, "C3", "Lego");
        const int vendor = suite.addVendor(company, "Gulf Electronics");
        const int customer = suite.addCustomer(company, "Fatima");
        second = suite.addCompany("Other");
        // The second company gets its own department and shop. Its opening of a and its sale on
        // 2024-03-20 sit inside the periods asked for, so any company-scoped source that leaks
        // other companies shows extra rows.
        const int otherShop = suite.addShop(suite.addDepartment(second, "Abroad"), "Muscat");

        // One movement: type, day, godown or shop, item, in, out, cost, then price, batch, vendor, customer.
        auto move = [&](const char* type, const char* day, int godown, int shop, int item, double in,
                        double out, double cost, double price = 0, int shipment = 0, int vendorId = 0,
                        int customerId = 0) {
            hq::test::MovementSpec m;
            m.type = type;
            m.date = day;
            m.godownId = godown;
            m.shopId = shop;
            m.itemId = item;
            m.qtyIn = in;
            m.qtyOut = out;
            m.unitCost = cost;
            m.unitPrice = price;
            m.shipmentId = shipment;
            m.vendorId = vendorId;
            m.customerId = customerId;
            // Transfers out and in carry the document number "T1"; every other type gets an empty
            // one.
            m.docNo = std::string(type) == "TOU" || std::string(type) == "TIN" ? "T1" : "";
            suite.addMovement(m);
        };
        // Opening stock two years back, at costs with cents.
        for (int item : {a, b, c}) {
            // For each of a, b and c, 40 go into g1 and 12 into s1 at 2.35, all on one day well
            // before every period.
            move("OPN", "2022-04-01", g1, 0, item, 40, 0, 2.35);
            move("OPN", "2022-04-01", 0, s1, item, 12, 0, 2.35);
        }
        // The second company's shop opens 7 of a at 1.1.
        move("OPN", "2022-04-01", 0, otherShop, a, 7, 0, 1.1);
        // Receipts in new batches, before, inside and after the period.
        const char* days[] = {"2023-06-30", "2024-03-01", "2024-03-15", "2024-03-31", "2024-05-02"};
        // Batch costs run 7.1, 7.55, 8.0, 8.45, 8.9 over the five days, built by repeated floating
        // addition, so they are not exact decimals. The first day is before every period, the
        // middle three are in March 2024 and the last is after.
        double cost = 7.1;
        for (const char* day : days) {
            const int shipment = suite.addShipment(company, day, vendor);
            for (int item : {a, b}) {
                // Each shipment line of 9 is matched by an RCV of 9 into g2 at the same cost,
                // tagged with that shipment and vendor.
                suite.addShipmentItem(shipment, item, 9, cost);
                move("RCV", day, g2, 0, item, 9, 0, cost, 0, shipment, vendor);
            }
            cost += 0.45;
        }
        // Transfers, sales, returns, issues and adjustments, some on the same day at the same card.
        for (const char* day :
             {"2023-01-10", "2024-03-01", "2024-03-15", "2024-03-15", "2024-03-31", "2024-04-20"}) {
            // "2024-03-15" appears twice in the day list, so every card below moves twice on that
            // day. Per day, 3 of a leave g1 and reach s2 (6 days give 18 out of g1).
            move("TOU", day, g1, 0, a, 0, 3, 2.35);
            move("TIN", day, 0, s2, a, 3, 0, 2.35);
            // Per day at s1, 2 of b are sold to the customer at 4.99 and 1 comes back, while at s2
            // 1 of a is sold at 5.25 with no customer. c loses 1 at g1 by issue and gains 0.5 at
            // s1 by adjustment.
            move("SAL", day, 0, s1, b, 0, 2, 2.35, 4.99, 0, 0, customer);
            move("SAL", day, 0, s2, a, 0, 1, 2.35, 5.25);
            move("RET", day, 0, s1, b, 1, 0, 2.35, 4.99, 0, 0, customer);
            move("ISS", day, g1, 0, c, 0, 1, 2.35);
            move("ADJ", day, 0, s1, c, 0.5, 0, 2.35);
        }
        // Sells 2 of a at price 3 at the second company's shop on 2024-03-20, inside March.
        move("SAL", "2024-03-20", 0, otherShop, a, 0, 2, 1.1, 3);
        suite.exec("UPDATE aShopItemDetail SET ReorderLevel = 15");  // some shop items fall to it
        // Movements booked to bin locations, two bins of a godown and one of a shop.
        const int bin1 = suite.addGodownLocation(g1, "Rack 1"), bin2 = suite.addGodownLocation(g1, "Rack 2");
        const int shelf = suite.addShopLocation(s2, "Shelf A");
        // The first tuple fixes the element types as four ints and two doubles, which is why
        // quantities are written 6.0 and 0.0. Each entry books one movement to a bin. Every
        // movement with qtyIn above 0 becomes a TIN and the rest become TOU.
        for (const auto& [bin, godown, shop, item, in, out] : {std::tuple{bin1, g1, 0, a, 6.0, 0.0},
                                                               {bin1, g1, 0, a, 0.0, 2.0},
                                                               {bin2, g1, 0, a, 3.0, 0.0},
                                                               {bin2, g1, 0, b, 0.0, 4.0},
                                                               {shelf, 0, s2, a, 2.0, 0.0},
                                                               {shelf, 0, s2, c, 0.0, 1.0}}) {
            hq::test::MovementSpec m;
            m.type = in > 0 ? "TIN" : "TOU";
            // All bin movements share one day in February 2024, a month in which none of the
            // movements above fall.
            m.date = "2024-02-10";
            m.godownId = godown;
            m.shopId = shop;
            m.itemId = item;
            m.qtyIn = in;
            m.qtyOut = out;
            m.unitCost = 2.35;  // the batch's cost, as every movement of a batch carries
            m.locationId = bin;
            suite.addMovement(m);
        }
    }

    // Runs the reference form from tests/db/reference and the form from db/procedures with the
    // same wrapper and parameters, on the same database.
    void compare(const std::string& name, const std::string& wrapper, const Params& params,
                 const std::string& what) {
        const std::string dir = std::string(HQ_SOURCE_DIR) + "/";
        const auto reference =
            run(suite.handle(), readFile(dir + "tests/db/reference/" + name + ".sql"), wrapper, params);
        const auto rewritten =
            run(suite.handle(), readFile(dir + "db/procedures/" + name + ".sql"), wrapper, params);
        // Guards against two forms that agree by both returning nothing. A case may be empty only
        // when its label contains "none", as in "a period with none" or "a category with none".
        EXPECT_FALSE(reference.empty() && what.find("none") == std::string::npos) << name << ": " << what;
        expectSameRows(reference, rewritten, name + ": " + what);
    }

    hq::test::SuiteFixture suite;
    // `second` is the other company's id. The single letters a, b and c are item ids, kept apart
    // from the local Cell values of the helpers.
    int company, north, south, east, g1, g2, s1, s2, a, b, c, second;
};

TEST_F(PeriodSources, BinCardsKeepTheirLinesAndBalances) {
    // These ids are spliced into wrapper WHERE clauses as text. Date limits are quoted strings
    // compared against the source's date columns.
    const std::string g = std::to_string(g1), s = std::to_string(s2), item = std::to_string(a);
    struct Case {
        const char* procedure;
        std::string wrapper, what;
        Params params;
    };
    // The company card takes no parameters, so its period lives only in the wrapper. The godown
    // and shop cards also take "fromdate", which binds as an integer since it is 8 digits.
    const Case cases[] = {
        {"spCompanyBinCard", "SELECT * FROM (SOURCE)", "every line", {}},
        {"spCompanyBinCard",
         "SELECT * FROM (SOURCE) WHERE SDate >= '2024-03-15' AND SDate <= '2024-03-15'",
         "one day with two lines of a card",
         {}},
        {"spCompanyBinCard",
         "SELECT * FROM (SOURCE) WHERE SDate >= '2024-03-01' AND SDate <= '2024-03-31' AND DepartmentID = " +
             std::to_string(east) + " AND ItemID = " + item,
         "a month, a department and an item",
         {}},
        {"spCompanyBinCard",
         "SELECT * FROM (SOURCE) WHERE SDate >= '2030-01-01' AND SDate <= '2030-01-31'",
         "a period with none",
         {}},
        {"spGodownBinCard", "SELECT * FROM (SOURCE)", "every line, no from date", {}},
        {"spGodownBinCard",
         "SELECT * FROM (SOURCE) WHERE GDate >= '2024-03-15' AND GDate <= '2024-03-31' AND GodownID = " + g,
         "a fortnight with the balance brought forward",
         {{"fromdate", "20240315"}}},
        {"spGodownBinCard",
         "SELECT * FROM (SOURCE) WHERE GDate >= '2024-03-01' AND GDate <= '2024-04-30'",
         "every godown over two months",
         {{"fromdate", "20240301"}}},
        {"spShopBinCard",
         "SELECT * FROM (SOURCE)",
         "every line with brought-forward lines",
         {{"fromdate", "20240101"}}},
        {"spShopBinCard",
         "SELECT * FROM (SOURCE) WHERE SDate >= '2024-03-15' AND SDate <= '2024-03-31' AND ShopID = " + s +
             " AND ItemID = " + item,
         "one shop and item",
         {{"fromdate", "20240315"}}},
    };
    // Every case runs even after an earlier one fails, because compare() records failures without
    // ending the test.
    for (const auto& k : cases) compare(k.procedure, k.wrapper, k.params, k.what);
}

TEST_F(PeriodSources, StockAsOnADayAndOverAPeriodKeepsItsFigures) {
    // Here the wrapper adds no filter; each case narrows the rows through the procedure's own
    // parameters.
    const std::string all = "SELECT * FROM (SOURCE)";
    // Ids of the company and two departments. North (n) reaches s1 through South, and East (e)
    // holds g2 and s2.
    const std::string co = std::to_string(company), n = std::to_string(north), e = std::to_string(east);
    struct Case {
        const char* procedure;
        Params params;
        std::string what;
    };
    // Ids passed as "0" bind as the integer 0, while empty lists such as strCategoryID bind as
    // empty text. The "no date" valuation case leaves strOnDate out entirely, so it binds NULL.
    const Case cases[] = {
        {"spInventoryForecastAdvanced",
         {{"CompanyID", co},
          {"DepartmentID", "0"},
          {"strCategoryID", ""},
          {"strItemID", "0"},
          {"Date", "20240401"}},
         "the company, with later movements to take back"},
        {"spInventoryForecastAdvanced",
         {{"CompanyID", co},
          {"DepartmentID", e},
          {"strCategoryID", ""},
          {"strItemID", "0"},
          {"Date", "20240316"}},
         "one department"},
        {"spInventoryForecastAdvanced",
         {{"CompanyID", co},
          {"DepartmentID", "0"},
          {"strCategoryID", ""},
          {"strItemID", "0"},
          {"Date", "20301231"}},
         "a date with no sales before it: none"},
        {"spInventoryForecast",
         {{"intDuration", "2000"},
          {"bitDurationInDays", "0"},
          {"strDepartmentId", ""},
          {"strCategoryId", ""},
          {"strForecastFrom", "20240401"}},
         "months ahead, every location of every company"},
        {"spInventoryForecast",
         {{"intDuration", "90000"},
          {"bitDurationInDays", "1"},
          {"strDepartmentId", e},
          {"strCategoryId", ""},
          {"strForecastFrom", "20240320"}},
         "days ahead, one department"},
        {"spInventoryValuation",
         {{"intCompanyId", co},
          {"intDepartmentId", "0"},
          {"intShopId", "0"},
          {"intGodownId", "0"},
          {"strOnDate", "20240315"}},
         "the company as on a day inside the history"},
        {"spInventoryValuation",
         {{"intCompanyId", co},
          {"intDepartmentId", n},
          {"intShopId", "0"},
          {"intGodownId", "0"},
          {"strOnDate", "20240331"}},
         "a department with its sub-department"},
        {"spInventoryValuation",
         {{"intCompanyId", co},
          {"intDepartmentId", "0"},
          {"intShopId", std::to_string(s2)},
          {"intGodownId", std::to_string(g2)},
          {"strOnDate", "20230701"}},
         "a shop and a godown"},
        {"spInventoryValuation",
         {{"intCompanyId", co}, {"intDepartmentId", "0"}, {"intShopId", "0"}, {"intGodownId", "0"}},
         "no date: the stock of today"},
        {"spTotalItemFlow",
         {{"strCategoryId", ""},
          {"strBrandID", ""},
          {"intItemID", "0"},
          {"strFromDate", "2024-03-01"},
          {"strToDate", "2024-03-31"},
          {"strShopId", ""},
          {"strGodownId", ""}},
         "a month everywhere"},
        {"spTotalItemFlow",
         {{"strCategoryId", ""},
          {"strBrandID", ""},
          {"intItemID", "0"},
          {"strFromDate", "2024-03-15"},
          {"strToDate", "2024-03-15"},
          {"strShopId", std::to_string(s1) + ", " + std::to_string(s2)},
          {"strGodownId", std::to_string(g2)}},
         "one day at chosen locations"},
        {"spTotalItemFlow",
         {{"strCategoryId", ""},
          {"strBrandID", ""},
          {"intItemID", "0"},
          {"strFromDate", "2023-07-01"},
          {"strToDate", "2023-12-31"},
          {"strShopId", ""},
          {"strGodownId", std::to_string(g2)}},
         "a godown whose later batches arrive after the period"},
        {"spStockBalancingGodownWise",
         {{"strFromDate", "20240301"},
          {"strToDate", "20240331"},
          {"intActive", "0"},
          {"strType", "V"},
          {"intGodownID", "0"}},
         "every godown over a month"},
        {"spStockBalancingGodownWise",
         {{"strFromDate", "20230701"},
          {"strToDate", "20231231"},
          {"intActive", "1"},
          {"strType", "Q"},
          {"intGodownID", std::to_string(g2)}},
         "a godown whose later batches arrive after the period"},
        {"spStockBalancingShopWise",
         {{"strFromDate", "20240315"},
          {"strToDate", "20240315"},
          {"intActive", "0"},
          {"strType", "Q"},
          {"intShopID", std::to_string(s1)}},
         "one shop on a day with two lines of a card"},
        {"spStockBalancingCompanyWise",
         {{"strFromDate", "20240301"}, {"strToDate", "20240420"}, {"intActive", "0"}, {"strType", "V"}},
         "every location of every company"},
        {"spReorderLevelForecasting",
         {{"asOndate", "20240316"}},
         "every shop item, later movements taken back"},
        {"spGodownLocationStock",
         {{"intGodownId", std::to_string(g1)},
          {"intLocationID", "0"},
          {"intItemID", "0"},
          {"strBrandName", ""},
          {"strItemCategoryIDs", ""},
          {"OpeningStockYesNo", "0"},
          {"NegativeStockYesNo", "0"}},
         "every bin of a godown, and the stock booked to none"},
        {"spGodownLocationStock",
         {{"intGodownId", std::to_string(g1)},
          {"intLocationID", "0"},
          {"intItemID", std::to_string(b)},
          {"strBrandName", ""},
          {"strItemCategoryIDs", ""},
          {"OpeningStockYesNo", "0"},
          {"NegativeStockYesNo", "1"}},
         "negative stock of one item"},
        {"spShopLocationStock",
         {{"intshopId", std::to_string(s2)},
          {"intLocationID", "0"},
          {"intItemID", "0"},
          {"strBrandName", ""},
          {"strItemCategoryIDs", ""},
          {"OpeningStockYesNo", "0"},
          {"NegativeStockYesNo", "0"}},
         "every bin of a shop"},
        {"spShopLocationStock",
         {{"intshopId", std::to_string(s1)},
          {"intLocationID", "0"},
          {"intItemID", "0"},
          {"strBrandName", ""},
          {"strItemCategoryIDs", ""},
          {"OpeningStockYesNo", "1"},
          {"NegativeStockYesNo", "0"}},
         "opening stock only"},
    };
    // All cases share the unfiltered wrapper "SELECT * FROM (SOURCE)".
    for (const auto& k : cases) compare(k.procedure, all, k.params, k.what);
}

// Balances brought forward from the month-end table: a from date inside a month whose earlier days moved, a
// month with no month-end row (the card did not move), a card whose first movement falls inside the period,
// and a movement posted after later months were booked (back-dated into a month that had no row yet).
TEST_F(PeriodSources, BalancesFromMonthEndsKeepTheirFigures) {
    // g2 holds no other movement of a in February 2024; its receipts of a fall in June 2023 and in
    // March 2024. Its cost of 7.55 equals the batch cost of 2024-03-01.
    hq::test::MovementSpec late;  // posted last, dated before the March receipts already booked
    late.type = "ADJ";
    late.date = "2024-02-20";
    late.godownId = g2;
    late.itemId = a;
    late.qtyIn = 2.5;
    late.unitCost = 7.55;
    suite.addMovement(late);
    // The ids of g2 and s2, the locations the back-dated and first-movement cases narrow to.
    const std::string g = std::to_string(g2), s = std::to_string(s2);
    struct Case {
        const char* procedure;
        std::string wrapper;
        Params params;
        std::string what;
    };
    const std::string all = "SELECT * FROM (SOURCE)";
    // Builds the spTotalItemFlow parameters, varying only the two dates and the godown list. The
    // dates are dashed, so they bind as text.
    auto flow = [](const char* from, const char* to, std::string godowns) {
        return Params{{"strCategoryId", ""},   {"strBrandID", ""}, {"intItemID", "0"},
                      {"strFromDate", from},   {"strToDate", to},  {"strShopId", ""},
                      {"strGodownId", godowns}};
    };
    // Builds the stock-balancing parameters. `idName` is intGodownID or intShopID, and every case
    // built here passes intActive as 0.
    auto balance = [](const char* from, const char* to, const char* type, const char* idName,
                      std::string id) {
        return Params{
            {"strFromDate", from}, {"strToDate", to}, {"intActive", "0"}, {"strType", type}, {idName, id}};
    };
    // s2 first moves on 2023-01-10, when the first transfer and sale of a reach it, which is why
    // its January 2023 card starts inside the period. No fixture movement is dated in January
    // 2024.
    const Case cases[] = {
        {"spGodownBinCard",
         "SELECT * FROM (SOURCE) WHERE GDate >= '2024-01-01' AND GDate <= '2024-01-31'",
         {{"fromdate", "20240101"}},
         "a month no card moved in: brought forward from an older month-end"},
        {"spGodownBinCard",
         "SELECT * FROM (SOURCE) WHERE GDate >= '2024-02-15' AND GDate <= '2024-03-10' AND GodownID = " + g,
         {{"fromdate", "20240215"}},
         "the back-dated movement and the lines after it"},
        {"spShopBinCard",
         "SELECT * FROM (SOURCE) WHERE SDate >= '2023-01-01' AND SDate <= '2023-01-31' AND ShopID = " + s,
         {{"fromdate", "20230101"}},
         "a card whose first movement is inside the period"},
        {"spShopBinCard",
         "SELECT * FROM (SOURCE) WHERE SDate >= '2024-03-20' AND SDate <= '2024-04-30'",
         {{"fromdate", "20240320"}},
         "a from date after movements of its own month"},
        {"spCompanyBinCard",
         "SELECT * FROM (SOURCE) WHERE SDate >= '2024-02-01' AND SDate <= '2024-03-31'",
         {},
         "two months around the back-dated movement"},
        {"spTotalItemFlow", all, flow("2024-03-20", "2024-04-20", ""), "a period across a month's end"},
        {"spTotalItemFlow", all, flow("2024-02-21", "2024-03-01", g),
         "a period starting after a back-dated day"},
        {"spTotalItemFlow", all, flow("2023-01-05", "2023-01-31", ""), "first movements inside the period"},
        {"spStockBalancingGodownWise", all, balance("20240220", "20240315", "V", "intGodownID", g),
         "a godown from the back-dated day, at cost"},
        {"spStockBalancingGodownWise", all, balance("20240201", "20240229", "Q", "intGodownID", "0"),
         "a month no card moved in"},
        {"spStockBalancingShopWise", all, balance("20230105", "20230131", "V", "intShopID", "0"),
         "a shop card that starts inside the period"},
        {"spStockBalancingCompanyWise",
         all,
         {{"strFromDate", "20240316"}, {"strToDate", "20240402"}, {"intActive", "0"}, {"strType", "V"}},
         "every location from the middle of a month"},
    };
    // As in the other tests, failing cases do not stop the remaining ones.
    for (const auto& k : cases) compare(k.procedure, k.wrapper, k.params, k.what);
}

// Items out of stock, summed per item from the stock tables, against the form that totals every location's
// stock first. Besides the fixture's stocked items: one kept at a shop that never moved, one short at a shop
// of North's sub-department while its godown in East holds some, and one a shop of East sold into minus.
TEST_F(PeriodSources, StockOutItemsKeepTheirRows) {
    const int gadgets = suite.addCategory("Gadgets");
    const int idle = suite.addItem(gadgets, "D4", "Sony"), split = suite.addItem(gadgets, "E5", "Lego");
    const int oversold = suite.addItem(gadgets, "F6", "Sony");
    // The idle item is attached to s2 but never moves, so it has no movement rows at all.
    suite.addShopItem(s2, idle);
    auto move = [&](int godown, int shop, int item, double in, double out) {
        hq::test::MovementSpec m;
        // Each movement with qtyIn above 0 becomes a receipt and the rest sales, all on 2024-03-10
        // at 3.15.
        m.type = in > 0 ? "RCV" : "SAL";
        m.date = "2024-03-10";
        m.godownId = godown;
        m.shopId = shop;
        m.itemId = item;
        m.qtyIn = in;
        m.qtyOut = out;
        m.unitCost = 3.15;
        suite.addMovement(m);
    };
    // The split item ends at +5 in g2 (East) and -8 in s1 (South), -3 across the company. The
    // oversold item ends at 2 - 2.5 = -0.5 in s2.
    move(g2, 0, split, 5, 0);
    move(0, s1, split, 0, 8);
    move(0, s2, oversold, 2, 0);
    move(0, s2, oversold, 0, 2.5);
    const std::string all = "SELECT * FROM (SOURCE)";
    // The list joins Gadgets with a freshly added category that has no items, comma-separated
    // without spaces, and binds as text.
    const std::string ids = std::to_string(gadgets) + "," + std::to_string(suite.addCategory("Empty"));
    struct Case {
        Params params;
        std::string what;
    };
    const Case cases[] = {
        {{{"intdeptID", "0"}, {"strcategory", ""}}, "the whole company"},
        {{{"strcategory", ""}}, "no department passed: the whole company"},
        {{{"intdeptID", std::to_string(north)}, {"strcategory", ""}}, "a department with its sub-department"},
        {{{"intdeptID", std::to_string(east)}, {"strcategory", ""}}, "a department whose godown holds stock"},
        {{{"intdeptID", "0"}, {"strcategory", ids}}, "chosen categories"},
        {{{"intdeptID", std::to_string(south)}, {"strcategory", std::to_string(suite.addCategory("Other"))}},
         "a category with none"},
    };
    for (const auto& k : cases) compare("spcompstockout", all, k.params, k.what);
    // This local string hides the member `east`, so the department id below is reached through
    // this->east.
    std::string east = " ";
    // Rows are taken in the order the source returns them, unsorted, so the expectation also
    // checks their order. Column 1 supplies the item code.
    for (const auto& row :
         run(suite.handle(), readFile(std::string(HQ_SOURCE_DIR) + "/db/procedures/spcompstockout.sql"), all,
             {{"intdeptID", std::to_string(this->east)}, {"strcategory", ""}}))
        east += row[1].text + " ";
    // In East: D4 is held at s2 with no stock. F6 stands at -0.5 in s2. C3 reaches s2 only through
    // Shelf A's -1. E5 is held only by g2 (+5) in East, so it is absent.
    EXPECT_EQ(east, " D4 F6 C3 ")
        << "East, by category: the idle item, the oversold one and the one its shop bin sent out, "
           "not the item its godown holds";
}

}  // namespace

namespace {

// Returns the first column of the first row as a double, or -1 when no row comes back. A failed
// prepare is recorded as a test failure.
double scalar(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    const double v = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_double(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return v;
}

// The fixture posts movements out of date order (receipts of later months first, then older transfers), so
// the month-end rows must follow back-dated movements.
TEST_F(PeriodSources, TriggerKeptTablesEqualTheMovements) {
    // Unlike the other tests, this one reads the tables directly rather than running the procedure
    // forms.
    sqlite3* db = suite.handle();
    // substr(…, 1, 7) keeps "YYYY-MM", so "2024-03-15" and "2024-03-31" count as one month.
    // DISTINCT treats the null godown or shop of each movement as equal, which gives one key per
    // location, item and month.
    EXPECT_EQ(
        scalar(db, "SELECT count(*) FROM MOStockMonthEnd"),
        scalar(db,
               "SELECT count(*) FROM (SELECT DISTINCT ItemID, GodownID, ShopID, substr(MovementDate, 1, 7) "
               "FROM aStockMovement)"))
        << "one month-end per location, item and month it moved";
    // "YYYY-MM" strings order like the months themselves, so <= takes every movement up to and
    // including the row's month. Kind 'G' matches on GodownID and 'S' on ShopID. For example, g2's
    // row for a in 2024-03 must hold 9 + 3 × 9 = 36.
    EXPECT_EQ(
        scalar(db,
               "SELECT count(*) FROM MOStockMonthEnd e WHERE abs(e.Stock - "
               "(SELECT sum(m.QtyIn - m.QtyOut) FROM aStockMovement m WHERE m.ItemID = e.ItemID "
               "AND ((e.Kind = 'G' AND m.GodownID = e.PlaceID) OR (e.Kind = 'S' AND m.ShopID = e.PlaceID)) "
               "AND substr(m.MovementDate, 1, 7) <= e.Month)) > 1e-9"),
        0)
        << "each month-end is the stock after every movement up to that month";
    // Value sums each movement at its own UnitCost, so a batch received at 8.45 and later moved
    // out keeps that cost rather than an average.
    EXPECT_EQ(
        scalar(
            db,
            "SELECT count(*) FROM MOStockMonthEnd e WHERE abs(e.Value - "
            "(SELECT sum((m.QtyIn - m.QtyOut) * m.UnitCost) FROM aStockMovement m WHERE m.ItemID = e.ItemID "
            "AND ((e.Kind = 'G' AND m.GodownID = e.PlaceID) OR (e.Kind = 'S' AND m.ShopID = e.PlaceID)) "
            "AND substr(m.MovementDate, 1, 7) <= e.Month)) > 1e-9"),
        0)
        << "and its value at the movements' costs";
    // One item month-end per item and month, counted over every location of both companies.
    EXPECT_EQ(
        scalar(db, "SELECT count(*) FROM MOItemMonthEnd"),
        scalar(
            db,
            "SELECT count(*) FROM (SELECT DISTINCT ItemID, substr(MovementDate, 1, 7) FROM aStockMovement)"));
    // An item's month-end sums every location, godowns and shops together.
    EXPECT_EQ(
        scalar(db,
               "SELECT count(*) FROM MOItemMonthEnd e WHERE abs(e.Stock - (SELECT sum(m.QtyIn - m.QtyOut) "
               "FROM aStockMovement m WHERE m.ItemID = e.ItemID AND substr(m.MovementDate, 1, 7) <= "
               "e.Month)) > 1e-9"),
        0)
        << "an item's month-end over every location";
    // Ensures the bin check below covers booked bins and not only unbooked stock.
    EXPECT_GT(scalar(db, "SELECT count(*) FROM MOiGodownBinStock WHERE LocationID IS NOT NULL"), 0);
    // The LEFT JOIN turns a missing bin row into b.ItemID NULL. "IS" lets a NULL LocationID match,
    // so stock booked to no bin needs its own row. Every godown, bin and item group must match in
    // quantity and value.
    EXPECT_EQ(
        scalar(
            db,
            "SELECT count(*) FROM (SELECT GodownID AS P, LocationID, ItemID, sum(QtyIn - QtyOut) AS Q, "
            "sum((QtyIn - QtyOut) * UnitCost) AS V FROM aStockMovement WHERE GodownID IS NOT NULL "
            "GROUP BY 1, 2, 3) t LEFT JOIN MOiGodownBinStock b ON b.GodownID = t.P AND b.ItemID = t.ItemID "
            "AND b.LocationID IS t.LocationID WHERE b.ItemID IS NULL OR abs(b.Stock - t.Q) > 1e-9 "
            "OR abs(b.Value - t.V) > 1e-9"),
        0);
    // Shop bins are checked for quantity only; no value is compared.
    EXPECT_EQ(
        scalar(db,
               "SELECT count(*) FROM (SELECT ShopID AS P, LocationID, ItemID, sum(QtyIn - QtyOut) AS Q "
               "FROM aStockMovement WHERE ShopID IS NOT NULL GROUP BY 1, 2, 3) t LEFT JOIN MOsShopBinStock b "
               "ON b.ShopID = t.P AND b.ItemID = t.ItemID AND b.LocationID IS t.LocationID "
               "WHERE b.ItemID IS NULL OR abs(b.Stock - t.Q) > 1e-9"),
        0);
}

}  // namespace
