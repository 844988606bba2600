// OK's checks: each refusal with its exact message and the control that takes the focus, and the criteria
// that pass.
#include <gtest/gtest.h>

#include "criteria/CriteriaValidation.h"
#include "criteria/CriteriaWindowFixture.h"
#include "platform/desktop/RecordingDesktop.h"
#include "platform/forms/Controls.h"
#include "platform/forms/UserActions.h"
#include "reports/RequestEvents.h"
#include "state/BasHQReports.h"

namespace hq::test {
namespace {

namespace user = forms::user;
using Events = std::vector<nlohmann::json>;

// Validation tests on the criteria window. ok() runs the same checks OK runs and returns whether
// they passed.
class ValidationTest : public CriteriaWindowTest {
  protected:
    bool ok() { return criteria::validateCriteria(w()); }
    void setDate(const char* picker, const std::string& iso) {
        // Parses an ISO text such as "2024-02-01" and sets it on the named picker.
        w().picker(picker).setValue(*Date::fromIso(iso));
    }
};

// The later cases type more than one invalid combo, showing the checks run shop, then godown, then
// brand, then distributor, reporting only the first failure. With cbodistributor "X" and cboGodown
// "Attic", the godown message wins.
TEST_F(ValidationTest, ValuationRefusesTypedTextsThatMatchNoEntryInOrder) {
    open();
    struct Case {
        std::vector<std::pair<const char*, const char*>> typed;
        const char* message;
        const char* focused;
    };
    const std::vector<Case> cases = {
        {{{"cboinvshop", "Nowhere"}}, "Selected shop is invalid. Can not continue.", "cboinvshop"},
        {{{"cbodistributor", "X"}, {"cboGodown", "Attic"}},
         "Selected godown is invalid. Can not continue.",
         "cboGodown"},
        {{{"cbodistributor", "X"}, {"cboBranded", "Acme"}},
         "Selected brand is invalid. Can not continue.",
         "cboBranded"},
        {{{"cbodistributor", "X"}}, "Selected distributor is invalid. Can not continue.", "cbodistributor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Reselecting inv2 each round is what clears the texts typed in the previous case.
        // Otherwise a leftover "Attic" would turn the brand case into a godown refusal.
        select("inv2");
        for (const auto& [combo, text] : c.typed) user::type(w().combo(combo), text);
        // Events from selecting and typing are dropped so that only what the check itself produced
        // is compared.
        clearEvents();
        EXPECT_FALSE(ok());
        EXPECT_EQ(messagesAndFocus(), (Events{message(c.message), focus(c.focused)}));
    }
}

TEST_F(ValidationTest, ValuationRefusesATypedShopEvenWhenTheOtherChoicesAreValid) {
    open();
    select("inv2");
    user::choose(w().combo("cboGodown"), "Central");
    // A valid godown choice does not excuse the shop. Matching is exact, so "North " with its
    // blank matches no entry.
    user::type(w().combo("cboinvshop"), "North ");  // a trailing blank: no such entry
    clearEvents();
    EXPECT_FALSE(ok());
    EXPECT_EQ(messagesAndFocus(),
              (Events{message("Selected shop is invalid. Can not continue."), focus("cboinvshop")}));

    user::type(w().combo("cboinvshop"), "");
    clearEvents();
    EXPECT_TRUE(ok()) << "an empty combo passes";
    EXPECT_TRUE(messagesAndFocus().empty());
}

// Checks run in order. A missing shop is refused first, with a message ending in a blank; then an
// as-on date before the package date is refused.
TEST_F(ValidationTest, StockOutForecastNeedsAShopAndAnAsOnDateFromThePackageDate) {
    open();
    select("STOCKOUTFORECASTING");
    EXPECT_FALSE(ok());
    EXPECT_EQ(messagesAndFocus(), (Events{message("Select a Shop "), focus("cboinvshop")}));

    user::choose(w().combo("cboinvshop"), "North");
    setDate("dtpBinCardFrom", "2024-03-30");
    clearEvents();
    EXPECT_FALSE(ok()) << "one day before the package date";
    EXPECT_EQ(messagesAndFocus(),
              (Events{message("Date should not be less than package date"), focus("dtpBinCardFrom")}));

    // The as-on date equal to the package date passes. A To date earlier than it is not looked at
    // for this report.
    setDate("dtpBinCardFrom", processDate);
    setDate("dtpBinCardTo", "2024-01-01");
    clearEvents();
    EXPECT_TRUE(ok()) << "the package date itself passes, and the date order is not checked here";
    EXPECT_TRUE(messagesAndFocus().empty());
}

// The refusal raises only the message, with its leading blank, and moves the focus nowhere. Equal
// dates pass.
TEST_F(ValidationTest, StartDateAfterEndDateIsRefusedEqualDatesPass) {
    open();
    select("inv8");
    setDate("dtpBinCardFrom", "2024-02-02");
    setDate("dtpBinCardTo", "2024-02-01");
    EXPECT_FALSE(ok());
    EXPECT_EQ(messagesAndFocus(), Events{message(" From Date should be Less than To date")});
    // The mouse pointer must be back to the default after the refusal.
    EXPECT_EQ(dynamic_cast<desktop::RecordingDesktop&>(desktop::current()).mousePointer(),
              desktop::MousePointer::Default);

    setDate("dtpBinCardTo", "2024-02-02");
    clearEvents();
    EXPECT_TRUE(ok());
    EXPECT_TRUE(messagesAndFocus().empty());
}

TEST_F(ValidationTest, StockBalanceNeedsALocationOrAnAllBox) {
    open();
    select("StockBal");
    EXPECT_FALSE(ok()) << "no location, no item, both all-boxes clear";
    EXPECT_EQ(messagesAndFocus(), (Events{message("Select Shop or Godown"), focus("cbobinshop")}));

    // Either all-box alone lets the report through. The first box is not cleared, so the second
    // round runs with both ticked.
    for (const char* box : {"chkbincatall", "chkbinshopall"}) {
        SCOPED_TRACE(box);
        w().check(box).setValue(1);
        clearEvents();
        EXPECT_TRUE(ok());
        EXPECT_TRUE(messagesAndFocus().empty());
    }

    auto& item = w().combo("cboItem");
    item.addItem("Cable 1");
    item.setListIndex(0);
    clearEvents();
    // An item chosen without a shop or godown is refused, and the refusal also clears the item
    // choice.
    EXPECT_FALSE(ok()) << "an item needs its location";
    EXPECT_EQ(item.listIndex(), -1);

    user::choose(w().combo("cboBinGdn"), "Central");
    clearEvents();
    EXPECT_TRUE(ok());
    // With only a godown chosen, the location caption is that godown's name.
    EXPECT_EQ(criteria::locationCaption(w()), "Central");
}

TEST_F(ValidationTest, NoCategoryTickedTicksTheCategoryAllBox) {
    open();
    select("inv9");
    user::choose(w().combo("cboBinGdn"), "Central");
    auto& all = w().check("chkclearall");
    user::tick(w().list("lstcategory"), "Lamps", true);
    ASSERT_EQ(all.value(), 0);
    EXPECT_TRUE(ok());
    EXPECT_EQ(all.value(), 0) << "a ticked category keeps the box clear";

    user::tick(w().list("lstcategory"), "Lamps", false);
    // With no category ticked, OK ticks the all-box itself and passes.
    EXPECT_TRUE(ok());
    EXPECT_EQ(all.value(), 1);
}

// A group limited to particular locations must name one; the messages differ in their trailing blanks.
struct ScopeCase {
    const char* report;
    bool shopsLimited;
    bool godownsLimited;
    const char* message;
    const char* aliased;
    // Checked by its first character, so "" adds no focus event to the expectation.
    const char* focused;  // empty: no focus
};

// Lets gtest name each parameter by its report in test output.
void PrintTo(const ScopeCase& c, std::ostream* os) {
    *os << c.report;
}

class ScopeCheckTest : public ValidationTest,
                       public ::testing::WithParamInterface<std::tuple<ScopeCase, bool>> {};

TEST_P(ScopeCheckTest, RefusesReportsWithoutALocation) {
    // aliases chooses the aliased message. Default restrictions are passed to open, and the flags
    // below stand in for them.
    const auto& [c, aliases] = GetParam();
    GroupRestrictions restrictions;
    open(restrictions, aliases);
    // The group's restrictions are read at load; set the flags the scope computed from them.
    module().blnShopFilterApplies = c.shopsLimited;
    module().blnGodownFilterApplies = c.godownsLimited;
    select(c.report);
    EXPECT_FALSE(ok());
    Events expected{message(aliases ? c.aliased : c.message)};
    if (*c.focused) expected.push_back(focus(c.focused));
    EXPECT_EQ(messagesAndFocus(), expected);
}

// Each of the 9 cases runs once without and once with aliases, giving 18 tests.
INSTANTIATE_TEST_SUITE_P(
    Reports, ScopeCheckTest,
    ::testing::Combine(
        ::testing::Values(
            ScopeCase{"inv1", true, false, "Select Shop ", "Select Outlet", "cboinvshop"},
            ScopeCase{"inv3", true, false, "Select Shop ", "Select Outlet", "cboinvshop"},
            ScopeCase{"Godownlocwise", false, true, "Select Godown", "Select Store", "cboBinGdn"},
            ScopeCase{"GodownExpWise", false, true, "Select Godown ", "Select Store", "cboBinGdn"},
            ScopeCase{"inv9", false, true, "Select Shop or Godown", "Select Outlet or Store", "cboBinGdn"},
            ScopeCase{"inv4", true, false, "Select Shop or Godown", "Select Outlet or Store", "cboinvshop"},
            ScopeCase{"inv7", false, true, "Select Shop or Godown", "Select Outlet or Store", "cboinvshop"},
            ScopeCase{"ShopExpWise", true, false, "Select Shop", "Select Outlet", "cbobinshop"},
            ScopeCase{"shoplocwise", true, false, "Select Shop", "Select Outlet", "cbobinshop"}),
        ::testing::Bool()));

TEST_F(ValidationTest, ScopeChecksPassWithALocationOrWithoutRestrictions) {
    open();
    for (const char* report : {"inv9", "inv4", "inv1", "Godownlocwise"}) {
        SCOPED_TRACE(report);
        select(report);
        EXPECT_TRUE(ok()) << "an unrestricted group is never asked for a location";
        EXPECT_TRUE(messagesAndFocus().empty());
    }
    // With shops limited, inv4 takes a godown as its location, while inv1 needs a shop.
    module().blnShopFilterApplies = true;
    select("inv4");
    user::choose(w().combo("cboGodown"), "East");
    EXPECT_TRUE(ok());
    select("inv1");
    user::choose(w().combo("cboinvshop"), "South");
    EXPECT_TRUE(ok());
}

TEST_F(ValidationTest, RestrictionThatDoesNotConcernTheReportAsksNothing) {
    open();
    // Only godowns are limited, and inv1 checks the shop limit alone, so it passes with nothing
    // chosen.
    module().blnGodownFilterApplies = true;
    select("inv1");  // asks for a shop only when shops are limited
    EXPECT_TRUE(ok());
    EXPECT_TRUE(messagesAndFocus().empty());
}

TEST_F(ValidationTest, LocationCaptionIsTheDepartmentAtADepartmentLogin) {
    open();
    // A department login makes the location caption the department's name ("Main") instead of the
    // chosen shop. Returning the id to 0 gives back "North".
    module().intDepartmentID = static_cast<std::int16_t>(ids.department);
    select("StockBal");
    user::choose(w().combo("cbobinshop"), "North");
    EXPECT_TRUE(ok());
    EXPECT_EQ(criteria::locationCaption(w()), "Main");
    module().intDepartmentID = 0;
    EXPECT_TRUE(ok());
    EXPECT_EQ(criteria::locationCaption(w()), "North");
}

// A location typed by hand: the text of an entry, letter case aside, chooses it on leaving the box (its
// reaction narrows the categories as choosing does); any other text is refused on OK, naming the box; an
// empty box is no choice and passes.
TEST_F(ValidationTest, TypedLocationIsChosenOnLeavingOrRefused) {
    // Each case selects its report afresh, so a choice left by the previous case does not carry
    // over.
    open();
    struct Case {
        const char* report;
        const char* combo;
        const char* typed;
        const char* chosen;   // the entry chosen on leaving, or nullptr
        const char* refusal;  // OK's message, or nullptr when OK passes
    };
    const Case cases[] = {
        {"inv7", "cboGodown", "CENTRAL", "Central", nullptr},
        {"inv7", "cboGodown", "Central Store", nullptr, "Selected godown is invalid. Can not continue."},
        {"inv7", "cboinvshop", "north", "North", nullptr},
        {"inv7", "cboinvshop", "Nowhere", nullptr, "Selected shop is invalid. Can not continue."},
        {"inv7", "cboGodown", "", nullptr, nullptr},
        {"inv8", "cboBinGdn", "east", "East", nullptr},
        {"inv8", "cboBinGdn", "Attic", nullptr, "Selected godown is invalid. Can not continue."},
        {"inv8", "cbobinshop", "Nowhere", nullptr, "Selected shop is invalid. Can not continue."},
        {"InvForeCast", "cboDepartment", "MAIN", "Main", nullptr},
        {"InvForeCast", "cboDepartment", "Mains", nullptr,
         "Selected department is invalid. Can not continue."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.combo) + " " + c.typed);
        select(c.report);
        auto& combo = w().combo(c.combo);
        user::type(combo, c.typed);
        user::leave(combo);
        if (c.chosen) {
            // A matching entry is chosen whatever the typed case, and the box text becomes the
            // entry's own spelling, e.g. "CENTRAL" becomes "Central".
            ASSERT_GE(combo.listIndex(), 0);
            EXPECT_EQ(combo.list(combo.listIndex()), c.chosen);
            EXPECT_EQ(combo.text(), c.chosen);
        } else {
            EXPECT_EQ(combo.listIndex(), -1);
        }
        // Only the godown choice is checked for narrowing the header categories, to Cables and
        // Lamps.
        if (std::string(c.combo) == "cboGodown" && c.chosen)
            EXPECT_EQ(entries("lstHcategory"), (std::vector<std::string>{"Cables", "Lamps"}));
        clearEvents();
        // OK passes exactly when no refusal is expected. A refusal also puts the focus on the
        // typed combo.
        EXPECT_EQ(ok(), c.refusal == nullptr);
        if (c.refusal) EXPECT_EQ(messagesAndFocus(), (Events{message(c.refusal), focus(c.combo)}));
        EXPECT_TRUE(logs().empty());
    }
}

TEST_F(ValidationTest, OkGeneratesOnlyWhenTheChecksPass) {
    open();
    int requests = 0;
    // Counts generated report requests. The listener is cleared before the checks so no later test
    // reports into this counter.
    reports::setRequestListener([&requests](const nlohmann::json&) { ++requests; });
    select("inv2");
    user::type(w().combo("cboinvshop"), "Nowhere");
    user::click(w().button("cmdOk"));
    EXPECT_EQ(events(),
              (Events{message("Selected shop is invalid. Can not continue."), focus("cboinvshop")}));
    // A refused OK sends no request.
    EXPECT_EQ(requests, 0);

    select("inv7");
    user::choose(w().combo("cboGodown"), "Central");
    user::click(w().button("cmdOk"));
    reports::setRequestListener({});
    // A valid OK sends exactly one request and leaves no log entry.
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(logs().empty());
    // The mouse pointer is restored to the default after generating.
    EXPECT_EQ(dynamic_cast<desktop::RecordingDesktop&>(desktop::current()).mousePointer(),
              desktop::MousePointer::Default);
}

}  // namespace
}  // namespace hq::test
