// Export cost per row: a bin-card-like report (records grouped by item, dated movements with document
// numbers, running balance and value; subtotals per item and a grand total) written to CSV, HTML, PDF and
// XLSX through the engine's writers, against the same rows written as bare CSV with printf straight from
// sqlite3. The ratio to that floor is the figure; it should stay flat as the rows grow.
//
//   export_bench                     every format at 1,000, 10,000, 17,600 and 100,000 rows
//   export_bench ROWS FORMAT         one export (for its peak memory: the process's peak RSS is printed)
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/engine/ReportEngine.h"
#include "platform/engine/ReportExport.h"
#ifdef HQ_BENCH_WITH_QT
#include "qt/PreviewExport.h"
#endif

namespace fs = std::filesystem;

namespace {

// A bin card over vwbin joined to aitem with eight columns, grouped by item code with in/out/value
// subtotals and grand totals. Rows are sorted by date, then by Seq.
constexpr const char* kReport = R"({
  "source": {"tables": [{"name": "vwbin"}, {"name": "aitem", "on": "aitem.ItemID = vwbin.ItemID"}]},
  "columns": [
    {"field": "vwbin.MDate", "caption": "Date", "width": 10, "format": "date"},
    {"field": "vwbin.Particulars", "caption": "Particulars", "width": 20},
    {"field": "vwbin.DocNo", "caption": "Document", "width": 12},
    {"field": "vwbin.Party", "caption": "Party", "width": 22},
    {"name": "in", "field": "vwbin.QtyIn", "caption": "In", "width": 9, "format": "number"},
    {"name": "out", "field": "vwbin.QtyOut", "caption": "Out", "width": 9, "format": "number"},
    {"field": "vwbin.Balance", "caption": "Balance", "width": 10, "format": "number"},
    {"name": "value", "field": "vwbin.Value", "caption": "Value", "width": 14, "format": "number"}],
  "groups": [{"field": "aitem.ItemCode", "header": "Item: {value}", "footer": "Closing stock of {value}",
              "subtotals": ["in", "out", "value"]}],
  "totals": [{"column": "in"}, {"column": "out"}, {"column": "value"}],
  "sort": [{"field": "vwbin.MDate"}, {"field": "vwbin.Seq"}]
})";

