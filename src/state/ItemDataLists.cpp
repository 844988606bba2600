/*
 * Reads a list box's item data, either as the selected rows joined into one text or as the row
 * holding a given value.
 */
#include "state/ItemDataLists.h"

#include "platform/forms/ListBox.h"

namespace hq {

std::string fnSelectedItemDataList(const forms::ListBox& list, std::string_view separator,
                                   std::string_view quote) {
    std::string out;
    for (int i = 0; i < list.listCount(); ++i) {
        if (!list.selected(i)) continue;
        out.append(quote).append(std::to_string(list.itemData(i))).append(quote).append(separator);
    }
    // With the rows holding 10 and 40 selected, "," and "'" give "'10','40'".
    if (!out.empty() && !separator.empty()) out.erase(out.size() - separator.size());
    return out;
}

std::int16_t fnIndexOfItemData(const forms::ListBox& list, std::int32_t value) {
    for (int i = 0; i < list.listCount(); ++i)
        if (list.itemData(i) == value) return static_cast<std::int16_t>(i);
    return -1;
}

}  // namespace hq
