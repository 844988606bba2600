// A million-record stock report: record count plus first page through the engine, against the same
// count and first-page SELECT run bare through sqlite3. Peak memory is reported as peak_rss_mb.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/db/Connection.h"
#include "platform/engine/ReportEngine.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRows = 1'000'000;

// Owns a temporary folder holding stock.db and Reports/. A single sqlite handle is used bare by
// the plain benchmark and wrapped for the engine.
struct BenchData {
    fs::path folder;
    sqlite3* db = nullptr;
    std::shared_ptr<hq::db::Connection> connection;

    BenchData() {
        // mkdtemp replaces the XXXXXX in the pattern buffer in place with a unique name and
        // creates that folder.
        std::string pattern = (fs::temp_directory_path() / "hq-engine-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        fs::create_directories(folder / "Reports");
        sqlite3_open((folder / "stock.db").c_str(), &db);
        // Builds 50 categories, 100,000 items and 1,000,000 stock rows. Each item appears once in
        // each of 10 godowns (1 + i / 100000 gives 1..10). Stock (i % 97) - 3 is zero when i % 97
        // == 3, which the formula filters out. One item in seven is inactive.
        sqlite3_exec(db, R"(
            PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;
            CREATE TABLE aItemCategory (ItemCategoryID INTEGER PRIMARY KEY, CategoryName TEXT COLLATE NOCASE);
            CREATE TABLE aitem (ItemID INTEGER PRIMARY KEY, ItemCode TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE,
                                brand TEXT COLLATE NOCASE, active INTEGER, ItemCategoryID INTEGER);
            CREATE TABLE agodowndetail (GodownID INTEGER, ItemID INTEGER, stock REAL, cost REAL);
            CREATE VIEW vwgodownstockitemwithnegative AS
                SELECT GodownID AS gsGodownID, ItemID, stock, cost, stock * cost AS value FROM agodowndetail;
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)
                INSERT INTO aItemCategory SELECT i, 'Category ' || i FROM n;
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
                INSERT INTO aitem SELECT i, printf('IT%06d', i), 'Item number ' || i, 'Brand ' || (i % 40), i % 7 <> 0,
                                         1 + i % 50 FROM n;
            WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999)
                INSERT INTO agodowndetail SELECT 1 + i / 100000, 1 + i % 100000, (i % 97) - 3, 1 + (i % 13) * 0.5 FROM n;
        )",
                     nullptr, nullptr, nullptr);
        // The wrapper works on the handle opened above, so the engine and the bare loop read the
        // same database.
        connection = hq::db::Connection::wrapSqlite(db);
        // The report joins the view to items and categories, groups by category with value
        // subtotals and sorts by item code at 40 rows a page. The value column takes the exchange
        // rate from ExRate.
        std::ofstream(folder / "Reports" / "rptgodownstockitems.rpt") << R"({
          "source": {"tables": [
            {"name": "vwgodownstockitemwithnegative"},
            {"name": "aitem", "on": "aitem.ItemID = vwgodownstockitemwithnegative.ItemID"},
            {"name": "aItemCategory", "join": "left", "on": "aItemCategory.ItemCategoryID = aitem.ItemCategoryID"}]},
          "columns": [{"name": "code", "field": "aitem.ItemCode"}, {"field": "aitem.Description"},
                      {"field": "vwgodownstockitemwithnegative.stock", "format": "integer"},
                      {"name": "value", "field": "vwgodownstockitemwithnegative.value", "format": "number", "exchange": true}],
          "groups": [{"field": "aItemCategory.CategoryName", "footer": "Total {value}", "subtotals": ["value"]}],
          "totals": [{"column": "value"}],
          "sort": [{"field": "aitem.ItemCode"}],
          "exchangeRate": "ExRate", "rowsPerPage": 40})";
    }
    // The wrapper is released before sqlite3_close, so it is gone before the handle it wraps
    // closes. The folder is removed last.
    ~BenchData() {
        connection.reset();
        sqlite3_close(db);
        fs::remove_all(folder);
    }
};

