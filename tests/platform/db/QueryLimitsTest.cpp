// A locked database and a query without end: each fails with its own number and, the first time, a notice
// for the user; nothing waits twice.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <thread>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlDialect.h"

namespace hq::db {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Gives each test its own database file in the temp directory, named by process id and test name
// so that runs and tests never share one. A raw SQLite writer connection beside the access-layer
// connection can take the exclusive lock that the tests' reads then meet.
class LockedFile : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = (fs::temp_directory_path() /
                 ("hq_limits_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db"))
                    .string();
        sqlite3_open(path_.c_str(), &writer_);
        sqlite3_exec(writer_,
                     "create table aShops(ShopID integer primary key); insert into aShops values (1);",
                     nullptr, nullptr, nullptr);
        connection_ = Connection::openSqlite(path_);
        // Short limits keep the tests fast; the timeout test relies on the second limit to stop
        // its endless query, and the interrupt test raises that limit so that only the interrupt
        // can end its query.
        connection_->setQueryLimits({50ms, 300ms});
    }
    void TearDown() override {
        // The access-layer connection is released before the writer closes and the file is
        // removed, so no handle is still open on the file being deleted.
        connection_.reset();
        sqlite3_close(writer_);
        fs::remove(path_);
    }
    // The writer holds the lock that keeps every reader out.
    void lock() { ASSERT_EQ(sqlite3_exec(writer_, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK); }
    // Committing ends the exclusive transaction begun by lock, so readers can get in again.
    void unlock() { sqlite3_exec(writer_, "commit", nullptr, nullptr, nullptr); }

    // Runs a query that is expected to fail and returns the DbError it threw. A query that
    // succeeds yields an error numbered 0 instead, so every check on the number then fails
    // visibly.
    DbError failure(const std::string& sql) {
        try {
            connection_->scalar(sql);
        } catch (const DbError& e) {
            return e;
        }
        return DbError(0, "", "no error");
    }

    std::string path_;
    sqlite3* writer_ = nullptr;
    std::shared_ptr<Connection> connection_;
};

// The first failure while the file is locked carries the user notice; later failures come back
// with an empty notice. This lasts until a query succeeds, which resets it, so the second lock is
// announced again.
TEST_F(LockedFile, BusyDatabaseIsToldOnceUntilAQueryGetsThrough) {
    lock();
    const DbError first = failure("select count(*) from aShops");
    EXPECT_EQ(first.number(), kErrBusy);
    EXPECT_EQ(first.notice(),
              "The database is busy: another program is writing to it. Please try again in a moment.");
    // Known to be locked: the next query fails at once and is not told again.
    const DbError second = failure("select ShopID from aShops");
    EXPECT_EQ(second.number(), kErrBusy);
    EXPECT_EQ(second.notice(), "");
    unlock();
    EXPECT_EQ(connection_->scalar("select count(*) from aShops").toInt(), 1);
    lock();
    EXPECT_NE(failure("select count(*) from aShops").notice(), "");  // a new spell of waiting is told again
    unlock();
}

TEST_F(LockedFile, QueryPastItsTimeLimitIsStopped) {
    // The recursive CTE has no stop condition and counts forever, so only the time limit can end
    // it.
    const std::string endless =
        "with recursive n(i) as (select 1 union all select i + 1 from n) "
        "select count(*) from n";
    const DbError error = failure(endless);
    EXPECT_EQ(error.number(), kErrTimeout);
    EXPECT_EQ(error.notice(), "The query took longer than 1 second and was stopped.");
    // isBusyOrTimeout groups the timeout number with the busy one.
    EXPECT_TRUE(isBusyOrTimeout(error.number()));
    // The connection answers the next query as before.
    EXPECT_EQ(connection_->scalar("select count(*) from aShops").toInt(), 1);
}

TEST_F(LockedFile, InterruptStopsTheRunningQuery) {
    // With the time limit at 60 s, the interrupt after 100 ms is what stops the query. The
    // expected number tells the interrupt apart from a timeout, and an interrupt carries no
    // notice.
    connection_->setQueryLimits({50ms, 60s});
    std::thread stopper([this] {
        std::this_thread::sleep_for(100ms);
        connection_->interrupt();
    });
    const DbError error = failure(
        "with recursive n(i) as (select 1 union all select i + 1 from n) "
        "select count(*) from n");
    // Joined before the checks so that the thread has finished with the connection before TearDown
    // releases it.
    stopper.join();
    EXPECT_EQ(error.number(), kErrInterrupted);
    EXPECT_EQ(error.notice(), "");
}

TEST(SqlTranslation, DeepNestingIsAnErrorNotACrash) {
    // Fifty thousand opening parentheses exceed the 1000-level limit named in the message, so the
    // call must throw a DbError rather than exhaust the stack. At 200 levels the text still
    // translates, with the + between the literals turned into ||.
    const std::string deep = "select " + std::string(50000, '(') + "1" + std::string(50000, ')');
    try {
        translateToSqlite(deep);
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.description(),
                  "The SQL text is nested too deeply (more than 1000 levels of parentheses).");
    }
    const std::string fine = "select " + std::string(200, '(') + "'a' + 'b'" + std::string(200, ')');
    EXPECT_NE(translateToSqlite(fine).find("'a' || 'b'"), std::string::npos);
}

}  // namespace
}  // namespace hq::db
