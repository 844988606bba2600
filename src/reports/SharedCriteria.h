#pragma once
// The criteria values every request collects right after its head, and the category scope clause that
// several families append to their formulas.
#include <string>

#include "reports/FamilyInput.h"
#include "state/BasHQReports.h"

namespace hq {
class frmInventrotyReports;
}

namespace hq::reports {

// The category id and name lists (from lstHcategory, then lstcategory, then lstItemCategory, each list
// with its own joining rule) and the item id list (every entry of lstItems).
SharedCriteria collectSharedCriteria(const criteria::CriteriaSnapshot& criteria);
// The same, read from a window's panel as it stands.
SharedCriteria collectSharedCriteria(const frmInventrotyReports& window);

// The formula with the user's category scope appended for the given field (for example
// "{aitem.ItemCategoryID}"); unchanged when the user has no category scope or all categories are asked for.
std::string categoryScopeClause(const std::string& formula, const std::string& field,
                                const criteria::CriteriaSnapshot& criteria, const BasHQReports& state);
std::string categoryScopeClause(const std::string& formula, const std::string& field,
                                const frmInventrotyReports& window, const BasHQReports& state = module());

// Text with blanks removed from both ends.
std::string trimmed(const std::string& text);

}  // namespace hq::reports
