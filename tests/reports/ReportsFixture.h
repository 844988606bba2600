/*
 * Gives every report test a window over a freshly built suite. The constructor routes fault
 * entries, desktop events and report requests into vectors the checks read, fixes the print-stamp
 * clock, resets the report engine and builds the data through db. open() must come before
 * select(), choose(), pick() or set(), because all of them act on the window it creates. Each
 * open() replaces the module state, so nothing carries over between opens. The destructor unhooks
 * every listener that captured this fixture and resets the module state, so the next test starts
 * from defaults.
 */
#pragma once
// The report window on a small suite: a godown and a shop with a handful of items whose stock shows each
// case (in stock, negative, nothing left, carried without stock, inactive), the requests it makes and the
// messages it shows collected for the checks, and the printing time fixed.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "components/FaultDetails.h"
#include "platform/desktop/RecordingDesktop.h"
#include "reports/EngineControl.h"
#include "reports/PrintStamp.h"
#include "reports/ReportRequest.h"
#include "reports/RequestEvents.h"
#include "state/BasHQReports.h"
#include "state/Settings.h"
#include "support/ReportCase.h"
#include "support/SuiteFixture.h"
#include "window/frmInventrotyReports.h"

namespace hq::test {

class ReportsFixture : public ::testing::Test {
  public:
    ReportsFixture() {
        Settings::instance().set(setting::kErrorLog, ::testing::TempDir() + "hq-reports-errors.log");
        // Each of these listeners captures this fixture; the destructor clears them so none
        // outlives it.
        components::FaultDetails::setListener([this](const components::FaultEntry& e) { logs.push_back(e); });
        screen = std::make_shared<desktop::RecordingDesktop>(
            [this](const nlohmann::json& e) { events.push_back(e); });
        // scoped holds the recording desktop; because it is declared before window, it is
        // destroyed after the window, and so are screen and db.
        scoped = std::make_unique<desktop::ScopedDesktop>(screen);
        reports::setRequestListener([this](const nlohmann::json& e) { requests.push_back(e); });
        reports::setStampClock([] {
            std::tm t{};
            // tm_year counts from 1900 and tm_mon from 0, so these fields give the day, month,
            // year and 15:04:05 that kStamp shows; tm_isdst = -1 lets mktime work out daylight
            // saving itself.
            t.tm_year = 124, t.tm_mon = 5, t.tm_mday = 15, t.tm_hour = 15, t.tm_min = 4, t.tm_sec = 5,
            t.tm_isdst = -1;
            return std::chrono::system_clock::from_time_t(std::mktime(&t));
        });
        // The engine is reset before any window opens, as MissingReportFileIsNamedAndLogged also
        // does after it changes the application path.
        reports::resetReportEngine();
        buildSuite();
    }
    ~ReportsFixture() override {
        components::FaultDetails::setListener({});
        reports::setRequestListener({});
        reports::setStampClock({});
        // Clears the module state left by the last open().
        module() = BasHQReports{};
    }

    void buildSuite() {
        company = db.addCompany("Company", "Rs", "2024-03-31");
        department = db.addDepartment(company, "Central");
        shop = db.addShop(department, "Main Shop");
        godown = db.addGodown(department, "Main Godown");
        apparel = db.addCategory("Apparel");
        beverages = db.addCategory("Beverages");
        for (int c : {apparel, beverages}) {
            db.addShopCategory(shop, c);
            db.addGodownCategory(godown, c);
        }
        db.addBrand("Acme");
        db.addBrand("O'Neill");
        const int dollar = db.addCurrency(company, "Dollar", "$", 3.75);
        // The report-server name is padded with blanks; the browser test expects it without them
        // in the page address.
        db.setPackageSettings(company, "2024-03-31", false, " reports.example ",
                              db.addAccount(company, "Inventory", dollar));
        group = db.addUserGroup("Staff");
        user = db.addUser("anne", group);
        b1 = db.addItem(beverages, "B1", "Acme");
        b2 = db.addItem(beverages, "B2", "Acme");
        b3 = db.addItem(beverages, "B3", "O'Neill");
        a1 = db.addItem(apparel, "A1", "O'Neill");
        a2 = db.addItem(apparel, "A2", "Acme");
        a3 = db.addItem(apparel, "A3", "Acme");
        ItemSpec old;
        old.categoryId = apparel;
        old.code = "A4";
        old.active = false;
        a4 = db.addItem(old);
        // Resulting stock: B1 5 (in stock), B2 3 - 5 = -2 (negative), B3 4 - 4 = 0 (nothing left),
        // A1 4 in the godown, A2 3 at the shop, A3 carried by the shop with no movement, A4
        // inactive with 1 at the shop.
        move("OPN", godown, 0, b1, 5, 0);
        move("RCV", godown, 0, b2, 3, 0);
        move("SAL", godown, 0, b2, 0, 5);
        move("RCV", godown, 0, b3, 4, 0);
        move("ISS", godown, 0, b3, 0, 4);
        move("RCV", godown, 0, a1, 4, 0);
        move("RCV", 0, shop, a2, 3, 0);
        db.addShopItem(shop, a3);
        move("RCV", 0, shop, a4, 1, 0);
        // Gives B1 a costing row on the company's opening shipment, matching its opening 5 units
        // at cost 2.
        db.exec(
            "INSERT INTO LOaCostingDetail (cdCostingID, cdItemID, cdShipmentID, cdQuantity, cdOldCost, "
            "cdNewCost) "
            "VALUES (0, " +
            std::to_string(b1) + ", " + std::to_string(db.openingShipment(company)) + ", 5, 2, 2)");
        for (const char* constant : {"inv7", "LocStockSSRS", "inv1", "invNew"})
            db.grantReport(user, company, db.addReport(constant, std::string("Report ") + constant));
    }

