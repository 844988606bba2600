// Every report of the catalogue, run on the demo database with criteria that give rows, laid out into
// pages: what a reader needs of a printed page holds on every page of every report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "Login.h"
#include "ScriptRunner.h"
#include "db/generator/DemoGenerator.h"
#include "platform/engine/RenderedReport.h"
#include "platform/engine/TextMetrics.h"
#include "reports/RequestEvents.h"
#include "state/Settings.h"

namespace fs = std::filesystem;

namespace hq::engine {
namespace {

// Tolerance in points for every geometric comparison below, so a rounding difference of a
// hundredth of a point is not reported as an overlap or an overflow.
constexpr double kSlack = 0.01;  // points

// Column formats that print figures; a cut figure counts as a fault, but cut text does not.
bool isFigure(const std::string& format) {
    return format == "number" || format == "integer" || format == "id";
}

// Compares the last three bytes of the text with a fixed three-byte sequence; text shorter than
// three bytes never matches.
bool endsWithEllipsis(const std::string& text) {
    return text.size() >= 3 && text.substr(text.size() - 3) == "\xE2\x80\xA6";
}

// The faults of one page, as texts (empty when there are none).
std::vector<std::string> pageFaults(const RenderedReport& report, const LaidOutPage& page, int expectedNumber,
                                    std::vector<std::pair<double, double>>& columns) {
    // Faults are collected rather than asserted, so the caller can count them across pages and
    // stop walking early.
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) {
        faults.push_back("page " + std::to_string(page.number) + ": " + what);
    };
    // expectedNumber is the walk's own count; a page numbered differently is a fault, but its
    // other checks still run.
    if (page.number != expectedNumber) fault("numbered " + std::to_string(page.number));
    if (page.pageCount != report.pageCount()) fault("says it is one of " + std::to_string(page.pageCount));
    const std::string pageText =
        "Page " + std::to_string(expectedNumber) + " of " + std::to_string(report.pageCount());
    // The footer must be the last band, and its last cell must hold the page text: in a 3-page
    // report the last page must say "Page 3 of 3".
    if (page.bands.empty() || page.bands.back().kind != BandKind::Footer ||
        page.bands.back().cells.back().text != pageText)
        fault("has no footer saying \"" + pageText + "\"");
    // Bands must run top to bottom: a band at y 100 with height 20 sets lastBottom to 120, and the
    // next band may start no higher than 119.99.
    double lastBottom = 0;
    for (const auto& band : page.bands) {
        if (band.y + kSlack < lastBottom) fault("a band overlaps the one above it");
        lastBottom = band.y + band.height;
        if (band.y < 0 || band.y + band.height > page.height + kSlack) fault("a band runs off the sheet");
        // The cells are copied and sorted by x, so only left-to-right neighbours need the overlap
        // test.
        std::vector<PageCell> cells = band.cells;
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto& cell = cells[i];
            if (i + 1 < cells.size() && cell.x + cell.width > cells[i + 1].x + kSlack)
                fault("cells overlap: \"" + cell.text + "\" and \"" + cells[i + 1].text + "\"");
            if (cell.x < 0 || cell.x + cell.width > page.width + kSlack)
                fault("\"" + cell.text + "\" runs off the sheet");
            // Each line of a multi-line cell is measured on its own, with the band's font size and
            // weight.
            std::istringstream lines(cell.text);
            for (std::string line; std::getline(lines, line);)
                if (textWidth(line, band.fontSize, band.bold) > cell.width + kSlack)
                    fault("\"" + line + "\" is wider than its cell");
            // Captions and group headers hold text even in figure columns, so they are exempt; a
            // cell whose column is below 0 belongs to no column.
            if (cell.column >= 0 && band.kind != BandKind::Captions && band.kind != BandKind::GroupHeader &&
                isFigure(report.definition().columns[static_cast<std::size_t>(cell.column)].format) &&
                endsWithEllipsis(cell.text))
                fault("the figure \"" + cell.text + "\" is cut");
        }
        // columns carries over between calls: the first captions band seen fixes where the columns
        // stand, and every later captions band must match it exactly, pair by pair, with no slack.
        if (band.kind == BandKind::Captions) {
            std::vector<std::pair<double, double>> here;
            for (const auto& c : band.cells) here.emplace_back(c.x, c.width);
            if (columns.empty())
                columns = here;
            else if (here != columns)
                fault("the columns stand elsewhere than on page 1");
        }
    }
    return faults;
}

class ReportLayoutTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The directory is named with the process id, so separate test processes do not share a
        // database.
        dir_ = fs::temp_directory_path() / ("hq-layout-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        hq::demo::writeDemoDatabase((dir_ / "demo.db").string(), 1, true);
        ::setenv("HQ_ERROR_LOG", (dir_ / "error.log").c_str(), 1);
        // The settings are reloaded after the error log variable is set, so that they see it
        // before any test runs.
        hq::Settings::instance().reload();
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // Each call logs in afresh on the demo database with a fixed process date. The output holds
    // one JSON event per line, parsed in order; a line that is not JSON throws and fails the test.
    static std::vector<nlohmann::json> run(const std::string& script) {
        hq::app::Login login;
        login.dbPath = (dir_ / "demo.db").string();
        login.date = *hq::Date::fromIso("2024-03-31");
        std::ostringstream out;
        std::istringstream in(script);
        hq::app::ScriptRunner runner(out);
        runner.run(login, in);
        std::vector<nlohmann::json> events;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
        return events;
    }

    static inline fs::path dir_;
};