// The steady clock is used, so only differences between two calls mean anything, and they come out
// in seconds.
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Data {
    fs::path folder;
    sqlite3* db = nullptr;
    std::shared_ptr<hq::db::Connection> connection;

    // Every 40 consecutive rows go to one item, and 1 + rows / 40 items are made. For example,
    // 1,000 rows make 26 items, with rows 0..999 filling items 1..25. Dates cycle over 700 days
    // from 2022-04-01. Every third row is a receipt (in 120..169) and the others go out at 7..17.
    // Party names carry accented letters.
    explicit Data(long rows) {
        std::string pattern = (fs::temp_directory_path() / "hq-export-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        fs::create_directories(folder / "Reports");
        std::ofstream(folder / "Reports" / "rptbin.rpt") << kReport;
        sqlite3_open((folder / "bin.db").c_str(), &db);
        const std::string n = std::to_string(rows);
        sqlite3_exec(
            db,
            ("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"
             "CREATE TABLE aitem (ItemID INTEGER PRIMARY KEY, ItemCode TEXT COLLATE NOCASE);"
             "CREATE TABLE bin (Seq INTEGER PRIMARY KEY, ItemID INTEGER, MDate TEXT, Particulars TEXT,"
             " DocNo TEXT, Party TEXT, QtyIn REAL, QtyOut REAL, Balance REAL, Value REAL);"
             "CREATE VIEW vwbin AS SELECT * FROM bin;"
             "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 1 + " +
             n +
             " / 40) INSERT INTO aitem SELECT i, printf('IT%05d', i) FROM k;"
             "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < " +
             n +
             " - 1) INSERT INTO bin SELECT i, 1 + i / 40, date('2022-04-01', '+' || (i % 700) || ' days'),"
             " CASE i % 3 WHEN 0 THEN 'Goods received' WHEN 1 THEN 'Sale' ELSE 'Transfer out' END,"
             " 'GRN/' || (14000 + i), 'Société Générale de Distribution ' || (i % 97),"
             " CASE WHEN i % 3 = 0 THEN 120 + i % 50 ELSE 0 END, CASE WHEN i % 3 = 0 THEN 0 ELSE 7 + i % 11 "
             "END,"
             " 1000 + (i % 40) * 3.5, (1000 + (i % 40) * 3.5) * 12.347 FROM k;")
                .c_str(),
            nullptr, nullptr, nullptr);
        connection = hq::db::Connection::wrapSqlite(db);
    }
    // The wrapper is dropped before the handle closes, and then the folder with its database and
    // outputs is removed.
    ~Data() {
        connection.reset();
        sqlite3_close(db);
        fs::remove_all(folder);
    }

    // Each call runs a new engine over the whole report. The returned shared_ptr keeps the
    // rendered report alive after the engine goes out of scope.
    std::shared_ptr<hq::engine::RenderedReport> run() const {
        hq::engine::EngineSettings settings;
        settings.applicationPath = folder;
        hq::engine::ReportEngine engine(settings);
        engine.setHostConnection(connection);
        engine.LogOn("pdsodbc.dll", "welrmaali0", "Vizizo2", "Admin", settings.logOn.password);
        engine.Prepare();
        engine.ReportFile("\\Reports\\rptbin.rpt");
        engine.WindowTitle("Godown bin card - Printed on 31/03/2024 10:00:00 AM");
        engine.Run(1);
        return engine.lastReport();
    }

    // The floor: the same rows, ordered as the report orders them, printed as CSV with printf.
    double bareCsv() const {
        // The timed span includes preparing and stepping the query, not only the writing.
        const double start = now();
        std::FILE* out = std::fopen((folder / "bare.csv").c_str(), "wb");
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(
            db,
            "SELECT aitem.ItemCode, MDate, Particulars, DocNo, Party, QtyIn, QtyOut, Balance, Value "
            "FROM bin JOIN aitem ON aitem.ItemID = bin.ItemID ORDER BY aitem.ItemCode, MDate, Seq",
            -1, &stmt, nullptr);
        // Writes two decimals for the numbers, quotes only the party, and ends each line with
        // CRLF.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            std::fprintf(out, "%s,%s,%s,%s,\"%s\",%.2f,%.2f,%.2f,%.2f\r\n", sqlite3_column_text(stmt, 0),
                         sqlite3_column_text(stmt, 1), sqlite3_column_text(stmt, 2),
                         sqlite3_column_text(stmt, 3), sqlite3_column_text(stmt, 4),
                         sqlite3_column_double(stmt, 5), sqlite3_column_double(stmt, 6),
                         sqlite3_column_double(stmt, 7), sqlite3_column_double(stmt, 8));
        sqlite3_finalize(stmt);
        std::fclose(out);
        return now() - start;
    }

    // run() happens before the clock starts, so only the writing is timed. The format becomes the
    // extension of out.FORMAT in the bench folder.
    double exportTo(const std::string& format) const {
        const auto report = run();
        const double start = now();
        report->exportTo((folder / ("out." + format)).string());
        return now() - start;
    }
};

}  // namespace

int main(int argc, char** argv) {
#ifdef HQ_BENCH_WITH_QT
    // The PDF and XLSX writers are registered, and measured, only in builds with HQ_BENCH_WITH_QT.
    // Other builds time CSV and HTML alone.
    hq::ui::registerExportWriters();
    const std::vector<std::string> formats = {"csv", "html", "xlsx", "pdf"};
#else
    const std::vector<std::string> formats = {"csv", "html"};
#endif
    // One export per process, so the printed peak RSS covers this row count and format alone,
    // setup included. A non-numeric row count makes std::stol throw.
    if (argc == 3) {
        const Data data(std::stol(argv[1]));
        const double seconds = data.exportTo(argv[2]);
        std::printf("%s rows %s: %.3f s, peak RSS %.0f MB\n", argv[1], argv[2], seconds, peakRssMb());
        return 0;
    }
    std::printf("%8s %9s", "rows", "bare csv");
    for (const auto& f : formats) std::printf(" | %6s s  ratio  us/row", f.c_str());
    std::printf("\n");
    for (long rows : {1000L, 10000L, 17600L, 100000L}) {
        // Each size builds and later removes its own database and folder, so the sizes do not
        // share data.
        const Data data(rows);
        const double floor = data.bareCsv();
        std::printf("%8ld %8.3fs", rows, floor);
        for (const auto& f : formats) {
            const double t = data.exportTo(f);
            // The ratio is the time over the bare CSV floor, and the last figure is microseconds
            // per row. For example, 0.5 s for 10,000 rows against a 0.05 s floor prints ratio 10.0
            // and 50.0 us/row.
            std::printf(" | %8.3f %6.1f %7.1f", t, t / floor, 1e6 * t / double(rows));
        }
        std::printf("\n");
        // Flushing shows each size's line as soon as it is done, before the larger sizes run.
        std::fflush(stdout);
    }
    return 0;
}
