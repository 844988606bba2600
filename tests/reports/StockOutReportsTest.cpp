// Stock-out, serial-number and customer sales requests.
#include "FamilyRequestCase.h"

namespace hq::test {
namespace {

// Items kept at a location whose stock over all locations is nothing or less.
const char* kCompanyStockOut =
    "SELECT count(*) FROM aItem i WHERE i.Active = 1 AND i.ItemID IN (SELECT ItemID FROM aShopItemDetail "
    "UNION "
    "SELECT ItemID FROM aGodownDetail) AND coalesce((SELECT sum(QtyIn - QtyOut) FROM aStockMovement m WHERE "
    "m.ItemID = i.ItemID), 0) <= 0";

// Parameters shared by the two serial in-stock cases; the issued case has its own report name.
const std::map<std::string, std::string> kSerial = {{"0", "struser;anne;true"},
                                                    {"1", "ReportName;Items In Stock With Serial No;true"},
                                                    {"2", "strDepartmentName;Head Office;true"}};

// Each entry gives a case name, the report key, the criteria it sets, the expected file,
// parameters, selection formula and title, and the SQL that counts the records the report should
// return; $ keys stand for the suite's ids.
const FamilyCase kCases[] = {
    {"StockOutCompanyActive",
     "inv6",
     [](auto&) {},
     "\\Reports\\rptCompanyStockOut.rpt",
     {{"0", "strReportName;Stock out Items -  Active Items;True"},
      {"1", "strDate;15/06/2024;true"},
      {"2", "@strcategory;;true"},
      {"3", "strUserName;anne;true"},
      {"5", "@intdeptID;0;true"},
      {"6", "intCompanyId;$C;true"}},
     "{spcompstockout;1.active}=1",
     "Report inv6 - Active Items",
     kCompanyStockOut},
    // No status, location or brand: the name loses its trailing " - ".
    {"StockOutCompanyPlainName",
     "inv6",
     [](auto& t) { t.set("chkActive", 0); },
     "\\Reports\\rptCompanyStockOut.rpt",
     {{"0", "strReportName;Stock out Items;True"},
      {"1", "strDate;15/06/2024;true"},
      {"2", "@strcategory;;true"},
      {"3", "strUserName;anne;true"},
      {"5", "@intdeptID;0;true"},
      {"6", "intCompanyId;$C;true"}},
     nullptr,
     "Report inv6 - Active Items",
     kCompanyStockOut},
    {"StockOutGodownActive",
     "inv6",
     [](auto& t) { t.choose("cboGodown", "Main Godown"); },
     "\\Reports\\rptgodownstockout.rpt",
     {{"0", "intUserid;$U;true"},
      {"1", "intGodownid;$G;true"},
      {"2", "ReportName;Stock out Items -  Active Items - Main Godown;True"},
      {"3", "strFromToDates; ;true"},
      {"4", "strUserName;anne;true"},
      {"5", "strDepartmentName;Head Office;true"}},
     " {vwstockout.godownid} = $G and {aitem.active}=1",
     "Report inv6 - Active Items - Main Godown",
     "SELECT count(*) FROM vwStockOut s JOIN aItem i ON i.ItemID = s.ItemID WHERE s.GodownID = $G AND "
     "i.Active = 1"},
    {"StockOutShopBrand",
     "inv6",
     [](auto& t) {
         // With chkActive off and a shop and brand chosen, the report name runs the shop name and
         // the brand together with no separator.
         t.set("chkActive", 0);
         t.choose("cboinvshop", "Main Shop");
         // The brand becomes a quoted string test on vwshopstockout.brand in the formula.
         t.choose("cboBranded", "Acme");
     },
     "\\Reports\\rptshopstockout.rpt",
     {{"0", "ReportName;Stock out Items - Main ShopAcme;True"},
      {"1", "strFromToDates; ;true"},
      {"2", "intUserID;$U;true"},
      {"3", "intShopID;$S;true"},
      {"4", "strUserName;anne;true"},
      {"5", "strDepartmentName;Head Office;true"}},
     " {vwshopstockout.shopid} = $S  and {vwshopstockout.brand}='Acme' ",
     "Report inv6 - Main Shop",
     "SELECT count(*) FROM vwShopStockOut WHERE ShopID = $S AND Brand = 'Acme'"},
    {"StockOutShopApostropheBrand",
     "inv6",
     [](auto& t) {
         // The same shop case, with a brand that holds an apostrophe.
         t.set("chkActive", 0);
         t.choose("cboinvshop", "Main Shop");
         // The formula and the counting SQL double the brand's apostrophe, while the report-name
         // parameter keeps it single.
         t.choose("cboBranded", "O'Neill");
     },
     "\\Reports\\rptshopstockout.rpt",
     {{"0", "ReportName;Stock out Items - Main ShopO'Neill;True"},
      {"1", "strFromToDates; ;true"},
      {"2", "intUserID;$U;true"},
      {"3", "intShopID;$S;true"},
      {"4", "strUserName;anne;true"},
      {"5", "strDepartmentName;Head Office;true"}},
     " {vwshopstockout.shopid} = $S  and {vwshopstockout.brand}='O''Neill' ",
     "Report inv6 - Main Shop",
     "SELECT count(*) FROM vwShopStockOut WHERE ShopID = $S AND Brand = 'O''Neill'"},
    {"SerialInStockShop", "serialitemstock", [](auto& t) { t.choose("cboinvshop", "Main Shop"); },
     "\\Reports\\rptserialnoitemsshopstock.rpt", kSerial, "{vwserialnoitemsshopstock.shopid}=$S",
     "Report serialitemstock", "SELECT count(*) FROM aItemSerialNo WHERE ShopID = $S AND Status = 'S'"},
    // Both locations: the godown wins, and its category test is on the godown's own view.
    {"SerialInStockGodownWinsWithCategory", "serialitemstock",
     [](auto& t) {
         // The shop is chosen first and the godown second; the godown's file and formula are
         // expected all the same.
         t.choose("cboinvshop", "Main Shop");
         t.choose("cboGodown", "Main Godown");
         // Beverages becomes the $B id inside the godown view's category test, placed before the
         // location test.
         t.pick("lstHcategory", "Beverages");
     },
     "\\Reports\\rptserialnoitemsgodownstock.rpt", kSerial,
     " {vwserialnogodownitemstock.ItemCategoryID}  in [$B] and {vwserialnogodownitemstock.godownid}=$G",
     "Report serialitemstock", "SELECT count(*) FROM aItemSerialNo WHERE GodownID = $G AND Status = 'S'"},
    {"SerialIssuedShop",
     "serialitemissuestock",
     [](auto& t) { t.choose("cboinvshop", "Main Shop"); },
     "\\Reports\\rptserialnoitemsissuedshopstock.rpt",
     {{"0", "struser;anne;true"},
      {"1", "ReportName;Issued Items With Serial No;true"},
      {"2", "strDepartmentName;Head Office;true"}},
     "{vwserialnoitemsissuedshopstock.shopid}=$S",
     "Report serialitemissuestock",
     "SELECT count(*) FROM aItemSerialNo WHERE ShopID = $S AND Status = 'I'"},
};

// Runs one instance of RequestAndRecordCount per entry of kCases.
class StockOutRequests : public FamilyRequestTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(StockOutRequests, RequestAndRecordCount) {
    checkCase(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(StockOut, StockOutRequests, ::testing::ValuesIn(kCases), CaseName{});

class SerialNumberRequests : public FamilyRequestTest {};

// Without a location the serial reports ask for one: no request, no preview, not even "No data to Print".
TEST_F(SerialNumberRequests, SerialReportsRefuseWithoutALocation) {
    // events is cleared on each pass, so messages() counts only this report's message; requests is
    // not cleared, because neither pass should add one.
    for (const char* report : {"serialitemstock", "serialitemissuestock"}) {
        events.clear();
        open();
        select(report);
        GenerateReport(*window);
        EXPECT_TRUE(requests.empty());
        EXPECT_TRUE(screen->previews().empty());
        ASSERT_EQ(messages().size(), 1u) << report;
        // The text keeps its trailing blank.
        EXPECT_EQ(messages()[0]["text"], "Please select a Shop or Godown ");
        EXPECT_EQ(messages()[0]["icon"], "information");
    }
}

class CustomerSalesRequests : public FamilyRequestTest {
  public:
    // Opens the report at the given department, with the sale period set to one calendar month.
    void start(int departmentId) {
        open(departmentId);
        select("itemSaleCust");
        date("dtpBinCardFrom", Date{2024, 5, 1});
        date("dtpBinCardTo", Date{2024, 5, 31});
    }
};

TEST_F(CustomerSalesRequests, DatesWithoutLeadingZerosAndTheDepartment) {
    start(department);
    GenerateReport(*window);
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r["file"], reports::applicationPath() + "\\Reports\\rptcustomeritemsoldhistory.rpt");
    // The formula writes each date with no leading zeros and a blank before the first comma, and
    // ends with the login department.
    EXPECT_EQ(r["formula"],
              " {vwItemsoldCustomerwise.SoldDate} >= date(2024 ,5,1) and "
              "{vwItemsoldCustomerwise.SoldDate} <= date(2024 ,5,31) and "
              "{vwItemsoldCustomerwise.Departmentid}=" +
                  std::to_string(department));
    // The period parameter keeps leading zeros; the department name is the suite's Central; with
    // no customer chosen, the customer parameter is empty.
    nlohmann::json expected = {{"0", "struser;anne;true"},
                               {"1", "ReportName;Sold Item Customer wise;true"},
                               {"2", "FromToDates;From 01/05/2024 To 31/05/2024;true"},
                               {"3", "strDepartmentName;Central;true"},
                               {"4", "Customarname;;true"}};
    EXPECT_EQ(r["parameters"], expected);
    // The expected count filters only on the sale date.
    EXPECT_EQ(r["records"],
              count("SELECT count(*) FROM vwItemSoldCustomerWise WHERE SoldDate BETWEEN '2024-05-01' "
                    "AND '2024-05-31'"));
}

TEST_F(CustomerSalesRequests, OneCustomer) {
    start(department);
    // A customer name with an accented letter and an apostrophe, chosen by its text.
    choose("cbocustomer", "Zoë O'Hara");
    GenerateReport(*window);
    ASSERT_EQ(requests.size(), 1u);
    // The customer test sits between the date range and the department test.
    EXPECT_EQ(requests[0]["formula"], ids(" {vwItemsoldCustomerwise.SoldDate} >= date(2024 ,5,1) and "
                                          "{vwItemsoldCustomerwise.SoldDate} <= date(2024 ,5,31) and "
                                          "{vwItemsoldCustomerwise.CustomerID}= $K and "
                                          "{vwItemsoldCustomerwise.Departmentid}=") +
                                          std::to_string(department));
    // The parameter carries the name as listed, its apostrophe not doubled.
    EXPECT_EQ(requests[0]["parameters"]["4"], "Customarname;Zoë O'Hara;true");
    EXPECT_EQ(requests[0]["records"],
              count(ids("SELECT count(*) FROM vwItemSoldCustomerWise WHERE CustomerID = $K "
                        "AND SoldDate BETWEEN '2024-05-01' AND '2024-05-31'")));
}

// The login department restricts the sales also at the head office (department 0).
TEST_F(CustomerSalesRequests, HeadOfficeRestrictsToDepartmentZero) {
    start(0);
    GenerateReport(*window);
    ASSERT_EQ(requests.size(), 1u);
    const std::string formula = requests[0]["formula"];
    const std::string tail = " and {vwItemsoldCustomerwise.Departmentid}=0";
    ASSERT_GE(formula.size(), tail.size());
    // Only the end of the formula is compared, so the date terms before it do not matter here.
    EXPECT_EQ(formula.substr(formula.size() - tail.size()), tail);
}

}  // namespace
}  // namespace hq::test
