#include "reports/StockReportTexts.h"

#include "components/clsCoreDB.h"
#include "window/frmInventrotyReports.h"

namespace hq::reports {
namespace {

std::string readField(const BasHQReports& state, const std::string& table, const std::string& field,
                      const std::string& condition) {
    components::clsCoreDB data;
    data.adocon = state.adocon;
    data.strTableName = table;
    const auto value = data.fnreturnfield(field, condition);
    return value.isNull() ? std::string() : value.toString();
}

}  // namespace

std::string freshUserName(const BasHQReports& state, const std::string& table, const std::string& condition) {
    return readField(state, table, "username", condition + std::to_string(state.intuserid));
}

std::string workedDepartmentName(const BasHQReports& state) {
    if (state.intDepartmentID == 0) return "Head Office";
    return departmentNameOf(state, state.intDepartmentID);
}

std::string departmentNameOf(const BasHQReports& state, long departmentId) {
    return readField(state, "adepartmentmaster", "DepartmentName",
                     "DepartmentID=" + std::to_string(departmentId));
}

Date criteriaDate(const frmInventrotyReports& window, std::string_view picker, const BasHQReports& state) {
    const auto value = window.picker(picker).value();
    return value ? *value : state.ProcessDate;
}

std::string workedDepartmentName(const BasHQReports& state, ReportLookup& lookup) {
    if (state.intDepartmentID == 0) return "Head Office";
    return lookup.departmentName(state.intDepartmentID);
}

Date criteriaDate(const criteria::CriteriaSnapshot& criteria, std::string_view picker,
                  const BasHQReports& state) {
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
