// Every report of the catalogue, with a table of criteria, run through the script driver on the SQLite demo
// and on the same demo loaded into PostgreSQL (scripts/test.sh loads it): the same events (messages, the
// request with its record count, parameters and formula) and the same exported records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Login.h"
#include "ScriptRunner.h"
#include "db/generator/DemoGenerator.h"
#include "state/Settings.h"
#include "support/ServerTarget.h"

namespace fs = std::filesystem;

namespace {

// "@strGodownId;2,1,5,3,4;True": ids the window read without an order, so each database may list them in its
// own order; the list is compared sorted.
std::string sortedIdList(const std::string& value) {
    const auto first = value.find(';');
    if (first == std::string::npos) return value;
    const auto second = value.find(';', first + 1);
    const std::string list =
        value.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    std::vector<long long> ids;
    std::stringstream in(list);
    for (std::string id; std::getline(in, id, ',');) {
        if (id.empty() || id.size() > 12 || id.find_first_not_of("0123456789") != std::string::npos)
            return value;
        ids.push_back(std::stoll(id));
    }
    if (ids.size() < 2) return value;
    std::sort(ids.begin(), ids.end());
    std::string out;
    for (auto id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return value.substr(0, first + 1) + out + (second == std::string::npos ? "" : value.substr(second));
}

// Two CSV records are the same when their fields are, numbers compared to 1e-9 of their size: sums of reals
// taken in another order differ in the last digits.
bool sameRecord(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::stringstream ia(a), ib(b);
    std::string fa, fb;
    while (true) {
        const bool ga = static_cast<bool>(std::getline(ia, fa, ','));
        const bool gb = static_cast<bool>(std::getline(ib, fb, ','));
        if (ga != gb) return false;
        if (!ga) return true;
        if (fa == fb) continue;
        char* ea = nullptr;
        char* eb = nullptr;
        const double da = std::strtod(fa.c_str(), &ea), db = std::strtod(fb.c_str(), &eb);
        if (ea == fa.c_str() || eb == fb.c_str()) return false;
        if (std::string(ea).find_first_not_of(" \r") != std::string::npos) return false;
        if (std::abs(da - db) > 1e-9 * std::max(1.0, std::abs(da))) return false;
    }
}

struct Row {
    const char* name;
    const char* script;  // criteria and "ok"; the export is added by the test
    int department = 0;
    bool selectsNothing = false;            // then the comparison checks the messages and the count alone
    const char* knownDifference = nullptr;  // the row is reported skipped with this reason
};

// The row's script on one line, and its login department.
void PrintTo(const Row& row, std::ostream* os) {
    for (const char* c = row.script; *c; ++c) *os << (*c == '\n' ? std::string("; ") : std::string(1, *c));
    if (row.department) *os << " at department " << row.department;
}

// Login: the administrator of company 1 at the demo's business date; department 0 is the head office.
const Row kRows[] = {
#include "ServerDifferentialRows.inc"
};

class ServerDifferential : public ::testing::TestWithParam<Row> {
  protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("hq-differential-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        if (!hq::test::serverTarget("HQ_TEST_PG").empty())
            hq::demo::writeDemoDatabase((dir_ / "demo.db").string(), 1, true);
        ::setenv("HQ_ERROR_LOG", (dir_ / "error.log").c_str(), 1);
        hq::Settings::instance().reload();
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    struct Run {
        std::vector<nlohmann::json> events;
        std::vector<std::string> records;
        int status = -1;
    };

    static Run run(const std::string& db, const Row& row, const std::string& tag) {
        hq::app::Login login;
        login.dbPath = db;
        login.user = 1;
        login.company = 1;
        login.department = row.department;
        login.date = *hq::Date::fromIso("2024-03-31");
        const fs::path csv = dir_ / (tag + ".csv");
        fs::remove(csv);
        std::ostringstream out;
        std::istringstream in(std::string(row.script) + "\nexport " + csv.string() + "\n");
        Run result;
        hq::app::ScriptRunner runner(out);
        result.status = runner.run(login, in);
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            auto event = nlohmann::json::parse(line);
            // The export's error names the file, which differs between the two runs.
            if (event["event"] == "error") event["text"] = "error";
            if (event["event"] == "request") {
                for (auto& [slot, value] : event["parameters"].items())
                    if (value.is_string()) value = sortedIdList(value.get<std::string>());
                // The title ends with the time of printing, which moves on between the two runs.
                const std::string title = event.value("title", "");
                if (const auto at = title.find("Printed on"); at != std::string::npos)
                    event["title"] = title.substr(0, at);
            }
            result.events.push_back(std::move(event));
        }
        std::ifstream file(csv);
        for (std::string line; std::getline(file, line);) result.records.push_back(line);
        // Rows that tie on every sort key may come in either order; the records must be the same.
        if (result.records.size() > 1) std::sort(result.records.begin() + 1, result.records.end());
        return result;
    }

    static inline fs::path dir_;
};

TEST_P(ServerDifferential, SameReportOnSqliteAndPostgreSql) {
    HQ_REQUIRE_SERVER("HQ_TEST_PG");
    const Row& row = GetParam();
    if (row.knownDifference) GTEST_SKIP() << "known difference on PostgreSQL: " << row.knownDifference;
    const Run lite = run((dir_ / "demo.db").string(), row, "sqlite");
    const Run pg = run("odbc:" + hq::test::serverTarget("HQ_TEST_PG"), row, "postgresql");

    ASSERT_EQ(lite.events.size(), pg.events.size())
        << "SQLite:\n"
        << nlohmann::json(lite.events).dump(1) << "\nPostgreSQL:\n"
        << nlohmann::json(pg.events).dump(1);
    for (std::size_t i = 0; i < lite.events.size(); ++i)
        EXPECT_EQ(lite.events[i], pg.events[i]) << "event " << i;
    EXPECT_EQ(lite.status, pg.status);
    EXPECT_EQ(lite.records.size(), pg.records.size());
    const std::size_t shown = std::min<std::size_t>(lite.records.size(), pg.records.size());
    for (std::size_t i = 0; i < shown; ++i) {
        EXPECT_TRUE(sameRecord(lite.records[i], pg.records[i]))
            << "record " << i << "\nSQLite:     " << lite.records[i] << "\nPostgreSQL: " << pg.records[i];
        if (!sameRecord(lite.records[i], pg.records[i])) break;
    }
    // The row ran the report: a request went out and it found records.
    bool ran = false;
    for (const auto& e : lite.events)
        if (e["event"] == "request" && e["records"].get<long>() > 0) ran = true;
    if (!row.selectsNothing)
        EXPECT_TRUE(ran) << "the criteria of this row select nothing; the comparison would prove little\n"
                         << nlohmann::json(lite.events).dump(1);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ServerDifferential, ::testing::ValuesIn(kRows), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
