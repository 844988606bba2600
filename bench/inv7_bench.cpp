// Item stock report at scale 100: OK pressed on the report window through to the record count and the first
// page, for the whole company and for one godown, against the same count and first-page SELECTs run bare
// through sqlite3. Peak memory is reported as peak_rss_mb.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "db/generator/DemoGenerator.h"
#include "platform/forms/Controls.h"
#include "reports/ReportRequest.h"
#include "reports/RequestEvents.h"
#include "state/BasHQReports.h"
#include "window/frmInventrotyReports.h"

namespace {

// Every benchmark shares this database. It is generated at scale 100 only when the file is
// missing, so an existing file at this path is used as it stands, whatever its scale.
const std::string kDatabase = "/tmp/hq-demo-scale100.db";

// Holds the report window, run on the module's state, and a separate read-only sqlite3 handle on
// the same file for the bare queries.
struct Session {
    std::shared_ptr<hq::frmInventrotyReports> window;
    sqlite3* bare = nullptr;

    Session() {
        if (!std::filesystem::exists(kDatabase)) hq::demo::writeDemoDatabase(kDatabase, 100);
        auto& state = hq::module();
        state.adocon = hq::db::Connection::openSqlite(kDatabase);
        state.intCompanyID = 1;
        state.intuserid = 1;
        state.ProcessDate = hq::Date{2024, 3, 31};
        state.MsgBoxTitle = "HQ Reports";
        // The module state is filled first, so the window opens with this database, company, user
        // and date already in place.
        window = hq::reportWindow();
        window->openHeadless();
        sqlite3_open_v2(kDatabase.c_str(), &bare, SQLITE_OPEN_READONLY, nullptr);
    }

    // Criteria of the report: the first godown, or none for the whole company.
    void criteria(bool godown) {
        // The inv7 node is chosen before the criteria controls are set.
        hq::forms::user::clickNode(window->tree(), "inv7");
        auto& box = window->combo("cboGodown");
        // For the whole company the godown combo is left untouched. Index 0 is the same godown
        // that bareReport reads through itemData(0).
        if (godown) box.setListIndex(0);
        window->check("chkActive").setValue(1);
    }

    // Runs the count, then the page query, and returns the count. The page's rows are dropped
    // because its callback returns 0 for each row.
    long bareRun(const std::string& count, const std::string& page) {
        long records = 0;
        sqlite3_exec(
            bare, count.c_str(),
            [](void* n, int, char** v, char**) {
                *static_cast<long*>(n) = std::atol(v[0]);
                return 0;
            },
            &records, nullptr);
        sqlite3_exec(
            bare, page.c_str(), [](void*, int, char**, char**) { return 0; }, nullptr, nullptr);
        return records;
    }
};

// A function-local static, so the database, window and handle are built on the first call, before
// any timed loop.
Session& session() {
    static Session s;
    return s;
}

void reportPeak(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so 204800 gives 200.0. It is the process peak so far, so
    // a later benchmark never reports less than an earlier one.
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void runReport(benchmark::State& state, bool godown) {
    auto& s = session();
    // Criteria are set once; each iteration only presses OK again.
    s.criteria(godown);
    long records = 0;
    for (auto _ : state) {
        hq::GenerateReport(*s.window);
        auto report = hq::reports::lastReport();
        // A null report means GenerateReport produced nothing, so the timing is discarded.
        if (!report) {
            state.SkipWithError("no report was run");
            return;
        }
        records = report->recordCount();
        benchmark::DoNotOptimize(report->page(1));
    }
    // This is the count from the last iteration.
    state.counters["records"] = static_cast<double>(records);
    reportPeak(state);
}

const char* kItemJoin =
    " JOIN aItem aitem ON aitem.ItemID = v.ItemID JOIN aItemCategory c ON c.ItemCategoryID = "
    "aitem.ItemCategoryID ";

void bareReport(benchmark::State& state, bool godown) {
    auto& s = session();
    std::string from, where;
    if (godown) {
        const long id = s.window->combo("cboGodown").itemData(0);
        from = " FROM vwGodownStockItemWithNegative v" + std::string(kItemJoin) +
               "LEFT JOIN aGodownDetail d ON d.GodownID = v.gsGodownID AND d.ItemID = v.gsItemID";
        where = " WHERE v.Stock > 0 AND v.gsGodownID = " + std::to_string(id) + " AND aitem.Active = 1";
    } else {
        from = " FROM vwSellingTotalStockWithNegative v" + std::string(kItemJoin);
        where = " WHERE v.Stock > 0 AND aitem.Active = 1";
    }
    // Count and page share the same FROM and WHERE, so both read the same rows.
    const std::string count = "SELECT count(*)" + from + where;
    const std::string page =
        "SELECT aitem.ItemCode, aitem.ItemDescription, aitem.Brand, aitem.Part_Code, v.Stock, "
        "aitem.CostPrice, v.Value, c.CategoryNameDescription" +
        from + where + " ORDER BY c.CategoryNameDescription, aitem.ItemCode LIMIT 40";
    long records = 0;
    for (auto _ : state) records = s.bareRun(count, page);
    state.counters["records"] = static_cast<double>(records);
    reportPeak(state);
}

void BM_Inv7Company(benchmark::State& state) {
    runReport(state, false);
}
void BM_Inv7CompanyBare(benchmark::State& state) {
    bareReport(state, false);
}
void BM_Inv7Godown(benchmark::State& state) {
    runReport(state, true);
}
void BM_Inv7GodownBare(benchmark::State& state) {
    bareReport(state, true);
}

// Iteration counts are fixed: 3 for the company runs and 5 for the godown runs.
BENCHMARK(BM_Inv7Company)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Inv7CompanyBare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Inv7Godown)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Inv7GodownBare)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
