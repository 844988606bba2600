/*
 * Keeps a process-wide, mutex-guarded table of procedure bodies keyed by lower-cased name, and
 * runs a Command by handing its parameter list to its connection. Registering a name again
 * replaces the earlier body, and lookups ignore letter case. execute clears output parameters
 * before the call, and parameter then reads back whatever the procedure wrote.
 */
#include "platform/db/Command.h"

#include <cctype>
#include <map>
#include <mutex>

#include "platform/db/DbError.h"
#include "platform/db/SqliteError.h"
#include "platform/db/StoredProcedures.h"

namespace hq::db {
namespace {

std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Registry {
    std::mutex mutex;
    std::map<std::string, ProcedureBody> bodies;
};

Registry& registry() {
    // The registry is built on first use, so registrations made during other static initialization
    // find it ready.
    static Registry r;
    return r;
}

}  // namespace

void registerProcedure(const std::string& name, ProcedureBody body) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.bodies[folded(name)] = std::move(body);
}

std::optional<ProcedureBody> findProcedure(const std::string& name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.bodies.find(folded(name));
    if (it == r.bodies.end()) return std::nullopt;
    // The body is returned by copy, so the caller runs it after the lock is released.
    return it->second;
}

Command::Command(std::shared_ptr<Connection> connection, std::string procedureName)
    : connection_(std::move(connection)), procedureName_(std::move(procedureName)) {}

void Command::addParameter(std::string name, ParameterDirection direction, Value value) {
    parameters_.push_back(Parameter{std::move(name), direction, std::move(value)});
}

void Command::execute() {
    if (!connection_) {
        throw DbError(kErrClosedConnection, kSqliteSource, "The command has no connection.");
    }
    connection_->requireOpen();
    // Output parameters start as Null so that a procedure which leaves them alone reports no value.
    for (Parameter& p : parameters_) {
        // InputOutput parameters keep their value and go in with it.
        if (p.direction == ParameterDirection::Output) p.value = Value();
    }
    connection_->callProcedure(procedureName_, parameters_);
}

const Value& Command::parameter(const std::string& name) const {
    const std::string wanted = folded(name);
    for (const Parameter& p : parameters_) {
        // When two parameters fold to the same name, the first one added wins.
        if (folded(p.name) == wanted) return p.value;
    }
    throw DbError(kErrNoSuchField, kSqliteSource, "The command has no parameter '" + name + "'.");
}

}  // namespace hq::db
