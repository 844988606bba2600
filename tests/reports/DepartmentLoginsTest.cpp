// Reports run at a department login: a department with a sub-department (Central, with Central North), one
// without (East) and one kept in another currency (Export, in dollars). The texts that carry the department
// and the records are checked against the raw tables: what lies outside the department never counts.
#include <functional>

#include "FamilyRequestCase.h"

namespace hq::test {

class DepartmentLoginTest : public FamilyRequestTest {
  public:
    DepartmentLoginTest() {
        north = db.addDepartment(company, "Central North", department);
        northShop = db.addShop(north, "North Shop");
        east = db.addDepartment(company, "East");
        eastGodown = db.addGodown(east, "East Godown");
        const int dollar = static_cast<int>(
            db.connection()->scalar("SELECT CurrencyID FROM aCurrencyMaster WHERE Symbol = '$'").toInt());
        exporter = db.addDepartment(company, "Export", 0, dollar);
        exportShop = db.addShop(exporter, "Export Shop");
        db.addShopCategory(northShop, apparel);
        db.addGodownCategory(eastGodown, beverages);
        db.addShopCategory(exportShop, apparel);
        move("RCV", 0, northShop, a1, 2, 0);
        move("RCV", 0, northShop, a3, 1, 0);
        move("RCV", eastGodown, 0, b2, 6, 0);
        move("RCV", 0, exportShop, a2, 4, 0);
        db.addShopItem(exportShop, a3);  // carried, never stocked: out of stock there
        // Departments without a currency of their own keep the company's.
        db.exec(
            "UPDATE aDepartmentMaster SET DepCurrencyID = (SELECT CurrencyID FROM aCompanyMaster WHERE "
            "CompanyID = " +
            std::to_string(company) + ") WHERE DepCurrencyID IS NULL OR DepCurrencyID = 0");
        sale(a1, 1, customer, "2024-05-10");  // at the fixture's Main Shop, in Central
        for (const char* constant : {"LocStock"})
            db.grantReport(user, company, db.addReport(constant, std::string("Report ") + constant));
    }

    // The window opens at the login department that "$D" then stands for.
    void start(const std::string& key, int departmentId) {
        login = departmentId;
        FamilyRequestTest::start(key, departmentId);
    }

    // "$D" the login department, "$Q" Central, "$N" Central North, "$E" East, "$X" Export, "$NS", "$EG",
    // "$XS" their places.
    std::string ids(const std::string& text) const {
        return ReportsFixture::ids(text, {{"$K", customer},
                                          {"$NS", northShop},
                                          {"$EG", eastGodown},
                                          {"$XS", exportShop},
                                          {"$D", login},
                                          {"$Q", department},
                                          {"$N", north},
                                          {"$E", east},
                                          {"$X", exporter}});
    }

