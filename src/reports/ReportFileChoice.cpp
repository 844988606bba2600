/*
 * Supplies the file rules the report catalogue attaches to reports. Each rule pairs completion
 * steps with a chooser. The steps write defaults, such as an "All" tick or a valuation date, back
 * to the panel. The chooser reads the criteria snapshot and login state and returns one of three
 * results: a file path, a Refusal with a message and control name, or NothingToProduce. Shared
 * helpers build the rules, use byLocation to pick a shop, godown or fallback file, and turn a
 * missing path into NothingToProduce with no message.
 */
#include "reports/ReportFileChoice.h"

#include "reports/CriteriaAccess.h"
#include "reports/ForecastReports.h"
#include "reports/LocationMessages.h"

namespace hq::reports {
namespace {

using Snapshot = criteria::CriteriaSnapshot;
using criteria::Completions;

FileDecision file(std::string path) {
    return FileChoice{std::move(path)};
}

// Completions: what "nothing chosen" stands for.
Completions tickWhen(bool condition, const char* checkBox) {
    Completions out;
    if (condition) out.ticks.emplace_back(checkBox);
    return out;
}
// Steps A, B and D each tick their "All" box only when nothing is selected in the paired control
// and that box is still clear.
Completions stepA(const Snapshot& w, const BasHQReports&) {
    return tickWhen(!chosen(w, "cboinvshop") && !ticked(w, "chkShopAll"), "chkShopAll");
}
Completions stepB(const Snapshot& w, const BasHQReports&) {
    return tickWhen(!anySelected(w, "lstHcategory") && !ticked(w, "chkHAll"), "chkHAll");
}
Completions stepC(const Snapshot& w, const BasHQReports& state) {
    Completions out;
    // Fills the valuation date with the login ProcessDate only when the picker holds no date; a
    // date already set is left alone.
    if (!w.date("dtpInvValuation")) out.dates.emplace_back("dtpInvValuation", state.ProcessDate);
    return out;
}
Completions stepD(const Snapshot& w, const BasHQReports&) {
    return tickWhen(!anySelected(w, "lstItemCategory") && !ticked(w, "chkAllItemCategory"),
                    "chkAllItemCategory");
}

// Completion steps run in list order, so with {stepC, stepB} the date is written before the
// category tick is decided.
FileRule rule(std::vector<CompletionStep> completions, FileChooser choose) {
    return FileRule{std::move(completions), std::move(choose)};
}
FileRule rule(FileChooser choose) {
    return FileRule{{}, std::move(choose)};
}

// A file by the location chosen; where both are chosen the first pair wins. Nothing chosen and no fallback:
// no report, and no message either.
std::optional<std::string> byLocation(const Snapshot& w, const char* winningCombo, const char* winningFile,
                                      const char* otherCombo, const char* otherFile,
                                      std::string fallback = {}) {
    // Later assignments overwrite earlier ones: fallback, then other, then winning. With both
    // combos chosen the winning file stays. With neither, the fallback is used, and with the
    // default empty fallback the result is nullopt.
    std::string path = std::move(fallback);
    if (chosen(w, otherCombo)) path = otherFile;
    if (chosen(w, winningCombo)) path = winningFile;
    if (path.empty()) return std::nullopt;
    return path;
}

FileDecision silentlyNothing() {
    return NothingToProduce{};
}

FileDecision fileOrNothing(const std::optional<std::string>& path) {
    return path ? file(*path) : silentlyNothing();
}

FileDecision inv4File(const Snapshot& w, const BasHQReports&) {
    const bool godown = chosen(w, "cboGodown"), shop = chosen(w, "cboinvshop");
    const bool category = anySelected(w, "lstHcategory"), all = ticked(w, "chkHAll");
    std::string path;
    // Each later matching line overrides the ones above. Nothing chosen and no category gives
    // rptItems, even with chkHAll ticked. Shop and godown both chosen with a category end on the
    // godown file. A shop alone, with no category and chkHAll clear, matches no line and produces
    // nothing.
    if (!godown && !shop && !category) path = "\\Reports\\rptItems.rpt";
    if (!shop && !godown && category) path = "\\Reports\\rptitemwithcate.rpt";
    if (shop && (category || all)) path = "\\Reports\\rptshopitemwithcate.rpt";
    if (godown && (category || all)) path = "\\Reports\\rptgodownitemwithcate.rpt";
    if (path.empty()) return silentlyNothing();
    return file(path);
}

FileDecision inv3File(const Snapshot& w, const BasHQReports&) {
    // chkShopAll picks the company-wide pair over the shop pair, and chkopen picks the
    // having-stock variant within that pair, giving four files.
    const bool open = ticked(w, "chkopen");
    if (ticked(w, "chkShopAll"))
        return file(open ? "\\Reports\\rptItemPriceListHavingStock.rpt" : "\\Reports\\rptItemPriceList.rpt");
    return file(open ? "\\Reports\\rptShopItemPriceListHavingStock.rpt"
                     : "\\Reports\\rptShopItemPriceList.rpt");
}

}  // namespace

FileRule forecastFile() {
    return rule([](const Snapshot& w, const BasHQReports&) -> FileDecision {
        // The duration is checked before the unit, so when both are missing the refusal points at
        // txtDayMonth.
        if (!wholeDuration(w.text("txtDayMonth"))) return Refusal{"Enter Duration", "txtDayMonth"};
        if (!chosen(w, "cboDayMonth")) return Refusal{"Select Day/Month", "cboDayMonth"};
        return file("\\Reports\\rptInventoryForecast.rpt");
    });
}

FileRule itemFlowFile() {
    return rule([](const Snapshot& w, const BasHQReports&) -> FileDecision {
        const bool location = chosen(w, "cboBinGdn") || chosen(w, "cbobinshop");
        // Not company-wise with a bin location chosen returns a location file. Since location is
        // true here, byLocation always yields a path, and the shop file wins when both are chosen.
        // Ticking company-wise skips the department check.
        if (!ticked(w, "chkCompanywise") && location)
            return fileOrNothing(byLocation(w, "cbobinshop", "\\Reports\\rptshopitemflowanalysis.rpt",
                                            "cboBinGdn", "\\Reports\\rptgdnitemflowanalysis.rpt"));
        if (!chosen(w, "cboDepartment") && !ticked(w, "chkCompanywise"))
            return Refusal{"Select Department", "cboDepartment"};
        return file("\\Reports\\rptCompanyItemFlow.rpt");
    });
}

FileRule stockBalanceFile() {
    return rule([](const Snapshot& w, const BasHQReports& state) -> FileDecision {
        const bool allCategories = ticked(w, "chkbincatall"), allShops = ticked(w, "chkbinshopall");
        // The tests run company, then godown, then shop. chkbincatall alone gives the godown file
        // even when a shop is chosen. The shop file needs chkbincatall clear and no godown chosen.
        if (allCategories && allShops) return file("\\Reports\\rptStockBalancingCompanyWise.rpt");
        if (allCategories || chosen(w, "cboBinGdn"))
            return file("\\Reports\\rptStockBalancingGodownWise.rpt");
        if (allShops || chosen(w, "cbobinshop")) return file("\\Reports\\rptStockBalancingShopWise.rpt");
        // Nothing says which location to balance: ask for one rather than run whatever file came before.
        return Refusal{godownOrShopMessage(state), "cboBinGdn"};
    });
}

FileRule itemMovementFile() {
    return rule([](const Snapshot& w, const BasHQReports& state) -> FileDecision {
        // The location is checked before the item, so when both are missing the location refusal
        // comes first.
        if (auto refusal = requireGodownOrShop(w, state)) return *refusal;
        if (!chosen(w, "cboItem")) return Refusal{"Select Item", "cboItem"};
        return fileOrNothing(byLocation(w, "cbobinshop", "\\Reports\\rptshopitemflowanalysis.rpt",
                                        "cboBinGdn", "\\Reports\\rptgdnitemflowanalysis.rpt"));
    });
}

FileRule itemStockFile() {
    return rule({stepB}, [](const Snapshot& w, const BasHQReports& state) -> FileDecision {
        std::string path = stockLadderFile(w, state);
        // A shipment-wise report exists per godown or shop only; ask for one.
        if (path.empty()) return Refusal{godownOrShopMessage(state), "cboGodown"};
        return file(path);
    });
}

FileRule fixedFile(const char* path) {
    // The lambda keeps the pointer, not a copy of the text, so path must outlive the rule; the
    // catalogue passes string literals.
    return rule([path](const Snapshot&, const BasHQReports&) { return file(path); });
}

FileRule shopRequired(const char* path) {
    return rule([path](const Snapshot& w, const BasHQReports& s) -> FileDecision {
        if (auto refusal = requireShop(w, s)) return *refusal;
        return file(path);
    });
}

FileRule godownRequired(const char* path) {
    return rule([path](const Snapshot& w, const BasHQReports& s) -> FileDecision {
        if (auto refusal = requireGodown(w, s)) return *refusal;
        return file(path);
    });
}

FileRule browserRoad() {
    // Always returns a FileChoice with an empty file, which the FileChoice comment marks as the
    // browser road.
    return fixedFile("");
}

FileRule discountListFile() {
    // Only chkShopAll decides the file. stepA ticks it when no shop is chosen, so an empty shop
    // combo leads to the company discount list.
    return rule({stepA, stepB}, [](const Snapshot& w, const BasHQReports&) {
        return file(ticked(w, "chkShopAll") ? "\\Reports\\rptDiscountList.rpt"
                                            : "\\Reports\\rptShopDiscountList.rpt");
    });
}

FileRule valuationSummaryFile() {
    return rule({stepC, stepB}, [](const Snapshot&, const BasHQReports&) {
        return file("\\Reports\\rptTotalInventoryValueDateWise.rpt");
    });
}

FileRule inventoryAgeFile() {
    return rule({stepC}, [](const Snapshot&, const BasHQReports&) {
        return file("\\Reports\\rptInventoryAgeing.rpt");
    });
}

FileRule priceListFile() {
    return rule({stepA, stepB}, inv3File);
}

FileRule itemDetailsFile() {
    return rule({stepB}, inv4File);
}

FileRule stockOutFile() {
    // Shop wins over godown and the company file is the fallback, so this rule always returns a
    // file; both combos chosen give rptshopstockout.
    return rule({stepB}, [](const Snapshot& w, const BasHQReports&) {
        return fileOrNothing(byLocation(w, "cboinvshop", "\\Reports\\rptshopstockout.rpt", "cboGodown",
                                        "\\Reports\\rptgodownstockout.rpt",
                                        "\\Reports\\rptCompanyStockOut.rpt"));
    });
}

FileRule binCardAuditFile() {
    return rule([](const Snapshot& w, const BasHQReports&) {
        // Same pattern on the bin-card combos, with the company audit file as the fallback.
        return fileOrNothing(byLocation(w, "cbobinshop", "\\Reports\\rptShopBincardaudit.rpt", "cboBinGdn",
                                        "\\Reports\\rptGodownBincardaudit.rpt",
                                        "\\Reports\\rptCompanyBincardaudit.rpt"));
    });
}

FileRule binCardCustomerFile() {
    return rule([](const Snapshot& w, const BasHQReports& s) -> FileDecision {
        // There is no fallback here: if neither bin combo reads as chosen once requireShop passes,
        // the result is NothingToProduce.
        if (auto refusal = requireShop(w, s)) return *refusal;
        return fileOrNothing(byLocation(w, "cbobinshop", "\\Reports\\rptShopBinCardAuditCustWise.rpt",
                                        "cboBinGdn", "\\Reports\\rptGodownBincardaudit.rpt"));
    });
}

FileRule serialStockFile() {
    // No location: the request still goes on, and its family asks for one before anything runs.
    return rule([](const Snapshot& w, const BasHQReports&) {
        // Here the godown combo wins over the shop, and the fallback is the shop file, so
        // byLocation never returns nullopt.
        return fileOrNothing(byLocation(w, "cboGodown", "\\Reports\\rptserialnoitemsgodownstock.rpt",
                                        "cboinvshop", "\\Reports\\rptserialnoitemsshopstock.rpt",
                                        "\\Reports\\rptserialnoitemsshopstock.rpt"));
    });
}

FileRule serialIssueFile() {
    return rule([](const Snapshot& w, const BasHQReports&) {
        return fileOrNothing(byLocation(w, "cboGodown", "\\Reports\\rptserialnoitemsissuedgodownstock.rpt",
                                        "cboinvshop", "\\Reports\\rptserialnoitemsissuedshopstock.rpt",
                                        "\\Reports\\rptserialnoitemsissuedshopstock.rpt"));
    });
}

FileRule itemExpiryFile() {
    return rule([](const Snapshot& w, const BasHQReports&) {
        // Either inventory combo chosen selects the location-wise file; neither chosen selects the
        // other one.
        return file(chosen(w, "cboinvshop") || chosen(w, "cboGodown")
                        ? "\\reports\\rptItemExpiryLocationWise.rpt"
                        : "\\reports\\rptItemExpiryPandC.rpt");
    });
}

FileRule stockOutForecastFile() {
    return rule({stepB}, [](const Snapshot&, const BasHQReports&) {
        return file("\\Reports\\rptStockOutItemsForecasting.rpt");
    });
}

FileRule purchaseSalesFile() {
    // stepD ticks chkAllItemCategory when no item category is selected; the file itself never
    // varies.
    return rule({stepD}, [](const Snapshot&, const BasHQReports&) {
        return file("\\Reports\\rptPurchaseandSalesItemwise.rpt");
    });
}

}  // namespace hq::reports
