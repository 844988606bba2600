// The fetch dialog opened from the report window: default field, fetching, the empty grid, quotes, sorting,
// incremental search, keys, and OK writing the chosen item into the right chooser.
#include "fetch/FetchFixture.h"
#include "fetch/FrmFetch.h"

namespace hq::test {
namespace {

// Gives each test the path a user takes to the dialog: set the report, set a date range, press the
// item button. The dialog is then taken from the module state, not from the press.
class FetchDialog : public FetchFixture {
  protected:
    // Opens the dialog for a report as the item button does.
    FrmFetch& openFor(const std::string& report) {
        // The report window is opened only when none exists. A second openFor in one test
        // therefore reuses the same window and sees what the earlier dialog wrote into its
        // choosers.
        if (!window) open({});
        window->strCurrentReport = report;
        // The range runs from 1 to 31 January 2024 and is set before cmdFetch is pressed. The
        // loaded dialog is then read back from module().fetchWindow.
        window->picker("dtpBinCardFrom").setValue(Date{2024, 1, 1});
        window->picker("dtpBinCardTo").setValue(Date{2024, 1, 31});
        window->button("cmdFetch").press();
        auto dialog = module().fetchWindow;
        EXPECT_TRUE(dialog && dialog->loaded());
        return *dialog;
    }
    // Enter in txtFetch runs the fetch. The grid reflects the typed text only after this key.
    void fetchText(FrmFetch& f, const std::string& text) {
        forms::user::type(f.textBox("txtFetch"), text);
        forms::user::pressKey(f.textBox("txtFetch"), forms::kKeyReturn);
    }
    // Item ids of the grid's data rows, top to bottom.
    static std::vector<int> gridIds(const FrmFetch& f) {
        // Rows start at 1 because row 0 holds the headings. Column 0 holds the item id, so
        // std::stoi needs a number in each data row; call this only when the grid has real data
        // rows.
        std::vector<int> ids;
        const auto& g = f.flexMaster();
        for (int r = 1; r < g.rows(); ++r) ids.push_back(std::stoi(g.textMatrix(r, 0)));
        return ids;
    }
};

TEST_F(FetchDialog, OpensOnTheStoredDefaultFieldOrTheDescription) {
    // Each pair is the stored default field and the combo text expected. Empty and unknown names
    // fall back to ItemDescription.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "ItemDescription"},  // nothing stored
        {"ItemCode", "ItemCode"},        {"Part_code", "Part_code"},
        {"itemcode", "ItemDescription"},  // the dialog picks its entry by exact text
        {"Colour", "ItemDescription"},
    };
    open({});
    // Each pass closes the dialog with CmdClose, so the next openFor loads it afresh and reads the
    // newly stored default.
    for (const auto& [stored, shown] : cases) {
        db.setDefaultFetch(stored);
        auto& f = openFor("inv8");
        EXPECT_EQ(f.combo("cboFetch").text(), shown) << stored;
        EXPECT_EQ(f.strFetchOn, shown);
        EXPECT_EQ(f.caption(), "Fetch Item");
        // The last focus event must name txtFetch, so typing can start at once after the dialog
        // opens.
        EXPECT_EQ(ofKind("focus").back()["control"], "txtFetch");
        forms::user::click(f.control("CmdClose"));
        EXPECT_FALSE(f.loaded());
    }
}

TEST_F(FetchDialog, FetchFillsTheGridAndOkWritesTheItem) {
    auto& f = openFor("inv8");
    // Headings are in place before any fetch: row 0, column 1 already reads Item Code.
    EXPECT_EQ(f.flexMaster().textMatrix(0, 1), "Item Code");
    fetchText(f, "cable");
    const auto& g = f.flexMaster();
    ASSERT_EQ(g.rows(), 2) << "the inactive cable is not offered";
    EXPECT_EQ(g.cols(), 6);
    // Column 0 carries the item id at width 0, so OK can read it while the user never sees it.
    EXPECT_EQ(g.colWidth(0), 0);
    EXPECT_EQ(g.textMatrix(1, 0), std::to_string(cable1));
    EXPECT_EQ(g.textMatrix(1, 1), "C-001");
    // The apostrophe stays single in the cell text; only the query doubles it.
    EXPECT_EQ(g.textMatrix(1, 2), "O'Brien cable");
    EXPECT_EQ(g.textMatrix(1, 3), "Volt");
    forms::user::click(f.control("cmdOk"));
    EXPECT_FALSE(f.loaded());
    // For inv8 the chosen item becomes the single entry of cboItem, selected, with the item id as
    // its item data. Nothing may be logged.
    const auto& item = window->combo("cboItem");
    ASSERT_EQ(item.listCount(), 1);
    EXPECT_EQ(item.list(0), "O'Brien cable");
    EXPECT_EQ(item.itemData(0), cable1);
    EXPECT_EQ(item.listIndex(), 0);
    EXPECT_TRUE(ofKind("log").empty());
}

TEST_F(FetchDialog, PriceReportsTakeTheItemIntoThePriceChooser) {
    struct Case {
        const char* report;
        const char* text;
        int row;
    };
    // Each case pairs a price report with the text to fetch and the row to pick. The id is read
    // from column 0 of that row before OK so the written item data can be checked against it.
    for (const Case& c : {Case{"ItmPriceGdn", "cable", 1}, Case{"inv3", "lamp", 2}}) {
        auto& f = openFor(c.report);
        fetchText(f, c.text);
        forms::user::selectRow(f.flexMaster(), c.row);
        const int id = std::stoi(f.flexMaster().textMatrix(c.row, 0));
        forms::user::click(f.control("cmdOk"));
        const auto& price = window->combo("cbopriceitem");
        ASSERT_EQ(price.listCount(), 1) << c.report;
        EXPECT_EQ(price.itemData(0), id) << c.report;
        // The item goes into cbopriceitem only; cboItem stays empty.
        EXPECT_EQ(window->combo("cboItem").listCount(), 0);
    }
}

TEST_F(FetchDialog, NothingIsWrittenWithoutARowOrForAnUnlistedReport) {
    auto& f = openFor("inv8");
    fetchText(f, "no such item");
    const auto& g = f.flexMaster();
    // A fetch that matches nothing still leaves one blank data row, in a grid of a single column.
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 1);
    EXPECT_EQ(g.textMatrix(1, 0), "");
    forms::user::click(f.control("cmdOk"));
    EXPECT_FALSE(f.loaded()) << "OK closes even without a row";
    EXPECT_EQ(window->combo("cboItem").listCount(), 0);

