/*
 * Answers the ReportLookup questions for the report families, holding the module's BasHQReports by
 * reference rather than as a copy.
 */
#pragma once
// The report families' questions answered from the suite's tables through the module's connection.
#include "reports/ReportLookup.h"
#include "state/BasHQReports.h"

namespace hq::reports {

class DatabaseLookup final : public ReportLookup {
  public:
    explicit DatabaseLookup(BasHQReports& state) : state_(state) {}

    std::string userName() override;
    std::string departmentName(std::int32_t departmentId) override;
    std::string currencySymbol(int kind, std::int32_t id) override;
    std::string companySellingRate() override;
    double departmentToInventoryFactor() override;
    std::string reportServerName() override;
    std::string locationDepartmentIds(const std::string& locationType) override;

  private:
    // Reads one field of the table row that the condition picks.
    std::string field(const std::string& table, const std::string& field, const std::string& condition) const;

    // Borrowed, not owned: the state must outlive this lookup.
    BasHQReports& state_;
};

}  // namespace hq::reports
