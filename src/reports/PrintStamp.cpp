/*
 * Formats the print-time suffix of report titles from a replaceable clock held in a function-local
 * static; printedOnSuffix reads the system clock when the stored function is empty.
 */
#include "reports/PrintStamp.h"

#include <ctime>
#include <string>

namespace hq::reports {
namespace {

Clock& clock() {
    static Clock current;
    return current;
}

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

void setStampClock(Clock c) {
    clock() = std::move(c);
}

std::string printedOnSuffix() {
    const auto now = clock() ? clock()() : std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Hours 0 and 12 both show as 12, so 00:05 prints 12:05 AM and 13:05 prints 01:05 PM.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return " - Printed on " + twoDigits(local.tm_mday) + "/" + twoDigits(local.tm_mon + 1) + "/" +
           std::to_string(local.tm_year + 1900) + " " + twoDigits(hour12) + ":" + twoDigits(local.tm_min) +
           ":" + twoDigits(local.tm_sec) + (local.tm_hour < 12 ? " AM" : " PM");
}

}  // namespace hq::reports