// The static is built once, on the first benchmark's call, before that benchmark's timed loop.
BenchData& data() {
    static BenchData d;
    return d;
}

// On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes. It is the process-wide
// peak so far, data setup included.
double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Keeps the same rows as the bare WHERE clause: nonzero stock and active items.
constexpr const char* kFormula = "{vwgodownstockitemwithnegative.stock}<>0 and {aitem.active}=1";

// Each iteration builds a new engine, so logon, prepare and the file load are timed with the count
// and the first-page layout.
void BM_EngineCountAndFirstPage(benchmark::State& state) {
    auto& d = data();
    hq::engine::EngineSettings settings;
    settings.applicationPath = d.folder;
    for (auto _ : state) {
        hq::engine::ReportEngine engine(settings);
        engine.setHostConnection(d.connection);
        engine.LogOn("pdsodbc.dll", "welrmaali0", "Vizizo2", "Admin", settings.logOn.password);
        engine.Prepare();
        engine.ReportFile("\\Reports\\rptgodownstockitems.rpt");
        // The 1.5 in this parameter text is the same factor by which the bare page query
        // multiplies stock * cost.
        engine.ParameterField(0, "ExRate;1.5;true");
        engine.SelectionFormula(kFormula);
        engine.Run(1);
        const auto page = engine.lastReport()->layoutPage(1);
        benchmark::DoNotOptimize(page.bands.size());
        // The counter is overwritten in each iteration, so the last run's count is the one
        // reported.
        state.counters["records"] = static_cast<double>(engine.RecordCount());
    }
    state.counters["peak_rss_mb"] = peakRssMb();
}

// Steps a statement to the end and returns how many rows it gave. Column 0 is read on each row so
// the text is produced.
long long bareStep(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    long long rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return rows;
}

void BM_BareSqliteCountAndFirstPage(benchmark::State& state) {
    auto& d = data();
    const char* from =
        " FROM agodowndetail g JOIN aitem i ON i.ItemID = g.ItemID LEFT JOIN aItemCategory c ON "
        "c.ItemCategoryID = i.ItemCategoryID WHERE g.stock <> 0 AND i.active = 1";
    const std::string count = std::string("SELECT count(*)") + from;
    // Orders by category then item code, as the report groups and sorts. LIMIT 41 is one row more
    // than the report's 40 rows a page.
    const std::string page =
        std::string("SELECT i.ItemCode, i.Description, g.stock, g.stock * g.cost * 1.5, c.CategoryName") +
        from + " ORDER BY c.CategoryName, i.ItemCode LIMIT 41 OFFSET 0";
    for (auto _ : state) {
        benchmark::DoNotOptimize(bareStep(d.db, count.c_str()));
        benchmark::DoNotOptimize(bareStep(d.db, page.c_str()));
    }
    state.counters["peak_rss_mb"] = peakRssMb();
}

// There is no Prepare, parameter or selection formula here, so the run exports every joined row,
// including zero-stock and inactive ones.
void BM_EngineCsvExportAll(benchmark::State& state) {
    auto& d = data();
    hq::engine::EngineSettings settings;
    settings.applicationPath = d.folder;
    for (auto _ : state) {
        hq::engine::ReportEngine engine(settings);
        engine.setHostConnection(d.connection);
        engine.LogOn("pdsodbc.dll", "welrmaali0", "Vizizo2", "Admin", settings.logOn.password);
        engine.ReportFile("\\Reports\\rptgodownstockitems.rpt");
        engine.Run(1);
        // Each iteration overwrites the same all.csv in the bench folder.
        engine.lastReport()->exportTo((d.folder / "all.csv").string());
    }
    state.counters["peak_rss_mb"] = peakRssMb();
}

}  // namespace

// Fixed iteration counts keep the million-row runs short. The full CSV export runs only once.
BENCHMARK(BM_BareSqliteCountAndFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineCountAndFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineCsvExportAll)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
