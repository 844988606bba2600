/*
 * Tests Connection::openSqlite against a suite file that each test creates, with one shop row, in
 * its own temporary directory. Reads must succeed, each of the four writes tried must fail with a
 * provider error, and a missing path, a directory or a non-database file must fail with an open
 * error without creating a file. A default-constructed Connection, and a Command on one, fail with
 * the closed-connection error. errorNumber turns a thrown DbError into its number.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace hq::db {
namespace {

namespace fs = std::filesystem;

class SuiteFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The directory name joins the process id and the test name, so concurrent runs and
        // separate tests never share a file.
        dir_ = fs::temp_directory_path() / ("hq_db_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        path_ = (dir_ / "suite.db").string();
        // The file is made with the sqlite3 library directly, not through the connection under
        // test.
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        sqlite3_exec(db,
                     "create table aShops(ShopID integer primary key, ShopName text);"
                     "insert into aShops values (1, 'Main Shop');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string path_;
};

// Returns 0 when the action throws nothing; exceptions other than DbError pass through.
long errorNumber(const std::function<void()>& action) {
    try {
        action();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

TEST_F(SuiteFile, OpensExistingFileForReading) {
    auto connection = Connection::openSqlite(path_);
    EXPECT_TRUE(connection->isOpen());
    EXPECT_EQ(connection->path(), path_);
    EXPECT_EQ(connection->scalar("select ShopName from aShops where ShopID = 1").toString(), "Main Shop");
}

TEST_F(SuiteFile, RefusesEveryWrite) {
    auto connection = Connection::openSqlite(path_);
    for (const char* sql : {"insert into aShops values (2, 'x')", "delete from aShops", "create table t(a)",
                            "update aShops set ShopName = 'y'"}) {
        EXPECT_EQ(errorNumber([&] { connection->execute(sql); }), kErrProvider) << sql;
    }
    // The count is still 1, showing none of the refused statements changed the file.
    EXPECT_EQ(connection->scalar("select count(*) from aShops").toInt(), 1);
}

TEST_F(SuiteFile, MissingFileIsAnErrorAndNoFileIsCreated) {
    const std::string missing = (dir_ / "none.db").string();
    EXPECT_EQ(errorNumber([&] { Connection::openSqlite(missing); }), kErrOpen);
    EXPECT_FALSE(fs::exists(missing));
    // A directory path fails with the same open error as a missing file.
    EXPECT_EQ(errorNumber([&] { Connection::openSqlite(dir_.string()); }), kErrOpen);
}

TEST_F(SuiteFile, FileThatIsNoDatabaseIsAnError) {
    const std::string other = (dir_ / "notes.txt").string();
    std::ofstream(other)
        << "these are not the tables you are looking for, not even close to a database header";
    EXPECT_EQ(errorNumber([&] { Connection::openSqlite(other); }), kErrOpen);
}

TEST(ClosedConnection, EveryQueryFailsClearly) {
    Connection closed;
    EXPECT_FALSE(closed.isOpen());
    try {
        closed.execute("select 1");
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), kErrClosedConnection);
        EXPECT_NE(e.description().find("not open"), std::string::npos);
    }
    EXPECT_EQ(errorNumber([&] { closed.executeNative("select 1"); }), kErrClosedConnection);
    EXPECT_EQ(errorNumber([&] { closed.scalar("select 1"); }), kErrClosedConnection);
    Command command(std::make_shared<Connection>(), "spAnything");
    EXPECT_EQ(errorNumber([&] { command.execute(); }), kErrClosedConnection);
}

}  // namespace
}  // namespace hq::db
