#pragma once
// Reading the criteria the way every report decision reads them: a combo counts as chosen when an entry is
// selected, a check box as ticked when its value is 1.
#include <string>
#include <string_view>

#include "criteria/CriteriaSnapshot.h"

namespace hq {
class frmInventrotyReports;
}

namespace hq::reports {

bool chosen(const frmInventrotyReports& window, std::string_view combo);
bool ticked(const frmInventrotyReports& window, std::string_view checkBox);
// Text and item data of the chosen entry (empty / 0 when none is chosen).
std::string chosenText(const frmInventrotyReports& window, std::string_view combo);
std::string chosenId(const frmInventrotyReports& window, std::string_view combo);
bool anySelected(const frmInventrotyReports& window, std::string_view list);

// The same questions asked of the criteria snapshot a family or file rule works with.
inline bool chosen(const criteria::CriteriaSnapshot& criteria, std::string_view combo) {
    return criteria.chosen(combo);
}
inline bool ticked(const criteria::CriteriaSnapshot& criteria, std::string_view checkBox) {
    return criteria.ticked(checkBox);
}
inline std::string chosenText(const criteria::CriteriaSnapshot& criteria, std::string_view combo) {
    return criteria.chosenText(combo);
}
inline std::string chosenId(const criteria::CriteriaSnapshot& criteria, std::string_view combo) {
    return criteria.chosenId(combo);
}
inline bool anySelected(const criteria::CriteriaSnapshot& criteria, std::string_view list) {
    return criteria.anySelected(list);
}

// Ticks a check box that is clear (its Click reaction runs).
void tick(frmInventrotyReports& window, std::string_view checkBox);

// An information message with the module's title; the named control, when given and present, then takes
// the focus.
void refuse(frmInventrotyReports& window, const std::string& text, std::string_view focusControl = {});

}  // namespace hq::reports