// The criteria tried for each report, in turn, until one gives rows: as they stand, then one place chosen.
const std::vector<std::string> kCriteria = {
    "",
    "choose cboGodown #0\n",
    "choose cboinvshop #0\n",
    "choose cbobingodown #0\n",
    "choose cbobinshop #0\n",
    "choose cboShop #0\n",
};

TEST_F(ReportLayoutTest, EveryReportOfTheCatalogueLaysOutIntoReadablePages) {
    std::vector<std::string> keys;
    // Keeps only the keys of nodes that have a parent, so the root groups are skipped.
    for (const auto& e : run("print tree\n"))
        if (e["event"] == "tree")
            for (const auto& node : e["nodes"])
                if (!node["parent"].is_null()) keys.push_back(node["key"]);
    ASSERT_GT(keys.size(), 20u);

    std::vector<std::string> laidOut, without;
    for (const auto& key : keys) {
        std::shared_ptr<RenderedReport> report;
        // The criteria are tried in order; the first run that gives a request with records and a
        // rendered report ends the loop with report set.
        for (const auto& criteria : kCriteria) {
            const auto events = run("select " + key + "\n" + criteria + "ok\n");
            bool rows = false;
            for (const auto& e : events)
                if (e["event"] == "request" && e["records"].get<long>() > 0) rows = true;
            // report is assigned inside the condition, so a run that has rows but no rendered
            // report moves on to the next criteria.
            if (rows && (report = hq::reports::lastReport())) break;
        }
        if (!report) {
            without.push_back(key);
            continue;
        }
        laidOut.push_back(key);
        SCOPED_TRACE(key + " (" + report->definition().path + ", " + std::to_string(report->recordCount()) +
                     " records)");
        std::vector<std::pair<double, double>> columns;
        int expected = 1;
        std::vector<std::string> faults;
        report->forEachPage(1, report->pageCount(), [&](const LaidOutPage& page) {
            for (auto& f : pageFaults(*report, page, expected, columns)) faults.push_back(std::move(f));
            ++expected;
            // Returning false ends the walk once five faults have gathered, so one broken report
            // cannot flood the output.
            return faults.size() < 5;
        });
        // Either faults cut the walk short, or it visited every page: for 4 pages, expected ends
        // at 5.
        EXPECT_TRUE(faults.size() >= 5 || expected == report->pageCount() + 1)
            << "pages walked: " << expected - 1;
        EXPECT_TRUE(faults.empty()) << faults.front();
        // A page asked for alone is the page the walk laid out.
        const auto last = report->layoutPage(report->pageCount());
        EXPECT_EQ(last.bands.back().cells.back().text, "Page " + std::to_string(report->pageCount()) +
                                                           " of " + std::to_string(report->pageCount()));
    }
    std::string list;
    for (const auto& k : without) list += k + " ";
    std::cout << "laid out " << laidOut.size() << " reports; no rows with the criteria tried: " << list
              << "\n";
    // At least two thirds, with integer division: 31 keys need 20 reports laid out.
    EXPECT_GE(laidOut.size(), keys.size() * 2 / 3) << "too few reports gave rows: " << list;
}

// Identifiers (batch, shipment, document and serial numbers) print as they are keyed: never with the
// thousands separators of a quantity.
TEST(ReportFilesTest, IdentifierColumnsAreNotFormattedAsQuantities) {
    // Case-insensitive and matched anywhere in the name, so "BatchNo" and "DocNoRef" both count as
    // identifiers.
    const std::regex identifier(R"(shipment|batch|docno|serial|billno)", std::regex::icase);
    // Only .rpt files directly inside the Reports directory are checked.
    for (const auto& entry : fs::directory_iterator(fs::path(HQ_SOURCE_DIR) / "Reports")) {
        if (entry.path().extension() != ".rpt") continue;
        std::ifstream in(entry.path());
        const auto file = nlohmann::json::parse(in);
        for (const auto& column : file["columns"]) {
            // A column with no format counts as "text", which passes.
            const std::string field = column["field"], format = column.value("format", "text");
            // The name is the part after the last dot; with no dot, find_last_of gives npos, which
            // plus one wraps to 0, so the whole field is used.
            const std::string name = field.substr(field.find_last_of('.') + 1);
            if (std::regex_search(name, identifier))
                EXPECT_TRUE(format != "integer" && format != "number")
                    << entry.path().filename() << ": " << field << " is formatted as a quantity";
        }
    }
}

}  // namespace
}  // namespace hq::engine
