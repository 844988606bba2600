// Values in a department's currency: each report that converts shows the stock value from the movements
// times the inventory currency's selling rate over the department currency's, both read from the rates
// table. The company works in rupees (rate 1), stock is valued in dollars (3.75), one department works in
// euros (4.0125) and one in rupees.
#include <gtest/gtest.h>

#include <string>

#include "ReportsFixture.h"
#include "reports/EngineControl.h"
#include "reports/ReportRequest.h"

namespace hq::test {
namespace {

// Adds two departments to the base suite, one in euros and one in the company's currency, each
// with its own godown and the euro one also with a shop, and stocks them with known quantities and
// costs so every converted value can be recomputed from the tables.
class ReportCurrency : public ReportsFixture {
  protected:
    ReportCurrency() {
        // inv2 is granted only here; the base fixture grants the other reports these tests open.
        for (const char* constant : {"inv2"})
            db.grantReport(user, company, db.addReport(constant, std::string("Report ") + constant));
        euro = db.addCurrency(company, "Euro", "EUR", 4.0125);
        euroDepartment = db.addDepartment(company, "Euro Sales", 0, euro);
        rupeeDepartment = db.addDepartment(company, "Rupee Sales", 0, rupee());
        euroGodown = db.addGodown(euroDepartment, "Euro Godown");
        euroShop = db.addShop(euroDepartment, "Euro Shop");
        rupeeGodown = db.addGodown(rupeeDepartment, "Rupee Godown");
        for (int c : {apparel, beverages}) {
            db.addGodownCategory(euroGodown, c);
            db.addShopCategory(euroShop, c);
            db.addGodownCategory(rupeeGodown, c);
        }
        // Values before conversion: B1 10 × 2.5 = 25, B2 -3 × 4 = -12, A1 7 × 1.25 = 8.75, A2 -2 ×
        // 6 = -12, B3 4 × 9.5 = 38.
        stock(euroGodown, 0, b1, 10, 0, 2.5);
        stock(euroGodown, 0, b2, 0, 3, 4);  // below zero
        stock(0, euroShop, a1, 7, 0, 1.25);
        stock(0, euroShop, a2, 0, 2, 6);  // below zero
        stock(rupeeGodown, 0, b3, 4, 0, 9.5);
    }

    int rupee() {
        // Reads the company's own currency id through count(), which returns any scalar, not only
        // counts.
        return static_cast<int>(
            count("SELECT CurrencyID FROM aCompanyMaster WHERE CompanyID = " + std::to_string(company)));
    }

    void stock(int godownId, int shopId, int item, double in, double out, double cost) {
        MovementSpec m;
        m.godownId = godownId;
        m.shopId = shopId;
        m.itemId = item;
        m.qtyIn = in;
        m.qtyOut = out;
        m.unitCost = cost;
        db.addMovement(m);
    }

    double number(const std::string& sql) { return db.connection()->scalar(sql).toDouble(); }

    // Selling rate of the inventory account's currency over the department currency's, from the tables.
    double rate(int departmentId) {
        // Divides the inventory account's currency rate by the department currency's: 3.75 /
        // 4.0125 for the euro department, 3.75 / 1 = 3.75 for the rupee department.
        const std::string c = std::to_string(company);
        return number(
                   "SELECT r.SellingRate FROM aPackageSettings p JOIN aAccountMaster a ON a.AccountID = "
                   "p.InventoryID JOIN ExchangeRateDetail r ON r.CompanyID = a.CompanyID AND r.CurrencyID = "
                   "a.CurrencyID WHERE p.CompanyID = " +
                   c) /
               number(
                   "SELECT r.SellingRate FROM aDepartmentMaster d JOIN ExchangeRateDetail r ON r.CompanyID = "
                   "d.CompanyID AND r.CurrencyID = d.DepCurrencyID WHERE d.DepartmentID = " +
                   std::to_string(departmentId));
    }

    // Value of one item's stock at a location, from the movements.
    double movedValue(const char* location, int locationId, int item) {
        // Sums quantity in minus out, times unit cost, over one location column, so a location
        // below zero gives a negative value, e.g. B2 at the euro godown gives -12.
        return number("SELECT sum((QtyIn - QtyOut) * UnitCost) FROM aStockMovement WHERE " +
                      std::string(location) + " = " + std::to_string(locationId) +
                      " AND ItemID = " + std::to_string(item));
    }

