// The report tree: what a user may run, in what order and under which names, and what a click does.
#include "WindowFixture.h"
#include "window/ReportTreeSql.h"

namespace hq::test {
namespace {

using ReportTree = WindowFixture;

// inv3 is inactive and inv4 is never granted, so only inv1 and inv2 are listed. They are sorted by
// name, so "Alpha Value" (inv2) comes before "Zeta Stock" (inv1).
TEST_F(ReportTree, ListsActiveRightsInNameOrderUnderABoldRoot) {
    report("inv1", "Zeta Stock");
    report("inv2", "Alpha Value");
    report("inv3", "Beta Dormant", false);
    db.addReport("inv4", "Gamma Without Right");
    auto& w = open();
    const auto& root = w.tree().node("REPORT");
    EXPECT_EQ(root.text, "Reports");
    EXPECT_TRUE(root.bold);
    EXPECT_EQ(w.tree().node("inv").text, "Inventory Reports");
    EXPECT_EQ(childKeys("inv"), (std::vector<std::string>{"inv2", "inv1"}));
    const auto& leaf = w.tree().node("inv2");
    EXPECT_EQ(leaf.image, 1);
    EXPECT_EQ(leaf.selectedImage, 2);
}

TEST_F(ReportTree, RightsOfAnotherCompanyDoNotCount) {
    // The grant belongs to another company, so the tree holds only its root.
    const int other = db.addCompany("Other", "Rs", "2024-03-31");
    db.grantReport(user, other, db.addReport("inv1", "Item Value"));
    auto& w = open();
    EXPECT_EQ(w.tree().nodeCount(), 1u);
}

TEST_F(ReportTree, AliasWordsRenameAndReorderReports) {
    // With aliases on, "shop" becomes "Outlet" and "godown" becomes "Store". The renamed texts
    // "Outlet stock", "Price list" and "Store stock" then sort as inv4, inv1, inv7.
    db.setPackageSettings(company, "2024-03-31", true);
    db.setAliases("Outlet", "Store");
    report("inv4", "shop stock");
    report("inv7", "godown stock");
    report("inv1", "Price list");
    auto& w = open();
    EXPECT_EQ(childKeys("inv"), (std::vector<std::string>{"inv4", "inv1", "inv7"}));
    EXPECT_EQ(w.tree().node("inv7").text, "Store stock");
}

TEST_F(ReportTree, AliasWithAQuoteIsTakenLiterally) {
    db.setPackageSettings(company, "2024-03-31", true);
    // The quote in "Kid's Corner" must not break the alias query. That is why no fault may be
    // logged.
    db.setAliases("Kid's Corner", "Store");
    report("inv4", "shop stock");
    auto& w = open();
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(w.tree().node("inv4").text, "Kid's Corner stock");
    // sqlLiteralText doubles every single quote: a'b'' has three quotes, so it becomes a''b''''
    // with six.
    EXPECT_EQ(window::sqlLiteralText("a'b''"), "a''b''''");
}

TEST_F(ReportTree, DuplicateConstantEndsTheBuildAtThatRow) {
    // Adding the second inv1 fails. The failure is logged under SetRootNodes, inv2 is never added,
    // and the first inv1, named "Alpha", stays.
    report("inv1", "Alpha");
    report("inv1", "Beta");
    report("inv2", "Gamma");
    auto& w = open();
    EXPECT_EQ(loggedProcedures(), std::vector<std::string>{"SetRootNodes"});
    EXPECT_EQ(childKeys("inv"), std::vector<std::string>{"inv1"});
    EXPECT_EQ(w.tree().node("inv1").text, "Alpha");
    EXPECT_TRUE(w.tree().node("inv").expanded);  // the load goes on with what was built
}

TEST_F(ReportTree, RootAndGroupClicksSetTheConstantAndConfigureNothing) {
    report("inv7", "Item Stock");
    auto& w = open();
    for (const char* key : {"REPORT", "inv"}) {
        // A report is selected first each round, so the root or group click must change the
        // constant away from a report key and clear the shown criteria.
        select("inv7");
        select(key);
        EXPECT_EQ(w.strCurrentReport, key);
        EXPECT_TRUE(shownCriteria().empty()) << key;
    }
}

TEST_F(ReportTree, ReportClickShowsTheHeaderWithTheNodeText) {
    report("inv5", "Negative Stock");
    auto& w = open();
    select("inv5");
    EXPECT_EQ(w.strCurrentReport, "inv5");
    // A plain report click shows only the header label.
    EXPECT_EQ(shownCriteria(), std::set<std::string>{"lblheader"});
    EXPECT_EQ(w.label("lblheader").caption(), "Negative Stock");
}

TEST_F(ReportTree, AliasCaptionsOnTheLocationLabels) {
    report("inv7", "Item Stock");
    struct Case {
        bool alias;
        std::string shopCaption, godownCaption;
    };
    // Aliases on give the Outlet and Store captions. Aliases off give Shop and Godown. Each
    // caption keeps its & accelerator.
    for (const Case& c : {Case{true, "&Outlet:", "&Store:"}, Case{false, "&Shop:", "&Godown:"}}) {
        db.setPackageSettings(company, "2024-03-31", c.alias);
        db.setAliases("Outlet", "Store");
        // Opening again for each case resets the module state and rebuilds the window under the
        // new setting.
        auto& w = open();
        select("inv7");
        // The streamed message is evaluated only when the check fails, so logs.front() is read
        // only when logs has an entry.
        EXPECT_TRUE(logs.empty()) << logs.front().procedure << logs.front().description;
        EXPECT_EQ(w.label("lblshop").caption(), c.shopCaption);
        EXPECT_EQ(w.label("lblGodown").caption(), c.godownCaption);
        EXPECT_EQ(w.label("lblLocation").caption(), c.godownCaption);
        EXPECT_EQ(w.label("lblbinshop").caption(), c.shopCaption);
    }
}

TEST_F(ReportTree, ExpandAndCollapseSwapTheImages) {
    report("inv7", "Item Stock");
    auto& w = open();
    // Other images first, so that only the handlers can bring the node's own images back.
    w.tree().setImage("inv", 0);
    w.tree().setExpandedImage("inv", 0);
    // A collapse must restore the group's closed image, 1. An expand must restore its expanded
    // image, 2.
    forms::user::setExpanded(w.tree(), "inv", false);
    EXPECT_EQ(w.tree().node("inv").image, 1);
    forms::user::setExpanded(w.tree(), "inv", true);
    EXPECT_EQ(w.tree().node("inv").expandedImage, 2);
}

}  // namespace
}  // namespace hq::test
