/*
 * Builds the suite database, routes fault entries into `logs` and desktop events into `events`,
 * and opens the report window headless with the module state pointed at that database. A test adds
 * rights with report(), then calls open(), then select() to click tree nodes. The helpers read
 * back the shown controls, logged procedures, list entries and tree children. The destructor
 * detaches the fault listener and resets the module state, so the next test starts from an empty
 * state.
 */
#pragma once
// A report window on a small suite database: one company with a department holding a shop and a godown,
// two categories, a user in an unrestricted group. Logs and desktop events are collected for the checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "components/FaultDetails.h"
#include "platform/desktop/RecordingDesktop.h"
#include "state/BasHQReports.h"
#include "state/Settings.h"
#include "support/SuiteFixture.h"
#include "window/frmInventrotyReports.h"

namespace hq::test {

class WindowFixture : public ::testing::Test {
  protected:
    WindowFixture() {
        // The error log the window writes to lives in the test temp directory.
        Settings::instance().set(setting::kErrorLog, ::testing::TempDir() + "hq-window-errors.log");
        components::FaultDetails::setListener([this](const components::FaultEntry& e) { logs.push_back(e); });
        screen = std::make_shared<desktop::RecordingDesktop>(
            [this](const nlohmann::json& e) { events.push_back(e); });
        // Installed for the fixture's lifetime. A derived fixture may install another desktop
        // after it.
        scoped = std::make_unique<desktop::ScopedDesktop>(screen);
        company = db.addCompany("Company", "Rs", "2024-03-31");
        department = db.addDepartment(company, "Central");
        shop = db.addShop(department, "Main Shop");
        godown = db.addGodown(department, "Main Godown");
        apparel = db.addCategory("Apparel");
        beverages = db.addCategory("Beverages");
        // The shop holds only Apparel and the godown only Beverages. The tests for empty reports
        // and for category lists depend on this split.
        db.addShopCategory(shop, apparel);
        db.addGodownCategory(godown, beverages);
        group = db.addUserGroup("Staff");
        user = db.addUser("anne", group);
    }
    ~WindowFixture() override {
        components::FaultDetails::setListener({});
        module() = BasHQReports{};
    }

    // A report of the inventory group that the user may run.
    int report(const std::string& constant, const std::string& name, bool active = true, int forUser = 0) {
        const int id = db.addReport(constant, name, active);
        // A forUser of 0 grants the right to the fixture's own user.
        db.grantReport(forUser ? forUser : user, company, id);
        return id;
    }

    // A userId or companyId of 0 falls back to the fixture's user or company. A departmentId of 0
    // stays 0, and the tests open a head-office login that way.
    frmInventrotyReports& open(int departmentId = 0, int userId = 0, int companyId = 0) {
        auto& state = module();
        // The module state is reset on every open, so fields from an earlier open do not carry
        // over. The ids are narrowed to int16_t, so they must fit that range.
        state = BasHQReports{};
        state.adocon = db.connection();
        state.intCompanyID = static_cast<std::int16_t>(companyId ? companyId : company);
        state.intuserid = static_cast<std::int16_t>(userId ? userId : user);
        state.intDepartmentID = static_cast<std::int16_t>(departmentId);
        // The fixed business date of 2024-06-15 is what the date pickers show after load.
        state.ProcessDate = Date{2024, 6, 15};
        state.MsgBoxTitle = "HQ Reports";
        // Replacing the pointer destroys any window left from an earlier open.
        window = std::make_unique<frmInventrotyReports>();
        window->openHeadless();
        return *window;
    }

    void select(const std::string& key) { forms::user::clickNode(window->tree(), key); }

    // Controls a user sees, other than the window's frame (tree, panel, blocks, OK and Close).
    std::set<std::string> shownCriteria() const {
        std::set<std::string> shown;
        for (const forms::Control* c : window->controls()) {
            // Hidden controls, containers and the tree are skipped. OK and Cancel are skipped
            // next, so only the criteria remain.
            if (!c->isShown() || c->isContainer() || c->kind() == forms::Kind::Tree) continue;
            if (c->name() == "cmdOk" || c->name() == "cmdCancel") continue;
            shown.insert(c->fullName());
        }
        return shown;
    }

    std::vector<std::string> loggedProcedures() const {
        std::vector<std::string> out;
        for (const auto& e : logs) out.push_back(e.procedure);
        return out;
    }

    std::vector<std::string> entries(const std::string& name) const {
        std::vector<std::string> out;
        // Only combo and list boxes have entries. A control of any other kind gives an empty
        // result.
        if (auto* combo = dynamic_cast<forms::ComboBox*>(&window->control(name)))
            for (const auto& e : combo->entries()) out.push_back(e.text);
        if (auto* list = dynamic_cast<forms::ListBox*>(&window->control(name)))
            for (const auto& e : list->entries()) out.push_back(e.text);
        return out;
    }

    std::vector<std::string> childKeys(const std::string& key) const {
        std::vector<std::string> out;
        for (const auto* n : window->tree().children(key)) out.push_back(n->key);
        return out;
    }

    SuiteFixture db;
    int company = 0, department = 0, shop = 0, godown = 0, apparel = 0, beverages = 0, group = 0, user = 0;
    std::vector<components::FaultEntry> logs;
    std::vector<nlohmann::json> events;
    std::shared_ptr<desktop::RecordingDesktop> screen;
    std::unique_ptr<desktop::ScopedDesktop> scoped;
    std::unique_ptr<frmInventrotyReports> window;
};

}  // namespace hq::test
