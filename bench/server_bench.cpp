// The module on a database server against the same SQL run bare through psql, in one run: every report
// request that bench/catalogue_bench.sh recorded (the engine counts its records and lays out page 1, as OK
// does), and the report window's load plus first activation. The statements the module sends are captured
// as sent, with their parameter values written in as literals, and psql runs them with \timing; the psql
// figure is the sum of its statement times (the client reads every row), without psql's start and login.
//
//   server_bench TARGET REQUESTS [RUNS]
// TARGET is an ODBC connection string for PostgreSQL without the password (Driver=...;Server=...;Port=...;
// Database=...;Uid=...); the password comes from HQ_DB_PASSWORD, for the module and for psql alike.
// Prints one line per report and one for the window: median milliseconds of RUNS runs (3) each side, the
// two sides taking turns run by run.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RecordedRequests.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/engine/RenderedReport.h"
#include "platform/engine/ReportEngine.h"
#include "state/BasHQReports.h"
#include "window/frmInventrotyReports.h"

namespace {

using Clock = std::chrono::steady_clock;

using hq::bench::Request;

struct Captured {
    std::string sql;
    std::vector<hq::db::Value> values;
};

std::shared_ptr<hq::db::Connection> connection;
std::vector<Captured> captured;
bool capturing = false;

std::map<std::string, std::string> targetFields(const std::string& target) {
    std::map<std::string, std::string> fields;
    std::stringstream in(target);
    for (std::string part; std::getline(in, part, ';');) {
        const auto eq = part.find('=');
        if (eq == std::string::npos) continue;
        std::string key = part.substr(0, eq);
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        fields[key] = part.substr(eq + 1);
    }
    return fields;
}

std::string literal(const hq::db::Value& v) {
    if (v.isNull()) return "NULL";
    // The driver sends whole numbers untyped, as text the server types from the context; so does a quoted
    // literal.
    if (v.isInteger()) return "'" + std::to_string(v.toInt()) + "'";
    // The module casts real parameters so, for the server would otherwise take their type from the context.
    if (v.isReal()) {
        char text[64];
        std::snprintf(text, sizeof text, "%.17g", v.toDouble());
        return std::string("CAST(") + text + " AS double precision)";
    }
    std::string out = "'";
    for (char c : v.toString()) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

// The statement with its "?" markers replaced by the values it ran with.
std::string inlined(const Captured& c) {
    std::string out;
    std::size_t next = 0;
    for (const auto& t : hq::db::tokenizeSql(c.sql)) {
        if (t.text == "?" && next < c.values.size()) {
            out += literal(c.values[next++]);
        } else {
            out += t.text;
        }
    }
    return out;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Writes the statements as a psql script with \timing on; the script stays in /tmp/hq-server-bench-NAME.sql,
// for EXPLAIN ANALYZE by hand. Returns the psql command that runs it.
std::string psqlCommand(const std::string& name, const std::vector<Captured>& statements,
                        const std::map<std::string, std::string>& target) {
    std::string file = name;
    for (char& c : file)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    const std::string script = "/tmp/hq-server-bench-" + file + ".sql";
    {
        std::ofstream out(script);
        out << "\\timing on\n";
        for (const auto& c : statements) out << inlined(c) << ";\n";
    }
    auto field = [&](const char* key, const char* fallback) {
        const auto it = target.find(key);
        return it == target.end() ? std::string(fallback) : it->second;
    };
    return "psql -X -q -v ON_ERROR_STOP=1 -h '" + field("server", "127.0.0.1") + "' -p '" +
           field("port", "5432") + "' -U '" + field("uid", "postgres") + "' -d '" +
           field("database", "postgres") + "' -f " + script + " -o /dev/null";
}

// One run of the script: the sum of its statement times in ms, or -1 when psql fails.
double psqlRunMs(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    double total = 0;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        double ms = 0;
        if (std::sscanf(line, "Time: %lf ms", &ms) == 1) total += ms;
    }
    return pclose(pipe) == 0 ? total : -1;
}

template <typename F>
double moduleRunMs(F&& run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The first run captures what the module sends (and warms the server's cache for both sides).
template <typename F>
std::vector<Captured> capture(F&& run) {
    captured.clear();
    capturing = true;
    run();
    capturing = false;
    return captured;
}

long runToFirstPage(const Request& r) {
    return hq::bench::runToFirstPage(connection, r)->RecordCount();
}

void openWindow() {
    auto& state = hq::module();
    state = hq::BasHQReports{};
    state.adocon = connection;
    state.intCompanyID = 1;
    state.intuserid = 1;
    state.intDepartmentID = 0;
    state.ProcessDate = hq::Date{2024, 3, 31};
    state.MsgBoxTitle = "HQ Reports";
    hq::frmInventrotyReports window;
    window.openHeadless();
}

void printLine(const std::string& name, long records, std::size_t statements, double module, double bare) {
    std::printf("%-22s %9ld %5zu %10.1f %10.1f %6.2f\n", name.c_str(), records, statements, module, bare,
                bare > 0 ? module / bare : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: server_bench TARGET REQUESTS [RUNS]   (password in HQ_DB_PASSWORD)\n";
        return 2;
    }
    const std::string target = argv[1];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    const char* password = std::getenv("HQ_DB_PASSWORD");
    if (password) setenv("PGPASSWORD", password, 1);
    hq::db::OpenOptions options;
    options.password = password ? password : "";
    options.queryTimeout = std::chrono::seconds(600);
    connection = hq::db::Connection::open("odbc:" + target, options);
    connection->observeStatements([](const std::string& sql, const std::vector<hq::db::Value>& values) {
        if (capturing) captured.push_back({sql, values});
    });
    const auto fields = targetFields(target);

    std::printf("%-22s %9s %5s %10s %10s %6s\n", "report", "records", "stmts", "module_ms", "psql_ms",
                "ratio");
    double worst = 0;
    std::string worstName;
    auto measure = [&](const std::string& name, const std::function<long()>& run) {
        long records = 0;
        const auto statements = capture([&] { records = run(); });
        // The two sides take turns, so that a change in the machine's load falls on both alike.
        const std::string command = psqlCommand(name, statements, fields);
        std::vector<double> moduleTimes, bareTimes;
        for (int i = 0; i < runs; ++i) {
            moduleTimes.push_back(moduleRunMs(run));
            bareTimes.push_back(psqlRunMs(command));
        }
        const double module = median(moduleTimes);
        const double bare =
            *std::min_element(bareTimes.begin(), bareTimes.end()) < 0 ? -1 : median(bareTimes);
        printLine(name, records, statements.size(), module, bare);
        if (bare > 0 && module / bare > worst) {
            worst = module / bare;
            worstName = name;
        }
    };
    for (const auto& r : hq::bench::readRequests(argv[2])) measure(r.key, [&] { return runToFirstPage(r); });
    measure("window load+activate", [] {
        openWindow();
        return 0L;
    });
    std::printf("highest ratio: %.2f (%s)\n", worst, worstName.c_str());
    return 0;
}
