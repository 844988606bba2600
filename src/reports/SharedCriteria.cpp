/*
 * Builds the category and item lists every request shares from a criteria snapshot, and appends
 * the user's category scope to a selection formula. The three category lists are applied to one
 * SharedCriteria in a fixed order. Header categories come first. Bin-card categories follow and
 * wipe the header's when any is selected. Item categories are then appended. The window overloads
 * read a fresh snapshot and delegate.
 */
#include "reports/SharedCriteria.h"

#include "criteria/CriteriaPanel.h"
#include "reports/ListFamilySupport.h"

namespace hq::reports {
namespace {

using Entries = std::vector<criteria::EntryState>;

// The header category list: ids "1,2", names "A, B".
void addHeaderCategories(const Entries& list, SharedCriteria& out) {
    for (const auto& entry : list) {
        if (!entry.selected) continue;
        out.categoryIds += std::to_string(entry.itemData) + ",";
        out.categoryNames += entry.text + ", ";
    }
    // The trim runs only when some entry was selected, so an empty selection leaves both strings
    // empty.
    if (!out.categoryIds.empty()) {
        out.categoryIds = withoutSuffix(out.categoryIds, ",");
        out.categoryNames = withoutSuffix(out.categoryNames, ", ");
    }
}

// The bin-card category list replaces both lists; its names keep their closing ",".
void addBinCardCategories(const Entries& list, SharedCriteria& out) {
    if (!criteria::anySelected(list)) return;
    out.categoryIds.clear();
    out.categoryNames.clear();
    for (const auto& entry : list) {
        if (!entry.selected) continue;
        out.categoryIds += std::to_string(entry.itemData) + ",";
        out.categoryNames += entry.text + ",";
    }
    // Only the last "," of the ids is removed: entries 4 and 7 named A and B give "4,7" and
    // "A,B,".
    if (const auto last = out.categoryIds.rfind(','); last != std::string::npos) out.categoryIds.erase(last);
}

// The item-category list of the purchase and sales reports adds to what is there, untrimmed.
void addItemCategories(const Entries& list, SharedCriteria& out) {
    for (const auto& entry : list) {
        if (!entry.selected) continue;
        out.categoryIds += std::to_string(entry.itemData) + ",";
        out.categoryNames += entry.text + ", ";
    }
}

}  // namespace

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Only space characters are stripped; an empty or all-space text yields an empty string.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

SharedCriteria collectSharedCriteria(const criteria::CriteriaSnapshot& criteria) {
    SharedCriteria out;
    addHeaderCategories(criteria.entries("lstHcategory"), out);
    addBinCardCategories(criteria.entries("lstcategory"), out);
    addItemCategories(criteria.entries("lstItemCategory"), out);
    const Entries& items = criteria.entries("lstItems");
    // Every entry of lstItems counts, selected or not, joined with no trailing comma: entries 3
    // and 9 give "3,9".
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out.itemIds += ",";
        out.itemIds += std::to_string(items[i].itemData);
    }
    return out;
}

SharedCriteria collectSharedCriteria(const frmInventrotyReports& window) {
    return collectSharedCriteria(criteria::readCriteria(window));
}

std::string categoryScopeClause(const std::string& formula, const std::string& field,
                                const criteria::CriteriaSnapshot& criteria, const BasHQReports& state) {
    // With no scope condition, or with chkHAll ticked, the formula is returned untouched. " and "
    // is inserted only when the formula holds more than blanks, so an empty formula becomes just
    // the field followed by the scope formula.
    if (state.strCategoryCondition.empty()) return formula;
    if (criteria.ticked("chkHAll")) return formula;
    const std::string joiner = trimmed(formula).empty() ? "" : " and ";
    return formula + joiner + field + state.strCategoryFormula;
}

std::string categoryScopeClause(const std::string& formula, const std::string& field,
                                const frmInventrotyReports& window, const BasHQReports& state) {
    return categoryScopeClause(formula, field, criteria::readCriteria(window), state);
}

}  // namespace hq::reports
