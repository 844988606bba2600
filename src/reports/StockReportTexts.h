#pragma once
// Texts the location, expiry, ageing, balancing and purchase-versus-sales reports share: names read fresh
// from the suite's tables, the date forms of their parameters and formulas, and the parameter slots.
#include <string>

#include "platform/Date.h"
#include "reports/RequestContext.h"

namespace hq::reports {

// The login user's name as the users table holds it now (the list of users may have been edited since the
// window opened); `condition` is the criterion with the user id appended, e.g. "userid=".
std::string freshUserName(const BasHQReports& state, const std::string& table = "aUsers",
                          const std::string& condition = "userid=");

// The name of the department worked in, "Head Office" at the head office.
std::string workedDepartmentName(const BasHQReports& state);

// A department's name by its id (empty when there is no such department).
std::string departmentNameOf(const BasHQReports& state, long departmentId);

// The date of a picker; the business date when the picker holds none.
Date criteriaDate(const frmInventrotyReports& window, std::string_view picker, const BasHQReports& state);

std::string readerDate(const Date& date);     // dd/mm/yyyy, as the reader sees it
std::string procedureDate(const Date& date);  // yyyymmdd, for a procedure's "@" parameter
std::string formulaDateOf(const Date& date);  // date(yyyy, mm, dd)

// The same names asked through the family's lookup.
std::string workedDepartmentName(const BasHQReports& state, ReportLookup& lookup);

// The date of a picker in the snapshot; the business date when the picker holds none.
Date criteriaDate(const criteria::CriteriaSnapshot& criteria, std::string_view picker,
                  const BasHQReports& state);

// One parameter field of the request a family builds.
inline void setSlot(EngineRequest& request, int index, const std::string& text) {
    request.param(index, text);
}

// One parameter field on the engine control.
inline void setSlot(RequestContext& request, int index, const std::string& text) {
    request.crpt.ParameterField(index, text);
}

}  // namespace hq::reports
