// Time to the first page of every report request that bench/catalogue_bench.sh recorded against a demo
// database: the engine counts the records (what decides "No data to Print") and lays out page 1, as the
// preview does when it opens. The bin card audit of one day across the company also runs side by side with
// a hand-written period query over the same day (the day's movements plus, per location and item, the sum
// of the earlier movements read through the (location, item, date) indexes).
//
//   report_first_page_bench DB REQUESTS [--benchmark_...]
//   report_first_page_bench DB REQUESTS --plans     (the full-table scans in the plans of every request)
//   report_first_page_bench DB REQUESTS --statements  (each statement run to the first page, with its time)
//   report_first_page_bench DB REQUESTS --sql         (the same, each followed by its whole text)
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "RecordedRequests.h"
#include "platform/db/Connection.h"
#include "platform/engine/RenderedReport.h"
#include "platform/engine/ReportEngine.h"

namespace {

using hq::bench::Request;

std::shared_ptr<hq::db::Connection> connection;
std::string databasePath;

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::unique_ptr<hq::engine::ReportEngine> runToFirstPage(const Request& r) {
    return hq::bench::runToFirstPage(connection, r);
}

void runRequest(benchmark::State& state, const Request& r) {
    long records = 0;
    for (auto _ : state) records = runToFirstPage(r)->RecordCount();
    state.counters["records"] = static_cast<double>(records);
    state.counters["peak_rss_mb"] = peakRssMb();
}

// The bin card of every location and item of the company's items for one period, written by hand for this
// database.
constexpr const char* kHandPeriodQuery = R"(
WITH day AS (SELECT * FROM aStockMovement WHERE MovementDate BETWEEN ?1 AND ?2
                                           AND ItemID IN (SELECT ItemID FROM aItem WHERE CompanyID = ?3)),
cards AS (SELECT DISTINCT GodownID, ShopID, ItemID FROM day),
opening AS (
    SELECT c.GodownID, c.ShopID, c.ItemID,
           coalesce(CASE WHEN c.GodownID IS NOT NULL
                         THEN (SELECT sum(x.QtyIn - x.QtyOut) FROM aStockMovement x
                               WHERE x.GodownID = c.GodownID AND x.ItemID = c.ItemID AND x.MovementDate < ?1)
                         ELSE (SELECT sum(x.QtyIn - x.QtyOut) FROM aStockMovement x
                               WHERE x.ShopID = c.ShopID AND x.ItemID = c.ItemID AND x.MovementDate < ?1) END, 0)
               AS Opening
    FROM cards c)
SELECT d.MovementID, d.MovementDate, i.ItemCode || ' ' || i.ItemDescription,
       CASE WHEN d.ShopID IS NULL THEN 'Godown ' || g.GodownName ELSE 'Shop ' || s.ShopName END AS Location,
       d.QtyIn, d.QtyOut,
       o.Opening + sum(d.QtyIn - d.QtyOut) OVER (PARTITION BY d.GodownID, d.ShopID, d.ItemID
                                                 ORDER BY d.MovementDate, d.MovementID) AS Balance
FROM day d
JOIN opening o ON o.GodownID IS d.GodownID AND o.ShopID IS d.ShopID AND o.ItemID = d.ItemID
JOIN aItem i ON i.ItemID = d.ItemID
LEFT JOIN aShops s ON s.ShopID = d.ShopID
LEFT JOIN aGodown g ON g.GodownID = d.GodownID
ORDER BY i.ItemCode || ' ' || i.ItemDescription, Location, d.MovementDate, d.MovementID)";

void runHandQuery(benchmark::State& state, const std::string& from, const std::string& to, int company) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    long rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, kHandPeriodQuery, -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        sqlite3_bind_text(stmt, 1, from.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, to.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 3, company);
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            benchmark::DoNotOptimize(sqlite3_column_double(stmt, 6));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    state.counters["records"] = static_cast<double>(rows);
}

// The ISO date of the "dd/mm/yyyy" that follows `word` in the request's period text
// ("strFromToDates; From 31/03/2024 To 31/03/2024;true"); empty when there is none.
std::string isoDate(const std::string& text, const std::string& word) {
    const auto at = text.find(word);
    if (at == std::string::npos || at + word.size() + 10 > text.size()) return "";
    const std::string d = text.substr(at + word.size(), 10);
    return d.substr(6, 4) + "-" + d.substr(3, 2) + "-" + d.substr(0, 2);
}

