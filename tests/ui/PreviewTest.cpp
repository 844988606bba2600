// The preview window over three pages in the report engine's page markup, and its exports.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "QtApp.h"
#include "qt/HtmlScan.h"
#include "qt/PreviewExport.h"
#include "qt/PreviewWindow.h"

namespace hq::ui {
namespace {

// Three pages: a group per page, two records each; "Zebra paint" only on the last page.
class ThreePages : public desktop::PreviewContent {
public:
    std::size_t pageCount() const override { return 3; }
    std::string pageHtml(std::size_t page) const override {
        ++asked[page];
        static const char* groups[] = {"Godown Main", "Godown North", "Godown South &amp; East"};
        std::string html = "<html><head><style>td{padding:2px}</style></head><body><h1>Stock</h1><table>"
                           "<thead><tr><th>Item</th><th>Qty</th><th>Value</th></tr></thead><tbody>";
        html += "<tr class=\"group-header\"><td colspan=\"3\">" + std::string(groups[page]) + "</td></tr>";
        const std::string item = page == 2 ? "Zebra paint" : "Brush " + std::to_string(page);
        html += "<tr class=\"detail\"><td>" + item + "</td><td>1,250</td><td>12.50</td></tr>";
        html += "<tr class=\"detail\"><td>007 \"Pro\", large</td><td>3</td><td>-4.25</td></tr>";
        html += "<tr class=\"group-footer\"><td>Total</td><td>1,253</td><td>8.25</td></tr>";
        return html + "</tbody></table><p>Page " + std::to_string(page + 1) + " of 3</p></body></html>";
    }
    mutable std::map<std::size_t, int> asked;
};

class PreviewTest : public ::testing::Test {
protected:
    PreviewTest() {
        test::app();
        content = std::make_shared<ThreePages>();
        window = std::make_unique<PreviewWindow>("Item stock - Printed on 01/04/2024", content);
    }
    void indexGroups() {
        for (int i = 0; i < 100 && !window->groupsComplete(); ++i) QCoreApplication::processEvents();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QByteArray head(const QString& file, int n) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
    }

    std::shared_ptr<ThreePages> content;
    std::unique_ptr<PreviewWindow> window;
    QTemporaryDir dir;
};

TEST_F(PreviewTest, OpensOnTheFirstPageAskingForNoOther) {
    EXPECT_EQ(window->windowTitle(), "Item stock - Printed on 01/04/2024");
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->pageStatus(), "page 1 of 3");
    EXPECT_EQ(content->asked.size(), 1u);
    EXPECT_EQ(content->asked[0], 1);
}

TEST_F(PreviewTest, PagesForwardBackAndByNumber) {
    struct Step {
        std::function<void()> act;
        int page;
    };
    const Step steps[] = {
        {[&] { window->nextPage(); }, 2},     {[&] { window->lastPage(); }, 3},
        {[&] { window->nextPage(); }, 3},     // past the end stays on the last page
        {[&] { window->previousPage(); }, 2}, {[&] { window->firstPage(); }, 1},
        {[&] { window->previousPage(); }, 1}, {[&] { window->goToPage(3); }, 3},
        {[&] { window->goToPage(99); }, 3},   {[&] { window->goToPage(0); }, 1},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(window->currentPage(), s.page);
    }
    window->goToPage(2);
    EXPECT_EQ(window->pageStatus(), "page 2 of 3");
}

TEST_F(PreviewTest, FindNextGoesOnAcrossPagesAndWrapsRound) {
    EXPECT_TRUE(window->findNext("zebra"));
    EXPECT_EQ(window->currentPage(), 3);
    EXPECT_EQ(window->foundText(), "Zebra");
    // "Brush" is on pages 1 and 2: from page 3 the search wraps to page 1, then goes on to page 2.
    EXPECT_TRUE(window->findNext("Brush"));
    EXPECT_EQ(window->currentPage(), 1);
    EXPECT_TRUE(window->findNext("Brush"));
    EXPECT_EQ(window->currentPage(), 2);
    EXPECT_FALSE(window->findNext("no such text"));
    EXPECT_EQ(window->currentPage(), 2);
}

TEST_F(PreviewTest, GroupTreeListsTheGroupsAndJumpsToThem) {
    indexGroups();
    ASSERT_TRUE(window->groupsComplete());
    QTreeWidget* tree = window->groupTree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "Godown South & East");
    window->jumpToGroup(tree->topLevelItem(1));
    EXPECT_EQ(window->currentPage(), 2);
}

