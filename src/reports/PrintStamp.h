#pragma once
// The printing time a report's title ends with: " - Printed on dd/mm/yyyy hh:mm:ss AM".
#include <chrono>
#include <functional>
#include <string>

namespace hq::reports {

using Clock = std::function<std::chrono::system_clock::time_point()>;

// The clock the stamp reads (the system clock unless a test installs another; empty restores it).
void setStampClock(Clock clock);

// " - Printed on " + the local date as dd/mm/yyyy + " " + the local time as hh:mm:ss AM/PM (12-hour).
std::string printedOnSuffix();

}  // namespace hq::reports
