// The ODBC backend against a live PostgreSQL server (skipped, with the reason, when there is none).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "support/ServerTarget.h"

namespace hq::db {
namespace {

using test::openServer;
using test::serverOptions;
using test::serverTarget;

long failure(const std::function<void()>& action, std::string* text = nullptr) {
    try {
        action();
    } catch (const DbError& e) {
        if (text) *text = e.description();
        return e.number();
    }
    return 0;
}

TEST(OdbcLive, ReadsTextNumbersAndNamedParametersBack) {
    HQ_REQUIRE_SERVER("HQ_TEST_PG");
    auto c = openServer(serverTarget("HQ_TEST_PG"));
    EXPECT_EQ(c->dialect().kind(), DialectKind::PostgreSql);
    auto st = c->prepare(
        "select :name as Name, :n + 1 as Next, :r * 2 as Twice, :none as Nothing, 'Crème brûlée' as Dish, "
        ":name || :name as Again");
    st->bindAll([](const std::string& name) {
        if (name == ":name") return Value(std::string("O'Brien ñ"));
        if (name == ":n") return Value(41LL);
        if (name == ":r") return Value(1.25);
        return Value();
    });
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->columnName(0), "name");
    EXPECT_EQ(st->value(0).toString(), "O'Brien ñ");
    EXPECT_EQ(st->value(1).toInt(), 42);
    EXPECT_DOUBLE_EQ(st->value(2).toDouble(), 2.5);
    EXPECT_TRUE(st->value(3).isNull());
    EXPECT_EQ(st->value(4).toString(), "Crème brûlée");
    EXPECT_EQ(st->value(5).toString(), "O'Brien ñO'Brien ñ");
    EXPECT_FALSE(st->step());

    // The server dialect's "?" parameters and a keyset count.
    auto rs = c->execute("select x from generate_series(1, 5) x where x > ? order by x", CursorType::Keyset,
                         {Value(2LL)});
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_EQ(rs->field("X").toInt(), 3);
}

// Asking for the columns runs the statement with what is bound so far; binding again afterwards runs it
// afresh with the new values, a real parameter included (it changes the statement's text on PostgreSQL).
TEST(OdbcLive, ColumnsReadBeforeABindDoNotKeepTheOldValues) {
    HQ_REQUIRE_SERVER("HQ_TEST_PG");
    auto c = openServer(serverTarget("HQ_TEST_PG"));
    auto st =
        c->prepare("select x as Number, :factor * x as Scaled from generate_series(1, 3) x where x >= :from");
    st->bind(":factor", Value(2LL));
    st->bind(":from", Value(3LL));
    ASSERT_EQ(st->columnCount(), 2);
    EXPECT_EQ(st->columnName(1), "scaled");
    st->bind(":from", Value(2LL));
    st->bind(":factor", Value(0.5));
    std::vector<double> scaled;
    while (st->step()) scaled.push_back(st->value(1).toDouble());
    EXPECT_EQ(scaled, (std::vector<double>{1.0, 1.5}));
    st->bind(":from", Value(1LL));
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->value(0).toInt(), 1);
}

TEST(OdbcLive, RefusesEveryWrite) {
    HQ_REQUIRE_SERVER("HQ_TEST_PG");
    auto c = openServer(serverTarget("HQ_TEST_PG"));
    for (const char* sql : {"create table hq_probe (x integer)",
                            "create temporary table hq_probe (x integer)", "select 1 into hq_probe"}) {
        std::string text;
        EXPECT_EQ(failure([&] { c->executeNative(sql)->eof(); }, &text), kErrProvider) << sql;
        EXPECT_NE(text.find("read-only"), std::string::npos) << text;
    }
    // A second statement behind a harmless first is refused before it reaches the server, in every form.
    std::string text;
    for (const char* sql :
         {"select 1; select 2", "select 1;\n-- note\n; delete from aitem", "select ':;' ; select 2"}) {
        EXPECT_EQ(failure([&] { c->executeNative(sql)->eof(); }, &text), kErrProvider) << sql;
        EXPECT_NE(text.find("Only one statement"), std::string::npos) << text;
        EXPECT_EQ(failure([&] { c->prepare(sql); }), kErrProvider) << sql;
    }
    // A semicolon inside a literal, and one closing the statement, are not a second statement.
    EXPECT_EQ(c->scalar("select 'a;b';").toString(), "a;b");
    // The connection stays usable after a refusal.
    EXPECT_EQ(c->scalar("select 7").toInt(), 7);
}

