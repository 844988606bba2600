/*
 * Checks that a Command runs a C++ function registered under a procedure name against an in-memory
 * database and writes output parameters back into itself. An unregistered name raises a provider
 * error whose description names the procedure. Procedure and parameter names are matched without
 * regard to case, as SPSHOPNAMES and @STRNAMES show.
 */
#include <gtest/gtest.h>

#include "MemoryDb.h"
#include "platform/db/Command.h"
#include "platform/db/DbError.h"

namespace hq::db {
namespace {

// Joins the names of the shops whose id is at least @intFrom into @strNames; Null when there are none.
void spShopNames(Connection& connection, std::vector<Parameter>& params) {
    // Parameters are read by position: index 0 is the lower bound and index 1 receives the result.
    auto rs = connection.execute("select ShopName from aShops where ShopID >= ? order by ShopID",
                                 CursorType::ForwardOnly, {params[0].value});
    std::string names;
    for (; !rs->eof(); rs->moveNext()) names += (names.empty() ? "" : ",") + rs->field(0).toString();
    // An empty join yields a Null value, not an empty string.
    params[1].value = names.empty() ? Value() : Value(names);
}

TEST(Command, RunsARegisteredProcedureAndReturnsOutputParameters) {
    testing::MemoryDb db(
        "create table aShops(ShopID integer, ShopName text);"
        "insert into aShops values (1, 'North'), (2, 'South');");
    registerProcedure("spShopNames", spShopNames);
    Command command(db.shared(), "SPSHOPNAMES");
    command.addParameter("@intFrom", ParameterDirection::Input, 1);
    command.addParameter("@strNames", ParameterDirection::Output, "stale");
    command.execute();
    EXPECT_EQ(command.parameter("@STRNAMES").toString(), "North,South");
    // Raising the bound to 9 leaves no shop, so the second run replaces North,South with Null.
    command.parameters()[0].value = 9;
    command.execute();
    EXPECT_TRUE(command.parameter("@strNames").isNull());
    EXPECT_THROW(command.parameter("@nope"), DbError);
}

TEST(Command, UnknownProcedureIsAnError) {
    testing::MemoryDb db;
    Command command(db.shared(), "spNotThere");
    try {
        command.execute();
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), kErrProvider);
        EXPECT_NE(e.description().find("spNotThere"), std::string::npos);
    }
}

}  // namespace
}  // namespace hq::db
