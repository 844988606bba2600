#pragma once
// Stock by storage location: inside one shop or one godown (parameters only, the procedure does the
// filtering) and across the company's locations.
#include "reports/FamilyInput.h"

namespace hq::reports {

// shoplocwise and Godownlocwise.
RequestValue buildBinLocationReport(const FamilyInput& in);
// LocStock.
RequestValue buildCompanyLocationReport(const FamilyInput& in);

}  // namespace hq::reports