TEST(OdbcLive, PasswordIsNeverInTheTargetOrAnyMessage) {
    HQ_REQUIRE_SERVER("HQ_TEST_PG");
    const std::string target = serverTarget("HQ_TEST_PG");
    auto options = serverOptions();
    ASSERT_FALSE(options.password.empty()) << "HQ_DB_PASSWORD is not set";
    auto c = openServer(target);
    EXPECT_EQ(c->path().find(options.password), std::string::npos);

    // A password written into the connection text is refused without repeating it.
    std::string text;
    EXPECT_EQ(failure([&] { Connection::open("odbc:" + target + ";PWD=Secret-1234", options); }, &text),
              kErrOpen);
    EXPECT_EQ(text.find("Secret-1234"), std::string::npos) << text;
    EXPECT_NE(text.find("HQ_DB_PASSWORD"), std::string::npos) << text;
    EXPECT_EQ(failure([&] { Connection::open("odbc:" + target + "; password = {a;b}", options); }), kErrOpen);

    // A wrong password fails the login; the message names neither password.
    auto wrong = options;
    wrong.password = "Wrong-" + options.password;
    EXPECT_EQ(failure([&] { Connection::open("odbc:" + target, wrong); }, &text), kErrOpen);
    EXPECT_EQ(text.find(wrong.password), std::string::npos) << text;
    EXPECT_EQ(text.find(options.password), std::string::npos) << text;
}

TEST(OdbcLive, TimeLimitInterruptAndLostConnection) {
    HQ_REQUIRE_SERVER("HQ_TEST_PG");
    auto options = serverOptions();
    options.queryTimeout = std::chrono::seconds(1);
    auto c = Connection::open("odbc:" + serverTarget("HQ_TEST_PG"), options);

    std::string text;
    EXPECT_EQ(failure([&] { c->executeNative("select pg_sleep(5)")->eof(); }, &text), kErrTimeout);
    EXPECT_NE(text.find("ran longer than 1 second and"), std::string::npos) << text;

    options.queryTimeout = std::chrono::seconds(30);
    c = Connection::open("odbc:" + serverTarget("HQ_TEST_PG"), options);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        c->interrupt();
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(failure([&] { c->executeNative("select pg_sleep(10)")->eof(); }), kErrInterrupted);
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));

    // The server ends the session: the action fails as a lost connection, the next one connects again.
    EXPECT_EQ(
        failure([&] { c->executeNative("select pg_terminate_backend(pg_backend_pid())")->eof(); }, &text),
        kErrConnectionLost);
    EXPECT_NE(text.find("The next action connects again."), std::string::npos) << text;
    EXPECT_EQ(c->scalar("select 5").toInt(), 5);
    // The new session is read-only as well.
    EXPECT_EQ(failure([&] { c->executeNative("create table hq_probe (x integer)")->eof(); }), kErrProvider);
}

TEST(OdbcLive, UnreachableServerIsAClearOpenError) {
    HQ_REQUIRE_SERVER("HQ_TEST_PG");
    std::string text;
    EXPECT_EQ(failure(
                  [&] {
                      Connection::open(
                          "odbc:Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=1;Database=hq;Uid=hq",
                          serverOptions());
                  },
                  &text),
              kErrOpen);
    EXPECT_FALSE(text.empty());
}

// SQL Server when HQ_TEST_MSSQL names one (an ODBC connection string without password; the password in
// HQ_DB_PASSWORD): texts pass through unchanged and nothing written stays.
TEST(OdbcLive, SqlServerPassesTextsThroughAndKeepsNothing) {
    HQ_REQUIRE_SERVER("HQ_TEST_MSSQL");
    auto c = openServer(serverTarget("HQ_TEST_MSSQL"));
    EXPECT_EQ(c->dialect().kind(), DialectKind::SqlServer);
    EXPECT_EQ(c->scalar("select top 1 isnull(null, 'x') + 'y'").toString(), "xy");
    failure([&] { c->executeNative("create table hq_probe (x int)")->eof(); });
    EXPECT_TRUE(c->scalar("select object_id('hq_probe')").isNull());
}

}  // namespace
}  // namespace hq::db
