/*
 * Reaches the database through the module state, raising an error when the load's data-access
 * component or the host's connection is missing.
 */
#include "scope/ScopeAccess.h"

#include "components/clsCoreDB.h"
#include "platform/db/DbError.h"
#include "state/HqError.h"

namespace hq::scope {

components::clsCoreDB& coreDB(BasHQReports& state) {
    if (!state.objCoreDB) throw HqError(91, "hq.scope", "The data-access component has not been created.");
    return *state.objCoreDB;
}

db::Connection& connection(BasHQReports& state) {
    if (!state.adocon || !state.adocon->isOpen())
        throw db::DbError(db::kErrClosedConnection, "hq.scope", "The connection is not open.");
    return *state.adocon;
}

std::int64_t countRows(BasHQReports& state, std::string tableText, std::string_view countExpression) {
    auto& data = coreDB(state);
    // The table text stays set on the shared component after the count.
    data.strTableName = std::move(tableText);
    return data.fnreturnfield(countExpression).toInt();
}

}  // namespace hq::scope