TEST_F(PreviewTest, ZoomModes) {
    window->show();
    QCoreApplication::processEvents();
    window->setZoom(PreviewWindow::ZoomMode::Percent, 150);
    EXPECT_DOUBLE_EQ(window->zoom(), 1.5);
    window->setZoom(PreviewWindow::ZoomMode::FitWidth);
    const double fit = window->zoom();
    EXPECT_GT(fit, 0.1);
    EXPECT_LE(fit * kPageWidthPx, window->width());
    window->setZoom(PreviewWindow::ZoomMode::WholePage);
    EXPECT_LT(window->zoom(), fit);  // a sheet is taller than it is wide
    EXPECT_GT(window->zoom(), 0.1);
}

TEST_F(PreviewTest, PdfExportWritesAPdf) {
    const QString file = path("report.pdf");
    window->exportTo(file);
    EXPECT_EQ(head(file, 4), "%PDF");
}

TEST_F(PreviewTest, XlsxExportWritesOneRowPerRecordUnderTheHeadings) {
    const QString file = path("report.xlsx");
    EXPECT_EQ(window->exportTo(file), 6u);
    EXPECT_EQ(head(file, 2), "PK");
    QProcess unzip;
    unzip.start("unzip", {"-p", file, "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_EQ(sheet.count("<row "), 7);  // headings once, six records; no group or total lines
    EXPECT_TRUE(sheet.contains("<v>1250</v>"));  // "1,250" is a number
}

TEST_F(PreviewTest, CsvAndHtmlExports) {
    const QString csv = path("report.csv");
    EXPECT_EQ(window->exportTo(csv), 6u);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    EXPECT_EQ(lines[0], "Item,Qty,Value\r");
    EXPECT_EQ(lines[2], "\"007 \"\"Pro\"\", large\",3,-4.25\r");

    const QString html = path("report.html");
    window->exportTo(html);
    QFile h(html);
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    const QByteArray text = h.readAll();
    EXPECT_EQ(text.count("<table>"), 3);
    EXPECT_EQ(text.count("<body"), 1);
    EXPECT_TRUE(text.contains("td{padding:2px}"));
}

TEST_F(PreviewTest, ExportErrorsAreClear) {
    EXPECT_THROW(window->exportTo(path("report.doc")), ExportError);
    EXPECT_THROW(window->exportTo(path("missing/dir/report.csv")), ExportError);
}

TEST(HtmlScanTest, MarkersAndText) {
    const std::string page =
        "<style>.group{x}</style><div class=\"band group-header\" data-level=\"1\">North <b>&amp;</b> "
        "East</div><table><tr><th>A</th><th>B</th></tr><tr class='detail'><td>x&#233;</td><td>2</td></tr>"
        "<tr><td>not a record</td></tr></table>";
    const auto marks = html::groupMarks(page);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].caption, "North & East");
    EXPECT_EQ(marks[0].level, 1);
    const auto rows = html::tableRows(page);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].heading);
    EXPECT_TRUE(rows[1].detail);
    EXPECT_EQ(rows[1].cells[0], "x\xC3\xA9");
    EXPECT_FALSE(rows[2].detail);
    EXPECT_EQ(html::plainText(page), "North & East A B x\xC3\xA9 2 not a record");
}

}  // namespace
}  // namespace hq::ui
