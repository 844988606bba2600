// The road of a request around the report families: which presses produce nothing, the faults a user is
// told about, the empty report, the report-server page, and the criteria lists every request collects.
#include <filesystem>
#include <fstream>

#include "ReportsFixture.h"
#include "reports/ItemStockReport.h"
#include "reports/SharedCriteria.h"

namespace hq::test {
namespace {

class RequestDispatchTest : public ReportsFixture {};

// Clicking the group node "inv" itself selects no report, so pressing generate sends nothing.
TEST_F(RequestDispatchTest, OnlyReportsUnderTheInventoryGroupAreProduced) {
    open();
    forms::user::clickNode(window->tree(), "inv");
    GenerateReport(*window);
    EXPECT_TRUE(requests.empty());
    // A report of the catalogue that no family builds produces nothing either.
    select("invNew");
    GenerateReport(*window);
    EXPECT_TRUE(requests.empty());
}

TEST_F(RequestDispatchTest, EmptyReportClosesWithNoDataToPrint) {
    open();
    // With in-stock items off and negative stock on, the main shop has nothing to show: A2 holds
    // 3, A3 none and A4 1, none below zero.
    select("inv7");
    set("chkstockitems", 0);
    set("chknegstock", 1);
    choose("cboinvshop", "Main Shop");  // the shop holds no negative stock
    GenerateReport(*window);
    // A request is still made and reports zero records; the preview is closed instead of shown,
    // and only the information message appears, titled from MsgBoxTitle.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["records"], 0);
    EXPECT_EQ(requests[0]["preview"], "closed");
    EXPECT_TRUE(screen->previews().empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], (nlohmann::json{{"event", "message"},
                                             {"text", "No data to Print"},
                                             {"icon", "information"},
                                             {"title", "HQ Reports"}}));
}

TEST_F(RequestDispatchTest, ShownReportStaysOpenAndCanBeExported) {
    open();
    select("inv7");
    choose("cboGodown", "Main Godown");
    GenerateReport(*window);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(screen->previews().size(), 1u);
    EXPECT_EQ(screen->previews()[0].caption, requests[0]["title"]);
    // The preview window asks for its pages counted from 0: the first is there, one past the last is not.
    const auto& content = *screen->previews()[0].content;
    ASSERT_GE(content.pageCount(), 1u);
    bool captioned = false;
    // Looks for the "Item Code" cell in a caption band of the first page.
    for (const auto& band : content.page(0).bands)
        for (const auto& cell : band.cells)
            captioned |= band.kind == engine::BandKind::Captions && cell.text == "Item Code";
    EXPECT_TRUE(captioned);
    // pageCount() is one past the last valid index, so asking for it must throw.
    EXPECT_THROW(content.page(content.pageCount()), std::out_of_range);
    ASSERT_NE(reports::lastReport(), nullptr);
    // Exports into the temporary directory and reads back only the header line.
    const auto path = std::filesystem::path(::testing::TempDir()) / "hq-inv7.csv";
    reports::lastReport()->exportTo(path.string());
    std::ifstream in(path);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header.rfind("\xEF\xBB\xBF", 0), 0u) << "a byte-order mark first";
    EXPECT_NE(header.find("Item Code"), std::string::npos);
}

TEST_F(RequestDispatchTest, CompanyStockKeepsToTheLoginCompany) {
    // Another company's item in stock at its own godown must not reach the login company's report.
    const int other = db.addCompany("Other Company", "Rs", "2024-03-31");
    const int otherGodown = db.addGodown(db.addDepartment(other, "Other Central"), "Other Godown");
    ItemSpec foreign;
    foreign.categoryId = beverages;
    foreign.code = "X1";
    foreign.companyId = other;
    move("RCV", otherGodown, 0, db.addItem(foreign), 7, 0);

    open();
    select("inv7");
    GenerateReport(*window);
    ASSERT_EQ(requests.size(), 1u);
    // With no location chosen, the company-wide file is used.
    EXPECT_NE(requests[0]["file"].get<std::string>().find("rptCompanyStockItems.rpt"), std::string::npos);
    // The expected count comes from the stock view, restricted to active items of the login
    // company with stock above zero.
    EXPECT_EQ(
        requests[0]["records"],
        db.connection()
            ->scalar("SELECT count(*) FROM vwSellingTotalStockWithNegative v JOIN aItem i ON i.ItemID = "
                     "v.ItemID WHERE v.Stock > 0 AND i.Active = 1 AND i.CompanyID = " +
                     std::to_string(company))
            .toInt());
}

