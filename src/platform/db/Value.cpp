/*
 * Implements Value's conversions over its four-way variant. Numbers convert directly, and a text
 * is parsed only when all of it, trimmed, is a number. Every other case falls back to 0, 0.0, ""
 * or false. toDate accepts two shapes of date text and hands the ISO part to Date::fromIso.
 */
#include "platform/db/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace hq::db {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A text counts as a number only when all of it is one (blanks around it allowed), as a variant
// conversion would accept it.
std::optional<double> parseNumber(std::string_view text) {
    const std::string_view t = trimmed(text);
    if (t.empty()) return std::nullopt;
    std::string copy(t);
    char* end = nullptr;
    // strtod needs a terminated string, hence the copy. end must reach the copy's end, so "12abc"
    // is no number. "inf", or an overflow to infinity, is refused by the isfinite test.
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::int64_t roundHalfAway(double v) {
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<std::int64_t>(std::llround(v));
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

void Value::setText(std::string_view v) {
    // When the Value already holds a text, the held string's capacity is reused; the row reader
    // relies on this.
    if (auto* s = std::get_if<std::string>(&data_)) {
        s->assign(v.data(), v.size());
    } else {
        data_ = std::string(v);
    }
}

std::int64_t Value::toInt() const {
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return *i;
    if (const auto* d = std::get_if<double>(&data_)) return roundHalfAway(*d);
    if (const auto* s = std::get_if<std::string>(&data_)) {
        if (auto v = parseNumber(*s)) return roundHalfAway(*v);
    }
    return 0;
}

double Value::toDouble() const {
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&data_)) return *d;
    if (const auto* s = std::get_if<std::string>(&data_)) return parseNumber(*s).value_or(0.0);
    return 0.0;
}

std::string Value::toString() const {
    if (const auto* s = std::get_if<std::string>(&data_)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&data_)) {
        char buf[32];
        // to_chars without a format writes the shortest text that reads back as the same double.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);
        return std::string(buf, end);
    }
    return {};
}

bool Value::toBool() const {
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return *i != 0;
    if (const auto* d = std::get_if<double>(&data_)) return *d != 0.0;
    if (const auto* s = std::get_if<std::string>(&data_)) {
        const std::string_view t = trimmed(*s);
        if (equalsNoCase(t, "true")) return true;
        // Any non-zero number text counts as true, so "-1" and " 2 " both do; "false" and other
        // words end as false.
        if (auto v = parseNumber(t)) return *v != 0.0;
    }
    return false;
}

std::optional<Date> Value::toDate() const {
    const auto* s = std::get_if<std::string>(&data_);
    if (!s) return std::nullopt;
    const std::string_view t = trimmed(*s);
    // Eight digits are read as year, month and day and rejoined with dashes for fromIso.
    if (t.size() == 8 && t.find_first_not_of("0123456789") == std::string_view::npos) {
        std::string iso = std::string(t.substr(0, 4)) + "-" + std::string(t.substr(4, 2)) + "-" +
                          std::string(t.substr(6, 2));
        return Date::fromIso(iso);
    }
    // With ten or more characters, the first ten are passed on when the text ends there or a space
    // or 'T' follows. A date with a time after it thus keeps only its date part.
    if (t.size() >= 10 && (t.size() == 10 || t[10] == ' ' || t[10] == 'T'))
        return Date::fromIso(t.substr(0, 10));
    return std::nullopt;
}

}  // namespace hq::db
