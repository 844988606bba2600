/*
 * Checks the user-group step, which sets whether the group is limited in categories and brands,
 * the category filter text, and the brand lists in SQL and formula form. The fixture adds three
 * categories and three brands. One brand name holds an apostrophe and one a double space, so
 * quoting and spacing in the formula text can be checked.
 */
#include <string>
#include <vector>

#include "ScopeFixture.h"
#include "scope/UserGroupFilters.h"

namespace hq::test {
namespace {

using scope::computeGroupBrandFilters;
using scope::computeGroupCategoryFilter;
using scope::computeGroupFlags;

class UserGroupFilters : public ScopeFixture {
  protected:
    UserGroupFilters() {
        company = suite.addCompany();
        categories = {suite.addCategory("Food"), suite.addCategory("Toys"), suite.addCategory("Tools")};
        brands = {suite.addBrand("Acme"), suite.addBrand("O'Neil"), suite.addBrand("Bosch  Pro")};
    }

    int company = 0;
    std::vector<int> categories;
    std::vector<int> brands;
};

TEST_F(UserGroupFilters, FlagsAreTrueWithoutRowsOrWithRowsForEveryEntry) {
    struct Case {
        const char* why;
        std::vector<int> categoryRows;
        std::vector<int> brandRows;
        bool allCategories;
        bool allBrands;
    };
    // A group is unlimited when it has no rows or has rows naming every master entry; naming only
    // some limits it.
    const std::vector<Case> cases = {
        {"no rows: unlimited", {}, {}, true, true},
        {"rows naming every entry", categories, brands, true, true},
        {"rows naming some entries", {categories[0]}, {brands[1], brands[2]}, false, false},
        {"only categories limited", {categories[2]}, {}, false, true},
    };
    for (const auto& c : cases) {
        const int group = suite.addUserGroup(c.why, {.categories = c.categoryRows, .brands = c.brandRows});
        login(company, group);
        // Seeded with the opposite of the expected value, so the check proves computeGroupFlags
        // wrote each flag.
        state.blnAllCategories = !c.allCategories;
        state.blnAllBrands = !c.allBrands;
        computeGroupFlags(state);
        EXPECT_EQ(state.blnAllCategories, c.allCategories) << c.why;
        EXPECT_EQ(state.blnAllBrands, c.allBrands) << c.why;
    }
}

TEST_F(UserGroupFilters, CategoryFilterIsSetForAGroupWithRowsAndKeptOtherwise) {
    const int limited = suite.addUserGroup("limited", {.categories = {categories[1]}});
    login(company, limited);
    computeGroupCategoryFilter(state);
    const std::string expected =
        " in ( select ItemcategoryId from AuserGroupItemCategoryDetails where UserGroupID=" +
        std::to_string(limited) + ")";
    EXPECT_EQ(state.strGroupCategoryFilter, expected);

    // A group without rows leaves what an earlier load computed.
    login(company, suite.addUserGroup("free"));
    // A group without category rows leaves the text from the limited group in place.
    computeGroupCategoryFilter(state);
    EXPECT_EQ(state.strGroupCategoryFilter, expected);
}

TEST_F(UserGroupFilters, BrandFiltersListTheGroupsBrandsQuotedAsStored) {
    struct Case {
        const char* why;
        std::vector<int> brandRows;
        std::string sql;
        std::string formula;
    };
    // Turns a brand index into its id text for the expected lists.
    const auto id = [&](int i) { return std::to_string(brands[i]); };
    // The SQL list follows master order whatever order the rows were added in; the formula doubles
    // an apostrophe and keeps the double space as stored.
    const std::vector<Case> cases = {
        {"no rows: every brand in master order",
         {},
         " in (" + id(0) + "," + id(1) + "," + id(2) + ")",
         " in ['Acme','O''Neil','Bosch  Pro']"},
        {"rows: only those brands",
         {brands[2], brands[1]},
         " in (" + id(1) + "," + id(2) + ")",
         " in ['O''Neil','Bosch  Pro']"},
        {"one brand", {brands[0]}, " in (" + id(0) + ")", " in ['Acme']"},
    };
    for (const auto& c : cases) {
        login(company, suite.addUserGroup(c.why, {.brands = c.brandRows}));
        computeGroupBrandFilters(state);
        EXPECT_EQ(state.strBrandSqlFilter, c.sql) << c.why;
        EXPECT_EQ(state.strBrandFormulaFilter, c.formula) << c.why;
    }
}

using EmptyMasters = ScopeFixture;

// A new company with no brands or categories: the brand lists fall back to "0" and "None", both
// flags stay true and there is no category filter.
TEST_F(EmptyMasters, EmptyBrandMasterGivesTheNoneLists) {
    login(suite.addCompany(), suite.addUserGroup("any"));
    scope::computeUserGroupFilters(state);
    EXPECT_EQ(state.strBrandSqlFilter, " in (0)");
    EXPECT_EQ(state.strBrandFormulaFilter, " in ['None']");
    EXPECT_TRUE(state.blnAllBrands);
    EXPECT_TRUE(state.blnAllCategories);
    EXPECT_EQ(state.strGroupCategoryFilter, "");
}

}  // namespace
}  // namespace hq::test
