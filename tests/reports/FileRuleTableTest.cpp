// The file rules as a table: a criteria snapshot in, the file chosen (or the refusal, or nothing) out, after
// the completions the rule writes on the panel.
#include <functional>

#include "FamilyTable.h"

namespace hq::test {
namespace {

using criteria::CriteriaSnapshot;
using reports::FileChoice;
using reports::FileDecision;
using reports::NothingToProduce;
using reports::Refusal;

// The rule is made by a factory, so each check gets a fresh FileRule. The panel edit runs on an
// empty snapshot before decide applies the rule's completions and calls choose.
struct RuleCase {
    const char* name;
    std::function<reports::FileRule()> rule;
    std::function<void(CriteriaSnapshot&)> panel;
    FileDecision expected;
};

// Rows using none test what a rule decides when nothing at all was chosen on the panel.
void none(CriteriaSnapshot&) {}

// A FileChoice with an empty path is what the browser road decides. A Refusal pairs the message,
// including any trailing space, with the control it names.
const RuleCase kRules[] = {
    {"FixedFileAlways", [] { return reports::fixedFile("\\Reports\\rptX.rpt"); }, none,
     FileChoice{"\\Reports\\rptX.rpt"}},
    {"BrowserRoadHasNoFile", reports::browserRoad, none, FileChoice{""}},
    {"ShopRequiredAsksForTheShop", [] { return reports::shopRequired("\\r\\s.rpt"); }, none,
     Refusal{"Select Shop ", "cbobinshop"}},
    {"ShopRequiredWithTheShop", [] { return reports::shopRequired("\\r\\s.rpt"); },
     [](auto& p) { p.choose("cbobinshop", "Main Shop", 3); }, FileChoice{"\\r\\s.rpt"}},
    {"GodownRequiredAsksForTheGodown", [] { return reports::godownRequired("\\r\\g.rpt"); }, none,
     Refusal{"Select Godown ", "cboBinGdn"}},
    // Nothing chosen: "All" is ticked first, so the company-wide file is chosen.
    {"DiscountListTicksAllShops", reports::discountListFile, none,
     FileChoice{"\\Reports\\rptDiscountList.rpt"}},
    {"DiscountListOfOneShop", reports::discountListFile,
     [](auto& p) { p.choose("cboinvshop", "Main Shop", 3); },
     FileChoice{"\\Reports\\rptShopDiscountList.rpt"}},
    {"PriceListWithStockOnly", reports::priceListFile, [](auto& p) { p.tick("chkopen"); },
     FileChoice{"\\Reports\\rptItemPriceListHavingStock.rpt"}},
    {"ItemDetailsAllCategoriesOfAGodown", reports::itemDetailsFile,
     [](auto& p) { p.choose("cboGodown", "Main Godown", 2); },
     FileChoice{"\\Reports\\rptgodownitemwithcate.rpt"}},
    {"ItemDetailsOfChosenCategories", reports::itemDetailsFile,
     [](auto& p) {
         // A ticked category with no location moves the item details to the category-wise company
         // file, while a godown alone picks the godown file.
         p.setList("lstHcategory", {{"Apparel", 5, true}});
     },
     FileChoice{"\\Reports\\rptitemwithcate.rpt"}},
    {"StockOutOfTheCompany", reports::stockOutFile, none, FileChoice{"\\Reports\\rptCompanyStockOut.rpt"}},
    {"StockOutShopOutranksGodown", reports::stockOutFile,
     [](auto& p) {
         p.choose("cboGodown", "Main Godown", 2);
         // The godown is chosen first, yet the shop's stock-out file is the one picked.
         p.choose("cboinvshop", "Main Shop", 3);
     },
     FileChoice{"\\Reports\\rptshopstockout.rpt"}},
    {"ItemStockOfTheCompany", reports::itemStockFile, none,
     FileChoice{"\\reports\\rptCompanyStockItems.rpt"}},
    {"ItemStockShipmentWiseNeedsALocation", reports::itemStockFile, [](auto& p) { p.tick("chkShipment"); },
     Refusal{"Select Godown or Shop", "cboGodown"}},
    {"ItemStockNegativeOfAShop", reports::itemStockFile,
     [](auto& p) {
         p.choose("cboinvshop", "Main Shop", 3);
         p.tick("chknegstock");
     },
     FileChoice{"\\Reports\\rptnegshopstockitems.rpt"}},
    {"ItemStockOpeningOutranksNegative", reports::itemStockFile,
     [](auto& p) {
         p.choose("cboGodown", "Main Godown", 2);
         // With a godown, negative stock and opening stock all ticked, the opening-stock file of
         // the godown wins over the negative one.
         p.tick("chknegstock");
         p.tick("chkopen");
     },
     FileChoice{"\\Reports\\rptgodownopeningstock.rpt"}},
    {"ItemMovementNeedsALocation", reports::itemMovementFile, none,
     Refusal{"Select Godown or Shop", "cboBinGdn"}},
    {"ItemMovementNeedsAnItem", reports::itemMovementFile,
     [](auto& p) { p.choose("cboBinGdn", "Main Godown", 2); }, Refusal{"Select Item", "cboItem"}},
    {"ItemFlowNeedsADepartment", reports::itemFlowFile, none, Refusal{"Select Department", "cboDepartment"}},
    {"ItemFlowCompanyWise", reports::itemFlowFile, [](auto& p) { p.tick("chkCompanywise"); },
     FileChoice{"\\Reports\\rptCompanyItemFlow.rpt"}},
    {"ForecastNeedsAWholeDuration", reports::forecastFile, [](auto& p) { p.setText("txtDayMonth", "1.5"); },
     Refusal{"Enter Duration", "txtDayMonth"}},
    {"ForecastNeedsAUnit", reports::forecastFile, [](auto& p) { p.setText("txtDayMonth", "10"); },
     Refusal{"Select Day/Month", "cboDayMonth"}},
    {"StockBalanceNeedsALocation", reports::stockBalanceFile, none,
     Refusal{"Select Godown or Shop", "cboBinGdn"}},
    {"StockBalanceOfTheCompany", reports::stockBalanceFile,
     [](auto& p) {
         // Both All boxes ticked give the company-wide balancing file; with neither ticked the
         // rule asks for a godown or shop.
         p.tick("chkbincatall");
         p.tick("chkbinshopall");
     },
     FileChoice{"\\Reports\\rptStockBalancingCompanyWise.rpt"}},
    {"BinCardAuditOfTheCompany", reports::binCardAuditFile, none,
     FileChoice{"\\Reports\\rptCompanyBincardaudit.rpt"}},
    {"CustomerBinCardNeedsAShop", reports::binCardCustomerFile, none, Refusal{"Select Shop ", "cbobinshop"}},
    {"SerialStockOfAGodown", reports::serialStockFile,
     [](auto& p) { p.choose("cboGodown", "Main Godown", 2); },
     FileChoice{"\\Reports\\rptserialnoitemsgodownstock.rpt"}},
    {"ItemExpiryOfTheCompany", reports::itemExpiryFile, none,
     FileChoice{"\\reports\\rptItemExpiryPandC.rpt"}},
};

TEST(FileRules, ChooseTheFileOrRefuseFromTheSnapshot) {
    const BasHQReports state = headOffice();
    // The whole decision is compared, and the row name is streamed so that a failure names its
    // case.
    for (const RuleCase& c : kRules) {
        CriteriaSnapshot panel;
        c.panel(panel);
        EXPECT_EQ(decide(c.rule(), panel, state), c.expected) << c.name;
    }
}

TEST(FileRules, CompletionsSayWhatNothingChosenStandsFor) {
    const BasHQReports state = headOffice();
    CriteriaSnapshot nothing;
    // inv1 ticks "All shops", then "All categories"; with a shop and a category chosen it writes nothing.
    const auto discount = reports::discountListFile();
    // ASSERT stops the test here, so the indexing below never reads past the end of the
    // completions.
    ASSERT_EQ(discount.completions.size(), 2u);
    // A completion returns the boxes to tick instead of ticking them, and decide applies the
    // ticks. Here the empty snapshot is handed to both completions, so the second runs without the
    // first's tick.
    EXPECT_EQ(discount.completions[0](nothing, state).ticks, std::vector<std::string>{"chkShopAll"});
    EXPECT_EQ(discount.completions[1](nothing, state).ticks, std::vector<std::string>{"chkHAll"});
    CriteriaSnapshot chosen;
    chosen.choose("cboinvshop", "Main Shop", 3).setList("lstHcategory", {{"Apparel", 5, true}});
    // With a shop and a category both chosen, both completions return nothing to apply.
    EXPECT_TRUE(discount.completions[0](chosen, state).empty());
    EXPECT_TRUE(discount.completions[1](chosen, state).empty());
    // An empty valuation date becomes the business date; a date already there stays.
    const auto ageing = reports::inventoryAgeFile();
    ASSERT_EQ(ageing.completions.size(), 1u);
    const auto filled = ageing.completions[0](nothing, state);
    ASSERT_EQ(filled.dates.size(), 1u);
    EXPECT_EQ(filled.dates[0].first, "dtpInvValuation");
    // The filled date is headOffice's business date, 2024-03-31.
    EXPECT_EQ(filled.dates[0].second, state.ProcessDate);
    CriteriaSnapshot dated;
    dated.setDate("dtpInvValuation", Date{2024, 1, 31});
    // A valuation date already set, 2024-01-31, is kept: the completion returns nothing.
    EXPECT_TRUE(ageing.completions[0](dated, state).empty());
}

TEST(FileRules, LocationWordsFollowTheCompanysAliases) {
    BasHQReports state = headOffice();
    state.blnAliasEnabled = true;
    state.strShopAlias = "Outlet";
    state.strGodownAlias = "Store";
    // "Select Godown or Shop" becomes "Select Store or Outlet", keeping the godown word first; the
    // control name is unchanged.
    EXPECT_EQ(decide(reports::itemMovementFile(), {}, state),
              FileDecision(Refusal{"Select Store or Outlet", "cboBinGdn"}));
    // "Select Shop " becomes "Select Outlet" without the trailing space the plain message carries.
    EXPECT_EQ(decide(reports::shopRequired("\\r.rpt"), {}, state),
              FileDecision(Refusal{"Select Outlet", "cbobinshop"}));
}

}  // namespace
}  // namespace hq::test
