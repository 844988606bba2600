#pragma once
// The report catalogue: one row per report constant, naming what the module does for that report: the
// criteria panel layout a click on its node lays out, the file rule that chooses its report file on OK, and
// the family function that builds its request. Adding a report is adding a row here (see README.md).
//
// The catalogue is checked when it is first used, which is when the first report window is created: a row
// missing a column, an empty constant or a constant listed twice stops the module with an error naming it.
// A constant that is not in the catalogue (a report of the rights tables this module does not produce) gets
// the neutral panel and produces nothing on OK.
#include <string>
#include <vector>

#include "criteria/CriteriaConfiguration.h"
#include "reports/ReportFamilies.h"
#include "reports/ReportFileChoice.h"

namespace hq::reports {

struct ReportEntry {
    std::string constant;  // the Reportconst of the report's tree node, compared exactly (case-sensitive)
    criteria::PanelLayout layout = nullptr;
    FileRule fileRule;
    Family family;
};

// The checked catalogue (throws std::logic_error when a row is incomplete, see above).
const std::vector<ReportEntry>& reportCatalogue();

// The row of a constant; null when the catalogue does not know it.
const ReportEntry* findReport(const std::string& reportConstant);

// Throws std::logic_error naming the first incomplete row, empty constant or repeated constant.
void checkCatalogue(const std::vector<ReportEntry>& rows);

}  // namespace hq::reports
