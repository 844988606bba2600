/*
 * Wraps a db::Statement so that prepare, bind, step and value report database faults under
 * kEngineSource, while the column count, name and type queries pass straight through. The
 * constructor refuses a closed connection before preparing anything.
 */
#include "platform/engine/Statement.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/SqliteGuard.h"
#include "platform/engine/EngineError.h"

namespace hq::engine {
namespace {

// The database's own number and text, under the engine's name, as the error log shows engine faults.
template <typename F>
auto engineFault(F&& f) -> decltype(f()) {
    // An EngineError passes through unchanged. A DbError is thrown again with the same number,
    // description and notice but the engine's source. Any other exception propagates untouched.
    try {
        return f();
    } catch (const EngineError&) {
        throw;
    } catch (const db::DbError& e) {
        throw db::DbError(e.number(), kEngineSource, e.description(), e.notice());
    }
}

}  // namespace

Statement::Statement(db::Connection& db, std::string_view sql) {
    if (!db.isOpen()) throw EngineError(kErrNotLoggedOn, "The engine has no open database connection.");
    stmt_ = engineFault([&] { return db.prepare(sql); });
}

Statement::~Statement() = default;

void Statement::bindAll(const std::function<db::Value(const std::string&)>& bind) {
    engineFault([&] { stmt_->bindAll(bind); });
}

bool Statement::step() {
    return engineFault([&] { return stmt_->step(); });
}

int Statement::columnCount() const {
    return stmt_->columnCount();
}

std::string Statement::columnName(int i) const {
    return stmt_->columnName(i);
}

std::string Statement::declaredType(int i) const {
    return stmt_->declaredType(i);
}

db::Value Statement::value(int i) const {
    return engineFault([&] { return stmt_->value(i); });
}

}  // namespace hq::engine
