#pragma once
// Currencies of the suite's parties: the selling-rate cache that report values are converted with, a
// party's currency id, a currency's symbol, and the conversion factor between two cached currencies.
#include <cstdint>
#include <string>
#include <string_view>

#include "state/BasHQReports.h"

namespace hq::scope {

// Adds the currency of a party to the serialised rate cache and returns the new text, which is also
// written back to `cache`. Kinds (any case): "V" vendor, "C" customer, "D" department, "A" account,
// "Z" company, "B" cash group, "I" inventory account. A party without an exchange rate, or a currency that
// is already cached, leaves the text as it was. An unknown kind is an HqError.
std::string rateCacheAdd(std::string& cache, std::string_view kind, std::int32_t id,
                         BasHQReports& state = module());

// The load's priming: the company's cash group, company and inventory-account currencies, read afresh.
void primeCurrencyCache(BasHQReports& state = module());

// A party's currency id for the kinds "Z", "D", "V", "A", "I" (any case); 0 when the party has none.
std::int16_t currencyIdByKind(std::string_view kind, std::int32_t id, BasHQReports& state = module());

// The symbol of a party's currency: 1 company, 2 department, 3 vendor, 4 account, 5 customer, 6 inventory
// account (id unused). Empty when the party or its currency is not found.
std::string currencySymbol(std::int16_t kind, std::int32_t id, BasHQReports& state = module());

// Factor from currency A to currency B by the module's cache: rate(B) / rate(A), or 1 when either rate is
// 0 or not cached.
double conversionFactor(std::int16_t currencyA, std::int16_t currencyB, const BasHQReports& state = module());

}  // namespace hq::scope
