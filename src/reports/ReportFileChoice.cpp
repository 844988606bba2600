#include "reports/ReportFileChoice.h"

#include "reports/CriteriaAccess.h"
#include "reports/ForecastReports.h"
#include "reports/LocationMessages.h"
#include "window/frmInventrotyReports.h"

namespace hq::reports {
namespace {

using W = frmInventrotyReports;
using Choice = std::optional<FileChoice>;

Choice file(std::string path) {
    return FileChoice{std::move(path)};
}

// Before-steps: complete the criteria that "nothing chosen" stands for.
void stepA(W& w) {
    if (!chosen(w, "cboinvshop") && !ticked(w, "chkShopAll")) tick(w, "chkShopAll");
}
void stepB(W& w) {
    if (!anySelected(w, "lstHcategory") && !ticked(w, "chkHAll")) tick(w, "chkHAll");
}
void stepC(W& w, const BasHQReports& state) {
    auto& picker = w.picker("dtpInvValuation");
    if (!picker.value()) picker.setValue(state.ProcessDate);
}
void stepD(W& w) {
    if (!anySelected(w, "lstItemCategory") && !ticked(w, "chkAllItemCategory")) tick(w, "chkAllItemCategory");
}

// A file by the location chosen; where both are chosen the first pair wins.
Choice byLocation(const W& w, const char* winningCombo, const char* winningFile, const char* otherCombo,
                  const char* otherFile, std::string fallback = {}) {
    std::string path = std::move(fallback);
    if (chosen(w, otherCombo)) path = otherFile;
    if (chosen(w, winningCombo)) path = winningFile;
    if (path.empty()) return std::nullopt;
    return file(path);
}

Choice inv4File(const W& w) {
    const bool godown = chosen(w, "cboGodown"), shop = chosen(w, "cboinvshop");
    const bool category = anySelected(w, "lstHcategory"), all = ticked(w, "chkHAll");
    std::string path;
    if (!godown && !shop && !category) path = "\\Reports\\rptItems.rpt";
    if (!shop && !godown && category) path = "\\Reports\\rptitemwithcate.rpt";
    if (shop && (category || all)) path = "\\Reports\\rptshopitemwithcate.rpt";
    if (godown && (category || all)) path = "\\Reports\\rptgodownitemwithcate.rpt";
    if (path.empty()) return std::nullopt;
    return file(path);
}

Choice inv3File(const W& w) {
    const bool open = ticked(w, "chkopen");
    if (ticked(w, "chkShopAll"))
        return file(open ? "\\Reports\\rptItemPriceListHavingStock.rpt" : "\\Reports\\rptItemPriceList.rpt");
    return file(open ? "\\Reports\\rptShopItemPriceListHavingStock.rpt"
                     : "\\Reports\\rptShopItemPriceList.rpt");
}

}  // namespace

Choice forecastFile(W& w, const BasHQReports&) {
    if (!wholeDuration(w.textBox("txtDayMonth").text())) {
        refuse(w, "Enter Duration", "txtDayMonth");
        return std::nullopt;
    }
    if (!chosen(w, "cboDayMonth")) {
        refuse(w, "Select Day/Month", "cboDayMonth");
        return std::nullopt;
    }
    return file("\\Reports\\rptInventoryForecast.rpt");
}

Choice itemFlowFile(W& w, const BasHQReports&) {
    const bool location = chosen(w, "cboBinGdn") || chosen(w, "cbobinshop");
    if (!ticked(w, "chkCompanywise") && location)
        return byLocation(w, "cbobinshop", "\\Reports\\rptshopitemflowanalysis.rpt", "cboBinGdn",
                          "\\Reports\\rptgdnitemflowanalysis.rpt");
    if (!chosen(w, "cboDepartment") && !ticked(w, "chkCompanywise")) {
        refuse(w, "Select Department", "cboDepartment");
        return std::nullopt;
    }
    return file("\\Reports\\rptCompanyItemFlow.rpt");
}

Choice stockBalanceFile(W& w, const BasHQReports& state) {
    const bool allCategories = ticked(w, "chkbincatall"), allShops = ticked(w, "chkbinshopall");
    if (allCategories && allShops) return file("\\Reports\\rptStockBalancingCompanyWise.rpt");
    if (allCategories || chosen(w, "cboBinGdn")) return file("\\Reports\\rptStockBalancingGodownWise.rpt");
    if (allShops || chosen(w, "cbobinshop")) return file("\\Reports\\rptStockBalancingShopWise.rpt");
    // Nothing says which location to balance: ask for one rather than run whatever file came before.
    refuse(w, godownOrShopMessage(state), "cboBinGdn");
    return std::nullopt;
}

Choice itemMovementFile(W& w, const BasHQReports& state) {
    if (!requireGodownOrShop(w, state)) return std::nullopt;
    if (!chosen(w, "cboItem")) {
        refuse(w, "Select Item", "cboItem");
        return std::nullopt;
    }
    return byLocation(w, "cbobinshop", "\\Reports\\rptshopitemflowanalysis.rpt", "cboBinGdn",
                      "\\Reports\\rptgdnitemflowanalysis.rpt");
}

Choice itemStockFile(W& w, const BasHQReports& state) {
    stepB(w);
    std::string path = stockLadderFile(w, state);
    if (path.empty()) {
        // A shipment-wise report exists per godown or shop only; ask for one.
        refuse(w, godownOrShopMessage(state), "cboGodown");
        return std::nullopt;
    }
    return file(path);
}

FileRule fixedFile(const char* path) {
    return [path](W&, const BasHQReports&) { return file(path); };
}

FileRule shopRequired(const char* path) {
    return [path](W& w, const BasHQReports& s) { return requireShop(w, s) ? file(path) : std::nullopt; };
}

FileRule godownRequired(const char* path) {
    return [path](W& w, const BasHQReports& s) { return requireGodown(w, s) ? file(path) : std::nullopt; };
}

Choice browserRoad(W&, const BasHQReports&) {
    return file("");
}

Choice discountListFile(W& w, const BasHQReports&) {
    stepA(w);
    stepB(w);
    return file(ticked(w, "chkShopAll") ? "\\Reports\\rptDiscountList.rpt"
                                        : "\\Reports\\rptShopDiscountList.rpt");
}

Choice valuationSummaryFile(W& w, const BasHQReports& s) {
    stepC(w, s);
    stepB(w);
    return file("\\Reports\\rptTotalInventoryValueDateWise.rpt");
}

Choice inventoryAgeFile(W& w, const BasHQReports& s) {
    stepC(w, s);
    return file("\\Reports\\rptInventoryAgeing.rpt");
}

Choice priceListFile(W& w, const BasHQReports&) {
    stepA(w);
    stepB(w);
    return inv3File(w);
}

Choice itemDetailsFile(W& w, const BasHQReports&) {
    stepB(w);
    return inv4File(w);
}

Choice stockOutFile(W& w, const BasHQReports&) {
    stepB(w);
    return byLocation(w, "cboinvshop", "\\Reports\\rptshopstockout.rpt", "cboGodown",
                      "\\Reports\\rptgodownstockout.rpt", "\\Reports\\rptCompanyStockOut.rpt");
}

Choice binCardAuditFile(W& w, const BasHQReports&) {
    return byLocation(w, "cbobinshop", "\\Reports\\rptShopBincardaudit.rpt", "cboBinGdn",
                      "\\Reports\\rptGodownBincardaudit.rpt", "\\Reports\\rptCompanyBincardaudit.rpt");
}

Choice binCardCustomerFile(W& w, const BasHQReports& s) {
    if (!requireShop(w, s)) return std::nullopt;
    return byLocation(w, "cbobinshop", "\\Reports\\rptShopBinCardAuditCustWise.rpt", "cboBinGdn",
                      "\\Reports\\rptGodownBincardaudit.rpt");
}

Choice serialStockFile(W& w, const BasHQReports&) {
    // No location: the request still goes on, and its family asks for one before anything runs.
    return byLocation(w, "cboGodown", "\\Reports\\rptserialnoitemsgodownstock.rpt", "cboinvshop",
                      "\\Reports\\rptserialnoitemsshopstock.rpt", "\\Reports\\rptserialnoitemsshopstock.rpt");
}

Choice serialIssueFile(W& w, const BasHQReports&) {
    return byLocation(w, "cboGodown", "\\Reports\\rptserialnoitemsissuedgodownstock.rpt", "cboinvshop",
                      "\\Reports\\rptserialnoitemsissuedshopstock.rpt",
                      "\\Reports\\rptserialnoitemsissuedshopstock.rpt");
}

Choice itemExpiryFile(W& w, const BasHQReports&) {
    return file(chosen(w, "cboinvshop") || chosen(w, "cboGodown") ? "\\reports\\rptItemExpiryLocationWise.rpt"
                                                                  : "\\reports\\rptItemExpiryPandC.rpt");
}

Choice stockOutForecastFile(W& w, const BasHQReports&) {
    stepB(w);
    return file("\\Reports\\rptStockOutItemsForecasting.rpt");
}

Choice purchaseSalesFile(W& w, const BasHQReports&) {
    stepD(w);
    return file("\\Reports\\rptPurchaseandSalesItemwise.rpt");
}

}  // namespace hq::reports
