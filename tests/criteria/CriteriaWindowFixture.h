#pragma once
// A report window over a small suite database, opened headless as `hqreports script` opens it: login values
// in the module state, a recording desktop whose events (messages, focus) the tests read, and the error log
// listened to so that a test sees every trapped error.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/SuiteFixture.h"
#include "window/frmInventrotyReports.h"

namespace hq::test {

// The database every test starts from:
//   department "Main"; shops "North" and "South"; godowns "Central" and "East";
//   categories "Cables", "Lamps", "Switches";
//   Central stocks Cables and Lamps, East stocks Switches; North stocks Switches, South stocks Cables;
//   items: Cable 1 (Cables, in Central), Cable 2 (Cables, inactive), Lamp 1 (Lamps, in Central),
//   Switch 1 (Switches, in North); sales persons Asha (North) and Ravi (South), and Kiran (North) who is
//   a manager; shop locations "Front shelf" (North) and "Back room" (South).
struct DemoIds {
    int company = 0, department = 0;
    int north = 0, south = 0, central = 0, east = 0;
    int cables = 0, lamps = 0, switches = 0;
    int cable1 = 0, cable2 = 0, lamp1 = 0, switch1 = 0;
};

class CriteriaWindowTest : public ::testing::Test {
  protected:
    CriteriaWindowTest();
    ~CriteriaWindowTest() override;

    // Builds the database, grants the reports and opens the window for a user of the given group.
    void open(const GroupRestrictions& restrictions = {}, bool aliases = false);
    frmInventrotyReports& w() { return *window_; }
    void select(const std::string& report);

    // Entry texts of a combo or list, in order.
    std::vector<std::string> entries(const std::string& control) const;
    std::vector<nlohmann::json> messagesAndFocus() const;
    std::vector<nlohmann::json> logs() const;
    const std::vector<nlohmann::json>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // Tab keys sent to the window (a headless window is not the active one, so they move no focus here).
    int tabsSent() const { return *tabs_; }

    SuiteFixture suite;
    DemoIds ids;
    std::string processDate = "2024-03-31";

  private:
    std::vector<nlohmann::json> events_;
    std::shared_ptr<frmInventrotyReports> window_;
    std::shared_ptr<void> desktopScope_;
    std::shared_ptr<int> tabs_ = std::make_shared<int>(0);
};

nlohmann::json message(const std::string& text);
nlohmann::json focus(const std::string& control);

}  // namespace hq::test
