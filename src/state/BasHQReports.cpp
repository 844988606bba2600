/*
 * Holds the single module state and lazily gives it a connection object that later callers share.
 */
#include "state/BasHQReports.h"

namespace hq {

BasHQReports& module() {
    static BasHQReports state;
    return state;
}

std::shared_ptr<db::Connection> moduleConnection() {
    auto& state = module();
    if (!state.adocon) state.adocon = std::make_shared<db::Connection>();
    return state.adocon;
}

}  // namespace hq
