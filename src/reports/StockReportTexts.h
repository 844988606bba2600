#pragma once
// Texts the location, expiry, ageing, balancing and purchase-versus-sales reports share: names read fresh
// through the lookup, and the date forms of their parameters and formulas.
#include <string>

#include "platform/Date.h"
#include "reports/FamilyInput.h"

namespace hq::reports {

std::string readerDate(const Date& date);     // dd/mm/yyyy, as the reader sees it
std::string procedureDate(const Date& date);  // yyyymmdd, for a procedure's "@" parameter
std::string formulaDateOf(const Date& date);  // date(yyyy, mm, dd)

// The name of the department worked in, "Head Office" at the head office; asked afresh through the lookup
// (the list of departments may have been edited since the window opened).
std::string workedDepartmentName(const BasHQReports& state, ReportLookup& lookup);

// The date of a picker in the snapshot; the business date when the picker holds none.
Date criteriaDate(const criteria::CriteriaSnapshot& criteria, std::string_view picker,
                  const BasHQReports& state);

}  // namespace hq::reports