TEST_F(RequestDispatchTest, MissingReportFileIsNamedAndLogged) {
    const auto empty = std::filesystem::path(::testing::TempDir()) / "hq-no-reports";
    std::filesystem::create_directories(empty);
    const std::string saved = Settings::instance().get(setting::kAppPath);
    // Points the application path at an empty directory and resets the engine, so the lookup uses
    // the new path.
    Settings::instance().set(setting::kAppPath, empty.string());
    reports::resetReportEngine();
    open();
    select("inv7");
    choose("cboGodown", "Main Godown");
    GenerateReport(*window);
    // The setting is restored and the engine reset before any ASSERT, because a failing ASSERT
    // returns early and would leave the path changed for later tests.
    Settings::instance().set(setting::kAppPath, saved);
    reports::resetReportEngine();

    EXPECT_TRUE(requests.empty());
    ASSERT_EQ(messages().size(), 1u);
    // The message names the full path that was looked for: the empty directory plus the godown
    // report's relative path, since Main Godown was chosen.
    EXPECT_EQ(messages()[0]["text"], "Report file '" + empty.string() +
                                         "\\Reports\\rptgodownstockitems.rpt' not found in your system");
    EXPECT_EQ(messages()[0]["icon"], "critical");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].procedure, "cmdok_click");
    EXPECT_EQ(logs[0].form, "frmnewreport");
    EXPECT_EQ(logs[0].note, " ");
    EXPECT_FALSE(logs[0].flag);
}

TEST_F(RequestDispatchTest, ShipmentWiseStockOfTheWholeCompanyAsksForALocation) {
    open();
    select("inv7");
    set("chkShipment", 1);
    GenerateReport(*window);
    EXPECT_TRUE(requests.empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0]["text"], "Select Godown or Shop");
}

TEST_F(RequestDispatchTest, ReportServerPageOpensInTheBrowser) {
    open();
    select("LocStockSSRS");
    GenerateReport(*window);
    // This report opens a page in the browser instead of making an engine request.
    EXPECT_TRUE(requests.empty());
    std::vector<std::string> urls;
    for (const auto& e : events)
        if (e["event"] == "browser") urls.push_back(e["url"]);
    EXPECT_EQ(urls, std::vector<std::string>{
                        "http://reports.example/ReportServer/Pages/ReportViewer.aspx?"
                        "%2fTmd_Reports%2frptLocationwiseStock&rs%3aCommand=Render&LoginName=anne"});
    // A login name cannot add query fields of its own.
    EXPECT_EQ(reports::locationStockPageUrl("srv", "Seán & co=1"),
              "http://srv/ReportServer/Pages/ReportViewer.aspx?%2fTmd_Reports%2frptLocationwiseStock"
              "&rs%3aCommand=Render&LoginName=Se%C3%A1n%20%26%20co%3D1");
}

TEST_F(RequestDispatchTest, CategoryListsJoinTheSelectedEntries) {
    open();
    select("inv7");
    // With nothing picked, both lists come back empty.
    EXPECT_EQ(reports::collectSharedCriteria(*window).categoryIds, "");
    pick("lstHcategory", "Apparel");
    auto one = reports::collectSharedCriteria(*window);
    EXPECT_EQ(one.categoryIds, std::to_string(apparel));
    EXPECT_EQ(one.categoryNames, "Apparel");
    pick("lstHcategory", "Beverages");
    auto two = reports::collectSharedCriteria(*window);
    // Ids join with a bare comma and names with a comma and a blank, in the order picked here:
    // Apparel, then Beverages.
    EXPECT_EQ(two.categoryIds, std::to_string(apparel) + "," + std::to_string(beverages));
    EXPECT_EQ(two.categoryNames, "Apparel, Beverages");
}

TEST_F(RequestDispatchTest, CategoryScopeClause) {
    open();
    select("inv7");
    BasHQReports scoped;
    scoped.strCategoryCondition = " in (1,2)";
    scoped.strCategoryFormula = " in [1,2]";
    set("chkHAll", 0);
    struct Case {
        std::string formula, expected;
    } cases[] = {
        {"", "{aitem.ItemCategoryID} in [1,2]"},
        {"   ", "   {aitem.ItemCategoryID} in [1,2]"},  // blanks count as empty: no joiner
        {"{aitem.active}=1", "{aitem.active}=1 and {aitem.ItemCategoryID} in [1,2]"},
    };
    // The field and strCategoryFormula are appended to the formula, joined by " and " only when
    // the formula holds something other than blanks.
    for (const auto& c : cases)
        EXPECT_EQ(reports::categoryScopeClause(c.formula, "{aitem.ItemCategoryID}", *window, scoped),
                  c.expected);
    EXPECT_EQ(reports::categoryScopeClause("x", "{f}", *window, BasHQReports{}), "x");
    set("chkHAll", 1);
    EXPECT_EQ(reports::categoryScopeClause("x", "{f}", *window, scoped), "x");
}

}  // namespace
}  // namespace hq::test
