/*
 * Sorts the fetch grid's data rows and finds a row in a sorted column by its leading characters.
 * sortGridRows builds one trimmed, upper-cased key per cell, orders row indices with a stable sort
 * and writes whole rows back through grid.fill. searchSortedColumn binary-searches rows that must
 * already be ascending on its column, comparing each cell's head with the typed text, as numbers
 * when isNumericText accepts the text. trim and upper give both functions the same reading of a
 * cell.
 */
#include "fetch/GridSearch.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <numeric>
#include <string>
#include <vector>

#include "platform/forms/Grid.h"

namespace hq::fetch {

namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

void sortGridRows(forms::Grid& grid, int fromCol, int toCol, bool ascending) {
    // A reversed range still sorts: (3, 1) becomes (1, 3).
    if (fromCol > toCol) std::swap(fromCol, toCol);
    const int first = grid.fixedRows();
    const int count = grid.rows() - first;
    // With fewer than two data rows there is nothing to reorder, and a range past the last column
    // leaves the grid untouched.
    if (count < 2 || toCol >= grid.cols()) return;

    // One trimmed, upper-cased key per row and column, so the sort compares without re-reading or re-casing
    // cells.
    std::vector<std::vector<std::string>> keys(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r)
        for (int c = fromCol; c <= toCol; ++c)
            keys[static_cast<std::size_t>(r)].push_back(upper(trim(grid.textMatrix(first + r, c))));
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // Stable, so rows with equal keys keep their current order in both directions, and sorting by
    // one column after another keeps the earlier order within ties.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& ka = keys[static_cast<std::size_t>(a)];
        const auto& kb = keys[static_cast<std::size_t>(b)];
        // Vectors compare column by column as text, so keys {"A","10"} sort before {"A","2"}:
        // digits are not ordered as numbers here.
        return ascending ? ka < kb : kb < ka;
    });

    // All columns of every row are copied out first, because writing back in place would overwrite
    // rows not yet read.
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
        auto& row = rows[static_cast<std::size_t>(r)];
        row.reserve(static_cast<std::size_t>(grid.cols()));
        for (int c = 0; c < grid.cols(); ++c)
            row.push_back(grid.textMatrix(first + order[static_cast<std::size_t>(r)], c));
    }
    // Rows go back from the first data row, column 0; the fixed rows stay as they were.
    grid.fill(first, 0, rows);
}

bool isNumericText(std::string_view text) {
    text = trim(text);
    // One sign, at most one point and at least one digit: "-3.5" is numeric, while "", ".", "+"
    // and "1.2.3" are not.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    bool digit = false, point = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

double leadingNumber(std::string_view text) {
    // When the text is all blanks, find_first_not_of gives npos, and std::min turns that into an
    // empty text.
    text = text.substr(std::min(text.size(), text.find_first_not_of(" \t")));
    std::size_t end = 0;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    bool point = false;
    // Digits and at most one point are taken: "12.5kg" yields "12.5" and "1.2.3" yields "1.2".
    while (end < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[end])) || (text[end] == '.' && !point))) {
        point = point || text[end] == '.';
        ++end;
    }
    std::string number(text.substr(0, end));
    // std::from_chars does not accept a leading '+', so it is dropped here.
    if (!number.empty() && number[0] == '+') number.erase(0, 1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A prefix with no digits, such as "-" or "", fails to parse and counts as 0.
    return ec == std::errc() ? value : 0;
}

std::optional<int> searchSortedColumn(const forms::Grid& grid, int col, std::string_view text) {
    const std::string_view wanted = trim(text);
    if (wanted.empty() || col < 0 || col >= grid.cols()) return std::nullopt;
    const bool numeric = isNumericText(wanted);
    const double wantedNumber = numeric ? leadingNumber(wanted) : 0;
    const std::string wantedText = upper(wanted);

    // <0: the cell sorts before the text, >0: after it, 0: its first n characters match.
    auto compare = [&](int row) {
        // The head has as many characters as the typed text: typed "ab" against "Abacus" compares
        // "AB" with "AB" and matches; typed "12" against "125" compares 12 with 12 and matches.
        const std::string_view head = trim(grid.textMatrix(row, col)).substr(0, wanted.size());
        if (numeric) {
            const double n = leadingNumber(head);
            return n < wantedNumber ? -1 : n > wantedNumber ? 1 : 0;
        }
        const int c = upper(head).compare(wantedText);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    };

    // The search covers the data rows only; a grid without data rows leaves low above high and
    // gives nothing.
    int low = grid.fixedRows(), high = grid.rows() - 1;
    std::optional<int> found;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const int c = compare(mid);
        if (c < 0) {
            low = mid + 1;
        } else {
            // A match may have earlier matches above it; the first one is the row the user is after.
            if (c == 0) found = mid;
            high = mid - 1;
        }
    }
    // Each match moves the search upward, so the last one recorded is the topmost matching row.
    return found;
}

}  // namespace hq::fetch
