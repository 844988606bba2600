#pragma once
#include <cstdint>
#include <string>

namespace hq::forms {

// One entry of a combo box or list box: its text, the 32-bit number kept with it, and (lists) whether it
// is selected / ticked.
struct ListEntry {
    std::string text;
    std::int32_t itemData = 0;
    bool selected = false;

    bool operator==(const ListEntry&) const = default;
};

}  // namespace hq::forms
