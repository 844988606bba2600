/*
 * Checks how a finished run is paged, laid out and exported. Each test writes the godown stock
 * report into a temporary application folder and runs a ReportEngine on the in-memory stock
 * database for godown 1. It then inspects the RenderedReport left behind: pages as lines, laid-out
 * bands, and HTML and CSV output. The export tests also check that a cancelled or failing export
 * leaves an earlier target file unchanged, with nothing left beside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineFixture.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/RenderedReport.h"
#include "platform/engine/ReportEngine.h"
#include "platform/engine/ReportExport.h"
#include "platform/engine/TextMetrics.h"

namespace hq::engine {
namespace {

// Godown 1 holds items A001 (Hardware, 5 x 2.5), A002 (Hardware, 0 x 1), B001 (Garden, -2 x 4),
// B002 (Garden, 10 x 1.25) and C001 (Kitchen, 3 x 10): in category order Garden, Hardware, Kitchen.
class RenderTest : public ::testing::Test {
  protected:
    // Follows the request order LogOn, Prepare, ReportFile, WindowTitle, parameter fields,
    // selection formula, Run. Parameter i goes into slot i. The report file is rewritten on every
    // call, so one test can run it with several page sizes.
    std::shared_ptr<RenderedReport> run(int rowsPerPage, const std::vector<std::string>& parameters) {
        app.write("Reports/rptgodownstockitems.rpt", testing::godownStockReport(rowsPerPage));
        EngineSettings settings;
        settings.applicationPath = app.path();
        ReportEngine engine(settings);
        engine.setHostConnection(database.connection());
        engine.LogOn("pdsodbc.dll", "welrmaali0", "Vizizo2", "Admin", "pw");
        engine.Prepare();
        engine.ReportFile("\\Reports\\rptgodownstockitems.rpt");
        // The title ends in a "Printed on" stamp, which the layout tests expect to move into the
        // page footer.
        engine.WindowTitle("Stock Items - Main <Godown> - Printed on 15/06/2024 03:04:05 PM");
        for (std::size_t i = 0; i < parameters.size(); ++i)
            engine.ParameterField(static_cast<int>(i), parameters[i]);
        // Only godown 1's five rows are selected, and every expected figure below comes from them.
        engine.SelectionFormula("{vwgodownstockitemwithnegative.gsGodownID} = 1");
        engine.Run(1);
        return engine.lastReport();
    }

    // Flattens each line into one string: a kind letter (H, F, T, or D for anything else), the
    // label, then each cell after a '|'. Data lines have an empty label, hence "D |B001|...".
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

// rowsPerPage caps the lines of a page: four lines a page puts each category on a page of its own.
TEST_F(RenderTest, PagesCarryGroupsSubtotalsAndTheGrandTotal) {
    // With four lines a page, Garden's header, two records and footer fill page 1 exactly.
    // Garden's subtotal is -2 x 4 + 10 x 1.25 = -8.00 + 12.50 = 4.50.
    const auto report = run(4, {"ReportName;Items in Stock  - Main;True", "UserName;admin;true"});
    ASSERT_EQ(report->recordCount(), 5);
    ASSERT_EQ(report->pageCount(), 3);
    // Garden and Hardware end on page 1 and 2; Kitchen's footer closes the last page before the grand total.
    EXPECT_EQ(describe(report->page(1)), (std::vector<std::string>{
                                             "H Category: Garden",
                                             "D |B001|Gadget|-2|-8.00",
                                             "D |B002|Größe|10|12.50",
                                             "F Total Garden||||4.50",
                                         }));
    // Hardware: 5 x 2.5 = 12.50 plus 0 x 1 = 0.00, so the subtotal is 12.50.
    EXPECT_EQ(describe(report->page(2)), (std::vector<std::string>{
                                             "H Category: Hardware",
                                             "D |A001|Widget|5|12.50",
                                             "D |A002|O'Brien's bolt|0|0.00",
                                             "F Total Hardware||||12.50",
                                         }));
    // The grand total counts the codes (5) and sums every value: 4.50 + 12.50 + 30.00 = 47.00. It
    // is the fourth line of page 3.
    EXPECT_EQ(describe(report->page(3)), (std::vector<std::string>{
                                             "H Category: Kitchen",
                                             "D |C001|Say \"hi\"|3|30.00",
                                             "F Total Kitchen||||30.00",
                                             "T Grand Total|5|||47.00",
                                         }));
    // Pages are numbered from 1 to pageCount, and any other number throws out_of_range.
    EXPECT_THROW(report->page(4), std::out_of_range);
    EXPECT_THROW(report->page(0), std::out_of_range);
}

TEST_F(RenderTest, AGroupRunningOverAPageBreakKeepsOneHeaderAndOneFooter) {
    // Six lines a page: page 1 takes Garden's four lines, the Hardware header and A001, so A002
    // and Hardware's footer open page 2.
    const auto report = run(6, {});
    EXPECT_EQ(describe(report->page(1)).back(), "D |A001|Widget|5|12.50");
    const auto second = describe(report->page(2));
    EXPECT_EQ(second.front(), "D |A002|O'Brien's bolt|0|0.00") << "Hardware goes on without a second header";
    EXPECT_EQ(second[1], "F Total Hardware||||12.50") << "its subtotal covers both pages";
}

TEST_F(RenderTest, PagesReadOneAfterAnotherEqualPagesAskedForOneByOne) {
    // Page sizes run from one line a page up to a size that holds all 12 lines on one page.
    for (int perPage : {1, 2, 3, 5, 7, 40}) {
        const auto report = run(perPage, {});
        std::vector<std::vector<std::string>> walked;
        // Returning true lets forEachPage go on to the next page.
        report->forEachPage(1, report->pageCount(), [&](const LaidOutPage& page) {
            std::vector<std::string> texts;
            for (const auto& band : page.bands)
                for (const auto& cell : band.cells) texts.push_back(cell.text);
            walked.push_back(texts);
            return true;
        });
        // The page count is the ceiling of 12 / perPage, e.g. 5 gives (12 + 4) / 5 = 3 and 7 gives
        // 18 / 7 = 2.
        ASSERT_EQ(static_cast<int>(walked.size()), report->pageCount()) << perPage;
        for (int n = 1; n <= report->pageCount(); ++n) {
            std::vector<std::string> texts;
            for (const auto& band : report->layoutPage(n).bands)
                for (const auto& cell : band.cells) texts.push_back(cell.text);
            EXPECT_EQ(texts, walked[static_cast<std::size_t>(n - 1)]) << perPage << " lines, page " << n;
        }
        // 12 lines in all: 3 group headers, 5 records, 3 footers and the grand total.
        EXPECT_EQ(report->pageCount(), (12 + perPage - 1) / perPage) << perPage;
    }
}

// ExRate 0.5 halves every value: B001's -8.00 becomes -4.00 and the grand total 47.00 becomes
// 23.50, while the count stays 5. DisplayCurrency fills the caption of the fourth column, index 3.
TEST_F(RenderTest, ExchangeRateAppliesToValueColumnsAndTotals) {
    const auto report = run(40, {"DisplayCurrency;USD;True", "ExRate;0.5;true"});
    const auto lines = describe(report->page(1));
    EXPECT_EQ(lines[1], "D |B001|Gadget|-2|-4.00");
    EXPECT_EQ(lines.back(), "T Grand Total|5|||23.50");
    EXPECT_EQ(report->captions()[3], "Value (USD)");
    // A rate that does not read as a number fails the run with EngineError.
    EXPECT_THROW(run(40, {"ExRate;abc;true"}), EngineError);
}

TEST_F(RenderTest, ThePageCarriesTheTitleAndPutsThePrintedStampInTheFooter) {
    const auto report = run(4, {"ReportName;Items in Stock  - Main;True", "UserName;admin;true"});
    ASSERT_EQ(report->title(), "Stock Items - Main <Godown> - Printed on 15/06/2024 03:04:05 PM");
    // pageTitle drops the " - Printed on ..." part of the title, which the footer band carries at
    // its left, with "Page n of m" at its right.
    EXPECT_EQ(report->pageTitle(), "Stock Items - Main <Godown>");
    // With four lines a page, page 2 holds only the Hardware group, so its one group footer is
    // "Total Hardware".
    const auto page = report->layoutPage(2);
    ASSERT_GE(page.bands.size(), 4u);
    EXPECT_EQ(page.bands.front().kind, BandKind::Title);
    EXPECT_EQ(page.bands.front().cells.front().text, "Stock Items - Main <Godown>");
    const auto& footer = page.bands.back();
    ASSERT_EQ(footer.kind, BandKind::Footer);
    EXPECT_EQ(footer.cells.front().text, "Printed on 15/06/2024 03:04:05 PM");
    EXPECT_EQ(footer.cells.back().text, "Page 2 of 3");
    // A footer with subtotals is labelled, left of its first figure.
    for (const auto& band : page.bands)
        if (band.kind == BandKind::GroupFooter) {
            ASSERT_GE(band.cells.size(), 2u);
            EXPECT_EQ(band.cells[0].text, "Total Hardware");
            // The label must end at or before the x of the first figure, so the two never overlap.
            EXPECT_LE(band.cells[0].x + band.cells[0].width, band.cells[1].x);
        }
}

TEST_F(RenderTest, PageSetupLaysThePagesOutAgain) {
    const auto report = run(40, {});
    const auto portrait = report->layoutPage(1);
    EXPECT_LT(portrait.width, portrait.height) << "a narrow report stays upright";
    PageSetup setup = report->pageSetup();
    setup.orientation = PageSetup::Orientation::Landscape;
    // The new setup takes effect on the next layoutPage call, without a new run.
    report->setPageSetup(setup);
    const auto landscape = report->layoutPage(1);
    EXPECT_GT(landscape.width, landscape.height);
    EXPECT_GT(landscape.bands.back().y, 0);
    // The footer band must lie inside the height of the landscape sheet.
    EXPECT_LT(landscape.bands.back().y + landscape.bands.back().height, landscape.height)
        << "the footer is on the sheet";
}

TEST_F(RenderTest, HtmlWritesEveryLaidOutPageAndEscapesText) {
    const auto report = run(4, {"ReportName;Items in Stock  - Main;True", "UserName;admin;true"});
    std::ostringstream out;
    writeHtml(*report, out);
    const std::string html = out.str();
    // The title's angle brackets are escaped, and the heading text has {UserName} filled in.
    EXPECT_NE(html.find("<h1>Stock Items - Main &lt;Godown&gt;</h1>"), std::string::npos);
    EXPECT_NE(html.find("<p class=\"heading\">Printed by admin</p>"), std::string::npos);
    EXPECT_NE(html.find("Category: Garden</td>"), std::string::npos);
    EXPECT_NE(html.find("Say &quot;hi&quot;"), std::string::npos);
    EXPECT_NE(html.find("Page 3 of 3"), std::string::npos);
    // Counts the opening tags by searching again from one past each match; four lines a page gives
    // 3 pages.
    std::size_t pages = 0;
    for (auto at = html.find("<section class=\"page\""); at != std::string::npos;
         at = html.find("<section class=\"page\"", at + 1))
        ++pages;
    EXPECT_EQ(pages, 3u);
}

TEST_F(RenderTest, CsvHoldsRecordsWithTheirGroupAndLabelledTotals) {
    // The CSV ignores paging: every record carries its group name in a first column, lines end in
    // CRLF, a field holding quotes is quoted with the inner quotes doubled, and each group footer
    // becomes a "Total <group>" row with its subtotal under the value column.
    const auto report = run(2, {"DisplayCurrency;USD;True"});
    std::ostringstream csv;
    writeCsv(*report, csv);
    EXPECT_EQ(csv.str(),
              "\xEF\xBB\xBF"
              "Category,Item Code,Description,Quantity,Value (USD)\r\n"
              "Garden,B001,Gadget,-2,-8.00\r\n"
              "Garden,B002,Größe,10,12.50\r\n"
              "Total Garden,,,,4.50\r\n"
              "Hardware,A001,Widget,5,12.50\r\n"
              "Hardware,A002,O'Brien's bolt,0,0.00\r\n"
              "Total Hardware,,,,12.50\r\n"
              "Kitchen,C001,\"Say \"\"hi\"\"\",3,30.00\r\n"
              "Total Kitchen,,,,30.00\r\n"
              "Grand Total,5,,,47.00\r\n");

    // exportTo picks the writer by extension, upper case included, and writes the same bytes as
    // writeCsv. An extension without a writer, such as .doc, throws EngineError.
    const auto path = app.path() / "out.CSV";
    report->exportTo(path.string());
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), csv.str());
    EXPECT_THROW(report->exportTo((app.path() / "out.doc").string()), EngineError);
}

// A spreadsheet takes a cell that begins with = + - or @ for a formula; such a text is kept a text.
TEST(CsvTextTest, TextThatLooksLikeAFormulaIsKeptText) {
    // A leading = + - or @ gets an apostrophe before CSV quoting is applied, so the HYPERLINK text
    // is both prefixed and quoted. A comma alone forces quotes, and an empty text stays empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"+1", "'+1"},
        {"-2 box", "'-2 box"},
        {"a=b", "a=b"},  // only the first character counts
        {"", ""},
        {"x,y", "\"x,y\""},
    };
    for (const auto& [text, cell] : cases) EXPECT_EQ(csvText(text), cell) << text;
}

TEST_F(RenderTest, AFailedOrCancelledExportLeavesTheEarlierFileAsItWas) {
    // One line a page makes 12 pages, giving the progress callback several steps. The callback
    // returns false once done reaches 2, which makes exportTo throw ExportCancelled.
    const auto report = run(1, {});
    const auto path = app.path() / "kept.html";
    { std::ofstream(path) << "earlier"; }
    auto read = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_THROW(report->exportTo(path.string(), [](long done, long) { return done < 2; }), ExportCancelled);
    EXPECT_EQ(read(), "earlier");
    // A writer that fails half-way.
    registerExportWriter("fails", [](const RenderedReport&, TargetFile& file, const ExportProgress&) {
        // The writer writes through the TargetFile's path before it throws, and the target still
        // reads "earlier" afterwards.
        std::ofstream(file.path()) << "half";
        throw EngineError(kErrExport, "the database is locked");
    });
    const auto failing = app.path() / "kept.fails";
    { std::ofstream(failing) << "earlier"; }
    EXPECT_THROW(report->exportTo(failing.string()), EngineError);
    std::ifstream in(failing);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
    // Nothing of the attempts is left beside the target.
    std::size_t files = 0;
    // Every entry in the application folder is counted, so a temporary file left by either attempt
    // would push the count above three.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(app.path())) ++files;
    EXPECT_EQ(files, 3u) << "Reports, kept.html and kept.fails";
    // A place that cannot be written says so and leaves no file.
    const auto nowhere = app.path() / "no-such-folder" / "out.csv";
    // A missing folder must raise EngineError whose text contains "Cannot write", and no file must
    // appear.
    try {
        report->exportTo(nowhere.string());
        ADD_FAILURE() << "exported into a missing folder";
    } catch (const EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot write"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// Builds the request without Prepare and selects a godown with no rows. The run still succeeds
// with zero records and gives one page that holds a Note band.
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
    bool said = false;
    for (const auto& band : engine.lastReport()->layoutPage(1).bands)
        said |= band.kind == BandKind::Note && band.cells.front().text == "No records selected.";
    EXPECT_TRUE(said);
}

}  // namespace
}  // namespace hq::engine
