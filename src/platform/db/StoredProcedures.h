#pragma once
// The registry of procedures available on the SQLite backend, keyed by name without regard to case.
#include <optional>
#include <string>

#include "platform/db/Command.h"

namespace hq::db {

// The body registered under that name, if any.
std::optional<ProcedureBody> findProcedure(const std::string& name);

}  // namespace hq::db
