/*
 * Turns database values and outside text into comma-joined lists of decimal ids. Anything that is
 * not a whole number raises an HqError, so only digits and an optional minus sign reach the SQL.
 */
#include "scope/IdList.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "state/HqError.h"

namespace hq::scope {
namespace {

constexpr long kErrTypeMismatch = 13;

// Only spaces and tabs count as blanks, and an all-blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// from_chars must consume the whole text. Example: "12a", "+5" and a number beyond 64 bits fail,
// while "-3" passes.
bool parseWhole(std::string_view text, std::int64_t& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string idText(const db::Value& value) {
    if (value.isNull()) return {};
    if (value.isInteger()) return std::to_string(value.toInt());
    std::int64_t whole = 0;
    // A real counts only when it is finite and has no fraction. Example: 42.0 gives "42", while
    // 4.5 falls through to the error.
    if (value.isReal() && std::isfinite(value.toDouble()) && value.toDouble() == std::trunc(value.toDouble()))
        return std::to_string(static_cast<std::int64_t>(value.toDouble()));
    if (value.isText() && parseWhole(trimmed(value.toString()), whole)) return std::to_string(whole);
    throw HqError(kErrTypeMismatch, "hq.scope", "The id \"" + value.toString() + "\" is not a whole number.");
}

void appendId(std::string& list, const db::Value& value) {
    const std::string id = idText(value);
    if (id.empty()) return;
    if (!list.empty()) list += ",";
    list += id;
}

std::string checkedIdList(std::string_view text, std::string_view source) {
    std::string list;
    size_t start = 0;
    // The bound includes the end, so the piece after the last comma is checked too. Example: "1,
    // 2" gives "1,2", but "1,2," and an empty text leave an empty piece and raise the error.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        std::int64_t id = 0;
        if (!parseWhole(trimmed(text.substr(start, comma - start)), id))
            throw HqError(kErrTypeMismatch, std::string(source),
                          "The id list \"" + std::string(text) + "\" is not a comma-separated list of ids.");
        if (!list.empty()) list += ",";
        list += std::to_string(id);
        start = comma + 1;
    }
    return list;
}

}  // namespace hq::scope
