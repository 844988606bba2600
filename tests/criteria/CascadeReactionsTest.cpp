// The reactions between criteria controls, driven as a user drives them.
#include <gtest/gtest.h>

#include "criteria/CriteriaCascades.h"
#include "criteria/CriteriaWindowFixture.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Events.h"
#include "platform/forms/UserActions.h"
#include "state/BasHQReports.h"

namespace hq::test {
namespace {

namespace user = forms::user;
using Names = std::vector<std::string>;

// Alias for the criteria window fixture, so these tests share its open, select, entries and logs
// helpers.
class CascadeTest : public CriteriaWindowTest {};

// Choosing a location narrows the category lists to exactly what that location stocks.
struct NarrowingCase {
    const char* report;
    const char* chooser;
    const char* location;
    // Each list control paired with the exact entries it must hold after the choice.
    std::vector<std::pair<const char*, Names>> lists;
};

// For each report, the chooser is set to one location and every category list must then match
// exactly. Both the godown and the shop choosers of inv7 and StockBal are covered. No log entry
// may appear, since a failing fill is logged, not thrown.
TEST_F(CascadeTest, ChosenLocationNarrowsTheCategoryLists) {
    open();
    const std::vector<NarrowingCase> cases = {
        {"inv7",
         "cboGodown",
         "Central",
         {{"lstHcategory", {"Cables", "Lamps"}},
          {"lstcategory", {"Cables", "Lamps"}},
          {"cboBinCategory", {"Cables", "Lamps"}}}},
        {"inv7",
         "cboinvshop",
         "North",
         {{"lstHcategory", {"Switches"}}, {"lstcategory", {"Switches"}}, {"cboBinCategory", {"Switches"}}}},
        {"StockBal",
         "cboBinGdn",
         "East",
         {{"lstcategory", {"Switches"}}, {"cboBinCategory", {"Switches"}}, {"lstHcategory", {"Switches"}}}},
        {"StockBal",
         "cbobinshop",
         "South",
         {{"lstcategory", {"Cables"}}, {"cboBinCategory", {"Cables"}}, {"lstHcategory", {"Cables"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.report) + " " + c.chooser);
        select(c.report);
        user::choose(w().combo(c.chooser), c.location);
        for (const auto& [list, expected] : c.lists) EXPECT_EQ(entries(list), expected) << list;
    }
    EXPECT_TRUE(logs().empty());
}

TEST_F(CascadeTest, GroupCategoryFilterStillAppliesToTheLocationsCategories) {
    open();
    // The group filter is an in-list fragment allowing only two categories, so Lamps drops out of
    // Central's list. Ticking the all-shops box then offers every allowed category again, still
    // without Lamps.
    module().strGroupCategoryFilter =
        " in (" + std::to_string(ids.cables) + "," + std::to_string(ids.switches) + ")";
    select("inv7");
    user::choose(w().combo("cboGodown"), "Central");
    EXPECT_EQ(entries("lstHcategory"), Names{"Cables"});
    select("StockBal");
    user::choose(w().combo("cbobinshop"), "North");
    EXPECT_EQ(entries("cboBinCategory"), Names{"Switches"});
    user::check(w().check("chkbinshopall"), 1);
    EXPECT_EQ(entries("cboBinCategory"), (Names{"Cables", "Switches"}));
    EXPECT_TRUE(logs().empty());
}

// Choosing a shop unticks its all box. Choosing the godown then clears the shop and the reverse,
// on inv7 and on StockBal's bin-card choosers.
TEST_F(CascadeTest, GodownAndShopExcludeEachOther) {
    open();
    select("inv7");
    auto& godown = w().combo("cboGodown");
    auto& shop = w().combo("cboinvshop");
    user::choose(shop, "North");
    EXPECT_EQ(w().check("chkShopAll").value(), 0);
    user::choose(godown, "Central");
    EXPECT_EQ(shop.listIndex(), -1);
    user::choose(shop, "South");
    EXPECT_EQ(godown.listIndex(), -1);

    select("StockBal");
    user::choose(w().combo("cbobinshop"), "North");
    user::choose(w().combo("cboBinGdn"), "Central");
    EXPECT_EQ(w().combo("cbobinshop").listIndex(), -1);
}

// With a shop chosen, only that shop's sales person is listed. Clearing the shop through the
// godown choice lists them all again.
TEST_F(CascadeTest, SalesPersonsFollowTheChosenShopInEveryCase) {
    open();
    select("inv7");
    user::choose(w().combo("cboinvshop"), "North");
    EXPECT_EQ(entries("cbosalesperson"), Names{"Asha"});
    user::choose(w().combo("cboGodown"), "Central");  // clears the shop
    EXPECT_EQ(entries("cbosalesperson"), (Names{"Asha", "Ravi"}));
}

TEST_F(CascadeTest, ShopLocationsFollowTheBinCardShop) {
    open();
    select("shoplocwise");
    user::choose(w().combo("cbobinshop"), "South");
    EXPECT_EQ(entries("cbonewlocation"), Names{"Back room"});
    // Clearing the shop by setting its index, not by a user action, still empties the shop
    // locations.
    w().combo("cbobinshop").setListIndex(-1);
    EXPECT_TRUE(entries("cbonewlocation").empty()) << "no shop, no shop locations";
    EXPECT_TRUE(logs().empty());
}

TEST_F(CascadeTest, StockBalanceGodownUnticksBothAllBoxes) {
    open();
    select("StockBal");
    // In StockBal, ticking one all box unticks the other, and choosing a godown leaves both
    // unticked.
    user::check(w().check("chkbincatall"), 1);
    EXPECT_EQ(w().check("chkbinshopall").value(), 0);
    user::check(w().check("chkbinshopall"), 1);
    EXPECT_EQ(w().check("chkbincatall").value(), 0) << "the two boxes exclude each other in StockBal";
    user::choose(w().combo("cboBinGdn"), "Central");
    EXPECT_EQ(w().check("chkbincatall").value(), 0);
    EXPECT_EQ(w().check("chkbinshopall").value(), 0);
}

// Category in the bin-card block: the item list follows the chosen location; inactive items never show.
TEST_F(CascadeTest, CategoryFillsTheItemsOfTheChosenLocation) {
    open();
    select("inv8");
    auto& category = w().combo("cboBinCategory");
    user::choose(category, "Cables");
    EXPECT_EQ(entries("cboItem"), Names{"Cable 1"}) << "no location: every active item of the category";
    EXPECT_EQ(w().check("chkbincatall").value(), 0);

    user::choose(w().combo("cboBinGdn"), "East");
    user::choose(category, "Switches");
    EXPECT_TRUE(entries("cboItem").empty()) << "nothing of Switches ever moved through East";
    user::choose(w().combo("cbobinshop"), "North");
    user::choose(category, "Switches");
    EXPECT_EQ(entries("cboItem"), Names{"Switch 1"});
    EXPECT_TRUE(logs().empty());
}

// Leaving the godown chooser restores every category only when no godown is chosen. Ticking the
// all-shops box is what clears the godown here.
TEST_F(CascadeTest, LeavingAnEmptyLocationChooserOffersEveryCategoryAgain) {
    open();
    select("inv7");
    auto& godown = w().combo("cboGodown");
    user::choose(godown, "East");
    ASSERT_EQ(entries("lstHcategory"), Names{"Switches"});
    user::leave(godown);
    EXPECT_EQ(entries("lstHcategory"), Names{"Switches"}) << "a godown is still chosen";
    w().check("chkShopAll").setValue(1);
    ASSERT_EQ(godown.listIndex(), -1);
    user::leave(godown);
    EXPECT_EQ(entries("lstHcategory"), (Names{"Cables", "Lamps", "Switches"}));
}

// In inv8, typing in the bin-card godown resets the category list to all. In Godownlocwise the
// same typing leaves the list narrowed.
TEST_F(CascadeTest, TypingInTheBinCardGodownOffersEveryCategoryAgain) {
    open();
    select("inv8");
    user::choose(w().combo("cboBinGdn"), "East");
    ASSERT_EQ(entries("cboBinCategory"), Names{"Switches"});
    user::type(w().combo("cboBinGdn"), "Ce");
    EXPECT_EQ(entries("cboBinCategory"), (Names{"Cables", "Lamps", "Switches"}));

    select("Godownlocwise");  // the location row is shown: typing leaves the categories alone
    user::choose(w().combo("cboBinGdn"), "East");
    user::type(w().combo("cboBinGdn"), "Ce");
    EXPECT_EQ(entries("cboBinCategory"), Names{"Switches"});
    EXPECT_TRUE(logs().empty());
}

// Ticking All clears every ticked entry. Unticking All changes nothing: the entries and the ticks
// stay as they were.
TEST_F(CascadeTest, AllBoxesClearTheirChoicesOnlyWhenTicked) {
    open();
    select("inv7");
    auto& all = w().check("chkHAll");
    auto& list = w().list("lstHcategory");
    user::tick(list, "Lamps", true);
    EXPECT_EQ(all.value(), 0) << "a ticked entry unticks All";
    user::check(all, 1);
    EXPECT_EQ(list.selCount(), 0);

    user::tick(list, "Cables", true);
    user::choose(w().combo("cboGodown"), "Central");
    const Names before = entries("lstHcategory");
    user::tick(list, "Cables", true);
    w().check("chkShopAll").setValue(1);
    EXPECT_EQ(w().combo("cboGodown").listIndex(), -1);
    w().check("chkShopAll").setValue(0);
    user::check(all, 0);
    EXPECT_EQ(entries("lstHcategory"), before) << "unticking leaves the lists alone";
    EXPECT_TRUE(list.selected(0));
}

// Ticking negative stock unticks four boxes. Their reactions to being unticked must not run back
// and untick negative stock.
TEST_F(CascadeTest, NegativeStockUnticksFourBoxesWhoseReactionsThenDoNothing) {
    open();
    select("inv7");
    auto& neg = w().check("chknegstock");
    w().check("chkopen").setValue(1);
    w().check("chkZeroStock").setValue(1);
    w().check("chkShipment").setValue(1);
    w().check("chkstockitems").setValue(1);
    user::check(neg, 1);
    for (const char* box : {"chkShipment", "chkopen", "chkZeroStock", "chkstockitems"})
        EXPECT_EQ(w().check(box).value(), 0) << box;
    EXPECT_EQ(neg.value(), 1) << "an unticked box must not untick negative stock in turn";
}

TEST_F(CascadeTest, StockOptionsExcludeEachOther) {
    open();
    select("inv7");
    struct Case {
        const char* box;
        std::vector<const char*> unticked;
    };
    const std::vector<Case> cases = {
        {"chkopen", {"chkShipment", "chknegstock"}},
        {"chkShipment", {"chkopen", "chknegstock"}},
        {"chkstockitems", {"chknegstock", "chkZeroStock"}},
        {"chkZeroStock", {"chknegstock", "chkstockitems"}},
    };
    // Each box is unticked first so that setting it to 1 is a real change. setValue alone fires
    // the reaction, as the expectations show.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        w().check(c.box).setValue(0);
        for (const char* other : c.unticked) w().check(other).setValue(1);
        w().check(c.box).setValue(1);
        for (const char* other : c.unticked) EXPECT_EQ(w().check(other).value(), 0) << other;
    }
    // inv7's "Active Items Only" and "Inactive Items Only" exclude each other.
    w().check("chkGodownAll").setValue(1);
    user::check(w().check("chkActive"), 1);
    EXPECT_EQ(w().check("chkGodownAll").value(), 0);
    user::check(w().check("chkGodownAll"), 1);
    EXPECT_EQ(w().check("chkActive").value(), 0);
}

// The shop is set without a click and the categories are emptied, so only the Return key's handler
// can refill them with South's categories. It must keep the shop text, leave the all box unticked
// and still send the Tab.
TEST_F(CascadeTest, KeyPressInBinShopNarrowsCategoriesAndKeepsTheShop) {
    open();
    select("inv8");
    auto& shop = w().combo("cbobinshop");
    shop.setListIndex(shop.findText("South"));
    w().combo("cboBinCategory").clear();
    user::pressKey(shop, forms::kKeyReturn);
    EXPECT_EQ(entries("cboBinCategory"), Names{"Cables"});
    EXPECT_EQ(shop.text(), "South");
    EXPECT_EQ(w().check("chkbinshopall").value(), 0);
    EXPECT_EQ(tabsSent(), 1) << "Enter still moves on after the narrowing";
}

// tabsSent counts for the whole test, so expected grows by one for each Return across controls and
// reports. A letter key adds none.
TEST_F(CascadeTest, EnterMovesToTheNextControl) {
    open();
    select("inv7");
    int expected = 0;
    for (const char* name : {"cboGodown", "chknegstock", "cboBranded", "lstHcategory"}) {
        SCOPED_TRACE(name);
        user::pressKey(w().control(name), forms::kKeyReturn);
        EXPECT_EQ(tabsSent(), ++expected) << "exactly one Tab";
    }
    select("InvAge");
    user::pressKey(w().picker("dtpBinCardFrom"), forms::kKeyReturn);
    EXPECT_EQ(tabsSent(), ++expected);
    user::pressKey(w().combo("cboBrand"), 'A', 0, 'A');
    EXPECT_EQ(tabsSent(), expected) << "other keys do not move on";
}

// The as-on row is shown where the user can see and set it, whichever report had the picker before.
TEST_F(CascadeTest, PeriodOptionsSwapTheDateRows) {
    // Each starting report leaves the date pickers in its own layout. The as-on option must move
    // the valuation picker into the bin-card frame and show it with its label, and the period
    // option must swap them back.
    open();
    for (const char* before : {"InvAge", "inv2", "inv7"}) {
        SCOPED_TRACE(before);
        select(before);
        select("InvAge");
        user::click(w().option("optAson"));
        EXPECT_FALSE(w().picker("dtpBinCardFrom").isShown());
        EXPECT_TRUE(w().picker("dtpInvValuation").isShown());
        EXPECT_TRUE(w().label("lblInvValuation").isShown());
        EXPECT_EQ(w().picker("dtpInvValuation").container(), &w().frame("fraGDnBinCard"));
        user::click(w().option("optFortheperiod"));
        EXPECT_TRUE(w().picker("dtpBinCardTo").isShown());
        EXPECT_FALSE(w().label("lblInvValuation").isShown());
        EXPECT_FALSE(w().picker("dtpInvValuation").isShown());
    }
}

// A filter naming a missing table makes the category fill fail. The error is logged under the
// godown click handler's name, trailing blank included, and the choice itself stays.
TEST_F(CascadeTest, FailingFillIsLoggedUnderTheHandlersName) {
    open();
    select("inv7");
    module().strGroupCategoryFilter = " in (select nosuchcolumn from nosuchtable)";
    user::choose(w().combo("cboGodown"), "Central");
    ASSERT_FALSE(logs().empty());
    EXPECT_EQ(logs()[0]["procedure"], "cboGodown_Click ");
    EXPECT_EQ(w().combo("cboGodown").text(), "Central") << "the window stays usable";
}

// fnDepartmentIDs lists, in brackets, the department of each shop ("S") or godown ("G"), one per
// row with repeats kept. It returns an empty string when there are none, which the call made
// before open checks.
TEST_F(CascadeTest, DepartmentIdsOfShopsAndGodowns) {
    module().adocon = suite.connection();
    EXPECT_EQ(criteria::fnDepartmentIDs("S"), "") << "no shops at all";
    open();
    const int other = suite.addDepartment(ids.company, "Other");
    suite.addGodown(other, "West");
    const std::string main = std::to_string(ids.department);
    EXPECT_EQ(criteria::fnDepartmentIDs("S"), "[" + main + "," + main + "]") << "duplicates kept";
    EXPECT_EQ(criteria::fnDepartmentIDs("G"), "[" + main + "," + main + "," + std::to_string(other) + "]");
}

}  // namespace
}  // namespace hq::test
