#include <cctype>
#include <cstdio>

#include "components/clsCoreDB.h"
#include "platform/db/QuotedText.h"
#include "reports/ItemStockReport.h"
#include "reports/ItemStockRun.h"
#include "scope/CurrencyConversion.h"

namespace hq::reports {
namespace {

// Two decimals at least, as "#0.00#" writes them, but every decimal the rate has up to ten: rounded to three,
// a rate of 3.6725 misstates a large stock value by hundreds.
std::string rateFormat(double rate) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10f", rate);
    std::string out = text;
    const auto point = out.find('.');
    while (out.size() > point + 3 && out.back() == '0') out.pop_back();
    return out;
}

}  // namespace

std::string displayCurrencyText(const BasHQReports& state) {
    auto& mutableState = const_cast<BasHQReports&>(state);
    const std::string symbol = state.intDepartmentID < 1
                                   ? scope::currencySymbol(6, 0, mutableState)
                                   : scope::currencySymbol(2, state.intDepartmentID, mutableState);
    return "DisplayCurrency;" + symbol + ";True";
}

std::string exchangeRateText(const BasHQReports& state) {
    auto& mutableState = const_cast<BasHQReports&>(state);
    if (state.intDepartmentID < 1) {
        components::clsCoreDB data;
        data.adocon = state.adocon;
        data.strTableName =
            "acompanymaster a, ExchangeRateDetail b  Where a.CompanyID = b.CompanyID And a.currencyid = "
            "b.CurrencyID "
            "and a.Companyid=" +
            std::to_string(state.intCompanyID);
        return "ExRate;" + data.fnreturnfield("sellingrate").toString() + ";true";
    }
    // Stock is valued in the inventory account's currency and each selling rate is the company currency one
    // unit buys, so a department sees value x rate(inventory) / rate(department): the factor from the
    // department's currency to the inventory's, which the report multiplies by.
    const auto inventory = scope::currencyIdByKind("I", state.intCompanyID, mutableState);
    const auto department = scope::currencyIdByKind("D", state.intDepartmentID, mutableState);
    return "ExRate;" + rateFormat(scope::conversionFactor(department, inventory, state)) + ";true";
}

std::string displayCurrencyText(const BasHQReports& state, ReportLookup& lookup) {
    const std::string symbol = state.intDepartmentID < 1 ? lookup.currencySymbol(6, 0)
                                                         : lookup.currencySymbol(2, state.intDepartmentID);
    return "DisplayCurrency;" + symbol + ";True";
}

std::string exchangeRateText(const BasHQReports& state, ReportLookup& lookup) {
    if (state.intDepartmentID < 1) return "ExRate;" + lookup.companySellingRate() + ";true";
    return "ExRate;" + rateFormat(lookup.departmentToInventoryFactor()) + ";true";
}

std::string formulaText(const std::string& text) {
    return db::doubledQuotes(text);
}

std::string locationStockPageUrl(const std::string& serverName, const std::string& loginName) {
    static const char* hex = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : loginName) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 15];
        }
    }
    return std::string("http") + "://" + serverName +
           "/ReportServer/Pages/ReportViewer.aspx?%2fTmd_Reports%2frptLocationwiseStock&rs%3aCommand=Render"
           "&LoginName=" +
           escaped;
}

std::string fnDepartmentIDs(const std::string& strtype) {
    auto connection = module().adocon;
    const std::string sql =
        strtype == "S" ? "select DepartmentID from aShops" : "select DepartmentID from aGodown";
    std::string list;
    auto rows = connection->execute(sql);
    for (; !rows->eof(); rows->moveNext()) {
        if (!list.empty()) list += ",";
        list += rows->field("DepartmentId").toString();
    }
    return list.empty() ? std::string() : "[" + list + "]";
}

}  // namespace hq::reports
