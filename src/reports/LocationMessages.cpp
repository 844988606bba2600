/*
 * Builds the select-a-location messages, using the company's godown and shop aliases when aliases
 * are enabled, and the refusals returned when a required bin-card combo has nothing chosen.
 */
#include "reports/LocationMessages.h"

#include "reports/CriteriaAccess.h"

namespace hq::reports {

std::string selectShopMessage(const BasHQReports& state) {
    // With aliases on and a shop alias of "Store" the text is "Select Store"; without aliases it
    // is "Select Shop " with a trailing space.
    return state.blnAliasEnabled ? "Select " + state.strShopAlias : "Select Shop ";
}

std::string selectGodownMessage(const BasHQReports& state) {
    return state.blnAliasEnabled ? "Select " + state.strGodownAlias : "Select Godown ";
}

std::string godownOrShopMessage(const BasHQReports& state) {
    return state.blnAliasEnabled ? "Select " + state.strGodownAlias + " or " + state.strShopAlias
                                 : "Select Godown or Shop";
}

std::optional<Refusal> requireShop(const criteria::CriteriaSnapshot& w, const BasHQReports& state) {
    if (chosen(w, "cbobinshop")) return std::nullopt;
    return Refusal{selectShopMessage(state), "cbobinshop"};
}

std::optional<Refusal> requireGodown(const criteria::CriteriaSnapshot& w, const BasHQReports& state) {
    if (chosen(w, "cboBinGdn")) return std::nullopt;
    return Refusal{selectGodownMessage(state), "cboBinGdn"};
}

std::optional<Refusal> requireGodownOrShop(const criteria::CriteriaSnapshot& w, const BasHQReports& state) {
    if (chosen(w, "cboBinGdn") || chosen(w, "cbobinshop")) return std::nullopt;
    // When neither combo is chosen the focus goes to the godown combo.
    return Refusal{godownOrShopMessage(state), "cboBinGdn"};
}

}  // namespace hq::reports
