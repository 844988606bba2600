// The criteria panel per report: which controls a user sees after selecting each report, and the captions,
// values, places and lists the layouts set.
#include "window/WindowFixture.h"

namespace hq::test {
namespace {

using Names = std::set<std::string>;

// Takes base by value and returns it with every name in more added, so the shared blocks below
// stay unchanged; a name in both sets appears once, e.g. with({"a"}, {"a", "b"}) gives {"a", "b"}.
Names with(Names base, const Names& more) {
    base.insert(more.begin(), more.end());
    return base;
}

// The start and end date labels and pickers that many layouts share.
const Names kDates = {"lblbinstartdate", "dtpBinCardFrom", "lblbinenddate", "dtpBinCardTo"};
// The item row: its label, the item combo and the fetch button.
const Names kItem = {"lblbinitem", "cboItem", "cmdFetch"};
// The header, brand, category, shop and godown rows that inv4, inv6 and inv7 extend with their own
// boxes.
const Names kStockRows = {"lblheader", "lblBranded", "cboBranded", "lblcategory", "lstHcategory",
                          "chkHAll",   "lblshop",    "cboinvshop", "lblGodown",   "cboGodown"};

// One report constant paired with the exact set of criteria controls that must be visible after
// selecting it.
struct Layout {
    std::string constant;
    Names shown;  // besides lblheader
};

// Built once on first call; its order is the order EachReportShowsItsControls selects the reports
// in. Entries with an empty set are expected to show the header label alone.
const std::vector<Layout>& layouts() {
    static const std::vector<Layout> table = {
        {"ItmPriceGdn",
         {"lblcategory", "lstHcategory", "chkHAll", "lblBranded", "cboBranded", "lblGodown", "cboGodown",
          "chkGodownAll", "lblpriceitem", "cbopriceitem", "cmditemprice"}},
        {"itemSaleCust", with({"lblsalCusName", "cbocustomer"}, kDates)},
        {"serialitemstock",
         {"lblcategory", "lstHcategory", "lblshop", "cboinvshop", "lblGodown", "cboGodown"}},
        {"serialitemissuestock",
         {"lblcategory", "lstHcategory", "lblshop", "cboinvshop", "lblGodown", "cboGodown"}},
        {"inv1",
         {"chkActive", "lblcategory", "lstHcategory", "chkHAll", "lblBranded", "cboBranded", "lblshop",
          "cboinvshop"}},
        {"inv3",
         {"chkActive", "lblcategory", "lstHcategory", "chkHAll", "lblBranded", "cboBranded", "lblshop",
          "cboinvshop", "lblpriceitem", "cbopriceitem", "cmditemprice", "chkLocWise(1)", "chkopen"}},
        {"inv2",
         {"lblcategory", "lstHcategory", "chkHAll", "lblBranded", "cboBranded", "lblshop", "cboinvshop",
          "lblGodown", "cboGodown", "lblDistributor", "cbodistributor", "lblInvValuation",
          "dtpInvValuation"}},
        {"InvAge", with(with({"lblDepartment", "cboDepartment", "lblVendor", "cboVendor", "lblbincategory",
                              "cboBinCategory", "lblBrand", "cboBrand", "optAson", "optFortheperiod"},
                             kItem),
                        kDates)},
        {"LocStock", {"lblBranded", "cboBranded", "lblcategory", "lstHcategory"}},
        {"inv4", with(kStockRows, {"lblcomb", "cbocombination", "chkActive", "chkShowInactiveItems"})},
        {"inv6", with(kStockRows, {"chkActive"})},
        {"inv7",
         with(kStockRows, {"chkLocWise(0)", "chkLocWise(1)", "chkZeroStock", "chkstockitems", "chknegstock",
                           "chkopen", "lblInvValuation", "dtpInvValuation", "chkActive", "chkGodownAll"})},
        {"STOCKOUTFORECASTING",
         {"lblBranded", "cboBranded", "lblcategory", "lstHcategory", "chkHAll", "lblshop", "cboinvshop",
          "lblbinstartdate", "dtpBinCardFrom"}},
        {"StockBal", with(with({"lblLocation", "cboBinGdn", "lblbinshop", "cbobinshop", "chkbinshopall",
                                "chkbincatall", "optDetailed", "optSummary"},
                               kItem),
                          kDates)},
        {"TotItmFlow", with(with({"chkbinactive", "lblbincategory", "cboBinCategory"}, kItem), kDates)},
        {"inv8", with(with({"chkbinactive", "lblbinshop", "cbobinshop", "lblbincategory", "cboBinCategory",
                            "lblLocation", "cboBinGdn", "chkbincatall"},
                           kItem),
                      kDates)},
        {"inv10", with(with({"chkbinactive", "lblbinshop", "cbobinshop", "lblbincategory", "cboBinCategory",
                             "lblLocation", "cboBinGdn"},
                            kItem),
                       kDates)},
        {"inv11", with(with({"chkbinactive", "lblbinshop", "cbobinshop", "lblbincategory", "cboBinCategory",
                             "lblsalCusName", "cbocustomer"},
                            kItem),
                       kDates)},
        {"invD", kDates},
        {"InvForeCast",
         {"lblStockOutIn", "txtDayMonth", "cboDayMonth", "lblDepartment", "cboDepartment", "lblDate",
          "dtpdateInv", "lblItemCategory", "lstItemCategory", "chkAllItemCategory"}},
        {"InvForecast(advncd)",
         {"lblDepartment", "cboDepartment", "lblDate", "dtpdateInv", "lblItemCategory", "lstItemCategory",
          "chkAllItemCategory"}},
        {"inv9", with({"lblgdncategory", "lstcategory", "chkclearall", "lblLocation", "cboBinGdn",
                       "lblbinshop", "cbobinshop", "lblBrand", "cboBrand", "chkCompanywise", "lblDepartment",
                       "cboDepartment", "lstItems", "cmdAdd", "cmdRemove"},
                      kDates)},
        {"Godownlocwise", with({"lblnewlocation", "cbonewlocation", "lblLocation", "cboBinGdn"}, kItem)},
        {"ShopExpWise", with({"lblbinshop", "cbobinshop"}, kDates)},
        {"shoplocwise", with({"lblbinshop", "cbobinshop", "lblnewlocation", "cbonewlocation"}, kItem)},
        {"GodownExpWise", with({"lblLocation", "cboBinGdn"}, kDates)},
        {"ITEMEXPIRY", with({"lblcategory", "lstHcategory", "chkHAll", "lblshop", "cboinvshop", "chkShopAll",
                             "lblGodown", "cboGodown", "chkGodownAll"},
                            kDates)},
        {"PandSItemwise",
         with({"lblDepartment", "cboDepartment", "lblItemCategory", "lstItemCategory", "chkAllItemCategory"},
              kDates)},
        // No layout of their own, also for a constant that differs from a listed one only in case.
        {"inv5", {}},
        {"LocStockSSRS", {}},
        {"INV7", {}},
        {"stockbal", {}},
    };
    return table;
}

class ConfigureCriteria : public WindowFixture {
  protected:
    // Calls report for every layout constant, with the caption "Report " plus the constant (e.g.
    // "Report inv1"), before opening. It then returns the window that open gives for the
    // department login.
    frmInventrotyReports& openWithEveryReport(int departmentId = 0) {
        for (const Layout& l : layouts()) report(l.constant, "Report " + l.constant);
        return open(departmentId);
    }
};

TEST_F(ConfigureCriteria, EachReportShowsItsControls) {
    openWithEveryReport();
    // Reports are selected one after another, so every layout starts from what the previous one left.
    for (const Layout& l : layouts()) {
        select(l.constant);
        // The comparison is of whole sets, so one extra visible control fails the check just as a
        // missing one does. lblheader is added because every layout shows it.
        EXPECT_EQ(shownCriteria(), with(l.shown, {"lblheader"})) << l.constant;
        // The header caption must be the caption registered for the selected report, which proves
        // the selection reached the right entry.
        EXPECT_EQ(window->label("lblheader").caption(), "Report " + l.constant);
    }
    // The streamed message is built only when the check fails, so logs.front() is read only when
    // logs holds an entry.
    EXPECT_TRUE(logs.empty()) << logs.front().procedure << ": " << logs.front().description;
}

TEST_F(ConfigureCriteria, ReportsWithoutLayoutLeaveEveryBoxTickedAndNothingChosen) {
    auto& w = openWithEveryReport();
    // inv7 ticks and sets many boxes first, so the two reports after it prove they leave those
    // values alone rather than resetting them.
    select("inv7");
    for (const char* constant : {"inv5", "LocStockSSRS"}) {
        select(constant);
        // Walks every control on the window, not just the visible ones, so hidden boxes and combos
        // are checked too.
        for (forms::Control* c : w.controls()) {
            if (auto* box = dynamic_cast<forms::CheckBox*>(c)) {
                // The negative-stock box, ticked last, unticks the stock options that exclude it.
                static const Names kExcluded = {"chkShipment", "chkopen", "chkZeroStock", "chkstockitems"};
                // Boxes outside the excluded set must read 1 (ticked).
                if (!kExcluded.count(c->name()))
                    EXPECT_EQ(box->value(), 1) << constant << " " << c->fullName();
            }
            // Index -1 means no entry is chosen in the combo.
            if (auto* combo = dynamic_cast<forms::ComboBox*>(c))
                EXPECT_EQ(combo->listIndex(), -1) << c->name();
        }
    }
}

TEST_F(ConfigureCriteria, PartCodeBoxAppearsOnceAfterAnotherReportLoadedIt) {
    auto& w = openWithEveryReport();
    // inv7 shows chkLocWise(0) only; inv3 then needs a second member of the same control array.
    select("inv7");
    select("inv3");
    // Two elements after inv3 means member 1 was loaded alongside member 0.
    ASSERT_EQ(w.elements("chkLocWise").size(), 2u);
    const auto& partCode = w.check("chkLocWise(1)");
    EXPECT_EQ(partCode.caption(), "Part Code");
    EXPECT_EQ(partCode.value(), 0);
    // The new member must be placed below member 0, not over it.
    EXPECT_GT(partCode.top(), w.control("chkLocWise(0)").top());
    select("inv1");
    // Selecting inv1, which shows neither member, unloads member 1 again.
    EXPECT_EQ(w.elements("chkLocWise").size(), 1u);
}

TEST_F(ConfigureCriteria, DepartmentChooserFollowsTheLogin) {
    const int second = db.addDepartment(company, "Annex");
    // One login to try. login 0 is no department, otherwise a department id. enabled and chosen
    // are the state the department combo must show for that login.
    struct Case {
        int login;
        bool enabled;
        std::string chosen;
    };
    // Registration runs once here rather than through openWithEveryReport, because open is called
    // again for each case below.
    for (const Layout& l : layouts()) report(l.constant, "Report " + l.constant);
    // With no department the combo stays enabled and empty. At the Annex login it is disabled and
    // shows Annex.
    for (const Case& c : {Case{0, true, ""}, Case{second, false, "Annex"}}) {
        auto& w = open(c.login);
        select("InvForeCast");
        const auto& departments = w.combo("cboDepartment");
        EXPECT_EQ(departments.enabled(), c.enabled) << c.login;
        EXPECT_EQ(departments.text(), c.chosen) << c.login;
        // The entries are the same, in this order, whichever login opened the window.
        EXPECT_EQ(entries("cboDepartment"), (std::vector<std::string>{"Annex", "Central"}));
    }
}

TEST_F(ConfigureCriteria, StockOutForecastPutsTheAsOnDateWhereTheGodownStood) {
    auto& w = openWithEveryReport();
    select("STOCKOUTFORECASTING");
    // The references stay bound to the same controls across later selects, so the checks after
    // invD see where the same picker moved.
    const auto& asOn = w.control("dtpBinCardFrom");
    const auto& godown = w.control("cboGodown");
    // The picker must sit inside the HQ frame with the godown combo's left, top and width.
    EXPECT_EQ(asOn.container(), &w.control("fraHQ"));
    EXPECT_EQ(asOn.left(), godown.left());
    EXPECT_EQ(asOn.top(), godown.top());
    EXPECT_EQ(asOn.width(), godown.width());
    EXPECT_EQ(w.label("lblbinstartdate").caption(), "As on Da&te:");
    // The next report finds the picker back in the bin-card block with its own caption.
    select("invD");
    // invD must put the picker back in the bin-card frame and restore its caption, so a move made
    // for one report does not persist.
    EXPECT_EQ(asOn.container(), &w.control("fraGDnBinCard"));
    EXPECT_EQ(w.label("lblbinstartdate").caption(), "S&tart Date:");
}

TEST_F(ConfigureCriteria, ForecastStartsAYearBeforeThePackageDate) {
    auto& w = openWithEveryReport();
    select("InvForeCast");
    // The expected date is fixed, so it depends on the fixture's package date; per the test name,
    // it is one year before it.
    EXPECT_EQ(w.picker("dtpdateInv").value(), (Date{2023, 3, 31}));
    // Default horizon: 6 in the count box with Months chosen in the unit combo.
    EXPECT_EQ(w.textBox("txtDayMonth").text(), "6");
    EXPECT_EQ(entries("cboDayMonth"), (std::vector<std::string>{"Months", "Days"}));
    EXPECT_EQ(w.combo("cboDayMonth").text(), "Months");
    EXPECT_EQ(w.label("lblDate").caption(), "Forecast based on");
}

TEST_F(ConfigureCriteria, CaptionsAndValuesSetPerReport) {
    auto& w = openWithEveryReport();
    select("inv7");
    EXPECT_EQ(w.check("chkActive").caption(), "Active Items Only");
    EXPECT_EQ(w.check("chkGodownAll").caption(), "Inactive Items Only");
    EXPECT_EQ(w.check("chkGodownAll").value(), 0);
    EXPECT_EQ(w.check("chkstockitems").value(), 1);
    // cboBranded is at 2810 under inv7 but 3810 under inv4. Each layout must set the top itself
    // rather than keep the previous report's value.
    EXPECT_EQ(w.control("cboBranded").top(), 2810);
    EXPECT_EQ(w.control("cboGodown").top(), 1330);

    select("inv4");
    EXPECT_EQ(entries("cbocombination"), std::vector<std::string>{"Code,Description"});
    EXPECT_EQ(w.check("chkShowInactiveItems").value(), 0);
    // The inv4 caption differs from inv7's only in wording and spacing. The exact string is
    // compared, blanks included.
    EXPECT_EQ(w.check("chkActive").caption(), "Active   Items");
    EXPECT_EQ(w.control("cboBranded").top(), 3810);

    select("inv3");
    EXPECT_EQ(w.check("chkopen").caption(), "Only Items Having Stock");
    EXPECT_EQ(w.check("chkopen").toolTipText(), "To show only those items that are having stock");

    select("itemSaleCust");
    EXPECT_EQ(w.label("lblbinstartdate").caption(), "Start Date :");
    EXPECT_EQ(w.control("lblsalCusName").left(), 700);

    select("inv9");
    EXPECT_EQ(w.label("lblDepartment").caption(), "Department:");
    // inv9 nests the items frame inside the bin-card frame and grows the latter to 6000. InvAge,
    // selected next, must bring it back to 5000.
    EXPECT_EQ(w.control("fraItems").container(), &w.control("fraGDnBinCard"));
    EXPECT_EQ(w.control("fraGDnBinCard").height(), 6000);

    select("InvAge");
    EXPECT_TRUE(w.option("optFortheperiod").value());
    EXPECT_EQ(w.label("lblDepartment").caption(), "Department");
    EXPECT_EQ(w.control("fraGDnBinCard").height(), 5000);
}

TEST_F(ConfigureCriteria, ExpiryMovesTheDateBlockIntoTheLocationBlockUntilTheNextReport) {
    auto& w = openWithEveryReport();
    // ITEMEXPIRY moves the bin-card frame into the HQ frame, gives it a caption and a border, and
    // changes the date and category captions.
    select("ITEMEXPIRY");
    auto& binCard = w.frame("fraGDnBinCard");
    EXPECT_EQ(binCard.container(), &w.control("fraHQ"));
    EXPECT_EQ(binCard.caption(), "Expiry Date");
    EXPECT_EQ(binCard.borderStyle(), 1);
    EXPECT_EQ(w.label("lblbinstartdate").caption(), "&From:");
    EXPECT_EQ(w.label("lblcategory").caption(), "Cat&egory:");
    select("GodownExpWise");
    // After the next report the frame has no container again, no border and height 4335. The
    // category caption's access key also moves from e to t.
    EXPECT_EQ(binCard.container(), nullptr);
    EXPECT_EQ(binCard.borderStyle(), 0);
    EXPECT_EQ(binCard.height(), 4335);
    EXPECT_EQ(w.label("lblcategory").caption(), "Ca&tegory:");
}

TEST_F(ConfigureCriteria, CategoryListsFollowTheGroupExceptTheForecastList) {
    // A user group limited to the apparel category, and a clerk in that group who opens the
    // window.
    const int limited = db.addUserGroup("Apparel only", {.categories = {apparel}});
    const int clerk = db.addUser("clerk", limited);
    for (const Layout& l : layouts()) report(l.constant, "Report " + l.constant, true, clerk);
    open(0, clerk);
    select("InvForeCast");
    // The header and bin-card category lists honour the group and hold only Apparel.
    EXPECT_EQ(entries("lstHcategory"), std::vector<std::string>{"Apparel"});
    EXPECT_EQ(entries("cboBinCategory"), std::vector<std::string>{"Apparel"});
    // The forecast category list ignores the group and holds both categories.
    EXPECT_EQ(entries("lstItemCategory"), (std::vector<std::string>{"Apparel", "Beverages"}));
}

}  // namespace
}  // namespace hq::test
