#pragma once
// A small suite database for the item fetch tests, and a report window over it opened headless:
//   department "Main" with shop "North" and godown "Central"; categories "Cables" and "Lamps";
//   items (code, description):
//     cable1 "C-001" "O'Brien cable"  Cables, received in Central on 2024-01-10, bought from vendor Acme
//     cable2 "C-002" "Copper cable"   Cables, inactive, received in Central on 2024-01-15
//     lamp1  "L-001" "Desk lamp"      Lamps, received in North on 2024-01-20
//     lamp2  "L-002" "Floor lamp"     Lamps, on North's item list without any movement
// Desktop events (messages, focus) and logged errors are collected for the checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "components/FaultDetails.h"
#include "platform/desktop/RecordingDesktop.h"
#include "platform/forms/Controls.h"
#include "platform/forms/UserActions.h"
#include "state/BasHQReports.h"
#include "support/SuiteFixture.h"
#include "window/frmInventrotyReports.h"

namespace hq::test {

class FetchFixture : public ::testing::Test {
  protected:
    FetchFixture() {
        components::FaultDetails::setListener([this](const components::FaultEntry& e) {
            events.push_back({{"event", "log"}, {"procedure", e.procedure}, {"description", e.description}});
        });
        screen = std::make_shared<desktop::RecordingDesktop>(
            [this](const nlohmann::json& e) { events.push_back(e); });
        scoped = std::make_unique<desktop::ScopedDesktop>(screen);

        company = db.addCompany("Company", "Rs", "2024-01-01");
        department = db.addDepartment(company, "Main");
        north = db.addShop(department, "North");
        central = db.addGodown(department, "Central");
        cables = db.addCategory("Cables");
        lamps = db.addCategory("Lamps");
        db.addShopCategory(north, lamps);
        db.addGodownCategory(central, cables);
        cable1 = item(cables, "C-001", "O'Brien cable", "Volt");
        cable2 = item(cables, "C-002", "Copper cable", "", false);
        lamp1 = item(lamps, "L-001", "Desk lamp", "Lumo");
        lamp2 = item(lamps, "L-002", "Floor lamp", "Lumo");
        receive("2024-01-10", central, 0, cable1);
        receive("2024-01-15", central, 0, cable2);
        receive("2024-01-20", 0, north, lamp1);
        db.addShopItem(north, lamp2);
        acme = db.addVendor(company, "Acme");
        db.addShipmentItem(db.addShipment(company, "2024-01-05", acme), cable1, 5, 2);
        group = db.addUserGroup("Staff");
        user = db.addUser("clerk", group);
    }

    ~FetchFixture() override {
        components::FaultDetails::setListener({});
        window.reset();
        module() = BasHQReports{};
    }

    int item(int category, const std::string& code, const std::string& description, const std::string& brand,
             bool active = true) {
        ItemSpec row;
        row.categoryId = category;
        row.code = code;
        row.description = description;
        row.brand = brand;
        row.active = active;
        return db.addItem(row);
    }
    void receive(const std::string& date, int godownId, int shopId, int itemId) {
        MovementSpec move;
        move.date = date;
        move.godownId = godownId;
        move.shopId = shopId;
        move.itemId = itemId;
        move.qtyIn = 5;
        move.unitCost = 2;
        db.addMovement(move);
    }

    // Opens the report window with these reports granted.
    frmInventrotyReports& open(const std::vector<std::string>& reports, int departmentId = 0) {
        for (const auto& r : reports) db.grantReport(user, company, db.addReport(r, r));
        auto& state = module();
        state = BasHQReports{};
        state.adocon = db.connection();
        state.intCompanyID = static_cast<std::int16_t>(company);
        state.intuserid = static_cast<std::int16_t>(user);
        state.intDepartmentID = static_cast<std::int16_t>(departmentId);
        state.ProcessDate = Date{2024, 1, 31};
        state.MsgBoxTitle = "HQ";
        window = std::make_unique<frmInventrotyReports>();
        window->openHeadless();
        events.clear();
        return *window;
    }

    void select(const std::string& report) {
        forms::user::clickNode(window->tree(), report);
        events.clear();
    }

    std::vector<nlohmann::json> ofKind(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e["event"] == kind) out.push_back(e);
        return out;
    }

    // Item ids of a query's rows (first column), sorted.
    std::vector<int> idsOf(const std::string& sql) {
        std::vector<int> ids;
        for (auto rs = db.connection()->execute(sql); !rs->eof(); rs->moveNext())
            ids.push_back(static_cast<int>(rs->field(0).toInt()));
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    SuiteFixture db;
    std::vector<nlohmann::json> events;
    std::shared_ptr<desktop::RecordingDesktop> screen;
    std::unique_ptr<desktop::ScopedDesktop> scoped;
    std::unique_ptr<frmInventrotyReports> window;
    int company = 0, department = 0, north = 0, central = 0, cables = 0, lamps = 0;
    int cable1 = 0, cable2 = 0, lamp1 = 0, lamp2 = 0, acme = 0, group = 0, user = 0;
};

}  // namespace hq::test
