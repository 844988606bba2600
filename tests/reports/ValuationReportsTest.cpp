// Valuation difference, total item flow and valuation summary requests.
#include <cstdio>

#include "FamilyRequestCase.h"

namespace hq::test {
namespace {

// The %s sits after the date test and before GROUP BY, so a condition must start with AND. The
// query counts the items whose net quantity in minus out up to 15 June 2024 is not zero.
const char* kStockAsOn15June =
    "SELECT count(*) FROM (SELECT ItemID, sum(QtyIn - QtyOut) AS s FROM aStockMovement "
    "WHERE MovementDate <= '2024-06-15' %s GROUP BY ItemID) WHERE s <> 0";

// snprintf writes at most 511 characters plus the terminator into the buffer, truncating anything
// longer. The template with its condition must stay within that for the query to remain whole.
std::string stockAsOn(const char* condition) {
    char text[512];
    std::snprintf(text, sizeof text, kStockAsOn15June, condition);
    return text;
}
// With an empty condition, only the date bound applies. This is the record count expected for the
// whole-company summary.
const std::string kCompanyStock = stockAsOn("");

// These are the default inv2 parameter slots keyed by slot number. Cases pass them through with()
// to override only the slots they change, such as the report name for a brand or the godown and
// date slots.
const std::map<std::string, std::string> kSummary = {{"0", "strReportName;Inventory Valuation Summary;true"},
                                                     {"1", "strDate;15/06/2024;true"},
                                                     {"2", "UserName;anne;true"},
                                                     {"3", "@intCompanyId;$C;True"},
                                                     {"4", "@intDepartmentId;0;True"},
                                                     {"5", "@intShopId;0;True"},
                                                     {"6", "@intGodownId;0;True"},
                                                     {"7", "DisplayCurrency;$;True"},
                                                     {"8", "strDepartmentName;Head Office;True"},
                                                     {"9", "@strOnDate;20240615;true"},
                                                     {"10", "ExRate;1;true"}};

// Each case gives, in order: name, report key, control setup, report file, parameter slots,
// selection formula, title and record-count query. A nullptr in the formula position appears where
// the report is expected to carry no formula.
const FamilyCase kCases[] = {
    // One day asked for is one day reported: both bounds are inclusive.
    {"ValuationDifferenceOneDay",
     "invD",
     [](auto& t) {
         // Both pickers are set to the same day. The formula keeps both >= and <= on that date,
         // and the count is an equality on that single day.
         t.date("dtpBinCardFrom", Date{2024, 5, 1});
         t.date("dtpBinCardTo", Date{2024, 5, 1});
     },
     "\\Reports\\rptInventoryValuationDifference.rpt",
     {{"0", "strFromToDate;From 01/05/2024 to 01/05/2024;true;"},
      {"1", "strReportName;Inventory Valuation Difference(Negative Stock);true"},
      {"2", "intCompanyId;$C;true"}},
     " {vwCostingDifference.chCostingDate} >= date(2024, 05, 01) and  {vwCostingDifference.chCostingDate} <= "
     "date(2024, 05, 01) ",
     "Report invD",
     "SELECT count(*) FROM vwCostingDifference WHERE chCostingDate = '2024-05-01'"},
    {"ValuationDifferenceRange",
     "invD",
     [](auto& t) {
         // Here the bounds are two months apart. The expected record count is a fixed query over
         // two costing ids rather than a date query.
         t.date("dtpBinCardFrom", Date{2024, 4, 1});
         t.date("dtpBinCardTo", Date{2024, 5, 31});
     },
     "\\Reports\\rptInventoryValuationDifference.rpt",
     {{"0", "strFromToDate;From 01/04/2024 to 31/05/2024;true;"},
      {"1", "strReportName;Inventory Valuation Difference(Negative Stock);true"},
      {"2", "intCompanyId;$C;true"}},
     " {vwCostingDifference.chCostingDate} >= date(2024, 04, 01) and  {vwCostingDifference.chCostingDate} <= "
     "date(2024, 05, 31) ",
     "Report invD",
     "SELECT count(*) FROM LOaCostingDetail WHERE cdCostingID IN (7, 8)"},
    // As on the business date, which fills the empty valuation date.
    {"SummaryWholeCompany", "inv2", [](auto&) {}, "\\Reports\\rptTotalInventoryValueDateWise.rpt", kSummary,
     nullptr, "Report inv2", kCompanyStock.c_str()},
    // Category set test first, then the brand comparison.
    {"SummaryCategoryThenBrand", "inv2",
     [](auto& t) {
         // The category is picked before the brand is chosen. The expected formula keeps that
         // order, and the heading gains the brand name.
         t.pick("lstHcategory", "Beverages");
         t.choose("cboBranded", "Acme");
     },
     "\\Reports\\rptTotalInventoryValueDateWise.rpt",
     with(kSummary, {{"0", "strReportName;Inventory Valuation Summary - Acme;true"}}),
     "{spInventoryValueAsOnDate;1.ItemCategoryID}  in [$B] and {spInventoryValueAsOnDate;1.brand}='Acme'",
     "Report inv2",
     "SELECT count(*) FROM (SELECT m.ItemID, sum(QtyIn - QtyOut) AS s FROM aStockMovement m JOIN aItem i "
     "ON i.ItemID = m.ItemID WHERE i.ItemCategoryID = $B AND i.Brand = 'Acme' GROUP BY m.ItemID) WHERE s <> "
     "0"},
    // A brand with an apostrophe reaches the formula with its quote doubled, on both roads.
    {"SummaryCategoryAndApostropheBrand", "inv2",
     [](auto& t) {
         // The report name keeps the single apostrophe. Both the formula and the count query
         // expect it doubled.
         t.pick("lstHcategory", "Apparel");
         t.choose("cboBranded", "O'Neill");
     },
     "\\Reports\\rptTotalInventoryValueDateWise.rpt",
     with(kSummary, {{"0", "strReportName;Inventory Valuation Summary - O'Neill;true"}}),
     "{spInventoryValueAsOnDate;1.ItemCategoryID}  in [$A] and {spInventoryValueAsOnDate;1.brand}='O''Neill'",
     "Report inv2",
     "SELECT count(*) FROM (SELECT m.ItemID, sum(QtyIn - QtyOut) AS s FROM aStockMovement m JOIN aItem i "
     "ON i.ItemID = m.ItemID WHERE i.ItemCategoryID = $A AND i.Brand = 'O''Neill' GROUP BY m.ItemID) WHERE s "
     "<> 0"},
    // A brand (or distributor) alone still narrows the valuation: the heading names it, so must the records.
    {"SummaryApostropheBrandAlone", "inv2", [](auto& t) { t.choose("cboBranded", "O'Neill"); },
     "\\Reports\\rptTotalInventoryValueDateWise.rpt",
     with(kSummary, {{"0", "strReportName;Inventory Valuation Summary - O'Neill;true"}}),
     "{spInventoryValueAsOnDate;1.brand}='O''Neill'", "Report inv2",
     "SELECT count(*) FROM (SELECT m.ItemID, sum(QtyIn - QtyOut) AS s FROM aStockMovement m JOIN aItem i "
     "ON i.ItemID = m.ItemID WHERE i.Brand = 'O''Neill' GROUP BY m.ItemID) WHERE s <> 0"},
    {"SummaryGodownOnAnEarlierDate", "inv2",
     [](auto& t) {
         // Choosing a godown and an earlier valuation date overrides slots 1, 6 and 9. The count
         // query adds GodownID and moves the date bound to 2 May.
         t.choose("cboGodown", "Main Godown");
         t.date("dtpInvValuation", Date{2024, 5, 2});
     },
     "\\Reports\\rptTotalInventoryValueDateWise.rpt",
     with(kSummary, {{"0", "strReportName;Inventory Valuation Summary - Main Godown;true"},
                     {"1", "strDate;02/05/2024;true"},
                     {"6", "@intGodownId;$G;True"},
                     {"9", "@strOnDate;20240502;true"}}),
     nullptr, "Report inv2",
     "SELECT count(*) FROM (SELECT ItemID, sum(QtyIn - QtyOut) AS s FROM aStockMovement WHERE GodownID = $G "
     "AND MovementDate <= '2024-05-02' GROUP BY ItemID) WHERE s <> 0"},
};

// This joins the shared request fixture with the parameter interface so that each FamilyCase runs
// as its own test.
class ValuationRequests : public FamilyRequestTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(ValuationRequests, RequestAndRecordCount) {
    // checkCase carries out the whole comparison for the case supplied by GetParam().
    checkCase(*this, GetParam());
}

// CaseName{} gives each instantiated test its case's name.
INSTANTIATE_TEST_SUITE_P(Valuation, ValuationRequests, ::testing::ValuesIn(kCases), CaseName{});

// These tests drive the report window directly and check a single request whose scope is carried
// only by procedure parameters.
class TotalItemFlowRequests : public FamilyRequestTest {
  public:
    // The order is open, then select the report, then set the controls. Tests that alter the
    // module's scope lists do so after start() and before GenerateReport.
    void start() {
        open();
        select("TotItmFlow");
        // The active filter is switched off so that no formula term is added.
        window->check("chkbinactive")
            .setValue(0);  // every item, active or not: the procedure's parameters alone
        date("dtpBinCardFrom", Date{2024, 1, 1});
        date("dtpBinCardTo", Date{2024, 6, 30});
    }
    // This builds the twelve expected slots. The brand slot is always empty here, and the company
    // slot uses the fixture's company id.
    std::map<std::string, std::string> slots(const std::string& shops, const std::string& godowns,
                                             const std::string& category, const std::string& item) {
        return {{"0", "strReportName;Total Item Flow;true"},
                {"1", "strFromToDates;From 01/01/2024 To 30/06/2024;true"},
                {"2", "strUserName;anne;true"},
                {"3", "strDepartmentName;Head Office;true"},
                {"4", "@strCategoryId;" + category + ";True"},
                {"5", "@intItemID;" + item + ";True"},
                {"6", "@strBrandID;;True"},
                {"7", "@strFromDate;20240101;true"},
                {"8", "@strToDate;20240630;true"},
                {"9", "@strShopId;" + shops + ";True"},
                {"10", "@strGodownId;" + godowns + ";True"},
                {"11", "intCompanyId;" + std::to_string(company) + ";true"}};
    }
    void expectParameters(const std::map<std::string, std::string>& expected) {
        // ASSERT stops the test when there is not exactly one request. The last event is printed
        // to show why.
        ASSERT_EQ(requests.size(), 1u) << (events.empty() ? "" : events.back().dump());
        // The map is turned into a JSON object keyed by slot, so the comparison covers the whole
        // parameters object, exact keys and values.
        nlohmann::json parameters = nlohmann::json::object();
        for (const auto& [slot, text] : expected) parameters[slot] = text;
        EXPECT_EQ(requests[0]["parameters"], parameters);
        EXPECT_TRUE(requests[0]["formula"].is_null());
        // The file is expected under the application path.
        EXPECT_EQ(requests[0]["file"], reports::applicationPath() + "\\Reports\\rptTotalItemFlow.rpt");
    }
};

TEST_F(TotalItemFlowRequests, WholeScopeByParametersAlone) {
    start();
    // The lists are read before generating, so the expected slots hold whatever the module had at
    // that moment.
    const std::string shops = module().strShopIDs, godowns = module().strGodownIDs;
    GenerateReport(*window);
    expectParameters(slots(shops, godowns, "", "0"));
    EXPECT_EQ(requests[0]["records"], count("SELECT count(DISTINCT ItemID) FROM aStockMovement"));
}

TEST_F(TotalItemFlowRequests, CategoryNarrowsTheItems) {
    start();
    choose("cboBinCategory", "Beverages");
    const std::string shops = module().strShopIDs, godowns = module().strGodownIDs;
    GenerateReport(*window);
    // The category slot carries the beverages id while the item slot stays "0".
    expectParameters(slots(shops, godowns, std::to_string(beverages), "0"));
    EXPECT_EQ(requests[0]["records"],
              count(ids("SELECT count(DISTINCT m.ItemID) FROM aStockMovement m JOIN aItem i "
                        "ON i.ItemID = m.ItemID WHERE i.ItemCategoryID = $B")));
}

// An empty scope list leaves the value empty; the flow then reads that kind of location unrestricted.
TEST_F(TotalItemFlowRequests, EmptyScopeListsLeaveTwoSemicolons) {
    // Shops are cleared and godowns set to "0". The shop slot is expected empty, and only
    // movements that have a ShopID are counted.
    start();
    module().strShopIDs.clear();
    module().strGodownIDs = "0";
    GenerateReport(*window);
    expectParameters(slots("", "0", "", "0"));
    EXPECT_EQ(requests[0]["records"],
              count("SELECT count(DISTINCT ItemID) FROM aStockMovement WHERE ShopID IS NOT NULL"));
}

// With both lists empty every location is open, another company's too: its item, which moved only at its own
// shop, stays out, and the login company's items are all there.
TEST_F(TotalItemFlowRequests, EmptyScopeListsKeepToTheLoginCompany) {
    // A second company gets its own department, shop and item, with one movement recorded only at
    // that shop.
    const int second = db.addCompany("Second Company");
    const int theirShop = db.addShop(db.addDepartment(second, "Their Department"), "Their Shop");
    ItemSpec theirs;
    theirs.categoryId = beverages;
    theirs.code = "Z1";
    theirs.companyId = second;
    move("RCV", 0, theirShop, db.addItem(theirs), 7, 0);
    start();
    module().strShopIDs.clear();
    module().strGodownIDs.clear();
    GenerateReport(*window);
    expectParameters(slots("", "", "", "0"));
    // This ASSERT proves the unrestricted count includes exactly one item beyond the login
    // company's. Matching the company count below therefore shows that the other company's item
    // was left out.
    ASSERT_EQ(
        count("SELECT count(DISTINCT ItemID) FROM aStockMovement"),
        count(ids("SELECT count(DISTINCT m.ItemID) FROM aStockMovement m JOIN aItem i ON i.ItemID = m.ItemID "
                  "WHERE i.CompanyID = $C")) +
            1);
    EXPECT_EQ(requests[0]["records"],
              count(ids("SELECT count(DISTINCT m.ItemID) FROM aStockMovement m JOIN aItem i "
                        "ON i.ItemID = m.ItemID WHERE i.CompanyID = $C")));
}

}  // namespace
}  // namespace hq::test
