// spGetAllSubDepartments as the module calls it: department and company in, the id list out.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/db/Command.h"
#include "platform/db/SqliteProcedures.h"
#include "support/SuiteFixture.h"

namespace {

using hq::db::ParameterDirection;

// Runs the procedure through the Command layer with the two inputs and an output parameter given
// no value, then returns the output value after execution, which may be Null.
hq::db::Value subDepartments(hq::test::SuiteFixture& suite, int department, int company) {
    hq::db::Command command(suite.connection(), "spGetAllSubDepartments");
    command.addParameter("@intDeptID", ParameterDirection::Input, department);
    command.addParameter("@intCompanyID", ParameterDirection::Input, company);
    command.addParameter("@strSubDepartments", ParameterDirection::Output);
    command.execute();
    return command.parameter("@strSubDepartments");
}

// Two companies and a four-level tree under Retail. The cases check the list format, the order in
// which the tree is walked, and that unknown, foreign and zero ids all give Null rather than an
// empty text.
TEST(SubDepartments, ListsTheDepartmentAndEverythingBelowIt) {
    hq::test::SuiteFixture suite;
    const int company = suite.addCompany("One");
    const int other = suite.addCompany("Two");
    const int retail = suite.addDepartment(company, "Retail");
    const int north = suite.addDepartment(company, "North", retail);
    const int south = suite.addDepartment(company, "South", retail);
    const int malls = suite.addDepartment(company, "South Malls", south);
    const int wholesale = suite.addDepartment(company, "Wholesale");
    const int foreign = suite.addDepartment(other, "Elsewhere");

    struct Case {
        const char* why;
        int department;
        int company;
        const char* expected;  // nullptr for Null
    };
    // The expected order is Retail, then its children North and South, then South Malls below
    // South, so each level comes before the next.
    const std::string tree = std::to_string(retail) + "," + std::to_string(north) + "," +
                             std::to_string(south) + "," + std::to_string(malls);
    const std::string leaf = std::to_string(wholesale);
    const Case cases[] = {
        {"a department without sub-departments is a single id, no comma", wholesale, company, leaf.c_str()},
        {"the whole tree, level by level, without blanks", retail, company, tree.c_str()},
        {"an unknown department gives Null", 999, company, nullptr},
        {"a department of another company is unknown here", foreign, company, nullptr},
        {"department 0 is not a department", 0, company, nullptr},
    };
    for (const auto& c : cases) {
        const auto value = subDepartments(suite, c.department, c.company);
        if (c.expected) {
            EXPECT_EQ(value.toString(), c.expected) << c.why;
        } else {
            EXPECT_TRUE(value.isNull()) << c.why;
        }
    }
}

// With 200 children, the full list would be far longer than 500 characters. The checks on the
// upper and lower bounds show that the list is filled nearly to the limit and cut only between
// ids.
TEST(SubDepartments, KeepsWholeIdsWithinFiveHundredCharacters) {
    hq::test::SuiteFixture suite;
    const int company = suite.addCompany();
    const int top = suite.addDepartment(company, "Top");
    for (int i = 0; i < 200; ++i) suite.addDepartment(company, "Branch " + std::to_string(i), top);
    const std::string list = subDepartments(suite, top, company).toString();
    ASSERT_LE(list.size(), 500u);
    EXPECT_GT(list.size(), 490u);
    EXPECT_NE(list.back(), ',');
    // Every entry is a real department id: nothing was cut in the middle of a number.
    auto rs = suite.connection()->executeNative(
        "SELECT count(*) FROM aDepartmentMaster WHERE ',' || ? || ',' LIKE "
        "'%,' || DepartmentID || ',%'",
        hq::db::CursorType::ForwardOnly, {list});
    // Each id appears as ",id," inside ",list,", so the matching department count equals the
    // number of entries only if no id was cut short.
    const auto entries = std::count(list.begin(), list.end(), ',') + 1;
    EXPECT_EQ(rs->field(0).toInt(), entries);
}

TEST(SubDepartments, RegisteringTwiceIsHarmless) {
    // Registering the procedures again before the fixture is built must leave them working, so a
    // lone department still yields its own id.
    hq::db::registerSqliteProcedures();
    hq::test::SuiteFixture suite;
    const int company = suite.addCompany();
    const int d = suite.addDepartment(company, "Only");
    EXPECT_EQ(subDepartments(suite, d, company).toString(), std::to_string(d));
}

}  // namespace
