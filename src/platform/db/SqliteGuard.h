#pragma once
// Keeps a query on an SQLite handle from waiting or running without end. A locked database is waited for
// up to the busy wait, then the query fails as busy; once it has failed so, later queries on the handle fail
// at once instead of waiting again, until one of them gets through. A statement that runs longer than the
// time limit is stopped through the progress handler, as is one that interrupt() stops.
#include <chrono>

#include "platform/db/DbError.h"
#include "platform/db/QueryLimits.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hq::db {

// Installs the busy handler, progress handler and statement trace on the handle. One guard a handle; a
// second install replaces the limits.
void guardSqlite(sqlite3* db, const QueryLimits& limits);
// Removes them again (for handles that outlive the connection that guarded them).
void unguardSqlite(sqlite3* db);

// sqlite3_step under the guard: the time limit counts from this step's start, and a row or the end means
// the database answers again, so a later lock is waited for afresh.
int guardedStep(sqlite3_stmt* stmt);
// Stops the statement running on the handle; it fails with kErrInterrupted.
void interruptSqlite(sqlite3* db);

// The error for the handle's last failure, with the busy and time-limit cases in words a user can act on.
DbError guardedError(sqlite3* db, std::string description, const char* source);

}  // namespace hq::db
