#pragma once
// The item stock reports (whole company, one godown, one shop, negative, opening, shipment-wise and
// location-wise stock) and the report-server page of the location stock, which shares their head.
#include <string>

#include "reports/RequestContext.h"

namespace hq {
class frmInventrotyReports;
}

namespace hq::reports {

FamilyOutcome buildItemStockReport(RequestContext& request);

// The complete heading parameter text for the parameter name given ("strReportName;Items in Stock ...").
std::string stockHeading(const frmInventrotyReports& window, const std::string& name);

// The report server's page of the location-wise stock for a user; the login name is escaped for the query.
std::string locationStockPageUrl(const std::string& serverName, const std::string& loginName);

// "[id,id,...]" of the departments owning shops (type "S") or godowns (any other type); empty when none.
std::string fnDepartmentIDs(const std::string& strtype);

}  // namespace hq::reports
