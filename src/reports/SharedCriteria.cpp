#include "reports/SharedCriteria.h"

#include <string_view>

#include "window/frmInventrotyReports.h"

namespace hq::reports {
namespace {

forms::ListBox* listNamed(const frmInventrotyReports& window, std::string_view name) {
    return dynamic_cast<forms::ListBox*>(window.find(name));
}

void dropSuffix(std::string& text, std::string_view suffix) {
    if (text.size() >= suffix.size() && std::string_view(text).substr(text.size() - suffix.size()) == suffix)
        text.erase(text.size() - suffix.size());
}

// The header category list: ids "1,2", names "A, B".
void addHeaderCategories(const forms::ListBox& list, SharedCriteria& out) {
    for (int i = 0; i < list.listCount(); ++i) {
        if (!list.selected(i)) continue;
        out.categoryIds += std::to_string(list.itemData(i)) + ",";
        out.categoryNames += list.list(i) + ", ";
    }
    if (!out.categoryIds.empty()) {
        dropSuffix(out.categoryIds, ",");
        dropSuffix(out.categoryNames, ", ");
    }
}

// The bin-card category list replaces both lists; its names keep their closing ",".
void addBinCardCategories(const forms::ListBox& list, SharedCriteria& out) {
    if (list.selCount() == 0) return;
    out.categoryIds.clear();
    out.categoryNames.clear();
    for (int i = 0; i < list.listCount(); ++i) {
        if (!list.selected(i)) continue;
        out.categoryIds += std::to_string(list.itemData(i)) + ",";
        out.categoryNames += list.list(i) + ",";
    }
    if (const auto last = out.categoryIds.rfind(','); last != std::string::npos) out.categoryIds.erase(last);
}

// The item-category list of the purchase and sales reports adds to what is there, untrimmed.
void addItemCategories(const forms::ListBox& list, SharedCriteria& out) {
    if (list.selCount() == 0) return;
    for (int i = 0; i < list.listCount(); ++i) {
        if (!list.selected(i)) continue;
        out.categoryIds += std::to_string(list.itemData(i)) + ",";
        out.categoryNames += list.list(i) + ", ";
    }
}

}  // namespace

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

SharedCriteria collectSharedCriteria(const frmInventrotyReports& window) {
    SharedCriteria out;
    if (auto* list = listNamed(window, "lstHcategory")) addHeaderCategories(*list, out);
    if (auto* list = listNamed(window, "lstcategory")) addBinCardCategories(*list, out);
    if (auto* list = listNamed(window, "lstItemCategory")) addItemCategories(*list, out);
    if (auto* items = listNamed(window, "lstItems")) {
        for (int i = 0; i < items->listCount(); ++i) {
            if (i > 0) out.itemIds += ",";
            out.itemIds += std::to_string(items->itemData(i));
        }
    }
    return out;
}

std::string categoryScopeClause(const std::string& formula, const std::string& field,
                                const frmInventrotyReports& window, const BasHQReports& state) {
    if (state.strCategoryCondition.empty()) return formula;
    if (window.check("chkHAll").value() == 1) return formula;
    const std::string joiner = trimmed(formula).empty() ? "" : " and ";
    return formula + joiner + field + state.strCategoryFormula;
}

}  // namespace hq::reports
