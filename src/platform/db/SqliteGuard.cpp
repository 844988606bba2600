#include "platform/db/SqliteGuard.h"

#include <sqlite3.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace hq::db {
namespace {

using Clock = std::chrono::steady_clock;

// The opcode interval between two looks at the clock: small enough to stop within a few milliseconds.
constexpr int kProgressInterval = 1000;

enum class Stop { None, TimeLimit, Request };

struct Guard {
    QueryLimits limits;
    Clock::time_point started;  // when the running statement was first stepped
    bool running = false;
    std::atomic<Stop> stop{Stop::None};  // interrupt() may be called from another thread
    bool busyFailed = false;             // a lock was waited for in vain and no query has got through since
    bool waitedNow = false;              // the last busy failure waited (it is the first of its kind)
    Clock::time_point busySince;
};

struct Registry {
    std::mutex mutex;
    std::map<sqlite3*, std::unique_ptr<Guard>> guards;
};

// Never destroyed: a connection kept in a static may close, and finish its statements, after the end of
// main, and its handlers still point at their guard.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

Guard* find(sqlite3* db) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.guards.find(db);
    return it == r.guards.end() ? nullptr : it->second.get();
}

int onBusy(void* context, int attempt) {
    auto* guard = static_cast<Guard*>(context);
    if (attempt == 0) {
        guard->busySince = Clock::now();
        guard->waitedNow = false;
        if (guard->busyFailed) return 0;  // already told: fail at once
    }
    const auto now = Clock::now();
    const bool pastLimit = guard->running && now - guard->started >= guard->limits.timeLimit;
    if (now - guard->busySince >= guard->limits.busyWait || pastLimit) {
        guard->busyFailed = true;
        guard->waitedNow = true;
        return 0;
    }
    sqlite3_sleep(attempt < 10 ? 2 : 20);
    return 1;
}

int onProgress(void* context) {
    auto* guard = static_cast<Guard*>(context);
    if (guard->stop != Stop::None) return 1;
    if (guard->running && Clock::now() - guard->started >= guard->limits.timeLimit) {
        guard->stop = Stop::TimeLimit;
        return 1;
    }
    return 0;
}

void startClock(Guard& guard) {
    guard.started = Clock::now();
    guard.running = true;
    guard.stop = Stop::None;
}

// A statement starts running (its clock starts) or is done with.
int onTrace(unsigned type, void* context, void*, void*) {
    auto* guard = static_cast<Guard*>(context);
    if (type == SQLITE_TRACE_STMT) startClock(*guard);
    if (type == SQLITE_TRACE_PROFILE) guard->running = false;
    return 0;
}

std::string seconds(std::chrono::milliseconds ms) {
    const auto s = (ms.count() + 999) / 1000;
    return std::to_string(s) + (s == 1 ? " second" : " seconds");
}

}  // namespace

void guardSqlite(sqlite3* db, const QueryLimits& limits) {
    if (db == nullptr) return;
    Guard* guard = nullptr;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        auto& slot = r.guards[db];
        // A new handle may reuse the address of one closed unguarded: it starts with a clean state.
        if (!slot) slot = std::make_unique<Guard>();
        guard = slot.get();
    }
    guard->limits = limits;
    guard->running = false;
    guard->stop = Stop::None;
    guard->busyFailed = false;
    guard->waitedNow = false;
    sqlite3_busy_handler(db, onBusy, guard);
    sqlite3_progress_handler(db, kProgressInterval, onProgress, guard);
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, onTrace, guard);
}

void unguardSqlite(sqlite3* db) {
    if (db == nullptr) return;
    sqlite3_busy_handler(db, nullptr, nullptr);
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.guards.erase(db);
}

int guardedStep(sqlite3_stmt* stmt) {
    Guard* guard = find(sqlite3_db_handle(stmt));
    // The clock runs for one step at a time: a report that reads its rows page by page is not cut while
    // its reader waits between pages.
    if (guard) startClock(*guard);
    const int rc = sqlite3_step(stmt);
    if (guard) {
        guard->running = false;
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) guard->busyFailed = false;
    }
    return rc;
}

void interruptSqlite(sqlite3* db) {
    if (db == nullptr) return;
    if (Guard* guard = find(db)) guard->stop = Stop::Request;
    sqlite3_interrupt(db);
}

DbError guardedError(sqlite3* db, std::string description, const char* source) {
    const int code = db ? (sqlite3_errcode(db) & 0xff) : SQLITE_NOMEM;
    Guard* guard = find(db);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        const bool tell = guard == nullptr || guard->waitedNow;
        if (guard) guard->waitedNow = false;
        return DbError(kErrBusy, source, "The database is busy: " + description,
                       tell ? "The database is busy: another program is writing to it. Please try again in a "
                              "moment."
                            : "");
    }
    if (code == SQLITE_INTERRUPT) {
        const Stop why = guard ? guard->stop.load() : Stop::Request;
        if (guard) guard->stop = Stop::None;
        if (why == Stop::TimeLimit) {
            const std::string limit = seconds(guard->limits.timeLimit);
            return DbError(kErrTimeout, source,
                           "The query ran longer than " + limit + " and was stopped: " + description,
                           "The query took longer than " + limit + " and was stopped.");
        }
        return DbError(kErrInterrupted, source, "The query was stopped: " + description);
    }
    return DbError(kErrProvider, source, std::move(description));
}

}  // namespace hq::db
