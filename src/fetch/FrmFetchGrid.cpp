// The fetch dialog's grid: fetching into it, sorting it and searching it as the user types.
#include <stdexcept>
#include <variant>

#include "fetch/FetchQueries.h"
#include "fetch/FrmFetch.h"
#include "fetch/GridSearch.h"
#include "platform/desktop/Desktop.h"
#include "state/BasHQReports.h"
#include "state/LogError.h"

namespace hq {

namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Hourglass for the life of the scope, normal pointer again however the scope ends.
struct Hourglass {
    Hourglass() { desktop::current().setMousePointer(desktop::MousePointer::Hourglass); }
    ~Hourglass() { desktop::current().setMousePointer(desktop::MousePointer::Default); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// Copies a field's text into a cell buffer, reusing the buffer's storage.
void assignText(std::string& cell, const db::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value.raw())) {
        cell.assign(*text);
    } else {
        cell = value.toString();
    }
}

}  // namespace

void FrmFetch::txtFetch_KeyPress(int& keyAscii) {
    try {
        if (keyAscii != forms::kKeyReturn) return;
        keyAscii = 0;
        fetchItems();
    } catch (...) {
        logCurrentError(name(), "txtFetch_KeyPress ");
    }
}

// The typed text keeps its quotes in the box; only the query gets them doubled, so pressing Enter again
// searches for the same text.
void FrmFetch::fetchItems() {
    Hourglass busy;
    if (!owner_) throw std::runtime_error("The fetch dialog has no report window to fetch for.");
    if (strFetchOn.empty()) throw std::runtime_error("No fetch-on field is chosen.");
    const std::string typed = trimmed(textBox("txtFetch").text());
    if (typed.size() > fetch::kMostSearchText) {
        desktop::current().messageBox("The search text is too long: at most " +
                                          std::to_string(fetch::kMostSearchText) +
                                          " characters can be searched for.",
                                      desktop::MessageIcon::Information, module().MsgBoxTitle);
        return;
    }
    const std::string text = fetch::doubleQuotes(typed);
    strQuery =
        fetch::buildFetchQuery(fetch::readFetchCriteria(*owner_, fetch::fetchColumn(strFetchOn), text));
    if (strQuery.empty()) return;
    GridPopulate(strQuery);
    textBox("txtsearch").setText("");
}

void FrmFetch::GridPopulate(const std::string& query) {
    // A forward-only read: the rows go once into the cell buffer, which gives the row count, instead of
    // being held a second time by the record set.
    auto rs = moduleConnection()->execute(query, db::CursorType::ForwardOnly);
    auto& grid = flexMaster();
    grid.setFormatString(kFetchHeadingsWithRows);
    sortedColumn_ = -1;
    if (rs->eof()) {
        grid.setFormatString(kFetchHeadingsEmpty);
        grid.setRows(2);
        grid.setCols(1);
        grid.clear();
        return;
    }
    const int fields = rs->fieldCount();
    auto& cells = rowsBuffer_;
    std::size_t count = 0;
    for (; !rs->eof(); rs->moveNext(), ++count) {
        if (count == cells.size()) cells.emplace_back();
        auto& row = cells[count];
        row.resize(static_cast<std::size_t>(fields));
        for (int f = 0; f < fields; ++f) assignText(row[static_cast<std::size_t>(f)], rs->field(f));
    }
    cells.resize(count);
    const int rows = static_cast<int>(cells.size()) + 1;
    grid.setRows(rows);
    grid.setCols(fields);
    selectRows(1, rows - 1);
    grid.fill(1, 0, cells);
    grid.setColWidth(0, 0);
}

void FrmFetch::cboColNames_Click() {
    try {
        const auto& cbo = combo("cboColNames");
        if (cbo.listIndex() < 0) return;
        Hourglass busy;
        int from = 0, to = 0;
        switch (cbo.itemData(cbo.listIndex())) {
            case 1:
                from = to = 1;
                break;
            case 2:
                from = to = 2;
                break;
            case 3:
                from = 1, to = 2;
                break;
            case 7:
                from = to = 5;
                break;
            default:
                return;
        }
        auto& grid = flexMaster();
        const bool ascending = option("optAscend").value();
        fetch::sortGridRows(grid, from, to, ascending);
        sortedColumn_ = from == to && ascending ? from : -1;
        const int last = grid.rows() - 1;
        selectRows(last, last);
    } catch (...) {
        logCurrentError(name(), "cboColNames_Click");
    }
}

// A new order clears the sort choice, so that choosing a column again sorts in that order.
void FrmFetch::sortOrder_Click(const char* procedure) {
    try {
        combo("cboColNames").setListIndex(-1);
    } catch (...) {
        logCurrentError(name(), procedure);
    }
}

void FrmFetch::txtsearch_KeyUp(int&, int&) {
    try {
        const auto& cbo = combo("cboSearch");
        const std::string text = trimmed(textBox("txtsearch").text());
        if (cbo.listIndex() < 0 || text.empty()) return;
        const int col = cbo.itemData(cbo.listIndex());
        auto& grid = flexMaster();
        if (col >= grid.cols() || grid.rows() <= grid.fixedRows()) return;
        if (sortedColumn_ != col) {
            fetch::sortGridRows(grid, col, col, true);
            sortedColumn_ = col;
        }
        const auto row = fetch::searchSortedColumn(grid, col, text);
        if (!row) return;
        selectRows(*row, *row);
        grid.setTopRow(*row);
    } catch (...) {
        logCurrentError(name(), "txtsearch_KeyUp");
    }
}

}  // namespace hq
