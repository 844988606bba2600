/*
 * Reads the report window's current choices and the module state into a FetchCriteria for the
 * query builder. A combo adds a restriction only when one of its entries is selected; otherwise
 * the field stays empty and the query leaves that restriction out. Both dates come from the
 * pickers as yyyymmdd text.
 */
#include "fetch/FetchQueries.h"
#include "state/BasHQReports.h"
#include "window/frmInventrotyReports.h"

namespace hq::fetch {

namespace {

// With nothing selected (listIndex -1) there is no id; otherwise the result is the selected
// entry's item data, narrowed to int.
std::optional<int> chosenId(const frmInventrotyReports& w, std::string_view name) {
    const auto& combo = w.combo(name);
    if (combo.listIndex() < 0) return std::nullopt;
    return static_cast<int>(combo.itemData(combo.listIndex()));
}

// A picker whose box is cleared still shows a date; that is the bound the user sees.
std::string pickerDate(const frmInventrotyReports& w, std::string_view name) {
    const auto& picker = w.picker(name);
    return picker.value().value_or(picker.shownDate()).format("yyyymmdd");
}

}  // namespace

FetchCriteria readFetchCriteria(const frmInventrotyReports& w, std::string column, std::string text) {
    const auto& state = module();
    FetchCriteria c;
    c.report = w.strCurrentReport;
    c.column = std::move(column);
    c.text = std::move(text);
    c.categoryId = chosenId(w, "cboBinCategory");
    // The brand is the entry's text, not its item data.
    if (w.combo("cboBrand").listIndex() >= 0) c.brand = w.combo("cboBrand").text();
    c.vendorId = chosenId(w, "cboVendor");
    c.binGodownId = chosenId(w, "cboBinGdn");
    c.binShopId = chosenId(w, "cbobinshop");
    c.invShopId = chosenId(w, "cboinvshop");
    c.godownId = chosenId(w, "cboGodown");
    c.fromDate = pickerDate(w, "dtpBinCardFrom");
    c.toDate = pickerDate(w, "dtpBinCardTo");
    // Only a check value of exactly 1 counts as checked.
    c.activeItems = w.check("chkActive").value() == 1;
    c.companyId = state.intCompanyID;
    c.departmentId = state.intDepartmentID;
    c.categoryCondition = state.strCategoryCondition;
    return c;
}

}  // namespace hq::fetch
