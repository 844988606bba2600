#pragma once
// A server connection that may write, for the demo loader (hqreports demo-db "odbc:..."). The module's own
// connections never come from here: they are always read-only.
#include <memory>
#include <string>

#include "platform/db/Connection.h"

namespace hq::db {

std::shared_ptr<Connection> openForLoading(const std::string& odbcTarget, const OpenOptions& options);

}  // namespace hq::db
