#include "reports/LocationMessages.h"

#include "reports/CriteriaAccess.h"
#include "window/frmInventrotyReports.h"

namespace hq::reports {

std::string selectShopMessage(const BasHQReports& state) {
    return state.blnAliasEnabled ? "Select " + state.strShopAlias : "Select Shop ";
}

std::string selectGodownMessage(const BasHQReports& state) {
    return state.blnAliasEnabled ? "Select " + state.strGodownAlias : "Select Godown ";
}

std::string godownOrShopMessage(const BasHQReports& state) {
    return state.blnAliasEnabled ? "Select " + state.strGodownAlias + " or " + state.strShopAlias
                                 : "Select Godown or Shop";
}

bool requireShop(frmInventrotyReports& window, const BasHQReports& state) {
    if (chosen(window, "cbobinshop")) return true;
    refuse(window, selectShopMessage(state), "cbobinshop");
    return false;
}

bool requireGodown(frmInventrotyReports& window, const BasHQReports& state) {
    if (chosen(window, "cboBinGdn")) return true;
    refuse(window, selectGodownMessage(state), "cboBinGdn");
    return false;
}

bool requireGodownOrShop(frmInventrotyReports& window, const BasHQReports& state) {
    if (chosen(window, "cboBinGdn") || chosen(window, "cbobinshop")) return true;
    refuse(window, godownOrShopMessage(state), "cboBinGdn");
    return false;
}

}  // namespace hq::reports
