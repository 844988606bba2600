#pragma once
// The two cursor kinds over any backend's db::Statement (the SQLite backend has its own, faster pair).
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"

namespace hq::db {

// Forward-only: one row at a time from the statement. Keyset: every row read when opened, so that the
// record count is known before the first read.
std::unique_ptr<Recordset> openStatementRecordset(std::unique_ptr<Statement> statement, CursorType cursor,
                                                  const char* source);

}  // namespace hq::db
