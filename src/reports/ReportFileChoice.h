#pragma once
// Which report file serves the selected report, decided by the criteria: the file rules the report
// catalogue (ReportCatalogue.cpp) gives each report. Some rules first complete the criteria (tick "All" when
// nothing is chosen, fill an empty valuation date) or refuse with a message when a location or value they
// need is missing.
#include <functional>
#include <optional>
#include <string>

#include "state/BasHQReports.h"

namespace hq {
class frmInventrotyReports;
}

namespace hq::reports {

struct FileChoice {
    // The report file relative to the application path ("\Reports\rptX.rpt"); empty for the browser road.
    std::string file;
};

// A file rule: nothing when no report is to be produced (a message has then told the user why). Desktop
// messages and focus go through desktop::current().
using FileRule =
    std::function<std::optional<FileChoice>(frmInventrotyReports& window, const BasHQReports& state)>;

// Rules made for one file: always it, or it once the bin-card shop (godown) is chosen.
FileRule fixedFile(const char* path);
FileRule shopRequired(const char* path);
FileRule godownRequired(const char* path);
// No file: the report-server page.
std::optional<FileChoice> browserRoad(frmInventrotyReports& w, const BasHQReports& state);

// Rules that choose among files by the criteria, named after the reports that use them.
std::optional<FileChoice> discountListFile(frmInventrotyReports& w, const BasHQReports& state);      // inv1
std::optional<FileChoice> valuationSummaryFile(frmInventrotyReports& w, const BasHQReports& state);  // inv2
std::optional<FileChoice> priceListFile(frmInventrotyReports& w, const BasHQReports& state);         // inv3
std::optional<FileChoice> itemDetailsFile(frmInventrotyReports& w, const BasHQReports& state);       // inv4
std::optional<FileChoice> stockOutFile(frmInventrotyReports& w, const BasHQReports& state);          // inv6
std::optional<FileChoice> itemStockFile(frmInventrotyReports& w, const BasHQReports& state);         // inv7
std::optional<FileChoice> binCardAuditFile(frmInventrotyReports& w, const BasHQReports& state);      // inv8
std::optional<FileChoice> itemFlowFile(frmInventrotyReports& w, const BasHQReports& state);          // inv9
std::optional<FileChoice> itemMovementFile(frmInventrotyReports& w, const BasHQReports& state);      // inv10
std::optional<FileChoice> binCardCustomerFile(frmInventrotyReports& w, const BasHQReports& state);   // inv11
std::optional<FileChoice> inventoryAgeFile(frmInventrotyReports& w, const BasHQReports& state);      // InvAge
std::optional<FileChoice> forecastFile(frmInventrotyReports& w, const BasHQReports& state);  // InvForeCast
std::optional<FileChoice> serialStockFile(frmInventrotyReports& w,
                                          const BasHQReports& state);  // serialitemstock
std::optional<FileChoice> serialIssueFile(frmInventrotyReports& w,
                                          const BasHQReports& state);  // serialitemissuestock
std::optional<FileChoice> stockBalanceFile(frmInventrotyReports& w, const BasHQReports& state);  // StockBal
std::optional<FileChoice> itemExpiryFile(frmInventrotyReports& w, const BasHQReports& state);    // ITEMEXPIRY
std::optional<FileChoice> stockOutForecastFile(frmInventrotyReports& w,
                                               const BasHQReports& state);  // STOCKOUTFORECASTING
std::optional<FileChoice> purchaseSalesFile(frmInventrotyReports& w,
                                            const BasHQReports& state);  // PandSItemwise

// The stock ladder of the item stock reports; empty when the criteria leave no file (a shipment-wise run
// for the whole company at the head office).
std::string stockLadderFile(const frmInventrotyReports& window, const BasHQReports& state);

}  // namespace hq::reports
