/*
 * Keeps the process-wide default limits behind a mutex. Readers get a copy, so a later set does
 * not change limits already taken.
 */
#include "platform/db/QueryLimits.h"

#include <mutex>

namespace hq::db {
namespace {

std::mutex mutex;
QueryLimits defaults;

}  // namespace

QueryLimits defaultQueryLimits() {
    std::lock_guard lock(mutex);
    return defaults;
}

void setDefaultQueryLimits(const QueryLimits& limits) {
    std::lock_guard lock(mutex);
    defaults = limits;
}

}  // namespace hq::db
