/*
 * Holds a rows_ by cols_ table of text in cells_, with one width and one alignment per column,
 * plus a current cell, selection end and top row that are clamped when the table shrinks. Cell
 * edits, resizing, clearing, filling, sorting and format strings all end in contentChanged, which
 * reports them as an entries change; cursor, fixed-count and column settings report their own
 * property name. checkCell guards every index, and setters of a single row or column reuse it with
 * 0 for the other coordinate.
 */
#include "platform/forms/Grid.h"

#include <algorithm>

#include "platform/forms/Form.h"

namespace hq::forms {

namespace {

// Width of one character of the grid's font, for headings whose blanks set the column width.
constexpr int kCharTwips = 90;
constexpr int kDefaultColWidth = 960;

}  // namespace

Grid::Grid(Form& form, std::string name, int index) : ControlOf(form, Kind::Grid, std::move(name), index) {
    // A new grid is 2 by 2, with empty cells, default widths and general alignment.
    cells_.assign(2, std::vector<std::string>(2));
    colWidths_.assign(2, kDefaultColWidth);
    colAlignments_.assign(2, AlignGeneral);
}

void Grid::setRows(int n) {
    // Rows cannot drop below the fixed rows; growing appends rows of cols_ empty cells.
    if (n < 0 || n < fixedRows_) throw FormError("invalid Rows " + std::to_string(n) + " for " + fullName());
    if (n == rows_) return;
    rows_ = n;
    cells_.resize(static_cast<std::size_t>(n), std::vector<std::string>(static_cast<std::size_t>(cols_)));
    // Positions past the new end move to the last row: shrinking from 10 rows to 4 turns row 7
    // into 3, and with no rows left they become 0.
    row_ = std::min(row_, std::max(n - 1, 0));
    rowSel_ = std::min(rowSel_, std::max(n - 1, 0));
    topRow_ = std::min(topRow_, std::max(n - 1, 0));
    contentChanged();
}

void Grid::setCols(int n) {
    if (n < 0 || n < fixedCols_) throw FormError("invalid Cols " + std::to_string(n) + " for " + fullName());
    if (n == cols_) return;
    cols_ = n;
    for (auto& r : cells_) r.resize(static_cast<std::size_t>(n));
    colWidths_.resize(static_cast<std::size_t>(n), kDefaultColWidth);
    colAlignments_.resize(static_cast<std::size_t>(n), AlignGeneral);
    col_ = std::min(col_, std::max(n - 1, 0));
    colSel_ = std::min(colSel_, std::max(n - 1, 0));
    contentChanged();
}

void Grid::setFixedRows(int n) {
    // The fixed count may equal Rows, leaving no scrollable rows, but may not exceed it.
    if (n < 0 || n > rows_) throw FormError("invalid FixedRows for " + fullName());
    if (n == fixedRows_) return;
    fixedRows_ = n;
    changed("FixedRows");
}

void Grid::setFixedCols(int n) {
    if (n < 0 || n > cols_) throw FormError("invalid FixedCols for " + fullName());
    if (n == fixedCols_) return;
    fixedCols_ = n;
    changed("FixedCols");
}

void Grid::checkCell(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        throw FormError("cell (" + std::to_string(r) + ", " + std::to_string(c) + ") is outside " +
                        fullName());
}

const std::string& Grid::textMatrix(int r, int c) const {
    checkCell(r, c);
    return cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

void Grid::setTextMatrix(int r, int c, std::string text) {
    checkCell(r, c);
    auto& cell = cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    if (cell == text) return;
    cell = std::move(text);
    contentChanged();
}

void Grid::clear() {
    for (auto& r : cells_)
        for (auto& cell : r) cell.clear();
    contentChanged();
}

void Grid::fill(int row, int col, const std::vector<std::vector<std::string>>& cells) {
    // Every target cell is checked before any is written, so a block that runs off the grid throws
    // without a partial fill.
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t j = 0; j < cells[i].size(); ++j)
            checkCell(row + static_cast<int>(i), col + static_cast<int>(j));
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t j = 0; j < cells[i].size(); ++j)
            cells_[static_cast<std::size_t>(row) + i][static_cast<std::size_t>(col) + j] = cells[i][j];
    contentChanged();
}