    // For inv1, OK still closes the dialog, but neither cboItem nor cbopriceitem gains an entry.
    auto& again = openFor("inv1");  // takes no single item
    fetchText(again, "lamp");
    forms::user::click(again.control("cmdOk"));
    EXPECT_FALSE(again.loaded());
    EXPECT_EQ(window->combo("cboItem").listCount(), 0);
    EXPECT_EQ(window->combo("cbopriceitem").listCount(), 0);
}

TEST_F(FetchDialog, QuotesAreDoubledInTheQueryOnlyAndALoneQuoteIsRefused) {
    auto& f = openFor("inv8");
    fetchText(f, "O'Brien");
    // The like pattern holds the doubled quote, while the box keeps the text exactly as typed.
    EXPECT_NE(f.strQuery.find("like '%O''Brien%'"), std::string::npos) << f.strQuery;
    EXPECT_EQ(f.textBox("txtFetch").text(), "O'Brien");
    EXPECT_EQ(gridIds(f), std::vector<int>{cable1});
    // Enter is pressed again on the same box text; the result must match the first fetch.
    forms::user::pressKey(f.textBox("txtFetch"), forms::kKeyReturn);
    EXPECT_EQ(gridIds(f), std::vector<int>{cable1}) << "a second Enter searches the same text";

    // A quote typed alone is dropped, leaving the box empty, and no log entry is made.
    forms::user::type(f.textBox("txtFetch"), "'");
    EXPECT_EQ(f.textBox("txtFetch").text(), "");
    EXPECT_TRUE(ofKind("log").empty());
}

// "%" and "_" are searched for as typed, not as wildcards; a text longer than the database can search for
// is refused with a message, not only in the log.
TEST_F(FetchDialog, WildcardCharactersAreSearchedAsTypedAndAnOverlongTextIsRefused) {
    // Two extra items whose descriptions contain % and _, each received so that the fetch offers
    // them.
    const int percent = item(cables, "C-003", "Cable 100% copper", "Volt");
    const int underscore = item(cables, "C-004", "Cable_tie", "Volt");
    receive("2024-01-11", central, 0, percent);
    receive("2024-01-12", central, 0, underscore);
    auto& f = openFor("inv8");
    // If % acted as a wildcard every offered item would match; only the item with a literal
    // percent sign is expected.
    fetchText(f, "%");
    EXPECT_EQ(gridIds(f), std::vector<int>{percent}) << f.strQuery;
    fetchText(f, "_");
    EXPECT_EQ(gridIds(f), std::vector<int>{underscore}) << f.strQuery;
    fetchText(f, "0% c");
    EXPECT_EQ(gridIds(f), std::vector<int>{percent}) << f.strQuery;
    fetchText(f, "cable");  // no wildcard: the plain pattern as before
    EXPECT_EQ(f.strQuery.find("escape"), std::string::npos) << f.strQuery;

    // The last query is kept so the check below can show the refused 4001-character text never
    // replaced strQuery. 4000 is the limit the message names.
    const std::string query = f.strQuery;
    fetchText(f, std::string(4001, 'c'));
    const auto messages = ofKind("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["text"],
              "The search text is too long: at most 4000 characters can be searched for.");
    EXPECT_EQ(f.strQuery, query) << "nothing was sent to the database";
    EXPECT_TRUE(ofKind("log").empty());
}

