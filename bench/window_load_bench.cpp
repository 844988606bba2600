// Opening the report window (load plus first activation) on the scale-100 demo database, against the same
// SQL texts run bare through sqlite3 in this process. The texts are the ones the window's load actually
// sent, captured with sqlite3's statement trace, so both sides run identical SQL.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/generator/DemoGenerator.h"
#include "platform/db/Connection.h"
#include "state/BasHQReports.h"
#include "window/frmInventrotyReports.h"

namespace {

// Built lazily on the first call and kept for the process; the scale-100 database is generated
// only when the file is missing, so a file already at that path is reused as it is.
const std::string& demoPath() {
    static const std::string path = [] {
        const std::string p = "/tmp/hq-demo-scale100.db";
        if (!std::filesystem::exists(p)) hq::demo::writeDemoDatabase(p, 100);
        return p;
    }();
    return path;
}

// One connection, opened once, serves the trace capture and both benchmarks; callers get a
// reference to the static pointer itself.
std::shared_ptr<hq::db::Connection>& connection() {
    static auto con = hq::db::Connection::openSqlite(demoPath());
    return con;
}

// Assigning a default-constructed BasHQReports first clears whatever the previous open left in the
// shared state, so every open starts from the same login.
void loginDemoUser() {
    auto& state = hq::module();
    state = hq::BasHQReports{};
    state.adocon = connection();
    state.intCompanyID = 1;
    state.intuserid = 1;
    state.intDepartmentID = 0;
    state.ProcessDate = hq::Date{2026, 12, 13};
    state.MsgBoxTitle = "HQ Reports";
}

// Each call is one full open; passing the node count to DoNotOptimize keeps the load's result in
// use.
void openWindow() {
    loginDemoUser();
    hq::frmInventrotyReports window;
    window.openHeadless();
    benchmark::DoNotOptimize(window.tree().nodeCount());
}

// Trace callback: with SQLITE_TRACE_STMT the third argument is the statement, and
// sqlite3_expanded_sql gives its text with the bound values filled in, which has to be released
// with sqlite3_free; a null result is skipped.
int collect(unsigned, void* sink, void* stmt, void*) {
    auto* texts = static_cast<std::vector<std::string>*>(sink);
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
    if (sql) texts->emplace_back(sql);
    sqlite3_free(sql);
    return 0;
}

// Captured once, from one untimed open; tracing is switched off again with a zero mask, so later
// opens and the bare run add nothing. A statement started again after a reset is recorded again.
const std::vector<std::string>& windowSql() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        sqlite3* db = hq::db::sqliteHandle(*connection());
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, collect, &out);
        openWindow();
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        return out;
    }();
    return texts;
}

// The first call does the capture here, before the timed loop.
void BM_WindowLoadAndFirstActivation(benchmark::State& state) {
    windowSql();
    for (auto _ : state) openWindow();
    state.counters["statements"] = static_cast<double>(windowSql().size());
}
BENCHMARK(BM_WindowLoadAndFirstActivation)->Unit(benchmark::kMillisecond);

// Each captured text is prepared and stepped to the end, reading every column as text and summing
// its byte length; a text that fails to prepare is skipped, so the counter gives texts captured,
// not texts run.
void BM_SameSqlBare(benchmark::State& state) {
    const auto& texts = windowSql();
    sqlite3* db = hq::db::sqliteHandle(*connection());
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const std::string& sql : texts) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) continue;
            const int columns = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < columns; ++c) {
                    sqlite3_column_text(stmt, c);
                    bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
                }
            sqlite3_finalize(stmt);
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["statements"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_SameSqlBare)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
