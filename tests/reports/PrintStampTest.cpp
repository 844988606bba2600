// The printing time on a report's title: a 12-hour clock whose hour 0 reads 12 AM and hour 12 reads 12 PM.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <ostream>

#include "reports/PrintStamp.h"

namespace hq::reports {
namespace {

// One row pairs a wall-clock time with the exact suffix expected on the title for 15 June 2024.
struct StampCase {
    const char* name;
    int hour, minute, second;
    const char* stamp;
};

const StampCase kCases[] = {
    {"Midnight", 0, 0, 0, " - Printed on 15/06/2024 12:00:00 AM"},
    {"LastMinuteOfTheMorning", 11, 59, 59, " - Printed on 15/06/2024 11:59:59 AM"},
    {"Noon", 12, 0, 0, " - Printed on 15/06/2024 12:00:00 PM"},
    {"AfterNoon", 12, 30, 5, " - Printed on 15/06/2024 12:30:05 PM"},
    {"Afternoon", 13, 5, 9, " - Printed on 15/06/2024 01:05:09 PM"},
    {"LastSecondOfTheDay", 23, 59, 59, " - Printed on 15/06/2024 11:59:59 PM"},
};

// Lets gtest print a case as a zero-padded 24-hour time, for example 13, 5, 9 as "13:05:09".
void PrintTo(const StampCase& c, std::ostream* os) {
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", c.hour, c.minute, c.second);
    *os << time;
}

class PrintStampCases : public ::testing::TestWithParam<StampCase> {
  protected:
    // Resetting to an empty clock after each case keeps later tests from seeing the fixed time.
    ~PrintStampCases() override { setStampClock({}); }
};

TEST_P(PrintStampCases, TwelveHourClock) {
    const auto& c = GetParam();
    setStampClock([&c] {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so 124 and 5 give June 2024. A
        // tm_isdst of -1 lets mktime choose daylight saving, so the local hour comes back
        // unchanged.
        t.tm_year = 124, t.tm_mon = 5, t.tm_mday = 15;
        t.tm_hour = c.hour, t.tm_min = c.minute, t.tm_sec = c.second, t.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&t));
    });
    EXPECT_EQ(printedOnSuffix(), c.stamp);
}

INSTANTIATE_TEST_SUITE_P(Times, PrintStampCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hq::reports