TEST_F(FetchDialog, SortsByTheChosenColumnsInTheChosenOrder) {
    // An empty fetch text on SERV10 lists all three offered items, so the grid has four rows with
    // the heading.
    auto& f = openFor("SERV10");
    fetchText(f, "");
    ASSERT_EQ(f.flexMaster().rows(), 4);
    struct Case {
        const char* column;
        bool ascending;
        std::vector<int> order;
    };
    // For ItemCode descending the expected order is lamp2, lamp1, cable1. The two-column case
    // sorts by code first, then by description.
    const std::vector<Case> cases = {
        {"ItemDescription", true, {lamp1, lamp2, cable1}},  // Desk, Floor, O'Brien
        {"ItemDescription", false, {cable1, lamp2, lamp1}},
        {"ItemCode", false, {lamp2, lamp1, cable1}},
        {"ItemCode,ItemDescription", true, {cable1, lamp1, lamp2}},
    };
    // Holds the previous direction, starting ascending, so the cleared-column check runs only when
    // a case switches between ascending and descending.
    bool ascending = true;
    for (const auto& c : cases) {
        forms::user::click(f.option(c.ascending ? "optAscend" : "optDescend"));
        if (c.ascending != ascending)
            EXPECT_EQ(f.combo("cboColNames").listIndex(), -1) << "a new order clears the column";
        ascending = c.ascending;
        forms::user::choose(f.combo("cboColNames"), c.column);
        EXPECT_EQ(gridIds(f), c.order) << c.column << (c.ascending ? " asc" : " desc");
        // After every sort, row 3, the last data row, is the current row.
        EXPECT_EQ(f.flexMaster().row(), 3) << "the last row is selected";
    }
}

TEST_F(FetchDialog, IncrementalSearchFindsTheFirstMatchAndLeavesTheRowOnAMiss) {
    auto& f = openFor("SERV10");
    fetchText(f, "");
    // Choosing the search column also sorts the grid on it, as the final check confirms. The
    // search then walks that sorted column.
    forms::user::choose(f.combo("cboSearch"), "ItemCode");
    forms::user::type(f.textBox("txtsearch"), "l-00");
    const auto& g = f.flexMaster();
    EXPECT_EQ(g.textMatrix(g.row(), 1), "L-001")
        << "first of the matching codes, found without regard to case";
    // A hit scrolls the row to the top and selects it through column 5, the last of the six
    // columns.
    EXPECT_EQ(g.topRow(), g.row());
    EXPECT_EQ(g.rowSel(), g.row());
    EXPECT_EQ(g.colSel(), 5);
    const int before = g.row();
    // The box now reads l-00X, which matches no code, so the current row does not move.
    forms::user::type(f.textBox("txtsearch"), "X");
    EXPECT_EQ(g.row(), before);
    EXPECT_EQ(gridIds(f), (std::vector<int>{cable1, lamp1, lamp2})) << "sorted on the searched column";
}

// Counts the Tab keys sent to the active window.
struct TabSpy : desktop::RecordingDesktop {
    // Only sendTab is overridden; every other desktop call behaves as in RecordingDesktop.
    void sendTab() override { ++count; }
    int count = 0;
};

TEST_F(FetchDialog, KeysTakeTheItemOrMoveToTheGrid) {
    auto tabs = std::make_shared<TabSpy>();
    // The spy is installed for this test's scope only, so the count covers just the key presses
    // below.
    desktop::ScopedDesktop installed(tabs);
    auto& f = openFor("inv8");
    fetchText(f, "lamp");
    // Up arrow in the fetch box moves focus to the grid and selects its last row.
    forms::user::pressKey(f.textBox("txtFetch"), forms::kKeyUp);
    EXPECT_EQ(f.focused(), &f.flexMaster());
    EXPECT_EQ(f.flexMaster().rowSel(), f.flexMaster().rows() - 1);

    // Ctrl+D in the fetch box also moves focus to the grid.
    forms::user::pressKey(f.textBox("txtFetch"), 'D', forms::kCtrlMask, 4);
    EXPECT_EQ(f.focused(), &f.flexMaster());

    EXPECT_EQ(tabs->count, 0) << "Enter in the fetch box fetches";
    // Enter in each of these five controls sends exactly one Tab and leaves the dialog open.
    for (const char* name : {"cboFetch", "cboColNames", "cboSearch", "optAscend", "txtsearch"})
        forms::user::pressKey(f.control(name), forms::kKeyReturn);
    EXPECT_EQ(tabs->count, 5) << "Enter moves on as Tab does";
    EXPECT_TRUE(f.loaded());

    // Enter in the grid acts as OK on the current row and writes lamp1 as item data at index 0.
    forms::user::pressKey(f.flexMaster(), forms::kKeyReturn);
    EXPECT_FALSE(f.loaded()) << "Enter in the grid is OK";
    EXPECT_EQ(window->combo("cboItem").itemData(0), lamp1);

    auto& again = openFor("inv8");
    fetchText(again, "cable");
    // A double-click in the grid also acts as OK, making the item data at index 0 cable1.
    forms::user::doubleClick(again.flexMaster());
    EXPECT_FALSE(again.loaded());
    EXPECT_EQ(window->combo("cboItem").itemData(0), cable1);
}

}  // namespace
}  // namespace hq::test
