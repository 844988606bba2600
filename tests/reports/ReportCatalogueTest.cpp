// The report catalogue: one complete row for every report the suite lists, no other, and an incomplete row
// refused by name before any window uses it.
#include <set>
#include <stdexcept>

#include "ReportsFixture.h"
#include "db/generator/DemoCatalogue.h"
#include "reports/ReportCatalogue.h"

namespace hq::test {
namespace {

using reports::ReportEntry;

// The set comparison alone would hide a constant listed twice, because sets fold duplicates; the
// size check catches it, e.g. five suite reports against a six-row catalogue with one constant
// repeated.
TEST(ReportCatalogue, HoldsEveryReportOfTheSuiteOnce) {
    std::set<std::string> suite;
    for (const auto& report : demo::demoReports()) suite.insert(report.constant);
    std::set<std::string> catalogue;
    for (const ReportEntry& row : reports::reportCatalogue()) catalogue.insert(row.constant);
    EXPECT_EQ(catalogue, suite);
    EXPECT_EQ(reports::reportCatalogue().size(), suite.size()) << "a constant listed twice";
}

TEST(ReportCatalogue, FindsConstantsExactly) {
    // ASSERT stops the test here on a miss, so the next line never dereferences a null row.
    ASSERT_NE(reports::findReport("InvForeCast"), nullptr);
    EXPECT_EQ(reports::findReport("InvForeCast")->constant, "InvForeCast");
    // Compared case-sensitively, and a report the module does not produce has no row.
    for (const char* other : {"invforecast", "INV7", "invNew", ""})
        EXPECT_EQ(reports::findReport(other), nullptr) << other;
}

TEST(ReportCatalogue, IncompleteRowsAreRefusedByName) {
    const ReportEntry complete{
        "invX", criteria::keepNeutralPanel, reports::fixedFile("\\Reports\\rptX.rpt"),
        [](const reports::FamilyInput& in) -> reports::RequestValue { return in.start; }};
    // Copies the complete row and applies one change, so each case differs from a passing row in
    // exactly the field it names.
    auto without = [&](auto change) {
        ReportEntry row = complete;
        change(row);
        return row;
    };
    struct Case {
        const char* why;
        std::vector<ReportEntry> rows;
        std::string message;
    };
    // The "no layout" case puts a valid row first and renames the broken one, so its expected
    // message proves the check names the offending row rather than the first.
    const std::vector<Case> cases = {
        {"no layout",
         {complete, without([](ReportEntry& r) { r.constant = "invY", r.layout = nullptr; })},
         "report catalogue: 'invY' has no panel layout"},
        {"no file rule",
         {without([](ReportEntry& r) { r.fileRule = nullptr; })},
         "report catalogue: 'invX' has no file rule"},
        {"no family",
         {without([](ReportEntry& r) { r.family = nullptr; })},
         "report catalogue: 'invX' has no family function"},
        {"no constant",
         {without([](ReportEntry& r) { r.constant.clear(); })},
         "report catalogue: a row has no report constant"},
        // A second row would silently shadow the first.
        {"twice", {complete, complete}, "report catalogue: 'invX' is listed twice"},
    };
    // A lone complete row must pass; otherwise every case below would fail for the wrong reason.
    EXPECT_NO_THROW(reports::checkCatalogue({complete}));
    for (const Case& c : cases) {
        try {
            reports::checkCatalogue(c.rows);
            // Reached only when checkCatalogue returned without throwing.
            ADD_FAILURE() << c.why << ": accepted";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.why;
        }
    }
}

class CatalogueWiringTest : public ReportsFixture {};

TEST_F(CatalogueWiringTest, AWindowWithoutTheCatalogueRefusesTheClickLoudly) {
    open();
    select("inv7");
    EXPECT_TRUE(window->combo("cboGodown").visible());
    // Unwiring happens after a first click has already laid out inv7's panel, so the second click
    // must run the reset and then refuse.
    window->configureReport = nullptr;
    select("inv1");
    ASSERT_EQ(logs.size(), 1u);
    // The procedure name is compared with its trailing space.
    EXPECT_EQ(logs[0].procedure, "tvwReport_NodeClick ");
    EXPECT_EQ(logs[0].description, "The report catalogue is not wired to the window.");
    // The reset ran; no layout came after it.
    EXPECT_FALSE(window->combo("cboinvshop").visible());
}

}  // namespace
}  // namespace hq::test