// Prints, for each request, the query plan lines of the statements the engine runs that scan the whole
// movement table (or the whole of one of its indexes) instead of searching it: the check that a report
// asking for a period, a location or an item does not read the whole history.
int printPlans(const std::vector<Request>& requests) {
    sqlite3* db = hq::db::sqliteHandle(*connection);
    static std::vector<std::string> statements;
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void*, void* p, void*) -> int {
            auto* stmt = static_cast<sqlite3_stmt*>(p);
            if (char* sql = sqlite3_expanded_sql(stmt)) {
                const std::string text = sql;
                sqlite3_free(sql);
                if (text.rfind("--", 0) != 0 && text.rfind("EXPLAIN", 0) != 0) statements.push_back(text);
            }
            return 0;
        },
        nullptr);
    for (const auto& r : requests) {
        statements.clear();
        const auto engine = runToFirstPage(r);
        const auto captured = statements;
        std::cout << "== " << r.key << " (" << r.file << ", " << engine->RecordCount() << " records)\n";
        for (const auto& sql : captured) {
            sqlite3_stmt* plan = nullptr;
            if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &plan, nullptr) !=
                SQLITE_OK) {
                std::cout << "   (no plan: " << sqlite3_errmsg(db) << ")\n";
                continue;
            }
            // The names the movement table goes by in this statement (the views over it call it m).
            std::set<std::string> names{"m", "aStockMovement"};
            const std::regex alias(R"(aStockMovement\s+(?:AS\s+)?(\w+))", std::regex::icase);
            for (std::sregex_iterator it(sql.begin(), sql.end(), alias), end; it != end; ++it)
                names.insert((*it)[1]);
            // A scan reads the whole table (or one of its indexes). A search with no lower bound on the date
            // reads the whole history of the key it searches; inside a correlated subquery that is one card's
            // earlier lines (a balance brought forward), outside it the history of every key it meets.
            std::map<int, std::pair<int, std::string>> nodes;
            std::string lines;
            while (sqlite3_step(plan) == SQLITE_ROW) {
                const int id = sqlite3_column_int(plan, 0), parent = sqlite3_column_int(plan, 1);
                const std::string detail = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
                nodes[id] = {parent, detail};
                const bool scan = detail.rfind("SCAN ", 0) == 0;
                const bool search = detail.rfind("SEARCH ", 0) == 0;
                if (!scan && !search) continue;
                const auto start = detail.find(' ') + 1;
                const std::string table = detail.substr(start, detail.find(' ', start) - start);
                if (!names.count(table)) continue;
                const bool bounded = detail.find("MovementDate>") != std::string::npos ||
                                     detail.find("MovementDate=") != std::string::npos;
                if (search && bounded) continue;
                bool correlated = false;
                for (int up = parent; up != 0 && nodes.count(up); up = nodes[up].first)
                    correlated = correlated || nodes[up].second.rfind("CORRELATED", 0) == 0;
                lines += std::string(scan         ? "   FULL SCAN      "
                                     : correlated ? "   per line       "
                                                  : "   WHOLE HISTORY  ") +
                         detail + "\n";
            }
            sqlite3_finalize(plan);
            if (!lines.empty()) std::cout << "  " << sql.substr(0, 70) << "...\n" << lines;
        }
    }
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return 0;
}

// Prints, for each request, every statement the engine runs on the way to the first page with the time
// the database spent on it: how many passes over the report's source a first page costs, and which.
int printStatements(const std::vector<Request>& requests, bool whole) {
    sqlite3* db = hq::db::sqliteHandle(*connection);
    static std::vector<std::pair<std::string, double>> statements;
    sqlite3_trace_v2(
        db, SQLITE_TRACE_PROFILE,
        [](unsigned, void*, void* p, void* x) -> int {
            const std::string sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
            if (sql.rfind("--", 0) != 0)
                statements.emplace_back(sql, static_cast<double>(*static_cast<sqlite3_int64*>(x)) / 1e6);
            return 0;
        },
        nullptr);
    for (const auto& r : requests) {
        statements.clear();
        const auto engine = runToFirstPage(r);
        double total = 0;
        for (const auto& s : statements) total += s.second;
        std::cout << "== " << r.key << " (" << engine->RecordCount() << " records): " << statements.size()
                  << " statements, " << total << " ms\n";
        for (const auto& [sql, ms] : statements) {
            // What the statement selects, after the source's text: the engine's own part of it.
            std::string head = sql.substr(0, 60);
            for (auto& c : head)
                if (c == '\n') c = ' ';
            const auto tail = sql.rfind(") AS ");
            std::string end = tail == std::string::npos ? "" : sql.substr(tail, 90);
            for (auto& c : end)
                if (c == '\n') c = ' ';
            std::cout << "  " << std::fixed << std::setprecision(1) << std::setw(9) << ms << " ms  " << head
                      << (end.empty() ? "" : " ... " + end) << "\n";
            if (whole) std::cout << sql << "\n";
        }
    }
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: report_first_page_bench DB REQUESTS [--benchmark_...]\n";
        return 2;
    }
    databasePath = argv[1];
    connection = hq::db::Connection::openSqlite(databasePath);
    const std::vector<Request> requests = hq::bench::readRequests(argv[2]);
    if (argc > 3 && std::string(argv[3]) == "--plans") return printPlans(requests);
    if (argc > 3 && std::string(argv[3]) == "--statements") return printStatements(requests, false);
    if (argc > 3 && std::string(argv[3]) == "--sql") return printStatements(requests, true);
    for (const auto& r : requests) {
        benchmark::RegisterBenchmark(("first_page/" + r.key).c_str(),
                                     [r](benchmark::State& s) { runRequest(s, r); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        // The company bin card of one day: the hand-written period query over the same days, in the same run.
        if (r.key == "inv8") {
            std::string from, to;
            int company = 1;
            for (const auto& [slot, text] : r.parameters) {
                if (text.rfind("strFromToDates;", 0) == 0) {
                    from = isoDate(text, "From ");
                    to = isoDate(text, " To ");
                }
                if (text.rfind("intcompanyid;", 0) == 0) company = std::stoi(text.substr(13));
            }
            if (!from.empty() && !to.empty())
                benchmark::RegisterBenchmark(
                    "hand_period_query/inv8",
                    [from, to, company](benchmark::State& s) { runHandQuery(s, from, to, company); })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(3);
        }
    }
    int args = argc - 2;
    argv[2] = argv[0];
    benchmark::Initialize(&args, argv + 2);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
