#pragma once
// The forecasting reports: stock running out within a duration, the advanced forecast from the daily sales
// of the last 30 days, and the shop items falling below their reorder level as on a date.
#include <string>

#include "platform/Date.h"
#include "reports/RequestContext.h"

namespace hq::reports {

FamilyOutcome buildForecastReport(RequestContext& request);

// The day-of-month header of the advanced forecast: the 30 days before the forecast date, newest first,
// each as three blanks and two digits.
std::string forecastDayHeader(const Date& forecastDate);

// The duration as a plain number ("3", "2.5"); the leading number of the text as a user typed it.
std::string durationText(const std::string& typed);

}  // namespace hq::reports
