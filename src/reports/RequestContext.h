#pragma once
// What one OK press works with: the window, its engine control, the login state, the chosen report file and
// the criteria values collected once at the start of the request.
#include <string>

#include "criteria/CriteriaSnapshot.h"
#include "platform/engine/ReportEngine.h"
#include "reports/ReportLookup.h"
#include "reports/RequestValue.h"
#include "state/BasHQReports.h"

namespace hq {
class frmInventrotyReports;
}

namespace hq::reports {

// Lists gathered from the window for every request; ids joined with "," and names as the lists show them.
struct SharedCriteria {
    std::string itemIds;
    std::string categoryIds;
    std::string categoryNames;
};

struct RequestContext {
    frmInventrotyReports& window;
    engine::ReportEngine& crpt;
    BasHQReports& state;
    std::string reportConstant;
    std::string reportFile;  // full path as handed to the engine; empty on the browser road
    SharedCriteria criteria;
};

// What a family builds its request from: the report, the criteria as the panel held them once the file rule
// had completed them, the lists every request collects, the login values, the questions it may ask of the
// suite's tables, and the request as the head started it (the file and the report's caption).
struct FamilyInput {
    std::string reportConstant;
    const criteria::CriteriaSnapshot& panel;
    SharedCriteria criteria;
    const BasHQReports& state;
    ReportLookup& lookup;
    EngineRequest start;
};

// What a report family leaves for the end of the request.
enum class FamilyOutcome {
    RunReport,  // the request is complete: stamp the title, run and show or close the preview
    Finished,   // the family ended the request itself (a browser page, a message): nothing is run
};

}  // namespace hq::reports
