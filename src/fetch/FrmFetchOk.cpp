// Taking the chosen item: OK, Enter or a double click on the grid write the current row into the report
// window's item chooser for the reports that take one item; Close leaves it as it was.
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "fetch/FrmFetch.h"
#include "state/LogError.h"
#include "window/frmInventrotyReports.h"

namespace hq {

namespace {

constexpr std::array<std::string_view, 2> kPriceItemReports{"ItmPriceGdn", "inv3"};
constexpr std::array<std::string_view, 11> kItemReports{
    "StockBal",      "InvAge",      "SERV10", "billdisc", "InvForecast(advncd)", "InvForeCast", "inv11",
    "Godownlocwise", "shoplocwise", "inv10",  "inv8"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& reports, const std::string& report) {
    for (auto r : reports)
        if (r == report) return true;
    return false;
}

// The item id in column 0 of the row, or 0 when the row holds none.
long itemIdOf(const forms::Grid& grid, int row) {
    if (row < grid.fixedRows() || row >= grid.rows() || grid.cols() < 1) return 0;
    const std::string& text = grid.textMatrix(row, 0);
    long id = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || ptr != text.data() + text.size()) return 0;
    return id;
}

}  // namespace

void FrmFetch::cmdOk_Click(const char* procedure) {
    try {
        writeChosenItem();
        unload();
    } catch (...) {
        logCurrentError(name(), procedure);
    }
}

void FrmFetch::writeChosenItem() {
    const auto& grid = flexMaster();
    const long id = itemIdOf(grid, grid.row());
    if (id <= 0 || id > INT32_MAX || !owner_ || grid.cols() < 3) return;
    const std::string& report = owner_->strCurrentReport;
    const char* target = listed(kPriceItemReports, report) ? "cbopriceitem"
                         : listed(kItemReports, report)    ? "cboItem"
                                                           : nullptr;
    if (!target) return;
    auto& chooser = owner_->combo(target);
    chooser.clear();
    const int at = chooser.addItem(grid.textMatrix(grid.row(), 2));
    chooser.setItemData(at, static_cast<std::int32_t>(id));
    chooser.setListIndex(at);
}

void FrmFetch::CmdClose_Click() {
    try {
        unload();
    } catch (...) {
        logCurrentError(name(), "CmdClose_Click");
    }
}

}  // namespace hq
