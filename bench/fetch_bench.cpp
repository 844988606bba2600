// The item fetch dialog on the scale-100 demo database: a fetch by description (query plus filling the
// grid) against the same SQL stepped bare through sqlite3, and one incremental-search keystroke on a grid
// of 100,000 rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "db/generator/DemoGenerator.h"
#include "fetch/FrmFetch.h"
#include "platform/db/Connection.h"
#include "platform/desktop/RecordingDesktop.h"
#include "platform/forms/UserActions.h"
#include "state/BasHQReports.h"
#include "window/frmInventrotyReports.h"

namespace {

const std::string& demoPath() {
    static const std::string path = [] {
        const std::string p = "/tmp/hq-demo-scale100.db";
        if (!std::filesystem::exists(p)) hq::demo::writeDemoDatabase(p, 100);
        return p;
    }();
    return path;
}

// The report window of a head-office user, opened once, with the first quarter of 2024 as the bin card
// dates; the recording desktop leaves the fetch dialog open after showing it.
hq::frmInventrotyReports& reportWindow() {
    static auto screen = std::make_shared<hq::desktop::RecordingDesktop>();
    static hq::desktop::ScopedDesktop installed(screen);
    static auto window = [] {
        auto& state = hq::module();
        state = hq::BasHQReports{};
        state.adocon = hq::db::Connection::openSqlite(demoPath());
        state.intCompanyID = 1;
        state.intuserid = 1;
        state.ProcessDate = hq::Date{2024, 3, 31};
        state.MsgBoxTitle = "HQ Reports";
        auto w = std::make_shared<hq::frmInventrotyReports>();
        w->openHeadless();
        w->picker("dtpBinCardFrom").setValue(hq::Date{2024, 1, 1});
        w->picker("dtpBinCardTo").setValue(hq::Date{2024, 3, 31});
        return w;
    }();
    return *window;
}

hq::FrmFetch& dialogFor(const std::string& report) {
    auto& w = reportWindow();
    w.strCurrentReport = report;
    w.button("cmditemprice").press();
    auto& f = *hq::fetchWindow();
    hq::forms::user::choose(f.combo("cboFetch"), "ItemDescription");
    return f;
}

void fetch(hq::FrmFetch& f, const std::string& text) {
    auto& box = f.textBox("txtFetch");
    box.setText(text);
    hq::forms::user::pressKey(box, hq::forms::kKeyReturn);
}

// The SQL that one fetch sends, as the database received it.
int collect(unsigned, void* sink, void* stmt, void*) {
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
    if (sql) *static_cast<std::string*>(sink) = sql;
    sqlite3_free(sql);
    return 0;
}

// The query one fetch builds (in the server dialect) and the SQL the database received for it.
struct FetchTexts {
    std::string query;
    std::string sql;
};

const FetchTexts& fetchTexts(const std::string& report, const std::string& text) {
    static std::map<std::string, FetchTexts> texts;
    auto& t = texts[report + "|" + text];
    if (t.sql.empty()) {
        auto& f = dialogFor(report);
        sqlite3* db = hq::db::sqliteHandle(*hq::moduleConnection());
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, collect, &t.sql);
        fetch(f, text);
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        t.query = f.strQuery;
    }
    return t;
}

const std::string& fetchSql(const std::string& report, const std::string& text) {
    return fetchTexts(report, text).sql;
}

// Args: 0 = the shop location report (items of all shop lists), 1 = the bin card report of the company
// (movements of the quarter).
const char* reportOf(const benchmark::State& state) {
    return state.range(0) == 0 ? "shoplocwise" : "inv8";
}

void BM_FetchByDescription(benchmark::State& state) {
    const std::string report = reportOf(state);
    fetchSql(report, "a");
    auto& f = dialogFor(report);
    for (auto _ : state) fetch(f, "a");
    state.counters["rows"] = f.flexMaster().rows() - 1;
    state.SetLabel(report);
}
BENCHMARK(BM_FetchByDescription)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SameSqlBare(benchmark::State& state) {
    const std::string& sql = fetchSql(reportOf(state), "a");
    sqlite3* db = hq::db::sqliteHandle(*hq::moduleConnection());
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        const int columns = sqlite3_column_count(stmt);
        std::size_t bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c) {
                sqlite3_column_text(stmt, c);
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetLabel(reportOf(state));
}
BENCHMARK(BM_SameSqlBare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The dialog's query read through the access layer alone, without the grid: what the module's data access
// adds to the bare statement.
void BM_SameQueryThroughRecordset(benchmark::State& state) {
    const std::string report = reportOf(state);
    const std::string query = fetchTexts(report, "a").query;
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        std::size_t bytes = 0;
        for (auto rs = hq::moduleConnection()->execute(query); !rs->eof(); rs->moveNext(), ++rows)
            for (int c = 0; c < rs->fieldCount(); ++c) bytes += rs->field(c).toString().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetLabel(report);
}
BENCHMARK(BM_SameQueryThroughRecordset)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The grid filled from the query without the keystroke around it.
void BM_GridPopulateOnly(benchmark::State& state) {
    const std::string report = reportOf(state);
    const std::string query = fetchTexts(report, "a").query;
    auto& f = dialogFor(report);
    for (auto _ : state) f.GridPopulate(query);
    state.counters["rows"] = f.flexMaster().rows() - 1;
    state.SetLabel(report);
}
BENCHMARK(BM_GridPopulateOnly)->Arg(0)->Unit(benchmark::kMillisecond);

// 100,000 rows of real item texts (one per stock movement), sorted on the description by the first search.
hq::FrmFetch& searchGrid() {
    static hq::FrmFetch* dialog = [] {
        auto& f = dialogFor("inv8");
        f.GridPopulate(
            "select m.MovementID, i.ItemCode, i.ItemDescription, i.Brand, i.ModelNo, i.Part_Code "
            "from aStockMovement m join aItem i on i.ItemID = m.ItemID where m.MovementID <= 100000");
        hq::forms::user::choose(f.combo("cboSearch"), "ItemDescription");
        hq::forms::user::type(f.textBox("txtsearch"), "m");
        return &f;
    }();
    return *dialog;
}

void BM_IncrementalSearchKeystroke(benchmark::State& state) {
    auto& f = searchGrid();
    auto& box = f.textBox("txtsearch");
    const std::string prefixes[] = {"M", "Me", "Mo", "S", "Sa", "T", "Z", "Ca"};
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& p = prefixes[i++ % std::size(prefixes)];
        box.setText(p.substr(0, p.size() - 1));
        hq::forms::user::pressKey(box, std::toupper(static_cast<unsigned char>(p.back())), 0,
                                  static_cast<unsigned char>(p.back()));
    }
    state.counters["rows"] = f.flexMaster().rows() - 1;
}
BENCHMARK(BM_IncrementalSearchKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
