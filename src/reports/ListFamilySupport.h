#pragma once
// Small texts the valuation, price-list, item-list and stock-out families share.
#include <string>
#include <string_view>

#include "reports/FamilyInput.h"
#include "state/BasHQReports.h"

namespace hq::reports {

// "DisplayCurrency;" + the symbol of the currency kind asked for + ";True".
std::string displayCurrencyOfKind(int kind, const BasHQReports& state, ReportLookup& lookup);

// The text without the suffix when it ends with it.
std::string withoutSuffix(std::string text, std::string_view suffix);

// Writes parameter fields, title pieces and the formula on the request a family returns, with its input
// at hand.
struct FamilyWriter {
    const FamilyInput& in;
    EngineRequest& out;
    void param(int slot, const std::string& text) const { out.param(slot, text); }
    void appendTitle(const std::string& piece) const { out.appendTitle(piece); }
    void title(const std::string& text) const { out.title = text; }
    void reportFile(const std::string& relativePath) const { out.file = relativePath; }
    void formula(const std::string& text) const { out.formula(text); }
};

}  // namespace hq::reports
