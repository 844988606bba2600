/*
 * Turns database values into report text by format name and fills {Name} placeholders from
 * parameter fields. Numbers are formatted from their digits with a fixed pattern, with no locale
 * involved.
 */
#include "platform/engine/ValueFormat.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/ParameterFields.h"

namespace hq::engine {
namespace {

// Puts a comma before every third digit counted from the right. 1234567 has seven digits, so
// commas go before the 2 and the 5, giving "1,234,567"; the sign is taken off first and put back
// in front.
std::string grouped(long long whole) {
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return (whole < 0 ? "-" : "") + out;
}

std::string amount(double v) {
    // Rounds to whole cents first: -1234.5 gives -123450 cents, whole -1234 and fraction 50, so
    // "-1,234.50".
    const long long cents = std::llround(v * 100.0);
    const long long whole = cents / 100;
    const long long frac = std::llabs(cents % 100);
    char tail[8];
    std::snprintf(tail, sizeof tail, ".%02lld", frac);
    // For -0.5 the whole part is 0 and carries no sign, so the minus is added here to give
    // "-0.50".
    std::string sign = cents < 0 && whole == 0 ? "-" : "";
    return sign + grouped(whole) + tail;
}

std::string date(const std::string& iso) {
    // Only "YYYY-MM-DD…" is rewritten, e.g. "2024-03-31" to "31/03/2024"; anything after the tenth
    // character is dropped and other texts pass unchanged.
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-') return iso;
    return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
}

}  // namespace

std::string formatValue(const db::Value& value, const std::string& format) {
    if (value.isNull()) return "";
    if (format == "integer") return grouped(value.toInt());
    // Batch, document and other numbers that name something print as they are keyed, without separators.
    if (format == "id") return value.isText() ? value.toString() : std::to_string(value.toInt());
    if (format == "number") return amount(value.toDouble());
    if (format == "date") return date(value.toString());
    return value.toString();
}

std::string expandParameters(const std::string& text, const ParameterFields& fields) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto open = text.find('{', pos);
        // With no '{', or a '{' with no '}' after it, the rest is copied as it is.
        const auto close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) {
            out += text.substr(pos);
            break;
        }
        out += text.substr(pos, open - pos);
        out += fields.value(text.substr(open + 1, close - open - 1)).value_or("");
        pos = close + 1;
    }
    return out;
}

}  // namespace hq::engine
