#pragma once
// The item stock reports (whole company, one godown, one shop, negative, opening, shipment-wise and
// location-wise stock) and the report-server page of the location stock, which shares their head.
#include <string>

#include "reports/FamilyInput.h"

namespace hq::reports {

// inv7: the request for the road the criteria choose; LocStockSSRS: the report server's page.
RequestValue buildItemStockReport(const FamilyInput& in);

// The complete heading parameter text for the parameter name given ("strReportName;Items in Stock ...").
std::string stockHeading(const criteria::CriteriaSnapshot& panel, const std::string& name);

// The report server's page of the location-wise stock for a user; the login name is escaped for the query.
std::string locationStockPageUrl(const std::string& serverName, const std::string& loginName);

}  // namespace hq::reports
