/*
 * Answers the reports' lookups against the database on the state's connection. Single fields are
 * read through `clsCoreDB`, with a null result read as an empty string. Currency symbols and
 * factors come through the scope currency functions, and location department ids come from the
 * criteria cascades.
 */
#include "reports/DatabaseLookup.h"

#include "components/clsCoreDB.h"
#include "criteria/CriteriaCascades.h"
#include "scope/CurrencyConversion.h"

namespace hq::reports {

std::string DatabaseLookup::field(const std::string& table, const std::string& name,
                                  const std::string& condition) const {
    components::clsCoreDB data;
    data.adocon = state_.adocon;
    data.strTableName = table;
    // An empty condition calls the one-argument form, with no condition.
    const auto value = condition.empty() ? data.fnreturnfield(name) : data.fnreturnfield(name, condition);
    return value.isNull() ? std::string() : value.toString();
}

std::string DatabaseLookup::userName() {
    return field("aUsers", "username", "userid=" + std::to_string(state_.intuserid));
}

std::string DatabaseLookup::departmentName(std::int32_t departmentId) {
    return field("adepartmentmaster", "DepartmentName", "DepartmentID=" + std::to_string(departmentId));
}

std::string DatabaseLookup::currencySymbol(int kind, std::int32_t id) {
    return scope::currencySymbol(static_cast<std::int16_t>(kind), id, state_);
}

std::string DatabaseLookup::companySellingRate() {
    // The table text already carries the join and its Where clause, so no condition is passed.
    return field(
        "acompanymaster a, ExchangeRateDetail b  Where a.CompanyID = b.CompanyID And a.currencyid = "
        "b.CurrencyID "
        "and a.Companyid=" +
            std::to_string(state_.intCompanyID),
        "sellingrate", "");
}

double DatabaseLookup::departmentToInventoryFactor() {
    // Stock is valued in the inventory account's currency and each selling rate is the company currency one
    // unit buys, so a department sees value x rate(inventory) / rate(department).
    const auto inventory = scope::currencyIdByKind("I", state_.intCompanyID, state_);
    const auto department = scope::currencyIdByKind("D", state_.intDepartmentID, state_);
    // The department's currency is converted into the inventory account's currency.
    return scope::conversionFactor(department, inventory, state_);
}

std::string DatabaseLookup::reportServerName() {
    return field("aPackageSettings", "ReportServerName", " companyid=" + std::to_string(state_.intCompanyID));
}

std::string DatabaseLookup::locationDepartmentIds(const std::string& locationType) {
    // This passes straight to the criteria cascade; the state is not used.
    return criteria::fnDepartmentIDs(locationType);
}

}  // namespace hq::reports
