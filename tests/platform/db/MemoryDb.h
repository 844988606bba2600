/*
 * Opens a private SQLite database in memory, runs the optional setup script on it, then wraps the
 * raw handle in an access-layer Connection. Tests reach that Connection by reference or shared
 * pointer, or use the raw handle. A failing script throws std::runtime_error carrying SQLite's
 * message, or an empty one if there is none.
 */
#pragma once
// An in-memory database owned by the test, wrapped by the access layer as a fixture handle.
#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/db/Connection.h"

namespace hq::db::testing {

class MemoryDb {
  public:
    explicit MemoryDb(const char* script = "") {
        sqlite3_open(":memory:", &db_);
        run(script);
        connection_ = Connection::wrapSqlite(db_);
    }
    ~MemoryDb() {
        // Drops this fixture's reference to the wrapper before the handle it wraps is closed.
        connection_.reset();
        sqlite3_close(db_);
    }
    void run(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }
    Connection& connection() { return *connection_; }
    std::shared_ptr<Connection> shared() { return connection_; }
    sqlite3* handle() { return db_; }

  private:
    sqlite3* db_ = nullptr;
    std::shared_ptr<Connection> connection_;
};

}  // namespace hq::db::testing
