/*
 * Keeps the currency rate cache as two parallel lists of texts, ids and rates, and moves it to and
 * from its serialised form. parse splits the text at its first "-" and each half at ":", and
 * serialise writes the same shape back. contains and rateOf compare ids as whole numbers after
 * trimming the cached text, so a cached " 3" matches 3. rateText gives the rate text that goes
 * into the cache.
 */
#include "scope/RateCache.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace hq::scope {
namespace {

// Each ":" closes an entry, so "1:3:" gives "1" and "3" with no empty entry after the last colon,
// while "1::3" keeps the empty middle entry.
std::vector<std::string> splitEntries(std::string_view half) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < half.size()) {
        const size_t colon = half.find(':', start);
        if (colon == std::string_view::npos) {
            out.emplace_back(half.substr(start));  // no closing ":": still an entry
            break;
        }
        out.emplace_back(half.substr(start, colon - start));
        start = colon + 1;
    }
    return out;
}

// Strips blanks and tabs at both ends; an all-blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// True only when the whole trimmed text is a number equal to currencyId, so "3x" or an empty text
// never matches.
bool sameId(std::string_view cached, long long currencyId) {
    cached = trimmed(cached);
    long long value = 0;
    const auto [end, ec] = std::from_chars(cached.data(), cached.data() + cached.size(), value);
    return ec == std::errc() && end == cached.data() + cached.size() && value == currencyId;
}

}  // namespace

RateCache RateCache::parse(std::string_view text) {
    RateCache cache;
    text = trimmed(text);
    if (text.empty()) return cache;
    const size_t dash = text.find('-');  // ids are never negative: the first "-" is the separator
    cache.ids = splitEntries(text.substr(0, dash));
    if (dash != std::string_view::npos) cache.rates = splitEntries(text.substr(dash + 1));
    // With "1:3:-1:" two ids meet one rate, so only the pair for "1" is kept.
    const size_t pairs = std::min(cache.ids.size(), cache.rates.size());
    cache.ids.resize(pairs);
    cache.rates.resize(pairs);
    return cache;
}

std::string RateCache::serialise() const {
    std::string text;
    for (const auto& id : ids) text += id + ":";
    text += "-";
    for (const auto& rate : rates) text += rate + ":";
    return text;
}

bool RateCache::contains(std::string_view id) const {
    long long value = 0;
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (ec != std::errc() || end != id.data() + id.size()) return false;
    for (const auto& cached : ids)
        if (sameId(cached, value)) return true;
    return false;
}

double RateCache::rateOf(long long currencyId) const {
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!sameId(ids[i], currencyId)) continue;
        const std::string_view text = trimmed(rates[i]);
        double rate = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rate);
        return ec == std::errc() && end == text.data() + text.size() ? rate : 0.0;
    }
    return 0.0;
}

std::string rateText(double rate) {
    std::array<char, 400> buffer{};  // room for the longest fixed form of a double
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), rate, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace hq::scope
