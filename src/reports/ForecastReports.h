#pragma once
// The forecasting reports: stock running out within a duration, the advanced forecast from the daily sales
// of the last 30 days, and the shop items falling below their reorder level as on a date.
#include <optional>
#include <string>

#include "platform/Date.h"
#include "reports/FamilyInput.h"

namespace hq::reports {

RequestValue buildForecastReport(const FamilyInput& in);

// The day-of-month header of the advanced forecast: the 30 days before the forecast date, newest first,
// each as three blanks and two digits.
std::string forecastDayHeader(const Date& forecastDate);

// The duration typed in the box: a whole number from 1 to kLongestDuration, blanks around it allowed. A
// fraction, an exponent, a sign, "nan", "inf" or a number out of range is no duration.
constexpr long kLongestDuration = 9999;
std::optional<long> wholeDuration(const std::string& typed);

}  // namespace hq::reports
