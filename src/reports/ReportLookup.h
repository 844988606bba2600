#pragma once
// The questions report families ask of the suite's tables while they build a request: names read afresh
// (the lists may have been edited since the window opened), currency symbols and rates, the report server.
// Families ask through this interface and send no SQL; DatabaseLookup answers from the module's connection
// and tests answer with a table.
#include <cstdint>
#include <string>

namespace hq::reports {

class ReportLookup {
  public:
    virtual ~ReportLookup() = default;

    // The login user's name as the users table holds it now.
    virtual std::string userName() = 0;
    // A department's name by its id; empty when there is no such department.
    virtual std::string departmentName(std::int32_t departmentId) = 0;
    // The symbol of a party's currency by kind (2 department, 6 inventory account, ...); empty when not
    // found.
    virtual std::string currencySymbol(int kind, std::int32_t id) = 0;
    // The company's selling rate of its own currency, as the rates table writes it.
    virtual std::string companySellingRate() = 0;
    // The factor from the login department's currency to the inventory account's.
    virtual double departmentToInventoryFactor() = 0;
    // The report server the company's report-server pages are on, as the settings hold it.
    virtual std::string reportServerName() = 0;
    // "[1,2,..]": the departments of every shop ("S") or every godown ("G"); empty when there is none.
    virtual std::string locationDepartmentIds(const std::string& locationType) = 0;
};

}  // namespace hq::reports
