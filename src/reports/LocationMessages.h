#pragma once
// The refusals of reports that need a shop or a godown, in the location words the company uses.
#include <optional>
#include <string>

#include "criteria/CriteriaSnapshot.h"
#include "reports/RequestValue.h"
#include "state/BasHQReports.h"

namespace hq::reports {

std::string selectShopMessage(const BasHQReports& state);
std::string selectGodownMessage(const BasHQReports& state);
std::string godownOrShopMessage(const BasHQReports& state);

// Nothing when the bin-card shop (godown, either) is chosen; otherwise the refusal that asks for it, with
// the combo to take the focus.
std::optional<Refusal> requireShop(const criteria::CriteriaSnapshot& criteria, const BasHQReports& state);
std::optional<Refusal> requireGodown(const criteria::CriteriaSnapshot& criteria, const BasHQReports& state);
std::optional<Refusal> requireGodownOrShop(const criteria::CriteriaSnapshot& criteria,
                                           const BasHQReports& state);

}  // namespace hq::reports
