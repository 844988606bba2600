#pragma once
// What the criteria reactions share: list fills through the data-access component, the chosen entry's id,
// the report and node tests, and the error trap every handler runs in.
#include <functional>
#include <string>
#include <string_view>

#include "platform/forms/Controls.h"

namespace hq {
class frmInventrotyReports;
}

namespace hq::criteria {

// Sets the data-access component's table expression and fills the combo or list from it (replacing its
// entries), with the condition when one is given.
void fillFrom(forms::Control& target, const std::string& table, std::string_view idField,
              std::string_view textField, const std::string& condition = {});

inline bool isChosen(const forms::ComboBox& combo) {
    return combo.listIndex() >= 0;
}
// The chosen entry's ItemData in decimal, as the SQL texts take it.
inline std::string chosenId(const forms::ComboBox& combo) {
    return std::to_string(combo.chosenItemData());
}

// The report last clicked in the tree, and the tree's selected node: compared exactly.
bool reportIs(const frmInventrotyReports& w, std::string_view reportConst);
bool selectedNodeIs(const frmInventrotyReports& w, std::string_view key);

// Runs a handler's body; an error is logged under the procedure's name and the pointer goes back to normal,
// leaving the window usable with whatever the body had done until then.
void trapped(frmInventrotyReports& w, const std::string& procedure, const std::function<void()>& body);

// The three category lists of the bin-card block (lstcategory, cboBinCategory, lstHcategory) narrowed to
// what one godown or one shop stocks.
void fillGodownCategoryLists(frmInventrotyReports& w, const std::string& godownId);
void fillShopCategoryLists(frmInventrotyReports& w, const std::string& shopId);

}  // namespace hq::criteria
