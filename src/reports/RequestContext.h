#pragma once
// What one OK press works with: the window, its engine control, the login state, the chosen report file and
// the criteria values collected once at the start of the request.
#include <string>

#include "platform/engine/ReportEngine.h"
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

// What a report family leaves for the end of the request.
enum class FamilyOutcome {
    RunReport,  // the request is complete: stamp the title, run and show or close the preview
    Finished,   // the family ended the request itself (a browser page, a message): nothing is run
};

}  // namespace hq::reports
