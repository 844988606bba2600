#pragma once
// The module state as the script driver's "print state" shows it: each value under its code name. The
// connection shows only whether it is open; nothing secret is part of the state.
#include <nlohmann/json.hpp>

#include "state/BasHQReports.h"

namespace hq {

nlohmann::json moduleStateJson(const BasHQReports& state = module());

}  // namespace hq
