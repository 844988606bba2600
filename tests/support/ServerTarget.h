#pragma once
// The live database servers the server tests run against. scripts/test.sh starts a throwaway PostgreSQL
// and sets HQ_TEST_PG (an ODBC connection string without password) and HQ_DB_PASSWORD; HQ_TEST_MSSQL names
// a SQL Server the same way. A test without its server is reported skipped, with the reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/db/Connection.h"

namespace hq::test {

inline std::string serverTarget(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

inline db::OpenOptions serverOptions() {
    db::OpenOptions options;
    if (const char* password = std::getenv("HQ_DB_PASSWORD")) options.password = password;
    return options;
}

inline std::shared_ptr<db::Connection> openServer(const std::string& target) {
    return db::Connection::open("odbc:" + target, serverOptions());
}

}  // namespace hq::test

// Skips the test when the server named by VARIABLE is not there.
#define HQ_REQUIRE_SERVER(variable)                                                                      \
    do {                                                                                                 \
        if (::hq::test::serverTarget(variable).empty())                                                  \
            GTEST_SKIP() << variable << " is not set: no live server to run this test against "          \
                         << "(scripts/test.sh starts a PostgreSQL server when PostgreSQL is installed)"; \
    } while (false)
