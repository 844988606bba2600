/*
 * Builds the fixtures shared by the engine tests: an in-memory SQLite database filled from one
 * script and wrapped in a db::Connection, a temporary application folder, and the JSON text of a
 * godown stock report. StockDatabase opens the handle, runs the script, then wraps the handle. Its
 * destructor drops the wrapper before closing the handle. Tests write report files into the folder
 * and point a ReportEngine at both.
 */
#include "EngineFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace hq::engine::testing {

namespace {

// The rows carry doubled single quotes, a non-ASCII description, NULLs and double quotes, so runs
// and exports meet quoting and NULLs. NOCASE makes 'Acme' and 'acme' compare equal. The view
// derives value as stock * cost, e.g. 5 * 2.5 = 12.5 for item 1 in godown 1.
constexpr const char* kSchema = R"(
CREATE TABLE aItemCategory (ItemCategoryID INTEGER PRIMARY KEY, CategoryName TEXT COLLATE NOCASE);
CREATE TABLE aitem (ItemID INTEGER PRIMARY KEY, ItemCode TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE,
                    brand TEXT COLLATE NOCASE, active INTEGER, ItemCategoryID INTEGER, Created DATE, Shelf);
CREATE TABLE agodowndetail (GodownID INTEGER, ItemID INTEGER, stock REAL, cost REAL);
CREATE VIEW vwgodownstockitemwithnegative AS
    SELECT GodownID AS gsGodownID, ItemID, stock, cost, stock * cost AS value FROM agodowndetail;
INSERT INTO aItemCategory VALUES (10, 'Hardware'), (20, 'Garden'), (30, 'Kitchen');
INSERT INTO aitem VALUES
    (1, 'A001', 'Widget', 'Acme', 1, 10, '2024-01-05', 'Top'),
    (2, 'A002', 'O''Brien''s bolt', 'acme', 1, 10, '2024-02-10', 'top'),
    (3, 'B001', 'Gadget', 'Zenith', 0, 20, '2024-03-15', 'Low'),
    (4, 'B002', 'Größe', NULL, 1, 20, NULL, NULL),
    (5, 'C001', 'Say "hi"', 'Zenith', 1, 30, '2024-12-31', 'LOW');
INSERT INTO agodowndetail VALUES
    (1, 1, 5, 2.5), (1, 2, 0, 1.0), (1, 3, -2, 4.0), (1, 4, 10, 1.25), (1, 5, 3, 10.0),
    (2, 1, 7, 2.5), (2, 5, 1, 10.0);
)";

}  // namespace

// The script runs on the raw handle before wrapping, so the connection sees the tables from its
// first use.
StockDatabase::StockDatabase() {
    sqlite3_open(":memory:", &db_);
    exec(kSchema);
    connection_ = db::Connection::wrapSqlite(db_);
}

// The connection is released first so that nothing refers to the handle when sqlite3_close runs.
StockDatabase::~StockDatabase() {
    connection_.reset();
    sqlite3_close(db_);
}

// A failing script marks the current test failed without stopping it; SQLite's message is freed
// after use.
void StockDatabase::exec(const std::string& sql) const {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << "fixture SQL failed: " << (error ? error : "");
        sqlite3_free(error);
    }
}

// Returns the first column of the first row, or -1 when no row comes back; tests compare engine
// counts with it.
long long StockDatabase::scalar(const std::string& sql) const {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    long long value = -1;
    if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

// mkdtemp fills in the trailing XXXXXX in place, which is why the pattern is a mutable string.
AppFolder::AppFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hq-engine-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(path_ / "Reports");
}

// The error_code overload keeps the destructor from throwing when removal fails.
AppFolder::~AppFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// Creates missing parent folders and writes the text as binary, so line ends stay as given.
std::filesystem::path AppFolder::write(const std::string& relative, const std::string& text) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

// rowsPerPage is appended as the last member, and the text is closed after it.
std::string godownStockReport(int rowsPerPage) {
    return R"rpt({
  "title": "Godown stock",
  "source": {"tables": [
    {"name": "vwgodownstockitemwithnegative"},
    {"name": "aitem", "join": "inner", "on": "aitem.ItemID = vwgodownstockitemwithnegative.ItemID"},
    {"name": "aItemCategory", "join": "left", "on": "aItemCategory.ItemCategoryID = aitem.ItemCategoryID"}
  ]},
  "columns": [
    {"name": "code", "field": "{aitem.ItemCode}", "caption": "Item Code", "width": 8},
    {"name": "description", "field": "aitem.Description", "caption": "Description", "width": 30},
    {"name": "quantity", "field": "{vwgodownstockitemwithnegative.stock}", "caption": "Quantity", "format": "integer"},
    {"name": "value", "field": "{vwgodownstockitemwithnegative.value}", "caption": "Value ({DisplayCurrency})",
     "format": "number", "exchange": true}
  ],
  "groups": [{"field": "{aItemCategory.CategoryName}", "header": "Category: {value}", "footer": "Total {value}",
              "subtotals": ["value"]}],
  "totals": [{"column": "value", "function": "sum"}, {"column": "code", "function": "count"}],
  "sort": [{"field": "{aitem.ItemCode}"}],
  "headings": ["{ReportName}", "Printed by {UserName}"],
  "exchangeRate": "ExRate",
  "rowsPerPage": )rpt" +
           std::to_string(rowsPerPage) + "\n}\n";
}

}  // namespace hq::engine::testing
