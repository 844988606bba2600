/*
 * Builds the fetch dialog's controls in code and wires their events and keys to handler methods,
 * most of which log any exception under the form's name and the handler's name instead of letting
 * it escape. Form_Load creates the helper objects, binds them to the module connection, fills the
 * three combos and resets the sort state. Form_Activate then selects the stored default fetch
 * field and focuses the text box. showFor records the report window before the modal show, since
 * fetching needs it. fetchWindow keeps one instance in the module state.
 */
#include "fetch/FrmFetch.h"

#include "components/clsCoreDB.h"
#include "components/clsCoreGen.h"
#include "components/clsSkin.h"
#include "platform/desktop/Desktop.h"
#include "state/BasHQReports.h"
#include "state/LogError.h"
#include "window/EnterToTab.h"

namespace hq {

namespace {

// Shared by the combos and text boxes of both frames, so each frame's row lines up.
constexpr int kRowHeight = 315;
// ASCII 4, the character that Ctrl+D produces.
constexpr int kCtrlD = 4;

struct ComboEntry {
    const char* text;
    int itemData;
};

// Clearing first keeps a repeated load from duplicating entries. Each entry's item data is set on
// the index that addItem returns.
void fill(forms::ComboBox& combo, std::initializer_list<ComboEntry> entries) {
    combo.clear();
    for (const auto& e : entries) combo.setItemData(combo.addItem(e.text), e.itemData);
}

// Returns the control, so a caption or style call can be chained.
template <class T>
T& place(T& control, int left, int top, int width, int height) {
    control.setLeft(left);
    control.setTop(top);
    control.setWidth(width);
    control.setHeight(height);
    return control;
}

}  // namespace

FrmFetch::FrmFetch() : forms::Form("FrmFetch") {
    setCaption("Fetch Item");
    setSize(11190, 7650);
    setKeyPreview(true);
    createControls();
    wireEvents();
    wireKeys();
}

// Tab order follows the order the controls are added in.
void FrmFetch::createControls() {
    auto& fraFetch = place(add<forms::Frame>("fraFetch"), 120, 60, 10860, 780);
    fraFetch.setCaption("Fetch");
    place(add<forms::Label>("lblFetch", &fraFetch), 180, 330, 1100, 255).setCaption("&Fetch On:");
    auto& cboFetch = place(add<forms::ComboBox>("cboFetch", &fraFetch), 1320, 300, 2400, kRowHeight);
    cboFetch.setStyle(forms::ComboStyle::DropdownList);
    place(add<forms::TextBox>("txtFetch", &fraFetch), 3840, 300, 6840, kRowHeight);

    auto& fraBrowse = place(add<forms::Frame>("fraBrowse"), 120, 900, 10860, 780);
    fraBrowse.setCaption("Browse");
    auto& cboColNames = place(add<forms::ComboBox>("cboColNames", &fraBrowse), 180, 300, 2700, kRowHeight);
    cboColNames.setStyle(forms::ComboStyle::DropdownList);
    cboColNames.setToolTipText("Sort On");
    place(add<forms::OptionButton>("optAscend", &fraBrowse), 3000, 330, 1300, 255).setCaption("Ascending");
    place(add<forms::OptionButton>("optDescend", &fraBrowse), 4380, 330, 1300, 255).setCaption("Descending");
    place(add<forms::Label>("lblSearch", &fraBrowse), 5820, 330, 1100, 255).setCaption("&Search On:");
    auto& cboSearch = place(add<forms::ComboBox>("cboSearch", &fraBrowse), 6960, 300, 1800, kRowHeight);
    cboSearch.setStyle(forms::ComboStyle::DropdownList);
    place(add<forms::TextBox>("txtsearch", &fraBrowse), 8820, 300, 1860, kRowHeight);

    place(add<forms::Grid>("flexMaster"), 120, 1740, 10860, 4980);
    place(add<forms::CommandButton>("cmdOk"), 8400, 6840, 1200, 375).setCaption("&OK");
    auto& close = place(add<forms::CommandButton>("CmdClose"), 9720, 6840, 1200, 375);
    close.setCaption("&Close");
    close.setCancel(true);
    // Ascending is selected from the start, so the first sort has a defined order.
    option("optAscend").setValue(true);
}

void FrmFetch::wireEvents() {
    on.load = [this] { Form_Load(); };
    on.activate = [this] { Form_Activate(); };
    on.keyPress = [this](int& keyAscii) { Form_KeyPress(keyAscii); };
    combo("cboFetch").on.click = [this] { cboFetch_Click(); };
    combo("cboColNames").on.click = [this] { cboColNames_Click(); };
    // Each option passes its handler name, which sortOrder_Click uses only for logging.
    option("optAscend").on.click = [this] { sortOrder_Click("optAscend_Click"); };
    option("optDescend").on.click = [this] { sortOrder_Click("optDescend_Click"); };
    auto& grid = flexMaster();
    // A double-click, OK and Enter in the grid (flexMaster_KeyPress) all lead to cmdOk_Click.
    grid.on.dblClick = [this] { cmdOk_Click("flexMaster_DblClick"); };
    get<forms::CommandButton>("cmdOk").on.click = [this] { cmdOk_Click("cmdOk_Click"); };
    get<forms::CommandButton>("CmdClose").on.click = [this] { CmdClose_Click(); };
}

void FrmFetch::wireKeys() {
    auto& txtFetch = textBox("txtFetch");
    txtFetch.on.keyPress = [this](int& keyAscii) { txtFetch_KeyPress(keyAscii); };
    txtFetch.on.change = [this] { txtFetch_Change(); };
    txtFetch.on.keyDown = [this](int& keyCode, int& shift) { txtFetch_KeyDown(keyCode, shift); };
    textBox("txtsearch").on.keyUp = [this](int& keyCode, int& shift) { txtsearch_KeyUp(keyCode, shift); };
    flexMaster().on.keyPress = [this](int& keyAscii) { flexMaster_KeyPress(keyAscii); };
    // In these controls Enter moves focus onward. txtFetch is left out because Enter there runs
    // the fetch.
    for (const char* name : {"cboFetch", "cboColNames", "cboSearch", "optAscend", "optDescend", "txtsearch"})
        control(name).on.keyDown = [](int& keyCode, int&) { EnterToTab(keyCode); };
}

void FrmFetch::showFor(frmInventrotyReports& window) {
    // owner_ must be set before the dialog is shown, since fetchItems refuses to run without it.
    owner_ = &window;
    desktop::current().showModal(*this);
}

void FrmFetch::Form_Load() {
    try {
        // Fresh helper objects on each load, bound to the connection the module currently holds.
        objCoreGen = std::make_shared<components::clsCoreGen>();
        objCoreDB = std::make_shared<components::clsCoreDB>();
        objCoreDB->adocon = moduleConnection();
        components::clsSkin().Applyformcolor(*this);
        auto& grid = flexMaster();
        grid.setFormatString(kFetchHeadingsAtLoad);
        fill(combo("cboFetch"),
             {{"ItemCode", 0}, {"ItemDescription", 0}, {"Brand", 0}, {"ModelNo", 0}, {"Part_code", 0}});
        // The item data are sort codes read by cboColNames_Click: 1 code, 2 description, 3 both, 7
        // the part-code column (grid column 5).
        fill(combo("cboColNames"),
             {{"ItemCode", 1}, {"ItemDescription", 2}, {"ItemCode,ItemDescription", 3}, {"Part_code", 7}});
        // Here the item data is the grid column that txtsearch searches.
        fill(combo("cboSearch"),
             {{"ItemCode", 1}, {"ItemDescription", 2}, {"Brand", 3}, {"ModelNo", 4}, {"Part_code", 5}});
        // The grid's order is no longer known, so the next search keystroke sorts again before
        // searching.
        sortedColumn_ = -1;
        const int last = grid.rows() - 1;
        grid.setTopRow(last);
        selectRows(last, last);
    } catch (...) {
        logCurrentError(name(), "Form_Load ");
    }
}

void FrmFetch::Form_Activate() {
    try {
        auto& cboFetch = combo("cboFetch");
        objCoreDB->strTableName = "miscsettings";
        // Reads the defaultfetch field of miscsettings.
        const auto stored = objCoreDB->fnreturnfield("defaultfetch");
        if (!stored.isNull()) objCoreGen->SelectComboItemByname(cboFetch, stored.toString());
        // If that field is null or names no entry, entry 1 ("ItemDescription") is chosen.
        if (cboFetch.listIndex() < 0) cboFetch.setListIndex(1);
        desktop::current().setFocus(textBox("txtFetch"));
    } catch (...) {
        logCurrentError(name(), "Form_Activate");
    }
}

void FrmFetch::Form_KeyPress(int& keyAscii) {
    try {
        // Ctrl+D jumps to the grid. Zeroing keyAscii keeps the character out of the focused
        // control.
        if (keyAscii != kCtrlD) return;
        keyAscii = 0;
        desktop::current().setFocus(flexMaster());
    } catch (...) {
        logCurrentError(name(), "Form_KeyPress");
    }
}

void FrmFetch::cboFetch_Click() {
    try {
        const auto& cboFetch = combo("cboFetch");
        // strFetchOn changes only on a real selection; fetchItems refuses to run while it is
        // empty.
        if (cboFetch.listIndex() >= 0) strFetchOn = cboFetch.text();
    } catch (...) {
        logCurrentError(name(), "cboFetch_Click");
    }
}

void FrmFetch::txtFetch_KeyDown(int& keyCode, int&) {
    try {
        // Up arrow moves focus to the grid, selecting from its current row to the last row.
        if (keyCode != forms::kKeyUp) return;
        auto& grid = flexMaster();
        selectRows(grid.row(), grid.rows() - 1);
        desktop::current().setFocus(grid);
    } catch (...) {
        logCurrentError(name(), "txtFetch_KeyDown");
    }
}

// A lone quote would match nothing the user meant; it is taken back at once.
void FrmFetch::txtFetch_Change() {
    try {
        auto& txtFetch = textBox("txtFetch");
        if (txtFetch.text() == "'") txtFetch.setText("");
    } catch (...) {
        logCurrentError(name(), "txtFetch_Change");
    }
}

void FrmFetch::flexMaster_KeyPress(int& keyAscii) {
    // Enter in the grid acts as OK, and the key is swallowed.
    if (keyAscii != forms::kKeyReturn) return;
    keyAscii = 0;
    cmdOk_Click("flexMaster_KeyPress");
}

// Selects whole rows fromRow to toRow across every column, with the current cell at fromRow,
// column 0.
void FrmFetch::selectRows(int fromRow, int toRow) {
    auto& grid = flexMaster();
    grid.setRow(fromRow);
    grid.setCol(0);
    grid.setRowSel(toRow);
    grid.setColSel(grid.cols() - 1);
}

// Created on first use and stored in the module state. Later calls return the same dialog.
std::shared_ptr<FrmFetch> fetchWindow() {
    auto& window = module().fetchWindow;
    if (!window) window = std::make_shared<FrmFetch>();
    return window;
}

}  // namespace hq
