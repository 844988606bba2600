#pragma once
// The reports fixture with what location, expiry, ageing, balancing and purchase-versus-sales reports read:
// bin locations with stock in them, batches from a vendor that expire on different days, a sale, a second
// department, and helpers that set criteria and compare a request with a table row.
#include <cstdio>
#include <functional>
#include <map>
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
    std::string ids(std::string text) const {
        const std::map<std::string, int> values = {
            {"$G", godown},    {"$S", shop},  {"$N", north},      {"$C", company},  {"$A", apparel},
            {"$B", beverages}, {"$F", front}, {"$R", rack},       {"$V", vendor},   {"$U", user},
            {"$I", a1},        {"$J", b1},    {"$D", department}, {"$H", northShop}};
        for (const auto& [key, id] : values)
            for (auto at = text.find(key); at != std::string::npos; at = text.find(key))
                text.replace(at, key.size(), std::to_string(id));
        return text;
    }

    struct Case {
        const char* name;
        const char* report;
        std::function<void(StockFamiliesFixture&)> criteria;
        const char* file;
        std::map<std::string, std::string> parameters;
        const char* formula;  // nullptr: none handed over
        const char* countSql;
        int department = 0;
    };

    // Runs a case and compares file, slots, title, formula and the record count.
    void check(const Case& c) {
        start(c.report, c.department);
        c.criteria(*this);
        GenerateReport(*window);
        ASSERT_EQ(requests.size(), 1u) << (events.empty() ? "" : events.back().dump());
        const auto& r = requests[0];
        EXPECT_EQ(r["file"], reports::applicationPath() + c.file);
        nlohmann::json parameters = nlohmann::json::object();
        for (const auto& [slot, text] : c.parameters) parameters[slot] = ids(text);
        EXPECT_EQ(r["parameters"], parameters);
        if (c.formula == nullptr)
            EXPECT_TRUE(r["formula"].is_null()) << r["formula"];
        else
            EXPECT_EQ(r["formula"], ids(c.formula));
        EXPECT_EQ(r["title"], std::string("Report ") + c.report + kStamp);
        const long expected = count(ids(c.countSql));
        EXPECT_EQ(r["records"], expected);
        EXPECT_EQ(r["preview"], expected > 0 ? "shown" : "closed");
        EXPECT_TRUE(logs.empty()) << logs.front().description;
    }

    int north = 0, northShop = 0, front = 0, back = 0, rack = 0, vendor = 0, early = 0, late = 0;
};

}  // namespace hq::test
