/*
 * Holds the texts the stock requests share. These are the currency and exchange-rate parameters,
 * chosen by whether a department is logged in, the quoting of formula text, and the report
 * server's page address with its login name percent-escaped.
 */
#include <cctype>
#include <cstdio>

#include "platform/db/QuotedText.h"
#include "reports/ItemStockReport.h"
#include "reports/ItemStockRun.h"

namespace hq::reports {
namespace {

// Two decimals at least, as "#0.00#" writes them, but every decimal the rate has up to ten: rounded to three,
// a rate of 3.6725 misstates a large stock value by hundreds.
std::string rateFormat(double rate) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10f", rate);
    std::string out = text;
    // Trailing zeros go while more than two digits follow the point. 3.6725 prints as
    // "3.6725000000" and becomes "3.6725", and 2 becomes "2.00".
    const auto point = out.find('.');
    while (out.size() > point + 3 && out.back() == '0') out.pop_back();
    return out;
}

}  // namespace

std::string displayCurrencyText(const BasHQReports& state, ReportLookup& lookup) {
    // With no department (id below 1) the lookup gets currency kind 6 and id 0; a department gets
    // kind 2 with its own id.
    const std::string symbol = state.intDepartmentID < 1 ? lookup.currencySymbol(6, 0)
                                                         : lookup.currencySymbol(2, state.intDepartmentID);
    return "DisplayCurrency;" + symbol + ";True";
}

std::string exchangeRateText(const BasHQReports& state, ReportLookup& lookup) {
    if (state.intDepartmentID < 1) return "ExRate;" + lookup.companySellingRate() + ";true";
    // The company's selling rate is passed on as the lookup gives it; only a department's factor
    // is formatted here.
    return "ExRate;" + rateFormat(lookup.departmentToInventoryFactor()) + ";true";
}

std::string formulaText(const std::string& text) {
    return db::doubledQuotes(text);
}

std::string locationStockPageUrl(const std::string& serverName, const std::string& loginName) {
    static const char* hex = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : loginName) {
        // Unreserved characters stay, and every other byte becomes % with two upper-case hex
        // digits, so "a b" becomes "a%20b".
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

}  // namespace hq::reports
