#pragma once
// Small list routines shared by the window and report generation.
#include <cstdint>
#include <string>
#include <string_view>

namespace hq::forms {
class ListBox;
}

namespace hq {

// For each selected row in list order: quote + item data + quote + separator, the trailing separator
// removed; empty when nothing is selected.
std::string fnSelectedItemDataList(const forms::ListBox& list, std::string_view separator,
                                   std::string_view quote);
// Index of the first row whose item data equals value; -1 when none.
std::int16_t fnIndexOfItemData(const forms::ListBox& list, std::int32_t value);

}  // namespace hq
