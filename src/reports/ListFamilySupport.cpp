/*
 * displayCurrencyOfKind passes the department id only for currency kind 2, and withoutSuffix
 * strips one trailing suffix, so ("Stock - ", " - ") gives "Stock".
 */
#include "reports/ListFamilySupport.h"

namespace hq::reports {

std::string displayCurrencyOfKind(int kind, const BasHQReports& state, ReportLookup& lookup) {
    return "DisplayCurrency;" + lookup.currencySymbol(kind, kind == 2 ? state.intDepartmentID : 0) + ";True";
}

std::string withoutSuffix(std::string text, std::string_view suffix) {
    if (text.size() >= suffix.size() && std::string_view(text).substr(text.size() - suffix.size()) == suffix)
        text.erase(text.size() - suffix.size());
    return text;
}

}  // namespace hq::reports
