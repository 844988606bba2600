#pragma once
// Report requests made through the window's controls on the small suite of ReportsFixture, with what the
// price list, item details, valuation, stock-out, serial and customer sales reports read: compared with what
// each family must hand over (file, parameter slots, title, formula) and the record count against the same
// question asked of the suite's tables.
#include <string>

#include "ReportsFixture.h"

namespace hq::test {

class FamilyRequestTest;

using FamilyCase = ReportCase<FamilyRequestTest>;

class FamilyRequestTest : public ReportsFixture {
  public:
    FamilyRequestTest() {
        for (const char* constant : {"invD", "TotItmFlow", "inv2", "ItmPriceGdn", "inv3", "inv4", "inv5",
                                     "inv6", "itemSaleCust", "serialitemstock", "serialitemissuestock"})
            db.grantReport(user, company, db.addReport(constant, std::string("Report ") + constant));
        move("RCV", 0, shop, a2, 5, 0);
        db.addShopItem(shop, b1, 4, 10);  // kept in the godown and sold in the shop at a discount
        customer = db.addCustomer(company, "Zoë O'Hara");
        other = db.addCustomer(company, "Walk-in");
        sale(a2, 1, customer, "2024-05-02");
        sale(a2, 1, other, "2024-05-03");
        sale(a2, 1, customer, "2024-06-20");
        const int opening = db.openingShipment(company);
        db.addSerial(b1, "SN-1", opening, godown, 0);
        db.addSerial(b1, "SN-2", opening, godown, 0);
        db.addSerial(a2, "SN-3", opening, 0, shop);
        db.addSerial(a2, "SN-4", opening, 0, shop, true);
        db.exec(
            "INSERT INTO LOaCostingHeader (chCostingID, chCompanyID, chCostingDate) VALUES "
            "(7, " +
            std::to_string(company) + ", '2024-05-01'), (8, " + std::to_string(company) + ", '2024-05-02')");
        db.exec(
            "INSERT INTO LOaCostingDetail (cdCostingID, cdItemID, cdShipmentID, cdQuantity, cdOldCost, "
            "cdNewCost) "
            "VALUES (7, " +
            std::to_string(b2) + ", " + std::to_string(opening) + ", 3, 2, 2.5), (8, " + std::to_string(a1) +
            ", " + std::to_string(opening) + ", 4, 2, 1.5)");
        db.exec(
            "INSERT INTO MEDifferenceInStock (dsDate, dsItemID, dsShopID, dsToAdd, dsToDeduct) VALUES "
            "('2024-06-01', " +
            std::to_string(a2) + ", " + std::to_string(shop) + ", 1, 0), ('2024-06-02', " +
            std::to_string(a3) + ", " + std::to_string(shop) + ", 0, 0)");
    }

    void sale(int item, double qty, int customerId, const char* date) {
        MovementSpec m;
        m.type = "SAL";
        m.date = date;
        m.shopId = shop;
        m.itemId = item;
        m.qtyOut = qty;
        m.unitCost = 2;
        m.unitPrice = 5;
        m.customerId = customerId;
        db.addMovement(m);
    }

    void date(const char* picker, Date d) { window->picker(picker).setValue(d); }

    // "$K" is the customer Zoë O'Hara.
    std::string ids(const std::string& text) const { return ReportsFixture::ids(text, {{"$K", customer}}); }

    int customer = 0, other = 0;
};

}  // namespace hq::test
