#pragma once
// Reading the criteria the way every report decision reads them: a combo counts as chosen when an entry is
// selected, a check box as ticked when its value is 1. Rules and families read the snapshot through these.
#include <string>
#include <string_view>

#include "criteria/CriteriaSnapshot.h"

namespace hq::reports {

inline bool chosen(const criteria::CriteriaSnapshot& criteria, std::string_view combo) {
    return criteria.chosen(combo);
}
inline bool ticked(const criteria::CriteriaSnapshot& criteria, std::string_view checkBox) {
    return criteria.ticked(checkBox);
}
// Text and item data of the chosen entry (empty when none is chosen).
inline std::string chosenText(const criteria::CriteriaSnapshot& criteria, std::string_view combo) {
    return criteria.chosenText(combo);
}
inline std::string chosenId(const criteria::CriteriaSnapshot& criteria, std::string_view combo) {
    return criteria.chosenId(combo);
}
inline bool anySelected(const criteria::CriteriaSnapshot& criteria, std::string_view list) {
    return criteria.anySelected(list);
}

}  // namespace hq::reports
