/*
 * Checks the where-clause builders and computeLocationScope, which fills the department, shop and
 * godown clauses of a ScopeWhere. It also fills the lists and category texts in the state and, for
 * a department login, adds the department's currency to the currency cache. The fixture gives a
 * department a currency of its own, places its only shop in the sub-department and its godowns in
 * both, and adds a shop in another department that must stay out of its scope.
 */
#include <string>

#include "ScopeFixture.h"
#include "scope/RateCache.h"
#include "scope/ScopeWhere.h"

namespace hq::test {
namespace {

// Several ids use "in (...)" and a single id uses "=", the shop clause with no space after "=".
TEST(ScopeWhereClauses, SpacingFollowsTheNumberOfIds) {
    struct Case {
        const char* ids;
        const char* dept;
        const char* shop;
        const char* godown;
    };
    const Case cases[] = {
        {"4,7", " where departmentID in (4,7)", " where shopID in (4,7)", " where godownid in (4,7)"},
        {"4", " where departmentID = 4", " where shopID =4", " where godownid = 4"},
        {"0", " where departmentID = 0", " where shopID =0", " where godownid = 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scope::deptWhereClause(c.ids), c.dept) << c.ids;
        EXPECT_EQ(scope::shopWhereClause(c.ids, " before"), c.shop) << c.ids;
        EXPECT_EQ(scope::godownWhereClause(c.ids), c.godown) << c.ids;
    }
    // An empty list keeps the earlier shop clause but clears the godown clause.
    EXPECT_EQ(scope::shopWhereClause("", " where shopID =3"), " where shopID =3");
    EXPECT_EQ(scope::godownWhereClause(""), "");
}

class LocationScopeStep : public ScopeFixture {
  protected:
    LocationScopeStep() {
        company = suite.addCompany("Main");  // its currency is 1 at rate 1
        // The department is given this currency, so its rate 3.75 must reach the cache.
        const int dollar = suite.addCurrency(company, "Dollar", "$", 3.75);
        dept = suite.addDepartment(company, "North", 0, dollar);
        sub = suite.addDepartment(company, "North-East", dept);
        shop = suite.addShop(sub, "Harbour");
        suite.addShop(suite.addDepartment(company, "South"), "Market");
        // Both godowns, in the department and its sub-department, are expected in this order in
        // the list and in the godown clause.
        godowns = std::to_string(suite.addGodown(dept, "Main store")) + "," +
                  std::to_string(suite.addGodown(sub, "Cold store"));
        category = suite.addCategory("Fish");
        suite.addShopCategory(shop, category);
    }
    int company = 0, dept = 0, sub = 0, shop = 0, category = 0;
    std::string godowns;
};

TEST_F(LocationScopeStep, DepartmentLoginComputesListsClausesCategoriesAndTheDepartmentsRate) {
    login(company, suite.addUserGroup("g"), dept);
    state.strCurrencyCache = "1:-1:";
    // Each clause starts as " old", so every check proves the step replaced it.
    scope::ScopeWhere where{" old", " old", " old"};
    scope::computeLocationScope(where, state);

    const std::string depts = std::to_string(dept) + "," + std::to_string(sub);
    EXPECT_EQ(state.strDepartmentIDs, depts);
    EXPECT_EQ(where.strDeptWhere, " where departmentID in (" + depts + ")");
    EXPECT_EQ(state.strShopIDs, std::to_string(shop));
    EXPECT_EQ(where.strShopWhere, " where shopID =" + std::to_string(shop));
    EXPECT_EQ(state.strGodownIDs, godowns);
    EXPECT_EQ(where.strGodownWhere, " where godownid in (" + godowns + ")");
    EXPECT_EQ(state.strCategoryCondition, " in (" + std::to_string(category) + ")");
    EXPECT_EQ(state.strCategoryFormula, " in [" + std::to_string(category) + "]");
    // For a department login the cache gains the department currency's entry with its rate 3.75.
    EXPECT_EQ(state.strCurrencyCache, "1:2:-1:3.75:");
}

TEST_F(LocationScopeStep, HeadOfficeClearsTheDepartmentScopeAndTakesTheWholeCompany) {
    login(company, suite.addUserGroup("g"), 0);
    // A department list from an earlier login must be cleared at head office.
    state.strDepartmentIDs = "99";
    state.strCurrencyCache = "1:-1:";
    scope::ScopeWhere where{" old", " old", " old"};
    scope::computeLocationScope(where, state);

    EXPECT_EQ(state.strDepartmentIDs, "");
    EXPECT_EQ(where.strDeptWhere, "");
    // Only the start is checked, since the clause lists every shop of the company, the south one
    // included.
    EXPECT_TRUE(where.strShopWhere.starts_with(" where shopID in (")) << where.strShopWhere;
    EXPECT_EQ(where.strGodownWhere, " where godownid in (" + godowns + ")");
    EXPECT_EQ(state.strCategoryCondition, " in (" + std::to_string(category) + ")");
    EXPECT_EQ(state.strCurrencyCache, "1:-1:");  // no department currency at head office
}

}  // namespace
}  // namespace hq::test
