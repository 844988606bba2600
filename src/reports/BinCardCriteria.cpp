/*
 * Reads the bin-card panel once into a `BinCardCriteria` value. Every bin-card builder then uses
 * the same date texts, location and item choices, ids, heading suffix and record clauses.
 */
#include "reports/BinCardCriteria.h"

#include "reports/CriteriaAccess.h"
#include "reports/StockReportTexts.h"

namespace hq::reports {
namespace {

constexpr int kCompanyCurrency = 6;

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string binCardHeadingSuffix(const criteria::CriteriaSnapshot& w) {
    std::string suffix = " ";
    if (ticked(w, "chkbinactive")) suffix += "Active Items - ";
    if (chosen(w, "cboBinCategory")) suffix += chosenText(w, "cboBinCategory") + " - ";
    if (chosen(w, "cboBinGdn")) suffix += chosenText(w, "cboBinGdn");
    // Example: active ticked, category "Tools" chosen, no godown: " Active Items - Tools - "
    // becomes " Active Items - Tools". With nothing chosen the suffix stays " ".
    if (endsWith(suffix, " - ")) suffix.erase(suffix.size() - 3);
    return suffix;
}

BinCardCriteria readBinCardCriteria(const FamilyInput& in) {
    const auto& w = in.panel;
    const auto& state = in.state;
    BinCardCriteria c;
    // The dates are read twice: as `Date` values, formatted three ways, and as the pickers' own
    // text for the title.
    c.from = w.shownDate("dtpBinCardFrom");
    c.to = w.shownDate("dtpBinCardTo");
    c.fromFormula = c.from.format("yyyy,mm,dd");
    c.toFormula = c.to.format("yyyy,mm,dd");
    c.fromShown = c.from.format("dd/mm/yyyy");
    c.toShown = c.to.format("dd/mm/yyyy");
    c.fromPicker = w.dateText("dtpBinCardFrom");
    c.toPicker = w.dateText("dtpBinCardTo");
    c.userName = w.userName;
    c.departmentName = workedDepartmentName(state, in.lookup);
    // The symbol is asked for currency kind `kCompanyCurrency` with id 0.
    c.currencySymbol = in.lookup.currencySymbol(kCompanyCurrency, 0);
    c.departmentId = std::to_string(state.intDepartmentID);
    c.companyId = std::to_string(state.intCompanyID);
    // A non-zero login department later restricts the company road's formula to that department.
    c.departmentLogin = state.intDepartmentID != 0;
    c.godown = chosen(w, "cboBinGdn");
    c.shop = chosen(w, "cbobinshop");
    c.item = chosen(w, "cboItem");
    c.godownId = chosenId(w, "cboBinGdn");
    c.godownName = chosenText(w, "cboBinGdn");
    c.shopId = chosenId(w, "cbobinshop");
    c.shopName = chosenText(w, "cbobinshop");
    c.itemId = chosenId(w, "cboItem");
    c.itemName = chosenText(w, "cboItem");
    c.headingSuffix = binCardHeadingSuffix(w);
    if (chosen(w, "cboBinCategory"))
        c.categoryClause = " And {aItem.ItemCategoryID} = " + chosenId(w, "cboBinCategory");
    // The heading then says "Active Items": the records must say the same.
    if (ticked(w, "chkbinactive")) c.activeClause = " And {aItem.Active} = 1";
    return c;
}

}  // namespace hq::reports
