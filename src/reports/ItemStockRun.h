#pragma once
// One item stock request while it is built: the criteria read once, the request growing, the formula.
#include <string>

#include "reports/FamilyInput.h"

namespace hq::reports {

struct ItemStockRun {
    const FamilyInput& in;
    const criteria::CriteriaSnapshot& panel;
    EngineRequest out;
    std::string formula;
    std::string brandClause;  // " and {aitem.brand}='...'" or empty
    std::string userName;
    std::string departmentName;
    std::string categoryIds;
    std::string categoryNames;
    bool categories = false;  // categories are selected (else all categories are asked for)
    bool negative = false, opening = false, shipment = false, stockItems = false, locationWise = false;

    const BasHQReports& state() const { return in.state; }
    void param(int slot, const std::string& text) { out.param(slot, text); }
    // Every piece lands after the ones before.
    void appendTitle(const std::string& piece) { out.appendTitle(piece); }
};

void godownRoad(ItemStockRun& run);
void shopRoad(ItemStockRun& run);
void companyRoad(ItemStockRun& run);
void locationRoad(ItemStockRun& run);

// "DisplayCurrency;..;True" and "ExRate;..;true" in the company's or the login department's currency.
std::string displayCurrencyText(const BasHQReports& state, ReportLookup& lookup);
std::string exchangeRateText(const BasHQReports& state, ReportLookup& lookup);

// A text inside single quotes of a formula, its quotes doubled.
std::string formulaText(const std::string& text);

}  // namespace hq::reports