    // The named column of the report's row for an item code.
    double reported(const std::string& code, const std::string& column) {
        // Reads the report the engine produced last, so it must follow GenerateReport; it returns
        // -1 when there is no report or no row's first column equals the code.
        const auto report = reports::crptReport().lastReport();
        EXPECT_TRUE(report);
        if (!report) return -1;
        std::size_t at = 0;
        const auto& columns = report->definition().columns;
        while (at < columns.size() && columns[at].name != column) ++at;
        EXPECT_LT(at, columns.size()) << column;
        double value = -1;
        report->forEachRow([&](const std::vector<db::Value>& row) {
            if (row.at(0).toString() == code) value = row.at(at).toDouble();
        });
        return value;
    }

    int euro = 0, euroDepartment = 0, rupeeDepartment = 0, euroGodown = 0, euroShop = 0, rupeeGodown = 0;
};

TEST_F(ReportCurrency, ItemStockAtADepartmentIsInItsCurrency) {
    struct Case {
        const char* name;
        int department;
        const char* combo;
        const char* location;
        const char* column;  // aStockMovement's location column
        bool negative;
        const char* code;
        int item;
    };
    const Case cases[] = {
        {"godown, euros", euroDepartment, "cboGodown", "Euro Godown", "GodownID", false, "B1", b1},
        {"godown below zero, euros", euroDepartment, "cboGodown", "Euro Godown", "GodownID", true, "B2", b2},
        {"shop, euros", euroDepartment, "cboinvshop", "Euro Shop", "ShopID", false, "A1", a1},
        {"shop below zero, euros", euroDepartment, "cboinvshop", "Euro Shop", "ShopID", true, "A2", a2},
        {"godown, the company's rupees", rupeeDepartment, "cboGodown", "Rupee Godown", "GodownID", false,
         "B3", b3},
        // No location: the company's stock of the items the department keeps, B1 in the main godown too.
        {"whole company, euros", euroDepartment, nullptr, nullptr, nullptr, false, "B1", b1},
        {"whole company below zero, euros", euroDepartment, nullptr, nullptr, nullptr, true, "B2", b2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reopens the window at its department, so criteria set by an earlier case do
        // not carry over.
        open(c.department);
        select("inv7");
        if (c.combo != nullptr) {
            choose(c.combo, c.location);
            // Stops the case if the named location is not in the list.
            ASSERT_GE(window->combo(c.combo).listIndex(), 0);
        }
        if (c.negative) set("chknegstock", 1);
        GenerateReport(*window);
        double moved = 0;
        // Without a location the expected value sums the item over every location, e.g. B1: 5 × 2
        // in the main godown plus 25 in the euro godown = 35, times 0.934579 ≈ 32.71.
        if (c.combo == nullptr) {
            moved = number("SELECT sum((QtyIn - QtyOut) * UnitCost) FROM aStockMovement WHERE ItemID = " +
                           std::to_string(c.item));
            ASSERT_FALSE(requests.empty());
            EXPECT_EQ(requests.back()["parameters"]["6"], "DisplayCurrency;EUR;True");
        } else {
            // Godown ids are looked up by name because two godowns are involved; the only shop
            // case uses the euro shop.
            const int location =
                std::string(c.combo) == "cboGodown"
                    ? static_cast<int>(count("SELECT GodownID FROM aGodown WHERE GodownName = '" +
                                             std::string(c.location) + "'"))
                    : euroShop;
            moved = movedValue(c.column, location, c.item);
        }
        // Compared within half a cent; B3 in rupees expects 38 × 3.75 = 142.5.
        EXPECT_NEAR(reported(c.code, "value"), moved * rate(c.department), 0.005);
    }
    // 3.75 / 4.0125 and 3.75 / 1, every decimal kept.
    EXPECT_NEAR(rate(euroDepartment), 0.934579439, 1e-9);
    // Exact equality holds because 3.75 / 1 is exactly representable.
    EXPECT_EQ(rate(rupeeDepartment), 3.75);
}

// inv2 carries the display currency at parameter 7 rather than inv7's 6; at the head office the
// request carries ExRate 1 instead, and the value is the plain movement sum.
TEST_F(ReportCurrency, ValuationSummaryAtADepartmentIsInItsCurrency) {
    open(euroDepartment);
    select("inv2");
    GenerateReport(*window);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back()["parameters"]["7"], "DisplayCurrency;EUR;True");
    EXPECT_NEAR(reported("B1", "value"), movedValue("GodownID", euroGodown, b1) * rate(euroDepartment),
                0.005);

    // The head office reads the inventory's own currency, unconverted.
    open(0);
    select("inv2");
    GenerateReport(*window);
    EXPECT_EQ(requests.back()["parameters"]["10"], "ExRate;1;true");
    EXPECT_NEAR(reported("B1", "value"),
                number("SELECT sum((QtyIn - QtyOut) * UnitCost) FROM aStockMovement WHERE ItemID = " +
                       std::to_string(b1)),
                0.005);
}

}  // namespace
}  // namespace hq::test
