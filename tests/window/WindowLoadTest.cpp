// Load, activations, close and reload of the report window.
#include "WindowFixture.h"

namespace hq::test {
namespace {

using WindowLoad = WindowFixture;

TEST_F(WindowLoad, HeadOfficeLoadComputesScopeAndFillsListsOnFirstActivation) {
    db.addVendor(company, "Vendor O'Hara");
    db.setFinancialYear(company, 4, 2024);
    report("inv7", "Item Stock");
    auto& w = open();

    EXPECT_EQ(w.caption(), "Inventory Reports");
    EXPECT_EQ(w.strDeptWhere, "");
    // A head-office login leaves the department clause empty. The shop clause names the single
    // shop, with no space after "=".
    EXPECT_EQ(w.strShopWhere, " where shopID =" + std::to_string(shop));
    EXPECT_EQ(w.strGodownWhere, " where godownid = " + std::to_string(godown));
    // The flag is already false after open, so the first activation has run and filled the lists.
    EXPECT_FALSE(w.blnFirstActivate);
    EXPECT_EQ(w.strUserName, "anne");
    // Built from month 4 and year 2024. The month is not padded, so it reads "4", not "04".
    EXPECT_EQ(w.strFinYearStart, "01/4/2024");
    EXPECT_EQ(entries("cboinvshop"), std::vector<std::string>{"Main Shop"});
    EXPECT_EQ(entries("cboBinGdn"), std::vector<std::string>{"Main Godown"});
    EXPECT_EQ(entries("cboVendor"), std::vector<std::string>{"Vendor O'Hara"});
    EXPECT_EQ(entries("lstHcategory"), (std::vector<std::string>{"Apparel", "Beverages"}));
    EXPECT_EQ(entries("lstcategory"), (std::vector<std::string>{"Apparel", "Beverages"}));
    EXPECT_EQ(w.picker("dtpBinCardFrom").value(), (Date{2024, 6, 15}));
    // The valuation date shows the business date but holds none until the user ticks it.
    EXPECT_FALSE(w.picker("dtpInvValuation").value().has_value());
    EXPECT_EQ(w.picker("dtpInvValuation").shownDate(), (Date{2024, 6, 15}));
    EXPECT_EQ(w.control("dtpInvValuation").container()->name(), "fraHQ");
    EXPECT_EQ(w.lngHCategoryTop, w.control("cboHCategory").top());
    EXPECT_EQ(w.lngGodownTop, w.control("cboGodown").top());
    // The message is evaluated only on failure, so logs.front() is read only when a fault was
    // logged.
    EXPECT_TRUE(logs.empty()) << logs.front().procedure << ": " << logs.front().description;
}

TEST_F(WindowLoad, WindowGeometryAndPanelPlacement) {
    auto& w = open();
    EXPECT_EQ(w.width(), 15000);
    EXPECT_EQ(w.height(), 10200);
    const auto& panel = w.control("pctReports");
    EXPECT_EQ(panel.left(), 5090);
    EXPECT_EQ(panel.width(), 9790);
    EXPECT_EQ(panel.height(), 9070);
    EXPECT_EQ(w.control("cmdCancel").left(), 12460 + 1170 + 60);
    EXPECT_EQ(w.button("cmdCancel").caption(), "&Close");
    const auto& hq = w.control("fraHQ");
    // fraHQ is centred on the panel's width alone. The bin card frame is centred with the panel's
    // left edge added in.
    EXPECT_EQ(hq.left(), panel.width() / 2 - hq.width() / 2);
    const auto& binCard = w.control("fraGDnBinCard");
    EXPECT_EQ(binCard.left(), panel.width() / 2 + panel.left() - binCard.width() / 2);
}

TEST_F(WindowLoad, OneShopAndNoGodownInScope) {
    // The other company has one shop and no godown. Its godown clause therefore falls back to "=
    // 0" and the godown lists stay empty.
    const int other = db.addCompany("Other", "Rs", "2024-03-31");
    const int otherDepartment = db.addDepartment(other, "Only");
    const int onlyShop = db.addShop(otherDepartment, "Lone Shop");
    db.grantReport(user, other, db.addReport("inv7", "Item Stock"));
    auto& w = open(0, 0, other);

    EXPECT_EQ(w.strShopWhere, " where shopID =" + std::to_string(onlyShop));
    EXPECT_EQ(w.strGodownWhere, " where godownid = 0");
    for (const char* name : {"cboGodown", "cboBinGdn", "cboGodownFastSlow"})
        EXPECT_TRUE(entries(name).empty()) << name;
    EXPECT_EQ(entries("cbobinshop"), std::vector<std::string>{"Lone Shop"});
}

TEST_F(WindowLoad, DepartmentLoginRestrictsScopeClauses) {
    const int sub = db.addDepartment(company, "Branch", department);
    db.addShop(sub, "Branch Shop");
    auto& w = open(department);
    // rfind with position 0 tests for a prefix: it returns 0 only when the string starts with that
    // text.
    EXPECT_EQ(w.strDeptWhere.rfind(" where departmentID in (", 0), 0u) << w.strDeptWhere;
    EXPECT_EQ(w.strShopWhere.rfind(" where shopID in (", 0), 0u) << w.strShopWhere;
    // Both the login department and its sub-department are listed, in name order.
    EXPECT_EQ(entries("cboHqDep"), (std::vector<std::string>{"Branch", "Central"}));
}

// With no granted reports, only the root is built and the stock balance flag stays false.
TEST_F(WindowLoad, TreeWithOnlyTheRootLeavesNoStockBalance) {
    auto& w = open();
    EXPECT_EQ(w.tree().nodeCount(), 1u);
    EXPECT_TRUE(w.tree().node("REPORT").expanded);
    EXPECT_FALSE(module().blnStockBalAvailable);
}

TEST_F(WindowLoad, StockBalanceRightIsNoticedAndGroupExpanded) {
    report("StockBal", "Stock Balance");
    auto& w = open();
    EXPECT_TRUE(module().blnStockBalAvailable);
    EXPECT_TRUE(w.tree().node("inv").expanded);
}

TEST_F(WindowLoad, LaterActivationRefillsNothingAndFocusesTheItemChooser) {
    auto& w = open();
    db.addVendor(company, "Late Vendor");
    // The vendor was added after the first activation. A later activation does not refill the
    // lists, so the vendor is not shown.
    w.activate();
    EXPECT_TRUE(entries("cboVendor").empty());

    auto& item = w.combo("cboItem");
    item.addItem("Shirt");
    // With its frame and the item combo visible, the next activation sends focus to cboItem. That
    // focus is the last desktop event.
    w.frame("fraGDnBinCard").setVisible(true);
    item.setVisible(true);
    events.clear();
    w.activate();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["control"], "cboItem");
}

TEST_F(WindowLoad, CloseUnloadsAndTheNextOpenLoadsAfreshForTheNewLogin) {
    report("inv1", "Item Value");
    const int other = db.addUser("bob", group);
    report("inv7", "Item Stock", true, other);
    auto& w = open();
    select("inv1");
    w.button("cmdCancel").press();
    EXPECT_FALSE(w.loaded());

    // Reopening the same window object under bob must rebuild the tree from bob's rights only and
    // clear the current report.
    module().intuserid = static_cast<std::int16_t>(other);
    w.openHeadless();
    EXPECT_EQ(w.strCurrentReport, "");
    EXPECT_EQ(childKeys("inv"), std::vector<std::string>{"inv7"});
    EXPECT_EQ(w.strUserName, "bob");
}

TEST_F(WindowLoad, F3RunsTheItemFetchOnlyForTheExactConstants) {
    auto& w = open();
    int fetches = 0;
    // The fetch button's click is replaced by a counter, so F3 is counted rather than run.
    w.button("cmdFetch").on.click = [&] { ++fetches; };
    for (const char* constant : {"INV8", "billdisc", "inv8", "Inv10", "StockBal"}) {
        w.strCurrentReport = constant;
        forms::user::pressKey(w, forms::kKeyF3);
    }
    // Of the five constants tried, exactly two are expected to trigger the fetch.
    EXPECT_EQ(fetches, 2);
}

TEST_F(WindowLoad, FailedLoadStepIsLoggedAndLeavesTheWindowUsable) {
    db.setPackageSettings(company, "2024-03-31", true);
    // With aliases on and the alias table dropped, load fails at the alias step. The fault is
    // logged under "Form_Load " with its trailing space.
    db.exec("DROP TABLE aAlias");
    report("inv1", "Item Value");
    auto& w = open();
    EXPECT_EQ(loggedProcedures(), std::vector<std::string>{"Form_Load "});
    EXPECT_TRUE(w.loaded());
    EXPECT_EQ(w.tree().nodeCount(), 0u);  // the steps after the failing one did not run
}

TEST_F(WindowLoad, TabOrderFollowsTheShownControlsWithLabelsBeforeTheirBoxes) {
    report("StockBal", "Stock Balance");
    auto& w = open();
    select("StockBal");
    // The tab order is read after StockBal is selected, so its location and item controls are the
    // ones shown.
    const auto order = w.tabOrder();
    auto position = [&](const char* name) {
        return std::find(order.begin(), order.end(), &w.control(name)) - order.begin();
    };
    EXPECT_EQ(position("tvwReport"), 0);
    EXPECT_LT(position("lblLocation"), position("cboBinGdn"));
    EXPECT_LT(position("cboBinGdn"), position("lblbinshop"));
    EXPECT_LT(position("lblbinshop"), position("cbobinshop"));
    EXPECT_LT(position("cbobinshop"), position("cboItem"));
    EXPECT_EQ(position("cmdCancel"), position("cmdOk") + 1);
}

}  // namespace
}  // namespace hq::test
