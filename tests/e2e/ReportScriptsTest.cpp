// Every report of the catalogue as a user of `hqreports script` runs it on a generated demo database:
// select it, set the criteria that give records, press OK, export. The record count of the request is
// compared with the same question asked of the demo's tables in SQL written here; the CSV export has a line
// for each of those records, and the HTML, PDF and XLSX exports are written.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The executable sits under the build directory given by HQ_BINARY_DIR at compile time, and it is
// always quoted before going into a shell command, so a build path with spaces or quotes still
// works.
const fs::path kProgram = fs::path(HQ_BINARY_DIR) / "hqreports";

// Result of one program run. status is the exit code, or -1 when the pipe could not be opened or
// the program did not exit normally. output is the whole text of stdout and stderr merged. events
// holds each output line that begins with '{', parsed as JSON.
struct ProgramRun {
    int status = -1;
    std::vector<nlohmann::json> events;
    std::string output;
};

// Wraps text in single quotes for the shell, where nothing inside is special except a single
// quote. Each such quote becomes '\'' (close the quoted run, an escaped quote, reopen). Example:
// ab'c becomes 'ab'\''c'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the program through the shell with stderr merged into stdout, reads until end of file, then
// waits for the exit. arguments are pasted in unchanged, so callers quote any path themselves, as
// script and SetUpTestSuite do.
ProgramRun runProgram(const std::string& arguments) {
    ProgramRun run;
    FILE* pipe = ::popen((quoted(kProgram.string()) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    // pclose waits for the child and returns a wait status rather than the exit code. A run ended
    // by a signal is mapped to -1, which fails every status check against 0.
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Only lines starting with '{' are taken as events; other output stays in output for failure
    // messages. parse with exceptions off yields a discarded value for a malformed line instead of
    // throwing. That value is kept in events, but ofKind skips it because it is not an object.
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{')
            run.events.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

// Reads the whole file in binary mode. A missing file gives an empty string, so the signature
// checks below fail with a mismatch instead of throwing; substr(0, n) on an empty string is
// allowed.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines of a CSV text after its caption line; a quoted field may hold line breaks.
long csvRecords(const std::string& text) {
    long lines = 0;
    bool inQuotes = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A doubled quote inside a quoted field flips the state twice and leaves it unchanged, so
        // escaped quotes keep the count right. Only newlines outside quotes end a line.
        if (text[i] == '"') inQuotes = !inQuotes;
        if (!inQuotes && text[i] == '\n') ++lines;
    }
    // The first counted newline ends the caption line. Example: a caption and three records, each
    // ending in a newline, give 4 - 1 = 3. If the last record has no trailing newline it is not
    // counted.
    return lines - 1;
}

// The demo database is generated in SetUpTestSuite and its directory removed in TearDownTestSuite.
// dir_ and db_ are static and shared with the EveryReport subclass. Each suite built on this
// fixture therefore generates the same file again, which the --force flag permits.
class DemoDatabase : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id in the directory name keeps concurrent runs of this test program from
        // sharing one database.
        dir_ = fs::temp_directory_path() / ("hq-e2e-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // --force lets the generator replace a database already at this path, such as the one the
        // previous suite made here.
        const ProgramRun made = runProgram("demo-db " + quoted((dir_ / "demo.db").string()) + " --force");
        // The generator's full output is attached to the failure message.
        ASSERT_EQ(made.status, 0) << made.output;
        // Opened read-only: the test only reads the demo's tables to derive expected counts, while
        // the program under test opens the same file on its own.
        ASSERT_EQ(sqlite3_open_v2((dir_ / "demo.db").c_str(), &db_, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
    }
    static void TearDownTestSuite() {
        sqlite3_close(db_);
        db_ = nullptr;
        fs::remove_all(dir_);
    }

    // Returns the first column of the first row as a number. It returns -1 when the SQL fails to
    // prepare or yields no row; a preparation failure is also reported non-fatally, with the SQL
    // text. Because the result is -1, the "must give records" check fails for broken SQL.
    static long count(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_) << "\n"
            << sql;
        long value = -1;
        // stmt stays null when preparation failed, so it is not stepped. sqlite3_finalize accepts
        // a null statement.
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            value = static_cast<long>(sqlite3_column_int64(stmt, 0));
        sqlite3_finalize(stmt);
        return value;
    }

    // Runs the script as the administrator of company 1 on the demo's last business day.
    static ProgramRun script(const std::string& name, const std::string& text, int department = 0) {
        // The script file is named after the case and kept in the suite directory, which
        // TearDownTestSuite removes.
        const fs::path file = dir_ / (name + ".txt");
        std::ofstream(file) << text;
        // User 1, company 1 and the date 2024-03-31 match the bounds written into each case's
        // countSql, for example the "<= '2024-03-31'" limits. Changing the date here means
        // changing every expected query.
        return runProgram("script --db " + quoted((dir_ / "demo.db").string()) +
                          " --user 1 --company 1 --department " + std::to_string(department) +
                          " --date 2024-03-31 " + quoted(file.string()));
    }

    // Keeps only the JSON objects whose "event" field equals kind, in output order. Discarded
    // values from malformed lines are skipped by the is_object test.
    static std::vector<nlohmann::json> ofKind(const ProgramRun& run, const std::string& kind) {
        std::vector<nlohmann::json> found;
        for (const auto& e : run.events)
            if (e.is_object() && e["event"] == kind) found.push_back(e);
        return found;
    }

    // static inline: one directory and one read-only connection serve every test of the fixture
    // and of EveryReport. Both are set before any test of a suite runs.
    static inline fs::path dir_;
    static inline sqlite3* db_ = nullptr;
};

// One report case. name is used for the script file, the export files and the test name, so it
// must be unique in kCases and valid as a test name.
struct EndToEndCase {
    const char* name;
    const char* report;    // the report constant selected in the tree
    int department;        // the login department (0: the head office)
    const char* criteria;  // script lines between selecting it and pressing OK
    const char* countSql;  // the records the report must hold, asked of the demo's movements and masters
};

// Makes gtest print the report constant for a case in failure messages, instead of the struct's
// raw bytes.
void PrintTo(const EndToEndCase& c, std::ostream* os) {
    *os << c.report;
}

// Godown 2 is Al Quoz Store, shop 2 Karama Outlet, godown 1 Jebel Ali Warehouse, department 2 Retail North,
// item 38 the first item the fetch dialog lists for "IT". The "Active Items" box of the bin-card panel is
// cleared where the count reads every item; counts keep to company 1 where the demo's second company has
// rows.
const EndToEndCase kCases[] = {
    {"ItemStockOfOneGodown", "inv7", 0, "choose cboGodown Al Quoz Store\n",
     "SELECT count(*) FROM (SELECT ItemID, sum(QtyIn - QtyOut) AS s FROM aStockMovement WHERE "
     "GodownID = 2 GROUP BY ItemID) t JOIN aItem i ON i.ItemID = t.ItemID WHERE t.s > 0 AND i.Active "
     "= 1"},
    {"DiscountListOfOneShop", "inv1", 0, "choose cboinvshop Karama Outlet\n",
     "SELECT count(*) FROM aShopItemDetail d JOIN aItem i ON i.ItemID = d.ItemID WHERE d.ShopID = 2 "
     "AND i.Active = 1"},
    {"ValuationOfOneGodown", "inv2", 0, "choose cboGodown Al Quoz Store\n",
     "SELECT count(*) FROM (SELECT ItemID, sum(QtyIn - QtyOut) AS s FROM aStockMovement WHERE "
     "GodownID = 2 AND MovementDate <= '2024-03-31' GROUP BY ItemID) WHERE s <> 0"},
    {"PriceListOfOneShop", "inv3", 0, "choose cboinvshop Karama Outlet\n",
     "SELECT count(*) FROM aShopItemDetail d JOIN aItem i ON i.ItemID = d.ItemID WHERE d.ShopID = 2 "
     "AND i.Active = 1"},
    {"ActiveItemDetails", "inv4", 0, "", "SELECT count(*) FROM aItem WHERE CompanyID = 1 AND Active = 1"},
    {"StockDifferencesToBook", "inv5", 0, "",
     "SELECT count(*) FROM MEDifferenceInStock WHERE dsToAdd > 0 OR dsToDeduct > 0"},
    {"StockOutAtOneShop", "inv6", 0, "check chkActive 0\nchoose cboinvshop Karama Outlet\n",
     "SELECT count(*) FROM aShopItemDetail d WHERE d.ShopID = 2 AND coalesce((SELECT sum(QtyIn - "
     "QtyOut) FROM aStockMovement m WHERE m.ShopID = 2 AND m.ItemID = d.ItemID), 0) <= 0"},
    {"BinCardOfOneGodown", "inv8", 0,
     "check chkbinactive 0\nchoose cboBinGdn Al Quoz Store\ndate dtpBinCardFrom 2024-03-01\n",
     "SELECT (SELECT count(DISTINCT ItemID) FROM aStockMovement WHERE GodownID = 2) + (SELECT "
     "count(*) FROM aStockMovement WHERE GodownID = 2 AND MovementDate BETWEEN '2024-03-01' AND "
     "'2024-03-31')"},
    {"ItemFlowOfOneGodown", "inv9", 0, "choose cboBinGdn Al Quoz Store\ndate dtpBinCardFrom 2024-03-01\n",
     "SELECT count(*) FROM aStockMovement WHERE GodownID = 2 AND MovementDate BETWEEN '2024-03-01' "
     "AND '2024-03-31'"},
    {"MovementOfOneItem", "inv10", 0,
     "choose cboBinGdn Al Quoz Store\nclick cmdFetch\nfetch type IT\nfetch row 1\nfetch ok\ndate "
     "dtpBinCardFrom 2023-04-01\n",
     "SELECT count(*) FROM aStockMovement WHERE GodownID = 2 AND ItemID = 38 AND MovementDate BETWEEN "
     "'2023-04-01' AND '2024-03-31'"},
    {"CustomerBinCardOfOneShop", "inv11", 0,
     "check chkbinactive 0\nchoose cbobinshop Karama Outlet\ndate dtpBinCardFrom 2024-03-01\n",
     "SELECT count(*) FROM aStockMovement WHERE ShopID = 2 AND MovementDate BETWEEN '2024-03-01' AND "
     "'2024-03-31'"},
    {"ValuationDifferencesOfAMonth", "invD", 0, "date dtpBinCardFrom 2024-03-01\n",
     "SELECT count(*) FROM LOaCostingDetail d JOIN LOaCostingHeader h ON h.chCostingID = "
     "d.cdCostingID WHERE h.chCompanyID = 1 AND h.chCostingDate BETWEEN '2024-03-01' AND '2024-03-31'"},
    {"TotalFlowOfAMonth", "TotItmFlow", 0, "check chkbinactive 0\ndate dtpBinCardFrom 2024-03-01\n",
     "SELECT count(*) FROM aItem WHERE CompanyID = 1 AND ItemID IN (SELECT ItemID FROM "
     "aStockMovement)"},
    {"PriceListOfOneGodown", "ItmPriceGdn", 0, "choose cboGodown Al Quoz Store\n",
     "SELECT count(*) FROM aGodownDetail WHERE GodownID = 2"},
    {"AgeOfAYearsBills", "InvAge", 0, "date dtpBinCardFrom 2023-04-01\n",
     "SELECT count(*) FROM aShipment s JOIN aShipmentItem i ON i.ShipmentID = s.ShipmentID WHERE "
     "s.VendorID IS NOT NULL AND s.CompanyID = 1 AND s.ShipmentDate BETWEEN '2023-04-01' AND "
     "'2024-03-31'"},
    {"BalanceOfOneGodown", "StockBal", 0, "choose cboBinGdn Al Quoz Store\n",
     "SELECT count(DISTINCT ItemID) FROM aStockMovement WHERE GodownID = 2"},
    {"PurchasesAndSalesOfADay", "PandSItemwise", 0, "",
     "SELECT count(DISTINCT m.ItemID) FROM aStockMovement m JOIN aItem i ON i.ItemID = m.ItemID WHERE "
     "i.CompanyID = 1 AND m.MovementDate = '2024-03-31' AND m.MovementType IN ('SAL', 'RCV')"},
    {"ExpiryAtOneShop", "ShopExpWise", 0, "choose cbobinshop Karama Outlet\ndate dtpBinCardTo 2025-12-31\n",
     "SELECT count(*) FROM MOsShopStock st JOIN aShipmentItem si ON si.ShipmentID = st.ShipmentID AND "
     "si.ItemID = st.ItemID WHERE st.ShopID = 2 AND st.Stock <> 0 AND si.ExpiryDate BETWEEN "
     "'2024-03-31' AND '2025-12-31'"},
    {"ExpiryAtOneGodown", "GodownExpWise", 0,
     "choose cboBinGdn Al Quoz Store\ndate dtpBinCardTo 2025-12-31\n",
     "SELECT count(*) FROM MOiGodownStock st JOIN aShipmentItem si ON si.ShipmentID = st.gsShipmentID "
     "AND si.ItemID = st.gsItemID WHERE st.gsGodownID = 2 AND st.gsStock <> 0 AND si.ExpiryDate "
     "BETWEEN '2024-03-31' AND '2025-12-31'"},
    {"ExpiryEverywhere", "ITEMEXPIRY", 0, "date dtpBinCardTo 2025-12-31\n",
     "SELECT (SELECT count(*) FROM MOiGodownStock st JOIN aShipmentItem si ON si.ShipmentID = "
     "st.gsShipmentID AND si.ItemID = st.gsItemID JOIN aGodown g ON g.GodownID = st.gsGodownID WHERE "
     "g.CompanyID = 1 AND st.gsStock <> 0 AND si.ExpiryDate BETWEEN '2024-03-31' AND '2025-12-31') + "
     "(SELECT count(*) FROM MOsShopStock st JOIN aShipmentItem si ON si.ShipmentID = st.ShipmentID "
     "AND si.ItemID = st.ItemID JOIN aShops s ON s.ShopID = st.ShopID WHERE s.CompanyID = 1 AND "
     "st.Stock <> 0 AND si.ExpiryDate BETWEEN '2024-03-31' AND '2025-12-31')"},
    {"ForecastOfSixMonths", "InvForeCast", 0, "",
     "WITH pos AS (SELECT i.ItemID, (SELECT coalesce(sum(QtyIn - QtyOut), 0) FROM aStockMovement m "
     "WHERE m.ItemID = i.ItemID AND m.MovementDate <= '2024-03-31') AS stock, (SELECT "
     "coalesce(sum(QtyOut), 0) / 90.0 FROM aStockMovement m WHERE m.ItemID = i.ItemID AND "
     "m.MovementType = 'SAL' AND m.MovementDate > date('2024-03-31', '-90 days') AND m.MovementDate "
     "<= '2024-03-31') AS daily FROM aItem i WHERE i.CompanyID = 1) SELECT count(*) FROM pos WHERE "
     "daily > 0 AND stock / daily < julianday('2024-09-30') - julianday('2024-03-31')"},
    {"AdvancedForecast", "InvForecast(advncd)", 0, "date dtpdateInv 2024-03-31\n",
     "SELECT count(*) FROM aItem WHERE CompanyID = 1 AND ItemID IN (SELECT ItemID FROM aStockMovement "
     "WHERE MovementType = 'SAL' AND MovementDate >= date('2024-03-31', '-30 days') AND MovementDate "
     "< '2024-03-31')"},
    {"StockOutForecastOfOneShop", "STOCKOUTFORECASTING", 0, "choose cboinvshop Karama Outlet\n",
     "SELECT count(*) FROM aShopItemDetail d WHERE d.ShopID = 2 AND (SELECT coalesce(sum(QtyIn - "
     "QtyOut), 0) FROM aStockMovement m WHERE m.ShopID = 2 AND m.ItemID = d.ItemID AND m.MovementDate "
     "<= '2024-03-31') <= d.ReorderLevel"},
    {"BinsOfOneShop", "shoplocwise", 0, "choose cbobinshop Karama Outlet\n",
     "SELECT count(*) FROM (SELECT LocationID, ItemID, sum(QtyIn - QtyOut) AS s FROM aStockMovement "
     "WHERE ShopID = 2 GROUP BY LocationID, ItemID) WHERE s <> 0"},
    {"BinsOfOneGodown", "Godownlocwise", 0, "choose cboBinGdn Al Quoz Store\n",
     "SELECT count(*) FROM (SELECT LocationID, ItemID, sum(QtyIn - QtyOut) AS s FROM aStockMovement "
     "WHERE GodownID = 2 GROUP BY LocationID, ItemID) WHERE s <> 0"},
    {"StockByLocation", "LocStock", 0, "",
     "SELECT count(*) FROM (SELECT GodownID, ShopID, ItemID, sum(QtyIn - QtyOut) AS s FROM "
     "aStockMovement m JOIN aItem i USING (ItemID) WHERE i.CompanyID = 1 GROUP BY GodownID, ShopID, "
     "ItemID) WHERE s <> 0"},
    {"SerialsInOneGodown", "serialitemstock", 0, "choose cboGodown Jebel Ali Warehouse\n",
     "SELECT count(*) FROM aItemSerialNo WHERE GodownID = 1 AND Status = 'S'"},
    {"SerialsIssuedByOneShop", "serialitemissuestock", 0, "choose cboinvshop Karama Outlet\n",
     "SELECT count(*) FROM aItemSerialNo WHERE ShopID = 2 AND Status = 'I'"},
    {"SalesToCustomersOfADepartment", "itemSaleCust", 2, "date dtpBinCardFrom 2024-03-01\n",
     "SELECT count(*) FROM aStockMovement m JOIN aShops s ON s.ShopID = m.ShopID WHERE m.MovementType "
     "= 'SAL' AND m.CustomerID IS NOT NULL AND s.DepartmentID = 2 AND m.MovementDate BETWEEN "
     "'2024-03-01' AND '2024-03-31'"},
};

// Parameterised over kCases while reusing the demo database and the helpers of DemoDatabase.
class EveryReport : public DemoDatabase, public ::testing::WithParamInterface<EndToEndCase> {};

// The script is: select the report, then the case's criteria lines, then ok, then one export per
// format. The run must exit 0 with no error, log or message events, and with exactly one request
// event.
TEST_P(EveryReport, RunsCountsAndExports) {
    const auto& c = GetParam();
    const fs::path html = dir_ / (std::string(c.name) + ".html");
    const fs::path csv = dir_ / (std::string(c.name) + ".csv");
    const fs::path pdf = dir_ / (std::string(c.name) + ".pdf");
    const fs::path xlsx = dir_ / (std::string(c.name) + ".xlsx");
    // Each criteria line ends in a newline, so ok always starts its own line. An empty criteria
    // string gives "select X\nok\n".
    std::string text = std::string("select ") + c.report + "\n" + c.criteria + "ok\n";
    // The exports follow ok, so all four files hold the result of the one request.
    for (const auto& file : {html, csv, pdf, xlsx}) text += "export " + file.string() + "\n";
    const ProgramRun run = script(c.name, text, c.department);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(ofKind(run, "error").empty()) << run.output;
    EXPECT_TRUE(ofKind(run, "log").empty()) << run.output;
    EXPECT_TRUE(ofKind(run, "message").empty()) << run.output;
    const auto requests = ofKind(run, "request");
    // Exactly one request event must appear. It carries the record count and the preview state
    // that are checked below.
    ASSERT_EQ(requests.size(), 1u) << run.output;
    const auto& r = requests[0];
    // The expected count comes from SQL written in the case over the demo tables, independent of
    // the program's own query.
    const long expected = count(c.countSql);
    // Guards against a vacuous pass: 0 would agree with an empty report, and -1 marks SQL that
    // failed.
    EXPECT_GT(expected, 0) << "the criteria must give records";
    EXPECT_EQ(r["records"], expected) << r.dump();
    EXPECT_EQ(r["preview"], "shown");

    const std::string page = readFile(html);
    // The HTML must contain a table and must not be the empty-report page.
    EXPECT_NE(page.find("<table"), std::string::npos);
    EXPECT_EQ(page.find("No records selected."), std::string::npos);
    // A line for every record, and lines for the group headings and totals between them.
    EXPECT_GE(csvRecords(readFile(csv)), expected);
    // Only file signatures are checked: a PDF begins with %PDF, and an XLSX is a ZIP archive,
    // which begins with PK.
    EXPECT_EQ(readFile(pdf).substr(0, 4), "%PDF");
    EXPECT_EQ(readFile(xlsx).substr(0, 2), "PK");
}

// The name generator turns each case's name into the test name, so a failure names the case rather
// than an index.
INSTANTIATE_TEST_SUITE_P(Demo, EveryReport, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The one report the report server renders: OK opens its page in the browser, with the login name escaped.
TEST_F(DemoDatabase, LocationStockOnTheReportServerOpensItsPage) {
    // Default department 0, the head office, as in the other cases.
    const ProgramRun run = script("LocStockSSRS", "select LocStockSSRS\nok\n");
    EXPECT_EQ(run.status, 0) << run.output;
    // No request event is expected, because OK opens a page in the browser instead of running a
    // query here.
    EXPECT_TRUE(ofKind(run, "request").empty()) << run.output;
    const auto pages = ofKind(run, "browser");
    ASSERT_EQ(pages.size(), 1u) << run.output;
    // The address is compared as one exact string, so the encoding of the report path and of the
    // login name must match character for character.
    EXPECT_EQ(pages[0]["url"],
              "http://reports.alnoor.local/ReportServer/Pages/"
              "ReportViewer.aspx?%2fTmd_Reports%2frptLocationwiseStock"
              "&rs%3aCommand=Render&LoginName=Administrator");
}

// Every inventory report of the demo's catalogue has its case here.
TEST_F(DemoDatabase, EveryReportOfTheCatalogueHasACase) {
    // LocStockSSRS is added by hand: it has its own test above and no entry in kCases.
    std::set<std::string> covered{"LocStockSSRS"};
    for (const auto& c : kCases) covered.insert(c.report);
    sqlite3_stmt* stmt = nullptr;
    // The catalogue is the active reports whose category detail has the constant 'inv'. The join
    // matches both the category id and the detail id.
    const char* sql =
        "SELECT r.Reportconst FROM aReports r JOIN ReportCategoryDetail d ON d.RepCatID = r.ReportCatID AND "
        "d.RepDetailID = r.ReportDetailID WHERE r.ReportActive = 1 AND d.RepConstant = 'inv'";
    ASSERT_EQ(sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    std::set<std::string> catalogue;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        catalogue.insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    // Set equality fails in both directions: for a catalogue report with no case, and for a case
    // whose report is not active in the catalogue. Duplicate report constants collapse in both
    // sets.
    EXPECT_EQ(covered, catalogue);
}

}  // namespace