void Grid::setRow(int r) {
    // Column 0 stands for any column here, so on a grid with no columns every row is refused.
    checkCell(r, 0);
    if (row_ == r) return;
    row_ = r;
    changed("Row");
}

void Grid::setCol(int c) {
    checkCell(0, c);
    if (col_ == c) return;
    col_ = c;
    changed("Col");
}

void Grid::setRowSel(int r) {
    checkCell(r, 0);
    if (rowSel_ == r) return;
    rowSel_ = r;
    changed("RowSel");
}

void Grid::setColSel(int c) {
    checkCell(0, c);
    if (colSel_ == c) return;
    colSel_ = c;
    changed("ColSel");
}

void Grid::setTopRow(int r) {
    checkCell(r, 0);
    if (topRow_ == r) return;
    topRow_ = r;
    changed("TopRow");
}

int Grid::colWidth(int c) const {
    checkCell(0, c);
    return colWidths_[static_cast<std::size_t>(c)];
}

void Grid::setColWidth(int c, int twips) {
    checkCell(0, c);
    if (twips < 0) throw FormError("invalid ColWidth for " + fullName());
    if (colWidths_[static_cast<std::size_t>(c)] == twips) return;
    colWidths_[static_cast<std::size_t>(c)] = twips;
    changed("ColWidth");
}

int Grid::colAlignment(int c) const {
    checkCell(0, c);
    return colAlignments_[static_cast<std::size_t>(c)];
}

void Grid::setColAlignment(int c, int alignment) {
    checkCell(0, c);
    if (colAlignments_[static_cast<std::size_t>(c)] == alignment) return;
    colAlignments_[static_cast<std::size_t>(c)] = alignment;
    changed("ColAlignment");
}

void Grid::setFormatString(const std::string& format) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto bar = format.find('|', start);
        parts.push_back(format.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // A grid with no rows first gets one row to hold the headings; setCols throws when there are
    // fewer parts than fixed columns.
    if (rows_ < 1) setRows(1);
    setCols(static_cast<int>(parts.size()));
    for (std::size_t c = 0; c < parts.size(); ++c) {
        std::string text = parts[c];
        int alignment = AlignGeneral;
        if (!text.empty() && (text[0] == '<' || text[0] == '^' || text[0] == '>')) {
            alignment = text[0] == '<' ? AlignLeft : text[0] == '^' ? AlignCenter : AlignRight;
            text.erase(0, 1);
        }
        colAlignments_[c] = alignment;
        // The width counts the heading with its trailing blanks: "<Item   " becomes left-aligned,
        // 7 characters wide (630 twips), with heading "Item"; an empty part still gets 90.
        colWidths_[c] = std::max(static_cast<int>(text.size()) * kCharTwips, kCharTwips);
        auto end = text.find_last_not_of(' ');
        cells_[0][c] = end == std::string::npos ? std::string() : text.substr(0, end + 1);
    }
    changed("FormatString");
    contentChanged();
}

void Grid::sortRows(int fromCol, int toCol, bool ascending) {
    checkCell(0, fromCol);
    checkCell(0, toCol);
    if (fromCol > toCol) std::swap(fromCol, toCol);
    auto key = [&](const std::vector<std::string>& r) {
        return std::vector<std::string>(r.begin() + fromCol, r.begin() + toCol + 1);
    };
    // Fixed rows stay in place; the other rows compare by the chosen columns as strings, so "10"
    // sorts before "9", and rows with equal keys keep their order in both directions.
    auto first = cells_.begin() + std::min(fixedRows_, rows_);
    std::stable_sort(first, cells_.end(), [&](const auto& a, const auto& b) {
        return ascending ? key(a) < key(b) : key(b) < key(a);
    });
    contentChanged();
}

void Grid::contentChanged() {
    entriesChanged();
}

}  // namespace hq::forms
