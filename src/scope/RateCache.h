#pragma once
// The currency rate cache in its serialised form: each currency id followed by ":", then "-", then each
// selling rate followed by ":", e.g. "1:3:-1:3.75:". The two lists are parallel.
#include <string>
#include <string_view>
#include <vector>

namespace hq::scope {

struct RateCache {
    std::vector<std::string> ids;
    std::vector<std::string> rates;

    // A blank text is an empty cache. Unpaired trailing entries of a damaged text are dropped so that the
    // lists stay parallel.
    static RateCache parse(std::string_view text);
    std::string serialise() const;

    bool contains(std::string_view id) const;
    // The rate of a currency; 0 when it is not cached or its rate text is not a number.
    double rateOf(long long currencyId) const;
};

// The shortest plain decimal text that reads back to the same double. Never in exponent form: the
// exponent's "-" would split the serialised cache in the wrong place.
std::string rateText(double rate);

}  // namespace hq::scope
