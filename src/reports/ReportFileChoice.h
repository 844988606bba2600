#pragma once
// Which report file serves the selected report, decided by its constant and the criteria. Some reports
// first complete the criteria (tick "All" when nothing is chosen, fill an empty valuation date) or refuse
// with a message when a location or value they need is missing.
#include <optional>
#include <string>

#include "entry/BasHQReports.h"

namespace hq {
class frmInventrotyReports;
}

namespace hq::reports {

struct FileChoice {
    // The report file relative to the application path ("\Reports\rptX.rpt"); empty for the browser road.
    std::string file;
};

// Nothing when no report is to be produced (a message has then told the user why, or the constant is not
// an inventory report). Desktop messages and focus go through desktop::current().
std::optional<FileChoice> chooseReportFile(frmInventrotyReports& window, const std::string& reportConstant,
                                           const BasHQReports& state = module());

// The stock ladder of the item stock reports; empty when the criteria leave no file (a shipment-wise run
// for the whole company at the head office).
std::string stockLadderFile(const frmInventrotyReports& window, const BasHQReports& state);

}  // namespace hq::reports
