#pragma once
// Sorting and incremental search over the fetch grid. Both compare texts without regard to letter case, as
// the suite's database does, so that the binary search of the incremental search runs over rows in the
// very order it compares them.
#include <optional>
#include <string_view>

namespace hq::forms {
class Grid;
}

namespace hq::fetch {

// Sorts the data rows by the texts of columns [fromCol, toCol], compared in that order; stable.
void sortGridRows(forms::Grid& grid, int fromCol, int toCol, bool ascending);

// Binary search of the data rows, which must be sorted ascending on `col`: compares the first n characters
// of each trimmed cell (n = the length of the trimmed text) with the trimmed text, as numbers when the text
// is numeric, otherwise upper-cased. Returns the first matching row, or nothing.
std::optional<int> searchSortedColumn(const forms::Grid& grid, int col, std::string_view text);

// True for a text that reads as a number ("12", "-3.5", " 7 ").
bool isNumericText(std::string_view text);
// The number at the start of a text (blanks skipped), 0 when there is none.
double leadingNumber(std::string_view text);

}  // namespace hq::fetch
