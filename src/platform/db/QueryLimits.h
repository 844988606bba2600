#pragma once
// How long a query may wait for a locked database and how long it may run.
#include <chrono>

namespace hq::db {

struct QueryLimits {
    std::chrono::milliseconds busyWait{5000};
    std::chrono::milliseconds timeLimit{60000};
};

// The limits every connection opened from now on starts with (the module sets them from its settings).
QueryLimits defaultQueryLimits();
void setDefaultQueryLimits(const QueryLimits& limits);

}  // namespace hq::db
