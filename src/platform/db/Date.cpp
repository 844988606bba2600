/*
 * Converts dates through the std::chrono civil calendar for day arithmetic and formats them by
 * token. serial goes to days since the epoch through sys_days, and fromSerial comes back the same
 * way, so addDays needs no calendar rules of its own. addMonths counts in months and clamps the
 * day instead. fromIso accepts only the strict form and checks the result with isValid.
 */
#include "platform/Date.h"

#include <chrono>
#include <cstdio>

namespace hq {

bool Date::isLeap(int y) {
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int Date::daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 yields 0 days, so isValid rejects it without a separate month check.
    if (m < 1 || m > 12) return 0;
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

bool Date::isValid() const {
    return year >= 1 && year <= 9999 && day >= 1 && day <= daysInMonth(year, month);
}

std::optional<Date> Date::fromIso(std::string_view text) {
    // Exactly ten characters with dashes at offsets 4 and 7; signs and blanks fail the digit
    // check.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](size_t from, size_t n, int& out) {
        out = 0;
        for (size_t i = from; i < from + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    Date d;
    if (!digits(0, 4, d.year) || !digits(5, 2, d.month) || !digits(8, 2, d.day) || !d.isValid())
        return std::nullopt;
    return d;
}

Date Date::today() {
    // system_clock counts UTC, so this is the UTC calendar day.
    const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day ymd{now};
    return Date{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

std::string Date::format(std::string_view pattern) const {
    std::string out;
    char buf[8];
    for (size_t i = 0; i < pattern.size();) {
        auto starts = [&](std::string_view token) { return pattern.substr(i, token.size()) == token; };
        // Longer tokens are tried first so "mm" is not read as two "m": for year 7, month 3, day
        // 5, "d/m/yyyy" gives "5/3/0007".
        if (starts("yyyy")) {
            std::snprintf(buf, sizeof buf, "%04d", year);
            out += buf, i += 4;
        } else if (starts("mm")) {
            std::snprintf(buf, sizeof buf, "%02d", month);
            out += buf, i += 2;
        } else if (starts("dd")) {
            std::snprintf(buf, sizeof buf, "%02d", day);
            out += buf, i += 2;
        } else if (starts("m")) {
            out += std::to_string(month), i += 1;
        } else if (starts("d")) {
            out += std::to_string(day), i += 1;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

long Date::serial() const {
    using namespace std::chrono;
    const sys_days days{std::chrono::year{year} / std::chrono::month{unsigned(month)} /
                        std::chrono::day{unsigned(day)}};
    // Dates before the epoch give negative counts.
    return long(days.time_since_epoch().count());
}

Date Date::fromSerial(long days) {
    using namespace std::chrono;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    return Date{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

Date Date::addMonths(int n) const {
    // Months are counted from year 0: year 5, month 12 plus 1 gives 72, which is year 6, month 1.
    int total = year * 12 + (month - 1) + n;
    Date d{total / 12, total % 12 + 1, day};
    // The day is clamped to the month's length, so day 31 moved into a 30-day month becomes 30.
    if (d.day > daysInMonth(d.year, d.month)) d.day = daysInMonth(d.year, d.month);
    return d;
}

}  // namespace hq
