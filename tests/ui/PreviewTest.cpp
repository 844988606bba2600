// The preview window over three pages in the report engine's page markup, and its exports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <thread>

#include "QtApp.h"
#include "platform/engine/ReportExport.h"
#include "qt/PageCanvas.h"
#include "qt/PreviewExport.h"
#include "qt/PreviewWindow.h"

namespace hq::ui {
namespace {

// Three laid-out pages: a group per page, two records each; "Zebra paint" only on the last page.
class ThreePages : public desktop::PreviewContent {
  public:
    std::size_t pageCount() const override { return 3; }
    // Each request is counted in asked, which is mutable because page() is const. The test on
    // opening uses it to show that only the first page was laid out.
    engine::LaidOutPage page(std::size_t page) const override {
        ++asked[page];
        static const char* groups[] = {"Godown Main", "Godown North", "Godown South & East"};
        engine::LaidOutPage p;
        // Page numbers are 1-based, while the index passed in starts at 0.
        p.number = static_cast<int>(page) + 1;
        p.pageCount = 3;
        // Each band sits 12 below the one before, so the six bands run from y 36 to y 96. Cells
        // start at x 36 and are 120 apart.
        double y = 36;
        auto band = [&](engine::BandKind kind, std::vector<std::string> texts, int level = 0) {
            engine::PageBand b{kind, y, 12, 8, kind != engine::BandKind::Detail, level, {}};
            double x = 36;
            for (std::size_t i = 0; i < texts.size(); ++i, x += 120)
                b.cells.push_back(
                    {x, 110, texts[i], i ? engine::Align::Right : engine::Align::Left, static_cast<int>(i)});
            p.bands.push_back(b);
            y += 12;
        };
        band(engine::BandKind::Title, {"Stock"});
        band(engine::BandKind::Captions, {"Item", "Qty", "Value"});
        band(engine::BandKind::GroupHeader, {groups[page]});
        // Page indexes 0 and 1 get "Brush 0" and "Brush 1", and only index 2 gets "Zebra paint",
        // which the find test relies on.
        band(engine::BandKind::Detail,
             {page == 2 ? "Zebra paint" : "Brush " + std::to_string(page), "1,250", "12.50"});
        band(engine::BandKind::Detail, {"007 \"Pro\", large", "3", "-4.25"});
        band(engine::BandKind::GroupFooter, {"Total", "1,253", "8.25"});
        return p;
    }
    void exportTo(const std::string& path, const engine::ExportProgress& progress) const override {
        for (long done = 1; done <= steps; ++done) {
            // Progress is reported before each step. A false answer throws ExportCancelled before
            // the file is opened, so a cancelled export writes nothing.
            if (progress && !progress(done, steps)) throw engine::ExportCancelled();
            if (pause) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        }
        QFile f(QString::fromStdString(path));
        // When the folder does not exist the open fails, and the EngineError carries the "Cannot
        // write" text the error test looks for.
        if (!f.open(QIODevice::WriteOnly))
            throw engine::EngineError(engine::kErrExport, "Cannot write '" + path + "'.");
        f.write("done");
    }
    mutable std::map<std::size_t, int> asked;
    long steps = 3;
    int pause = 0;
};

class PreviewTest : public ::testing::Test {
  protected:
    PreviewTest() {
        test::app();
        content = std::make_shared<ThreePages>();
        window = std::make_unique<PreviewWindow>("Item stock - Printed on 01/04/2024", content);
    }
    void indexGroups() {
        // Groups are indexed while the event loop runs, so this loop pumps events until the index
        // is complete, giving up after 100 passes.
        for (int i = 0; i < 100 && !window->groupsComplete(); ++i) QCoreApplication::processEvents();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Returns an empty array when the file cannot be opened, so a missing file simply fails the
    // comparison.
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
    // Moves past either end stop at that end: goToPage(99) lands on 3 and goToPage(0) on 1.
    const Step steps[] = {
        {[&] { window->nextPage(); }, 2},     {[&] { window->lastPage(); }, 3},
        {[&] { window->nextPage(); }, 3},  // past the end stays on the last page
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
    // The search ignores case, so "zebra" finds "Zebra paint" on page 3.
    EXPECT_TRUE(window->findNext("zebra"));
    EXPECT_EQ(window->currentPage(), 3);
    EXPECT_EQ(window->foundText(), "Zebra paint");
    // "Brush" is on pages 1 and 2: from page 3 the search wraps to page 1, then goes on to page 2.
    EXPECT_TRUE(window->findNext("Brush"));
    EXPECT_EQ(window->currentPage(), 1);
    EXPECT_TRUE(window->findNext("Brush"));
    EXPECT_EQ(window->currentPage(), 2);
    // A failed search leaves the current page where it was.
    EXPECT_FALSE(window->findNext("no such text"));
    EXPECT_EQ(window->currentPage(), 2);
}

TEST_F(PreviewTest, GroupTreeListsTheGroupsAndJumpsToThem) {
    indexGroups();
    ASSERT_TRUE(window->groupsComplete());
    QTreeWidget* tree = window->groupTree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "Godown South & East");
    // Item 1 is "Godown North", the group on page 2.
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
    // At fit-width zoom the sheet must be no wider than the window, yet wider than half of it.
    const double sheet = window->canvas()->sheetSize().width() * fit;
    EXPECT_LE(sheet, window->width());
    EXPECT_GT(sheet, window->width() * 0.5) << "fit width fills the width, it is no thumbnail";
    window->setZoom(PreviewWindow::ZoomMode::WholePage);
    EXPECT_LE(window->zoom(), fit);  // a sheet is taller than it is wide
    EXPECT_GT(window->zoom(), 0.1);
}

TEST_F(PreviewTest, OpensAtASizeThatFitsTheScreenWhenNotMaximised) {
    window->setWindowState(Qt::WindowNoState);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    // The window takes at least three quarters of the free screen in each direction, and its width
    // stays within the screen.
    EXPECT_GE(window->width(), free.width() * 3 / 4);
    EXPECT_GE(window->height(), free.height() * 3 / 4);
    EXPECT_LE(window->width(), free.width());
}

TEST_F(PreviewTest, SuggestedFileNameHoldsNoCharacterAFileNameMayNot) {
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"Item stock - Printed on 01/04/2024", "Item stock"},  // the stamp goes
        {"Bin card 01/04/2024 to 30/04/2024", "Bin card 01-04-2024 to 30-04-2024"},
        {"a:b*c?\"d<e>f|g\\h", "a b c d e f g h"},
        {"../../etc", "-..-etc"},  // no hidden file, no way up
        {"", "report"},
    };
    // Slashes become dashes and each forbidden character becomes a space. An empty title falls
    // back to "report".
    for (const auto& c : cases) {
        window->setWindowTitle(QString::fromUtf8(c.title));
        EXPECT_EQ(window->suggestedFileName().toStdString(), c.name) << c.title;
    }
}

TEST_F(PreviewTest, ExportRunsBesideTheWindowAndCanBeCancelled) {
    const QString file = path("report.csv");
    // Each step returns at once here, so the export finishes and writes "done".
    EXPECT_EQ(window->exportInBackground(file), "Exported to " + file);
    EXPECT_EQ(head(file, 4), "done");

    // A long export: Cancel in its progress dialog stops it and no file is written.
    content->steps = 400;
    content->pause = 5;
    const QString other = path("other.csv");
    QTimer cancel;
    // The timer fires while the export's progress dialog is open, finds the dialog among the
    // top-level widgets and cancels it.
    QObject::connect(&cancel, &QTimer::timeout, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(top)) dialog->cancel();
    });
    cancel.start(100);
    EXPECT_EQ(window->exportInBackground(other), "The export was cancelled; no file was written.");
    EXPECT_FALSE(QFile::exists(other));
}

TEST_F(PreviewTest, ExportErrorsAreClear) {
    try {
        // The file cannot be opened, and the test expects that failure to reach the caller as an
        // ExportError.
        window->exportInBackground(path("missing/dir/report.csv"));
        ADD_FAILURE() << "no error";
    } catch (const ExportError& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot write"), std::string::npos);
    }
}

}  // namespace
}  // namespace hq::ui
