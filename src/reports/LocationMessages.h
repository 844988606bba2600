#pragma once
// The refusals of reports that need a shop or a godown, in the location words the company uses.
#include <string>

#include "state/BasHQReports.h"

namespace hq {
class frmInventrotyReports;
}

namespace hq::reports {

std::string selectShopMessage(const BasHQReports& state);
std::string selectGodownMessage(const BasHQReports& state);
std::string godownOrShopMessage(const BasHQReports& state);

// True when the bin-card shop (godown, either) is chosen; otherwise the message is shown, the combo takes
// the focus and the answer is false.
bool requireShop(frmInventrotyReports& window, const BasHQReports& state);
bool requireGodown(frmInventrotyReports& window, const BasHQReports& state);
bool requireGodownOrShop(frmInventrotyReports& window, const BasHQReports& state);

}  // namespace hq::reports