    void move(const char* type, int godownId, int shopId, int item, double in, double out) {
        MovementSpec m;
        m.type = type;
        m.godownId = godownId;
        m.shopId = shopId;
        m.itemId = item;
        m.qtyIn = in;
        m.qtyOut = out;
        // Every base movement is valued at 2 per unit.
        m.unitCost = 2;
        db.addMovement(m);
    }

    frmInventrotyReports& open(int departmentId = 0) {
        auto& state = module();
        // Replaces the module state wholesale, so nothing set by a previous open() or test
        // survives.
        state = BasHQReports{};
        state.adocon = db.connection();
        state.intCompanyID = static_cast<std::int16_t>(company);
        state.intuserid = static_cast<std::int16_t>(user);
        state.intDepartmentID = static_cast<std::int16_t>(departmentId);
        // The process date matches the day in the fixed print stamp.
        state.ProcessDate = Date{2024, 6, 15};
        state.MsgBoxTitle = "HQ Reports";
        window = std::make_unique<frmInventrotyReports>();
        window->openHeadless();
        return *window;
    }

    void select(const std::string& key) { forms::user::clickNode(window->tree(), key); }
    // Where a report case starts: the window at the login, the report selected.
    void start(const std::string& key, int departmentId = 0) {
        open(departmentId);
        select(key);
    }
    // "$G" and the like in an expected text stand for the suite's ids; a fixture adds its own keys.
    std::string ids(const std::string& text, const std::map<std::string, int>& more = {}) const {
        std::map<std::string, int> values = {{"$G", godown},    {"$S", shop},      {"$C", company},
                                             {"$A", apparel},   {"$B", beverages}, {"$U", user},
                                             {"$D", department}};
        // Keys passed in override the suite's, because they are assigned after the defaults.
        for (const auto& [key, id] : more) values[key] = id;
        return expandIds(text, values);
    }
    void choose(const char* combo, const std::string& text) {
        auto& box = window->combo(combo);
        // The index that findText returns is applied unchecked; StockFamiliesFixture::pickEntry
        // asserts it first.
        box.setListIndex(box.findText(text));
    }
    void pick(const char* list, const std::string& text) {
        auto& box = window->list(list);
        box.setSelected(box.findText(text), true);
    }
    void set(const char* checkBox, int value) { window->check(checkBox).setValue(value); }

    // Reads any scalar as an integer, so it also serves to look up single ids.
    long count(const std::string& sql) { return static_cast<long>(db.connection()->scalar(sql).toInt()); }

    std::vector<nlohmann::json> messages() const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e["event"] == "message") out.push_back(e);
        return out;
    }

    // Must stay in step with the stamp clock set in the constructor.
    static constexpr const char* kStamp = " - Printed on 15/06/2024 03:04:05 PM";

    SuiteFixture db;
    int company = 0, department = 0, shop = 0, godown = 0, apparel = 0, beverages = 0, group = 0, user = 0;
    int b1 = 0, b2 = 0, b3 = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0;
    std::vector<components::FaultEntry> logs;
    std::vector<nlohmann::json> events, requests;
    std::shared_ptr<desktop::RecordingDesktop> screen;
    std::unique_ptr<desktop::ScopedDesktop> scoped;
    std::unique_ptr<frmInventrotyReports> window;
};

}  // namespace hq::test
