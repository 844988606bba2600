#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "EngineFixture.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/RenderedReport.h"
#include "platform/engine/ReportEngine.h"

namespace hq::engine {
namespace {

// Godown 1 holds items A001 (Hardware, 5 x 2.5), A002 (Hardware, 0 x 1), B001 (Garden, -2 x 4),
// B002 (Garden, 10 x 1.25) and C001 (Kitchen, 3 x 10): in category order Garden, Hardware, Kitchen.
class RenderTest : public ::testing::Test {
  protected:
    std::shared_ptr<RenderedReport> run(int rowsPerPage, const std::vector<std::string>& parameters) {
        app.write("Reports/rptgodownstockitems.rpt", testing::godownStockReport(rowsPerPage));
        EngineSettings settings;
        settings.applicationPath = app.path();
        ReportEngine engine(settings);
        engine.setHostConnection(database.connection());
        engine.LogOn("pdsodbc.dll", "welrmaali0", "Vizizo2", "Admin", "pw");
        engine.Prepare();
        engine.ReportFile("\\Reports\\rptgodownstockitems.rpt");
        engine.WindowTitle("Stock Items - Main <Godown>");
        for (std::size_t i = 0; i < parameters.size(); ++i)
            engine.ParameterField(static_cast<int>(i), parameters[i]);
        engine.SelectionFormula("{vwgodownstockitemwithnegative.gsGodownID} = 1");
        engine.Run(1);
        return engine.lastReport();
    }

    static std::vector<std::string> describe(const ReportPage& page) {
        std::vector<std::string> out;
        for (const auto& line : page.lines) {
            std::string text = line.kind == LineKind::GroupHeader   ? "H "
                               : line.kind == LineKind::GroupFooter ? "F "
                               : line.kind == LineKind::GrandTotal  ? "T "
                                                                    : "D ";
            text += line.label;
            for (const auto& cell : line.cells) text += "|" + cell;
            out.push_back(text);
        }
        return out;
    }

    testing::StockDatabase database;
    testing::AppFolder app;
};

TEST_F(RenderTest, PagesCarryGroupsSubtotalsAndTheGrandTotal) {
    const auto report = run(2, {"ReportName;Items in Stock  - Main;True", "UserName;admin;true"});
    ASSERT_EQ(report->recordCount(), 5);
    ASSERT_EQ(report->pageCount(), 3);
    // Garden and Hardware end on page 1 and 2; Kitchen's footer closes the last page before the grand total.
    EXPECT_EQ(describe(report->page(1)), (std::vector<std::string>{
                                             "H Category: Garden",
                                             "D |B001|Gadget|-2|-8.00",
                                             "D |B002|Größe|10|12.50",
                                             "F Total Garden||||4.50",
                                         }));
    EXPECT_EQ(describe(report->page(2)), (std::vector<std::string>{
                                             "H Category: Hardware",
                                             "D |A001|Widget|5|12.50",
                                             "D |A002|O'Brien's bolt|0|0.00",
                                             "F Total Hardware||||12.50",
                                         }));
    EXPECT_EQ(describe(report->page(3)), (std::vector<std::string>{
                                             "H Category: Kitchen",
                                             "D |C001|Say \"hi\"|3|30.00",
                                             "F Total Kitchen||||30.00",
                                             "T Grand Total|5|||47.00",
                                         }));
    EXPECT_THROW(report->page(4), std::out_of_range);
    EXPECT_THROW(report->page(0), std::out_of_range);
}

TEST_F(RenderTest, AGroupRunningOverAPageBreakKeepsOneHeaderAndOneFooter) {
    const auto report = run(3, {});
    EXPECT_EQ(describe(report->page(1)).back(), "D |A001|Widget|5|12.50");
    const auto second = describe(report->page(2));
    EXPECT_EQ(second.front(), "D |A002|O'Brien's bolt|0|0.00") << "Hardware goes on without a second header";
    EXPECT_EQ(second[1], "F Total Hardware||||12.50") << "its subtotal covers both pages";
}

TEST_F(RenderTest, ExchangeRateAppliesToValueColumnsAndTotals) {
    const auto report = run(40, {"DisplayCurrency;USD;True", "ExRate;0.5;true"});
    const auto lines = describe(report->page(1));
    EXPECT_EQ(lines[1], "D |B001|Gadget|-2|-4.00");
    EXPECT_EQ(lines.back(), "T Grand Total|5|||23.50");
    EXPECT_EQ(report->captions()[3], "Value (USD)");
    EXPECT_THROW(run(40, {"ExRate;abc;true"}), EngineError);
}

TEST_F(RenderTest, HtmlShowsTitleHeadingsAndEscapesText) {
    const auto report = run(2, {"ReportName;Items in Stock  - Main;True", "UserName;admin;true"});
    const std::string html = report->pageHtml(1);
    EXPECT_NE(html.find("<h1>Stock Items - Main &lt;Godown&gt;</h1>"), std::string::npos);
    EXPECT_NE(html.find("<p class=\"heading\">Printed by admin</p>"), std::string::npos);
    EXPECT_NE(html.find("<td colspan=\"4\">Category: Garden</td>"), std::string::npos);
    EXPECT_NE(html.find("Page 1 of 3"), std::string::npos);
    EXPECT_EQ(html.find("Kitchen"), std::string::npos) << "page 1 holds only its own rows";

    std::ostringstream all;
    report->writeHtml(all);
    EXPECT_NE(all.str().find("Say &quot;hi&quot;"), std::string::npos);
    EXPECT_NE(all.str().find("Page 3 of 3"), std::string::npos);
}

TEST_F(RenderTest, CsvHoldsEveryRecordWithRawValues) {
    const auto report = run(2, {"DisplayCurrency;USD;True"});
    std::ostringstream csv;
    report->writeCsv(csv);
    EXPECT_EQ(csv.str(),
              "Item Code,Description,Quantity,Value (USD)\r\n"
              "B001,Gadget,-2,-8\r\n"
              "B002,Größe,10,12.5\r\n"
              "A001,Widget,5,12.5\r\n"
              "A002,O'Brien's bolt,0,0\r\n"
              "C001,\"Say \"\"hi\"\"\",3,30\r\n");

    const auto path = app.path() / "out.CSV";
    report->exportTo(path.string());
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), csv.str());
    EXPECT_THROW(report->exportTo((app.path() / "out.doc").string()), EngineError);
}

TEST_F(RenderTest, AnEmptyReportHasOnePageSayingSo) {
    app.write("Reports/rptgodownstockitems.rpt", testing::godownStockReport(2));
    EngineSettings settings;
    settings.applicationPath = app.path();
    ReportEngine engine(settings);
    engine.setHostConnection(database.connection());
    engine.LogOn("pdsodbc.dll", "welrmaali0", "Vizizo2", "Admin", "pw");
    engine.ReportFile("\\Reports\\rptgodownstockitems.rpt");
    engine.SelectionFormula("{vwgodownstockitemwithnegative.gsGodownID} = 99");
    engine.Run(1);
    EXPECT_EQ(engine.RecordCount(), 0);
    EXPECT_EQ(engine.lastReport()->pageCount(), 1);
    EXPECT_NE(engine.lastReport()->pageHtml(1).find("No records selected."), std::string::npos);
}

}  // namespace
}  // namespace hq::engine
