/*
 * Checks how the department, shop, godown and category lists are derived from the login and its
 * user group, using a small suite database built by the fixture. The fixture gives one company two
 * top-level departments, one with a sub-department, and one shop and one godown in each
 * department. It also builds a second company whose locations must never appear in the first
 * company's lists. computeScope() runs the list steps in the order the load uses. Table-driven
 * tests log in with a fresh user group for each case and reset the state they check, so a value
 * left over from an earlier case cannot pass for a result.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ScopeFixture.h"
#include "scope/CategoryPopulation.h"
#include "scope/IdList.h"
#include "scope/LocationScope.h"
#include "state/HqError.h"

namespace hq::test {
namespace {

// Builds the comma form the lists are compared in, with no spaces: {3, 5} gives "3,5" and an empty
// vector gives "".
std::string join(const std::vector<int>& ids) {
    std::string out;
    // The separator goes in only once out already holds an id, so the text never starts with a
    // comma.
    for (int id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

// Company with a department "north" and its sub-department "north-east", a department "south", and a
// second company. Each department has one shop and one godown, so the shop and godown paths see the same
// shape of data.
class LocationScope : public ScopeFixture {
  protected:
    // Shops and godowns are pushed in the order north, north-east, south, so one index names the
    // same department in both vectors.
    LocationScope() {
        company = suite.addCompany("Main");
        north = suite.addDepartment(company, "North");
        northEast = suite.addDepartment(company, "North-East", north);
        south = suite.addDepartment(company, "South");
        for (int dept : {north, northEast, south}) {
            shops.push_back(suite.addShop(dept, "Shop"));
            godowns.push_back(suite.addGodown(dept, "Godown"));
        }
        // The second company's shop and godown sit in departments of their own; any of them
        // showing up in a result means the company condition was lost.
        const int other = suite.addCompany("Other");
        otherShop = suite.addShop(suite.addDepartment(other, "Elsewhere"), "Shop");
        suite.addGodown(suite.addDepartment(other, "Elsewhere 2"), "Godown");
    }

    // Department list, shop list and godown list as the load runs them.
    void computeScope() {
        // The department list is computed only for a department login and must come before the
        // shop list, which throws for a department login that has no list.
        if (state.intDepartmentID != 0) scope::computeDepartmentList(state);
        scope::computeShopList(state);
        scope::computeGodownList(state);
    }

    int company = 0, north = 0, northEast = 0, south = 0, otherShop = 0;
    std::vector<int> shops, godowns;  // index 0 north, 1 north-east, 2 south
};

// North's list holds north and its sub-department north-east but not south, the other top-level
// department.
TEST_F(LocationScope, DepartmentListHoldsTheSubDepartmentsAndKeepsItsValueOnNull) {
    login(company, suite.addUserGroup("g"), north);
    scope::computeDepartmentList(state);
    EXPECT_EQ(state.strDepartmentIDs, join({north, northEast}));

    // A department of another company: the procedure answers Null and the list stays.
    state.intDepartmentID = static_cast<std::int16_t>(otherShop + 100);
    scope::computeDepartmentList(state);
    EXPECT_EQ(state.strDepartmentIDs, join({north, northEast}));
}

// Each case sets the login department and the group's rights, then checks both lists and both
// filter flags; a flag is expected only when the rights remove a location the scope would
// otherwise hold.
TEST_F(LocationScope, ListsFollowTheDepartmentAndTheGroupsRights) {
    struct Case {
        const char* why;
        int department;             // 0: head office
        std::vector<int> rights;    // indices into shops/godowns; the same rights for both
        bool extraRightElsewhere;   // a right on the other company's shop as well
        std::vector<int> expected;  // indices; empty means "0"
        bool filterApplies;
    };
    const std::vector<Case> cases = {
        {"department with a sub-department: comma form", north, {}, false, {0, 1}, false},
        {"single department: '=' form", northEast, {}, false, {1}, false},
        {"head office: the whole company only", 0, {}, false, {0, 1, 2}, false},
        {"rights cover every location of the scope", north, {0, 1}, true, {0, 1}, false},
        {"rights cover every location of the company", 0, {0, 1, 2}, false, {0, 1, 2}, false},
        {"rights cut one location away", north, {1, 2}, false, {1}, true},
        {"rights to none of the department's locations", northEast, {0, 2}, false, {}, true},
        {"head office with rights to some", 0, {2}, false, {2}, true},
    };
    for (const auto& c : cases) {
        GroupRestrictions rights;
        for (int i : c.rights) {
            rights.shops.push_back(shops[i]);
            rights.godowns.push_back(godowns[i]);
        }
        if (c.extraRightElsewhere) rights.shops.push_back(otherShop);
        // A new group for each case, so rights from an earlier case never carry over.
        login(company, suite.addUserGroup(c.why, rights), c.department);
        // Cleared so that head-office cases, where computeScope skips the department step, start
        // without a department list.
        state.strDepartmentIDs.clear();
        // Each flag is seeded with the opposite of the expected value, so the check proves
        // computeScope wrote it.
        state.blnShopFilterApplies = state.blnGodownFilterApplies = !c.filterApplies;
        computeScope();

        std::vector<int> expectedShops, expectedGodowns;
        for (int i : c.expected) {
            expectedShops.push_back(shops[i]);
            expectedGodowns.push_back(godowns[i]);
        }
        // "0" stands for a list that holds no location, e.g. the north-east login whose rights
        // cover only north and south.
        EXPECT_EQ(state.strShopIDs, c.expected.empty() ? "0" : join(expectedShops)) << c.why;
        EXPECT_EQ(state.strGodownIDs, c.expected.empty() ? "0" : join(expectedGodowns)) << c.why;
        EXPECT_EQ(state.blnShopFilterApplies, c.filterApplies) << c.why;
        EXPECT_EQ(state.blnGodownFilterApplies, c.filterApplies) << c.why;
    }
}

// Clearing the list after login leaves a department login with nothing to build the shop list
// from.
TEST_F(LocationScope, ADepartmentLoginWithoutADepartmentListIsAClearError) {
    login(company, suite.addUserGroup("g"), north);
    state.strDepartmentIDs.clear();
    EXPECT_THROW(scope::computeShopList(state), HqError);
}

// Spaces around ids are dropped, and any empty entry, trailing comma or non-digit text is refused
// with an HqError.
TEST(SubDepartmentList, OnlyWholeIdsPass) {
    EXPECT_EQ(scope::checkedIdList("12", "sp"), "12");
    EXPECT_EQ(scope::checkedIdList(" 3, 4 ,5", "sp"), "3,4,5");
    for (const char* bad : {"", "3,,4", "3,", "3) or (1=1", "4;5", "x"})
        EXPECT_THROW(scope::checkedIdList(bad, "sp"), HqError) << bad;
}

// Categories come from the shops and godowns in scope; when the group has category rows they are
// cut to those rows.
TEST_F(LocationScope, CategoriesAreThoseOfTheLocationsInScopeCutToTheGroup) {
    const int food = suite.addCategory("Food"), toys = suite.addCategory("Toys"),
              tools = suite.addCategory("Tools"), paint = suite.addCategory("Paint");
    suite.addShopCategory(shops[0], food);
    suite.addGodownCategory(godowns[1], toys);
    // Food is carried by north and north-east, both in a north login's scope; the result must name
    // it once.
    suite.addShopCategory(shops[1], food);   // carried twice: listed once
    suite.addShopCategory(shops[2], tools);  // south: out of a north login's scope
    suite.addGodownCategory(godowns[2], paint);

    struct Case {
        const char* why;
        int department;
        std::vector<int> groupCategories;
        std::vector<int> expected;  // in any order
    };
    const std::vector<Case> cases = {
        {"department: its shops' and godowns' categories", north, {}, {food, toys}},
        {"department, group limited", north, {toys, tools}, {toys}},
        {"head office: every category", 0, {}, {food, toys, tools, paint}},
        {"head office, group limited", 0, {paint, food}, {food, paint}},
        {"no category carried in scope", north, {tools}, {}},
    };
    for (const auto& c : cases) {
        const int group = suite.addUserGroup(c.why, {.categories = c.groupCategories});
        login(company, group, c.department);
        // The filter is set here in the text the group-filter step builds, since this test runs
        // only the scope steps.
        state.strGroupCategoryFilter =
            c.groupCategories.empty()
                ? ""
                : " in ( select ItemcategoryId from AuserGroupItemCategoryDetails where UserGroupID=" +
                      std::to_string(group) + ")";
        // "stale" proves that an empty result clears both texts instead of leaving the old ones.
        state.strCategoryCondition = state.strCategoryFormula = "stale";
        computeScope();
        scope::CategoryPopulation(state);

        if (c.expected.empty()) {
            EXPECT_EQ(state.strCategoryCondition, "") << c.why;
            EXPECT_EQ(state.strCategoryFormula, "") << c.why;
            continue;
        }
        // Both texts carry the same ids; compare them as sets since the query has no order.
        ASSERT_TRUE(state.strCategoryCondition.starts_with(" in (")) << c.why;
        // Strips the five characters " in (" and the closing ")": " in (3,4)" has size 9, so
        // substr(5, 3) gives "3,4".
        const std::string ids = state.strCategoryCondition.substr(5, state.strCategoryCondition.size() - 6);
        EXPECT_EQ(state.strCategoryFormula, " in [" + ids + "]") << c.why;
        std::vector<int> got;
        // Splits the id text at each comma; the last id ends at the end of the text.
        for (size_t at = 0; at < ids.size();) {
            size_t comma = ids.find(',', at);
            if (comma == std::string::npos) comma = ids.size();
            got.push_back(std::stoi(ids.substr(at, comma - at)));
            at = comma + 1;
        }
        std::vector<int> expected = c.expected;
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected) << c.why;
    }
}

// The lists and the filter are set by hand, so the query is checked as exact text, double spaces
// included, without depending on the database.
TEST_F(LocationScope, CategoryQueryForADepartmentLogin) {
    login(company, 7, north);
    state.strShopIDs = "1,2";
    state.strGodownIDs = "5";
    state.strGroupCategoryFilter = " in (9)";
    EXPECT_EQ(
        scope::categoryPopulationQuery(state),
        "Select distinct ItemCategoryId from (Select Itemcategoryid from  ashops s, ashopItemCategory i "
        " where s.shopid = i.shopid and s.ShopId IN ( 1,2) and s.CompanyID = " +
            std::to_string(company) +
            " union all Select categoryid Itemcategoryid  from  aGodown g, aGodownItemCategory i "
            " where g.Godownid = i.godownid and g.GodownId IN (5) and g.CompanyID = " +
            std::to_string(company) + ") s where ItemCategoryID  in (9)");
}

}  // namespace
}  // namespace hq::test
