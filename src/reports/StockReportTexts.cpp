/*
 * Supplies the texts the stock reports share: the name of the department worked in, the date a
 * picker holds, and that date in three fixed forms.
 */
#include "reports/StockReportTexts.h"

namespace hq::reports {

std::string workedDepartmentName(const BasHQReports& state, ReportLookup& lookup) {
    // Department 0 is the head office and gets its name without asking the lookup.
    if (state.intDepartmentID == 0) return "Head Office";
    return lookup.departmentName(state.intDepartmentID);
}

Date criteriaDate(const criteria::CriteriaSnapshot& criteria, std::string_view picker,
                  const BasHQReports& state) {
    // A picker that holds no date gives the state's business date.
    return criteria.date(picker).value_or(state.ProcessDate);
}

std::string readerDate(const Date& date) {
    return date.format("dd/mm/yyyy");
}
std::string procedureDate(const Date& date) {
    return date.format("yyyymmdd");
}
std::string formulaDateOf(const Date& date) {
    return "date(" + date.format("yyyy, mm, dd") + ")";
}

}  // namespace hq::reports
