// Bin card audits, item movement and item flow requests made through the window's controls: file, slots,
// title and formula, and the records against the movements counted straight from the database. The
// fixture's February holds a receipt and a sale of B1 at the godown and a sale and a return of A2 at the
// shop; "Empty Shop" never moved anything.
#include <functional>
#include <map>

#include "ReportsFixture.h"
#include "reports/EngineControl.h"

namespace hq::test {

// The fixture adds an empty shop, the customer Carla and five dated movements, and grants the four
// report constants that the cases select. Each report is named "Report " plus its constant, which
// is the prefix of every expected title.
class BinCardTest : public ReportsFixture {
  public:
    BinCardTest() {
        emptyShop = db.addShop(department, "Empty Shop");
        carla = db.addCustomer(company, "Carla");
        dated("RCV", godown, 0, b1, 10, 0, "2024-02-10", 0);
        dated("SAL", godown, 0, b1, 0, 3, "2024-02-20", carla);
        // This transfer out on 5 March lies outside the February window used by start(). It counts
        // only when the period is stretched, as in the closing-balance test.
        dated("TOU", godown, 0, b1, 0, 2, "2024-03-05", 0);
        dated("SAL", 0, shop, a2, 0, 1, "2024-02-15", carla);
        dated("RET", 0, shop, a2, 1, 0, "2024-02-16", 0);
        for (const char* constant : {"inv8", "inv11", "inv10", "inv9"})
            db.grantReport(user, company, db.addReport(constant, std::string("Report ") + constant));
    }

    // Builds one movement at unit cost 2. A godown or shop id of 0, and a customer of 0, mean that
    // side is not used.
    void dated(const char* type, int godownId, int shopId, int item, double in, double out, const char* date,
               int customer) {
        MovementSpec m;
        m.type = type;
        m.godownId = godownId;
        m.shopId = shopId;
        m.itemId = item;
        m.qtyIn = in;
        m.qtyOut = out;
        m.unitCost = 2;
        m.date = date;
        m.customerId = customer;
        db.addMovement(m);
    }

    // The selection comes before the checkbox because selecting the report ticks chkbinactive.
    // Clearing it earlier would be undone. The window is February 2024, a leap year, so it ends on
    // the 29th.
    void start(const std::string& constant, int departmentId = 0) {
        open(departmentId);
        select(constant);
        set("chkbinactive", 0);  // ticked by the panel for these reports
        window->picker("dtpBinCardFrom").setValue(Date{2024, 2, 1});
        window->picker("dtpBinCardTo").setValue(Date{2024, 2, 29});
    }
    // Adds the item as a new combo entry, with its id as item data, and selects that entry.
    void chooseItem(int id, const std::string& text) {
        auto& box = window->combo("cboItem");
        const int at = box.addItem(text);
        box.setItemData(at, id);
        box.setListIndex(at);
    }
    // Resolves this fixture's placeholders to its ids: $E for the empty shop, $b1, $a2, and $K for
    // Carla. Everything else is left to the base fixture's ids().
    std::string ids(const std::string& text) const {
        return ReportsFixture::ids(text, {{"$E", emptyShop}, {"$b1", b1}, {"$a2", a2}, {"$K", carla}});
    }
    const nlohmann::json& onlyRequest() {
        // On a wrong count, the failure prints the last event's JSON. at(0) throws when no request
        // was made.
        EXPECT_EQ(requests.size(), 1u) << (events.empty() ? "" : events.back().dump());
        return requests.at(0);
    }

