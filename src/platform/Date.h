#pragma once
// A calendar date without time or zone, as the suite's business dates are. Formatting is explicit (never the
// locale): the patterns the module uses are built from the tokens yyyy, mm, dd, m, d.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace hq {

struct Date {
    int year = 1900;
    int month = 1;
    int day = 1;

    auto operator<=>(const Date&) const = default;

    // "YYYY-MM-DD"; nullopt for anything else or an impossible date.
    static std::optional<Date> fromIso(std::string_view text);
    static Date today();
    std::string toIso() const { return format("yyyy-mm-dd"); }

    // Tokens: yyyy (4-digit year), mm / dd (2 digits), m / d (no leading zero); anything else is copied.
    std::string format(std::string_view pattern) const;

    static bool isLeap(int year);
    static int daysInMonth(int year, int month);
    bool isValid() const;

    // Days since 1970-01-01 (negative before), for differences and adding days.
    long serial() const;
    static Date fromSerial(long days);
    Date addDays(long n) const { return fromSerial(serial() + n); }
    // Month and year arithmetic clamp the day to the month's end (31 Jan + 1 month = 28/29 Feb).
    Date addMonths(int n) const;
    Date addYears(int n) const { return addMonths(12 * n); }
};

}  // namespace hq
