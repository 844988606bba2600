#pragma once
// The reports fixture with what location, expiry, ageing, balancing and purchase-versus-sales reports read:
// bin locations with stock in them, batches from a vendor that expire on different days, a sale, a second
// department, and helpers that set criteria.
#include <string>

#include "ReportsFixture.h"

namespace hq::test {

class StockFamiliesFixture : public ReportsFixture {
  public:
    StockFamiliesFixture() {
        for (const char* constant : {"shoplocwise", "Godownlocwise", "ShopExpWise", "GodownExpWise",
                                     "ITEMEXPIRY", "LocStock", "InvAge", "StockBal", "PandSItemwise"})
            db.grantReport(user, company, db.addReport(constant, std::string("Report ") + constant));
        north = db.addDepartment(company, "North");
        northShop = db.addShop(north, "North Shop");
        front = db.addShopLocation(shop, "Front");
        back = db.addShopLocation(shop, "Back");
        rack = db.addGodownLocation(godown, "Rack A");
        vendor = db.addVendor(company, "Fresh Foods");
        early = db.addShipment(company, "2024-02-01", vendor);
        late = db.addShipment(company, "2023-05-10", vendor);
        db.addShipmentItem(early, b1, 6, 3, "2024-07-10");
        db.addShipmentItem(early, a1, 4, 5, "2024-08-20");
        db.addShipmentItem(late, b2, 10, 2, "2025-01-15");
        db.exec("UPDATE aShipment SET DepartmentID = " + std::to_string(department) +
                " WHERE ShipmentID = " + std::to_string(early));
        // Bin stock: a1 sits at Front and Back of the shop, b1 on the godown's rack.
        moveAt("RCV", 0, shop, a1, 2, 0, front, early, "2024-02-02");
        moveAt("RCV", 0, shop, a1, 2, 0, back, early, "2024-02-02");
        moveAt("SAL", 0, shop, a1, 0, 1, back, early, "2024-05-03", 9);
        moveAt("RCV", godown, 0, b1, 6, 0, rack, early, "2024-02-02");
        moveAt("RCV", 0, northShop, b2, 10, 0, 0, late, "2023-05-11");
        moveAt("SAL", 0, northShop, b2, 0, 4, 0, late, "2024-04-20", 7);
    }

    void moveAt(const char* type, int godownId, int shopId, int item, double in, double out, int location,
                int shipment, const char* date, double price = 0) {
        MovementSpec m;
        m.type = type;
        m.godownId = godownId;
        m.shopId = shopId;
        m.itemId = item;
        m.qtyIn = in;
        m.qtyOut = out;
        m.unitCost = 2;
        m.unitPrice = price;
        m.locationId = location;
        m.shipmentId = shipment;
        m.date = date;
        db.addMovement(m);
    }

    // Opens the window on a report; the period pickers start from 01/01/2024 to 30/09/2024.
    void start(const std::string& key, int departmentId = 0) {
        open(departmentId);
        select(key);
        window->picker("dtpBinCardFrom").setValue(Date{2024, 1, 1});
        window->picker("dtpBinCardTo").setValue(Date{2024, 9, 30});
    }

    // Chooses an entry that must be there.
    void pickEntry(const char* combo, const std::string& text) {
        auto& box = window->combo(combo);
        const int at = box.findText(text);
        ASSERT_GE(at, 0) << combo << " has no entry " << text;
        box.setListIndex(at);
    }
    // The item chooser is filled by the fetch dialog; a test puts the item there itself.
    void chooseItem(int itemId) {
        auto& box = window->combo("cboItem");
        box.clear();
        box.addItem("item " + std::to_string(itemId));
        box.setItemData(0, itemId);
        box.setListIndex(0);
    }

    // "$G" and the like in an expected text stand for the fixture's ids.
    std::string ids(const std::string& text) const {
        return ReportsFixture::ids(text, {{"$N", north},
                                          {"$F", front},
                                          {"$R", rack},
                                          {"$V", vendor},
                                          {"$I", a1},
                                          {"$J", b1},
                                          {"$H", northShop}});
    }

    int north = 0, northShop = 0, front = 0, back = 0, rack = 0, vendor = 0, early = 0, late = 0;
};

using StockFamilyCase = ReportCase<StockFamiliesFixture>;

}  // namespace hq::test