    int emptyShop = 0, carla = 0;
};

namespace {

using BinCardCase = ReportCase<BinCardTest>;

const char* kFeb = "BETWEEN '2024-02-01' AND '2024-02-29'";

// The expected record count is one opening line per distinct item the godown ever moved, at any
// date, plus every February movement. The item text narrows both parts. With only the movements
// added here, B1 gives 1 opening line plus 2 February lines (the receipt and the sale).
std::string godownCard(const char* item) {
    return std::string("SELECT (SELECT count(DISTINCT ItemID) FROM aStockMovement WHERE GodownID = $G") +
           item + ") + (SELECT count(*) FROM aStockMovement WHERE GodownID = $G" + item +
           " AND MovementDate " + kFeb + ")";
}
std::string shopCard(const char* shopKey) {
    return std::string("SELECT (SELECT count(DISTINCT ItemID) FROM aStockMovement WHERE ShopID = ") +
           shopKey + ") + (SELECT count(*) FROM aStockMovement WHERE ShopID = " + shopKey +
           " AND MovementDate " + kFeb + ")";
}

// These are the godown card's slots. Slot 7 is absent and the opening-stock and from-date
// parameters sit at 8 and 9. Shop cards reuse them and override only slots 0 and 1 through with().
const Slots kGodownCardSlots = {{"0", "strReportName;Bincard Audit Report -  Main Godown;True"},
                                {"1", "strFromToDates;From 01/02/2024 To 29/02/2024;true"},
                                {"2", "UserName;anne;true"},
                                {"3", "strDepartmentName;Head Office;true"},
                                {"4", "DisplayCurrency;$;true"},
                                {"5", "intdepartmentid;0;true"},
                                {"6", "intcompanyid;$C;true"},
                                {"8", "@outputopenstock;0;true"},
                                {"9", "@fromdate;20240201;true"}};

const std::string kGodownAll = godownCard("");
const std::string kGodownB1 = godownCard(" AND ItemID = $b1");
const std::string kShopCard = shopCard("$S");
const std::string kCompanyFeb = std::string("SELECT count(*) FROM aStockMovement WHERE MovementDate ") + kFeb;

// Each case gives a name, report constant, setup, file, slots, formula, title and record-count
// SQL. Placeholders such as $G, $S and $b1 stand for fixture ids. Titles read "Report <constant> -
// location - item - from - to".
const BinCardCase kCases[] = {
    // Opening lines for every item the godown ever moved, then February's two movements.
    {"GodownCard", "inv8", [](auto& t) { t.choose("cboBinGdn", "Main Godown"); },
     "\\Reports\\rptGodownBincardaudit.rpt", kGodownCardSlots,
     "{vwGdnBincard.gdate}>=date(2024,02,01) and {vwGdnBincard.gdate}<=date(2024,02,29) and  "
     "{vwGdnBincard.godownid}=$G",
     "Report inv8 - Main Godown -  - 01/02/2024 - 29/02/2024", kGodownAll.c_str()},
    // Active items, a category and an item: the suffix lists them, the category restricts as the heading
    // says.
    {"GodownCardActiveCategoryItem", "inv8",
     [](auto& t) {
         t.choose("cboBinGdn", "Main Godown");
         t.set("chkbinactive", 1);
         t.choose("cboBinCategory", "Beverages");
         t.chooseItem(t.b1, "B1 Item");
     },
     "\\Reports\\rptGodownBincardaudit.rpt",
     with(kGodownCardSlots,
          {{"0", "strReportName;Bincard Audit Report -  Active Items - Beverages - Main Godown;True"}}),
     "{vwGdnBincard.gdate}>=date(2024,02,01) and {vwGdnBincard.gdate}<=date(2024,02,29) and  "
     "{vwGdnBincard.godownid}=$G And {vwGdnBincard.itemid}=$b1 And {aItem.ItemCategoryID} = $B And "
     "{aItem.Active} = 1",
     "Report inv8 - Main Godown - B1 Item - 01/02/2024 - 29/02/2024", kGodownB1.c_str()},
    // The suffix with nothing chosen is a single blank; the shop's card falls back to the shop itself.
    {"ShopCard", "inv8", [](auto& t) { t.choose("cbobinshop", "Main Shop"); },
     "\\Reports\\rptShopBincardaudit.rpt",
     with(kGodownCardSlots, {{"0", "strReportName;Bincard Audit Report -  ;True"},
                             {"1", "strFromToDates; From 01/02/2024 To 29/02/2024;true"}}),
     "If not IsNull ({vwShopBinCardAudit.itemid}) then {vwshopbincardaudit.sdate}>=date(2024,02,01) and "
     "{vwshopbincardaudit.sdate}<=date(2024,02,29) and  {vwshopbincardaudit.shopid}= $S else "
     "{aShops.ShopID}=$S",
     "Report inv8 - Main Shop -  - 01/02/2024 - 29/02/2024", kShopCard.c_str()},
    {"ShopWithoutMovementsIsListed", "inv8",
     [](auto& t) {
         // Empty Shop has no movements, so its record count is 1 ("SELECT 1"). That single record
         // is the shop itself, through the formula's else branch.
         t.choose("cbobinshop", "Empty Shop");
         t.set("chkbinactive", 1);
     },
     "\\Reports\\rptShopBincardaudit.rpt",
     with(kGodownCardSlots, {{"0", "strReportName;Bincard Audit Report -  Active Items;True"},
                             {"1", "strFromToDates; From 01/02/2024 To 29/02/2024;true"}}),
     "If not IsNull ({vwShopBinCardAudit.itemid}) then {vwshopbincardaudit.sdate}>=date(2024,02,01) and "
     "{vwshopbincardaudit.sdate}<=date(2024,02,29) and  {vwshopbincardaudit.shopid}= $E And {aItem.Active} = "
     "1 "
     "else {aShops.ShopID}=$E",
     "Report inv8 - Empty Shop -  - 01/02/2024 - 29/02/2024", "SELECT 1"},
    {"CompanyCard",
     "inv8",
     [](auto&) {},
     "\\Reports\\rptCompanyBincardaudit.rpt",
     {{"0", "strReportName;Bincard Audit Report -  ;True"},
      {"1", "strFromToDates; From 01/02/2024 To 29/02/2024;true"},
      {"2", "UserName;anne;true"},
      {"3", "strDepartmentName;Head Office;true"},
      {"4", "DisplayCurrency;$;true"},
      {"5", "intdepartmentid;0;true"},
      {"6", "intcompanyid;$C;true"},
      {"7", "strstartdate;20240201;true"},
      {"11", "@outputopenstock;0;true"}},
     "{vwshopbincardaudit.sdate}>=date(2024,02,01) and {vwshopbincardaudit.sdate}<=date(2024,02,29) ",
     "Report inv8 -  -  - 01/02/2024 - 29/02/2024",
     kCompanyFeb.c_str()},
    // Customer-wise: the department name at 7 replaces the item id, the department id at 5 replaces it too.
    {"CustomerWiseOneCustomer",
     "inv11",
     [](auto& t) {
         // With both a shop and a customer chosen, the formula tests CustID first and counts only
         // Carla's February movements at the shop.
         t.choose("cbobinshop", "Main Shop");
         t.choose("cbocustomer", "Carla");
     },
     "\\Reports\\rptShopBinCardAuditCustWise.rpt",
     {{"0", "strReportName;Bincard Audit CustomerWise Report  -  ;True"},
      {"1", "strFromtoDates; From 01/02/2024 To 29/02/2024;true"},
      {"2", "UserName;anne;true"},
      {"4", "DisplayCurrency;$;true"},
      {"5", "intdepartmentid;0;true"},
      {"6", "intcompanyid;$C;true"},
      {"7", "strDepartmentName;Head Office;true"},
      {"8", "DisplayCurrency;$;true"},
      {"9", "intDepartmentid;0;true"},
      {"10", "intcompanyid;$C;true"}},
     " {vwShopBinCardAudit.CustID}=$K and  {vwshopbincardaudit.sdate}>=date(2024,02,01) and  "
     "{vwshopbincardaudit.sdate}<=date(2024,02,29) and  {vwshopbincardaudit.shopid}= $S",
     "Report inv11 - Main Shop -  - 01/02/2024 - 29/02/2024",
     "SELECT count(*) FROM aStockMovement WHERE ShopID = $S AND CustomerID = $K AND MovementDate "
     "BETWEEN '2024-02-01' AND '2024-02-29'"},
    {"ItemMovementGodown",
     "inv10",
     [](auto& t) {
         t.choose("cboBinGdn", "Main Godown");
         t.chooseItem(t.b1, "B1 Item");
     },
     "\\Reports\\rptgdnitemflowanalysis.rpt",
     {{"0", "strReportName;Item Wise Movement -  Main Godown;true"},
      {"1", "strFromToDates;From 01/02/2024 To 29/02/2024;true"},
      {"2", "strUsername;anne;true"},
      {"3", "strfromdate;20240201;true"},
      {"4", "outputopenstock;0;true"},
      {"5", "showcost;1;true"},
      {"6", "DisplayCurrency;$;True"},
      {"7", "strDepartmentName;Head Office;true"},
      {"8", "intDepartmentid;0;true"}},
     " {vwgdnBinCard.GDate} >=  date(2024,02,01)  and  {vwgdnBinCard.GDate} <= date( 2024,02,29 )  "
     "and{vwgdnBinCard.godownid}= $G and {aitem.itemid}=$b1",
     "Report inv10 - Main Godown - B1 Item - 01/02/2024 - 29/02/2024",
     "SELECT count(*) FROM aStockMovement WHERE GodownID = $G AND ItemID = $b1 AND MovementDate "
     "BETWEEN '2024-02-01' AND '2024-02-29'"},
    {"ItemMovementShopWithoutBrand",
     "inv10",
     [](auto& t) {
         // The shop heading is "-Main Shop" with no blank after the dash, unlike the godown
         // heading.
         t.choose("cbobinshop", "Main Shop");
         t.chooseItem(t.a2, "A2 Item");
     },
     "\\Reports\\rptshopitemflowanalysis.rpt",
     {{"0", "strReportName;Item Wise Movement -  -Main Shop;true"},
      {"1", "strFromToDates; From 01/02/2024 To 29/02/2024;true"},
      {"2", "strUsername;anne;true"},
      {"3", "strfromdate;20240201;true"},
      {"4", "outputopenstock;0;true"},
      {"5", "showcost;1;true"},
      {"6", "DisplayCurrency;$;True"},
      {"7", "strDepartmentName;Head Office;true"},
      {"8", "intDepartmentid;0;true"}},
     " {vwShopBinCardAudit.sdate} >= date( 2024,02,01 ) and  {vwShopBinCardAudit.sdate} <= date(2024,02,29) "
     "and  {vwShopBinCardAudit.shopid}=$S and {vwShopBinCardAudit.itemid}=$a2",
     "Report inv10 - Main Shop - A2 Item - 01/02/2024 - 29/02/2024",
     "SELECT count(*) FROM aStockMovement WHERE ShopID = $S AND ItemID = $a2 AND MovementDate "
     "BETWEEN '2024-02-01' AND '2024-02-29'"},
};

// Joins the fixture to a gtest parameter, so every entry of kCases runs in a fresh fixture.
class BinCardCases : public BinCardTest, public ::testing::WithParamInterface<BinCardCase> {};

TEST_P(BinCardCases, RequestAndRecordCount) {
    checkCase(*this, GetParam());
}

// CaseName gives each instance its case's name, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(BinCards, BinCardCases, ::testing::ValuesIn(kCases), CaseName{});

// With "Active Items" ticked, as the heading then says, an inactive item's lines are left out, on the godown
// card, the company card and the total item flow alike; unticked they are there.
TEST_F(BinCardTest, ActiveItemsBoxLeavesInactiveItemsOut) {
    // These two movements of a4 give the active-items box something to leave out. The check at the
    // end requires at least one inactive item to exist.
    dated("RCV", godown, 0, a4, 2, 0, "2024-02-12", 0);
    dated("SAL", 0, shop, a4, 0, 1, "2024-02-13", carla);
    db.grantReport(user, company, db.addReport("TotItmFlow", "Report TotItmFlow"));
    for (int active : {1, 0}) {
        SCOPED_TRACE(active);
        const std::string only = active ? " AND ItemID IN (SELECT ItemID FROM aItem WHERE Active = 1)" : "";
        // The requests are cleared before each run because onlyRequest() expects exactly one. The
        // box is set after start(), since start() clears it.
        const auto run = [&](const char* constant, const char* godownName) {
            requests.clear();
            start(constant);
            set("chkbinactive", active);
            if (godownName) choose("cboBinGdn", godownName);
            GenerateReport(*window);
            return onlyRequest()["records"].get<long>();
        };
        EXPECT_EQ(run("inv8", "Main Godown"), count(ids(godownCard(only.c_str()))));
        // With no godown chosen, inv8 produces the company card, which counts every February
        // movement.
        EXPECT_EQ(run("inv8", nullptr), count(kCompanyFeb + only));
        // Total item flow counts distinct items moved up to the period's end. It has no lower date
        // bound.
        EXPECT_EQ(
            run("TotItmFlow", nullptr),
            count("SELECT count(DISTINCT ItemID) FROM aStockMovement WHERE MovementDate <= '2024-02-29'" +
                  only));
    }
    // If no item were inactive, both passes would count the same and the test would prove nothing.
    EXPECT_GT(count("SELECT count(*) FROM aItem WHERE Active = 0"), 0);
}

// A login department keeps the company's card to its own locations.
TEST_F(BinCardTest, CompanyCardOfALoginDepartment) {
    // Opening under the fixture's department, rather than 0, is what adds the DepartmentID clause
    // to the company card.
    start("inv8", department);
    GenerateReport(*window);
    const auto& r = onlyRequest();
    EXPECT_EQ(r["formula"],
              ids("{vwshopbincardaudit.sdate}>=date(2024,02,01) and "
                  "{vwshopbincardaudit.sdate}<=date(2024,02,29) AND {vwshopbincardaudit.DepartmentID}=$D"));
    EXPECT_EQ(r["records"], count(ids(kCompanyFeb)));
}

// The card's closing stock (opening line plus every movement through the period) is the stock the item stock
// report shows for the same godown, and the last line's balance says the same.
TEST_F(BinCardTest, ClosingBalanceAgreesWithTheGodownStockReport) {
    start("inv8");
    window->picker("dtpBinCardFrom").setValue(Date{2024, 2, 1});
    // Stretching the end to 31 December brings in the March transfer out. The B1 card's closing
    // figure is then 5 + 10 - 3 - 2 = 10.
    window->picker("dtpBinCardTo").setValue(Date{2024, 12, 31});
    choose("cboBinGdn", "Main Godown");
    chooseItem(b1, "B1 Item");
    GenerateReport(*window);
    const auto card = reports::crptReport().lastReport();
    ASSERT_TRUE(card);
    double closing = 0, lastBalance = 0;
    // Column 6 holds each line's quantity and column 7 the running balance. Summing column 6 gives
    // the closing stock, and the last row's column 7 must match it.
    card->forEachRow([&](const std::vector<db::Value>& row) {
        closing += row.at(6).toDouble();
        lastBalance = row.at(7).toDouble();
    });
    EXPECT_EQ(closing, 5 + 10 - 3 - 2);
    EXPECT_EQ(lastBalance, closing);

    select("inv7");
    choose("cboGodown", "Main Godown");
    GenerateReport(*window);
    const auto stock = reports::crptReport().lastReport();
    ASSERT_TRUE(stock);
    // Starting at -1 makes a missing B1 row fail the comparison rather than match.
    double reported = -1;
    stock->forEachRow([&](const std::vector<db::Value>& row) {
        if (row.at(0).toString() == "B1") reported = row.at(4).toDouble();
    });
    EXPECT_EQ(reported, closing);
}

TEST_F(BinCardTest, ItemFlowRefusesAReversedPeriod) {
    start("inv9");
    // Moving the start to 1 March leaves it after the 29 February end set by start(). That must
    // produce one message and no request.
    window->picker("dtpBinCardFrom").setValue(Date{2024, 3, 1});
    choose("cboBinGdn", "Main Godown");
    GenerateReport(*window);
    EXPECT_TRUE(requests.empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0]["text"], "Start Date should be Less than the End Date ");
}

using FlowCase = ReportCase<BinCardTest>;

// These cases give no expected title (nullptr). Their record counts go through aStockMovement,
// joined to aItem where the brand decides.
const FlowCase kFlowCases[] = {
    // Company-wise with a brand and all categories: the brand joins the title text and the formula.
    {"CompanyWiseBrand",
     "inv9",
     [](auto& t) {
         t.set("chkCompanywise", 1);
         t.set("chkclearall", 1);
         // The brand's quote is doubled inside both the formula and the count SQL.
         t.choose("cboBrand", "O'Neill");
     },
     "\\Reports\\rptCompanyItemFlow.rpt",
     {{"0", "strReportTitle;Item Flow Analysis Company-wise - O'Neill;true"},
      {"1", "strUserName;anne;true"},
      {"2", "strFromDate;20240201;true"},
      {"3", "strToDate;20240229;true"},
      {"4", "intDeptId;0;true"},
      {"5", "strDepartmentName;Head Office;true"},
      {"6", "intCompanyId;$C;true"}},
     "{vwCompanyItemFlow.sdate} >= date(2024,02,01) and  {vwCompanyItemFlow.sdate} <= date(2024,02,29) and "
     "{aitem.brand}='O''Neill'",
     nullptr,
     "SELECT count(*) FROM aStockMovement m JOIN aItem i ON i.ItemID = m.ItemID WHERE i.Brand = 'O''Neill' "
     "AND m.MovementDate BETWEEN '2024-02-01' AND '2024-02-29'"},
    // A godown with one category ticked and the item list: category, then items, then brand.
    {"GodownCategoryItems",
     "inv9",
     [](auto& t) {
         t.choose("cboBinGdn", "Main Godown");
         // chkclearall is cleared so that the single picked category is used. The expected formula
         // then lists the category before the items.
         t.set("chkclearall", 0);
         t.pick("lstcategory", "Beverages");
         auto& items = t.window->list("lstItems");
         // The items list gets one entry carrying B1's id, which becomes "{aitem.itemid} in
         // [$b1]".
         items.setItemData(items.addItem("B1 Item"), t.b1);
     },
     "\\Reports\\rptgdnitemflowanalysis.rpt",
     {{"0", "strReportName;Item Flow Analysis - Main Godown;true"},
      {"1", "strFromToDates;From 01/02/2024 To 29/02/2024;true"},
      {"2", "strUsername;anne;true"},
      {"3", "strfromdate;20240201;true"},
      {"4", "outputopenstock;0;true"},
      {"5", "showcost;1;true"},
      {"6", "DisplayCurrency;$;true"},
      {"7", "strDepartmentName;Head Office;true"},
      {"8", "intdepartmentid;0;true"},
      {"9", "intcompanyid;$C;true"}},
     " {vwgdnBinCard.GDate} >=  date(2024,02,01)  and  {vwgdnBinCard.GDate} <= date( 2024,02,29 )  "
     "and{vwgdnBinCard.godownid}= $G and {aitem.itemcategoryid} in [$B] and {aitem.itemid} in [$b1]",
     nullptr,
     "SELECT count(*) FROM aStockMovement WHERE GodownID = $G AND ItemID = $b1 AND MovementDate "
     "BETWEEN '2024-02-01' AND '2024-02-29'"},
    // One day asked for (from = to) is a valid period of one day.
    {"GodownOneDay",
     "inv9",
     [](auto& t) {
         // From equals to. This is accepted, and the count is the movements on exactly 10
         // February, which is the B1 receipt.
         t.window->picker("dtpBinCardFrom").setValue(Date{2024, 2, 10});
         t.window->picker("dtpBinCardTo").setValue(Date{2024, 2, 10});
         t.choose("cboBinGdn", "Main Godown");
         t.set("chkclearall", 1);
     },
     "\\Reports\\rptgdnitemflowanalysis.rpt",
     {{"0", "strReportName;Item Flow Analysis - Main Godown;true"},
      {"1", "strFromToDates;From 10/02/2024 To 10/02/2024;true"},
      {"2", "strUsername;anne;true"},
      {"3", "strfromdate;20240210;true"},
      {"4", "outputopenstock;0;true"},
      {"5", "showcost;1;true"},
      {"6", "DisplayCurrency;$;true"},
      {"7", "strDepartmentName;Head Office;true"},
      {"8", "intdepartmentid;0;true"},
      {"9", "intcompanyid;$C;true"}},
     " {vwgdnBinCard.GDate} >=  date(2024,02,10)  and  {vwgdnBinCard.GDate} <= date( 2024,02,10 )  "
     "and{vwgdnBinCard.godownid}= $G",
     nullptr,
     "SELECT count(*) FROM aStockMovement WHERE GodownID = $G AND MovementDate = '2024-02-10'"},
};

class FlowCases : public BinCardTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowCases, RequestAndRecordCount) {
    checkCase(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(ItemFlow, FlowCases, ::testing::ValuesIn(kFlowCases), CaseName{});

}  // namespace
}  // namespace hq::test