    int login = 0;
    int north = 0, northShop = 0, east = 0, eastGodown = 0, exporter = 0, exportShop = 0;
};

namespace {

// The slots listed are those that carry the department; the login is Central (with a sub-department), East
// (none) or Export (in dollars).
using DepartmentCase = ReportCase<DepartmentLoginTest>;

// Items kept somewhere in the department (its own shops and godowns) whose company stock is above nothing.
std::string companyStockOfDepartment(const char* department) {
    return std::string(
               "SELECT count(*) FROM aItem i WHERE i.Active = 1 AND i.ItemID IN (SELECT d.ItemID FROM "
               "aShopItemDetail d "
               "JOIN aShops s ON s.ShopID = d.ShopID WHERE s.DepartmentID = ") +
           department +
           " UNION SELECT d.ItemID FROM aGodownDetail d JOIN aGodown g ON g.GodownID = d.GodownID WHERE "
           "g.DepartmentID = " +
           department +
           ") AND (SELECT sum(QtyIn - QtyOut) FROM aStockMovement m WHERE m.ItemID = i.ItemID) > 0";
}
const std::string kDepartmentStock = companyStockOfDepartment("$D");

// Items with stock at the places of the given departments, as on the business date.
std::string stockAt(const char* departments) {
    return std::string(
               "SELECT count(*) FROM (SELECT m.ItemID, sum(QtyIn - QtyOut) AS s FROM aStockMovement m "
               "LEFT JOIN aShops s ON s.ShopID = m.ShopID LEFT JOIN aGodown g ON g.GodownID = m.GodownID "
               "WHERE coalesce(s.DepartmentID, g.DepartmentID) IN (") +
           departments + ") AND m.MovementDate <= '2024-06-15' GROUP BY m.ItemID) WHERE s <> 0";
}
const std::string kStockCentralAndNorth = stockAt("$D, $N");
const std::string kStockEast = stockAt("$E");
const std::string kStockExport = stockAt("$X");

const DepartmentCase kCases[] = {
    // Company stock: the department's items (its own places), stock above nothing, active.
    // Company stock, shop-wise (the panel's default): the department's items, among the departments that own
    // shops (Central, Central North, Export).
    {.name = "CompanyStockCentral",
     .report = "inv7",
     .criteria = [](auto&) {},
     .parameters = {{"0", "intCompanyId;$C;true"}},
     .formula =
         "{vwsellingtotalstockwithnegative.stock}>0 and  {vwDepWiseItems.departmentid} = $D and "
         "({vwsellingtotalstockwithnegative.stock} > 0  ) and {vwDepWiseItems.departmentid} in[$D,$N,$X] and "
         "{aitem.active}=1",
     .countSql = kDepartmentStock.c_str(),
     .login = "$Q",
     .onlyTheseSlots = true},
    // Neither shop-wise nor inactive only (the godown box on this panel): East, which owns a godown and no
    // shop.
    {.name = "CompanyStockEast",
     .report = "inv7",
     .criteria = [](auto& t) { t.set("chkShopAll", 0); },
     .parameters = {{"0", "intCompanyId;$C;true"}},
     .formula = "{vwsellingtotalstockwithnegative.stock}>0 and  {vwDepWiseItems.departmentid} = $D and "
                "({vwsellingtotalstockwithnegative.stock} > 0  )  and {aitem.active}=1",
     .countSql = kDepartmentStock.c_str(),
     .login = "$E",
     .onlyTheseSlots = true},
    // Valuation as on the business date: the department with its sub-departments, its name and its currency.
    {.name = "ValuationCentral",
     .report = "inv2",
     .criteria = [](auto&) {},
     .parameters = {{"4", "@intDepartmentId;$D;True"},
                    {"7", "DisplayCurrency;Rs;True"},
                    {"8", "strDepartmentName;Central;True"}},
     .formula = nullptr,
     .countSql = kStockCentralAndNorth.c_str(),
     .login = "$Q",
     .onlyTheseSlots = true},
    {.name = "ValuationEast",
     .report = "inv2",
     .criteria = [](auto&) {},
     .parameters = {{"4", "@intDepartmentId;$D;True"},
                    {"7", "DisplayCurrency;Rs;True"},
                    {"8", "strDepartmentName;East;True"}},
     .formula = nullptr,
     .countSql = kStockEast.c_str(),
     .login = "$E",
     .onlyTheseSlots = true},
    {.name = "ValuationExport",
     .report = "inv2",
     .criteria = [](auto&) {},
     .parameters = {{"4", "@intDepartmentId;$D;True"},
                    {"7", "DisplayCurrency;$;True"},
                    {"8", "strDepartmentName;Export;True"}},
     .formula = nullptr,
     .countSql = kStockExport.c_str(),
     .login = "$X",
     .onlyTheseSlots = true},
    // Company stock-out: items the department carries whose stock there adds up to nothing.
    {.name = "StockOutExport",
     .report = "inv6",
     .criteria = [](auto& t) { t.set("chkActive", 0); },
     .parameters = {{"5", "@intdeptID;$D;true"}},
     .formula = nullptr,
     .countSql = "SELECT count(*) FROM aShopItemDetail d JOIN aShops s ON s.ShopID = d.ShopID WHERE "
                 "s.DepartmentID = $D AND "
                 "coalesce((SELECT sum(QtyIn - QtyOut) FROM aStockMovement m WHERE m.ShopID = d.ShopID AND "
                 "m.ItemID = d.ItemID), 0) <= 0",
     .login = "$X",
     .onlyTheseSlots = true},
    // Sales to customers: the login department's own shops.
    {.name = "CustomerSalesCentral",
     .report = "itemSaleCust",
     .criteria =
         [](auto& t) {
             t.date("dtpBinCardFrom", Date{2024, 5, 1});
             t.date("dtpBinCardTo", Date{2024, 5, 31});
         },
     .parameters = {{"3", "strDepartmentName;Central;true"}},
     .formula =
         " {vwItemsoldCustomerwise.SoldDate} >= date(2024 ,5,1) and {vwItemsoldCustomerwise.SoldDate} <= "
         "date(2024 ,5,31) and {vwItemsoldCustomerwise.Departmentid}=$D",
     .countSql = "SELECT count(*) FROM aStockMovement m JOIN aShops s ON s.ShopID = m.ShopID WHERE "
                 "m.MovementType = 'SAL' "
                 "AND s.DepartmentID = $D AND m.MovementDate BETWEEN '2024-05-01' AND '2024-05-31'",
     .login = "$Q",
     .onlyTheseSlots = true},
    {.name = "CustomerSalesEast",
     .report = "itemSaleCust",
     .criteria =
         [](auto& t) {
             t.date("dtpBinCardFrom", Date{2024, 5, 1});
             t.date("dtpBinCardTo", Date{2024, 5, 31});
         },
     .parameters = {{"3", "strDepartmentName;East;true"}},
     .formula =
         " {vwItemsoldCustomerwise.SoldDate} >= date(2024 ,5,1) and {vwItemsoldCustomerwise.SoldDate} <= "
         "date(2024 ,5,31) and {vwItemsoldCustomerwise.Departmentid}=$D",
     .countSql = "SELECT count(*) FROM aStockMovement m JOIN aShops s ON s.ShopID = m.ShopID WHERE "
                 "m.MovementType = 'SAL' "
                 "AND s.DepartmentID = $D AND m.MovementDate BETWEEN '2024-05-01' AND '2024-05-31'",
     .login = "$E",
     .onlyTheseSlots = true},
    // Stock by location: the department's places with the sub-department's.
    {.name = "LocationStockCentral",
     .report = "LocStock",
     .criteria = [](auto&) {},
     .parameters = {},
     .formula =
         "{vwCompanyTotalStock.companyId} = $C And (({vwCompanyTotalStock.LocationType}='S' and "
         "{vwCompanyTotalStock.LocationID} in [$S,$NS]) or ({vwCompanyTotalStock.LocationType}='G' and "
         "{vwCompanyTotalStock.LocationID} in [$G]))",
     .countSql = "SELECT count(*) FROM (SELECT m.GodownID, m.ShopID, m.ItemID, sum(QtyIn - QtyOut) AS s FROM "
                 "aStockMovement m "
                 "LEFT JOIN aShops s ON s.ShopID = m.ShopID LEFT JOIN aGodown g ON g.GodownID = m.GodownID "
                 "WHERE coalesce(s.DepartmentID, g.DepartmentID) IN ($D, $N) GROUP BY 1, 2, 3) WHERE s <> 0",
     .login = "$Q",
     .onlyTheseSlots = true},
};

class DepartmentLogins : public DepartmentLoginTest, public ::testing::WithParamInterface<DepartmentCase> {};

TEST_P(DepartmentLogins, TextsAndRecordsKeepToTheDepartment) {
    checkCase(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Logins, DepartmentLogins, ::testing::ValuesIn(kCases), CaseName{});

}  // namespace
}  // namespace hq::test
