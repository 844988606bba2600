/*
 * Builds a small company database through the suite, puts the login values into the shared module
 * state, opens the inventory report window headless, and records every desktop event and trapped
 * error into one ordered list that the tests filter. The constructor installs a tab-counting
 * recording desktop and an error listener. The destructor undoes both and resets the module state.
 * `open` must run before `select`, `entries` or `w()`, since it creates the window. `open` and
 * `select` both clear the recorded events, so a test sees only what its own actions caused.
 */
#include "criteria/CriteriaWindowFixture.h"

#include "components/FaultDetails.h"
#include "platform/desktop/RecordingDesktop.h"
#include "platform/forms/Controls.h"
#include "platform/forms/UserActions.h"
#include "state/BasHQReports.h"

namespace hq::test {

namespace {

// Counts every tab key in a counter shared with the fixture, then records it as the base desktop
// does. Sharing the counter lets `tabsSent()` read it after the desktop has been handed to the
// scope.
class TabCountingDesktop : public desktop::RecordingDesktop {
  public:
    TabCountingDesktop(Sink sink, std::shared_ptr<int> tabs)
        : RecordingDesktop(std::move(sink)), tabs_(tabs) {}
    void sendTab() override {
        ++*tabs_;
        RecordingDesktop::sendTab();
    }

  private:
    std::shared_ptr<int> tabs_;
};

// Report constants registered and granted to the test user in `open`. Each string serves as both
// the report's name and its constant.
const char* const kReports[] = {"inv1",        "inv2",          "inv3",          "inv4",
                                "inv7",        "inv9",          "StockBal",      "STOCKOUTFORECASTING",
                                "InvAge",      "Godownlocwise", "GodownExpWise", "ShopExpWise",
                                "shoplocwise", "InvForeCast",   "inv8"};
}  // namespace

// Desktop events and error-log entries both land in `events_` in the order they happen. Both
// callbacks capture `this`, so they must not outlive the fixture.
CriteriaWindowTest::CriteriaWindowTest() {
    auto recorder = std::make_shared<TabCountingDesktop>(
        [this](const nlohmann::json& event) { events_.push_back(event); }, tabs_);
    // The scope is held only through `desktopScope_`, so the recording desktop stays in place for
    // the whole life of the fixture.
    desktopScope_ = std::make_shared<desktop::ScopedDesktop>(recorder);
    components::FaultDetails::setListener([this](const components::FaultEntry& e) {
        events_.push_back({{"event", "log"}, {"procedure", e.procedure}, {"description", e.description}});
    });
}

// The listener is cleared first because it captures `this`. The module state is reset last so the
// login values set by `open` do not carry into the next test.
CriteriaWindowTest::~CriteriaWindowTest() {
    components::FaultDetails::setListener({});
    window_.reset();
    module() = BasHQReports{};
}

// Fills `ids` with the ids the suite returns, in dependency order: company, department, places,
// categories, then items and movements.
void CriteriaWindowTest::open(const GroupRestrictions& restrictions, bool aliases) {
    DemoIds& d = ids;
    d.company = suite.addCompany("Company", "Rs", processDate);
    suite.setPackageSettings(d.company, processDate, aliases);
    // With aliases on, the package setting is enabled and the alias pair Outlet/Store is stored as
    // well.
    if (aliases) suite.setAliases("Outlet", "Store");
    suite.setFinancialYear(d.company, 4, 2023);
    d.department = suite.addDepartment(d.company, "Main");
    d.north = suite.addShop(d.department, "North");
    d.south = suite.addShop(d.department, "South");
    d.central = suite.addGodown(d.department, "Central");
    d.east = suite.addGodown(d.department, "East");
    d.cables = suite.addCategory("Cables");
    d.lamps = suite.addCategory("Lamps");
    d.switches = suite.addCategory("Switches");
    suite.addGodownCategory(d.central, d.cables);
    suite.addGodownCategory(d.central, d.lamps);
    suite.addGodownCategory(d.east, d.switches);
    suite.addShopCategory(d.north, d.switches);
    suite.addShopCategory(d.south, d.cables);
    d.cable1 = suite.addItem(d.cables, "Cable 1");
    // Cable 2 goes through an ItemSpec so that `active` can be set to false.
    ItemSpec inactive;
    inactive.categoryId = d.cables;
    inactive.code = "Cable 2";
    inactive.active = false;
    d.cable2 = suite.addItem(inactive);
    d.lamp1 = suite.addItem(d.lamps, "Lamp 1");
    d.switch1 = suite.addItem(d.switches, "Switch 1");
    // Only these three receipts give stock. Central holds Cable 1 (5 at 2, value 10) and Lamp 1 (3
    // at 4, value 12), and North holds Switch 1 (2 at 1, value 2). East and Cable 2 have none.
    suite.addMovement({.type = "RCV", .godownId = d.central, .itemId = d.cable1, .qtyIn = 5, .unitCost = 2});
    suite.addMovement({.type = "RCV", .godownId = d.central, .itemId = d.lamp1, .qtyIn = 3, .unitCost = 4});
    suite.addMovement({.type = "RCV", .shopId = d.north, .itemId = d.switch1, .qtyIn = 2, .unitCost = 1});
    suite.addSalesPerson("Asha", {d.north});
    suite.addSalesPerson("Ravi", {d.south});
    suite.addSalesPerson("Kiran", {d.north}, "Manager");
    suite.addShopLocation(d.north, "Front shelf");
    suite.addShopLocation(d.south, "Back room");

    // The restrictions under test apply through the user's group, and every report in kReports is
    // granted to that user for the company.
    const int group = suite.addUserGroup("Staff", restrictions);
    const int user = suite.addUser("clerk", group);
    for (const char* constant : kReports)
        suite.grantReport(user, d.company, suite.addReport(constant, constant));

    // The state is filled only after the database is complete. Ids are narrowed to 16 bits, and
    // processDate must parse as an ISO date because the parse result is dereferenced directly.
    auto& state = module();
    state = BasHQReports{};
    state.adocon = suite.connection();
    state.intCompanyID = static_cast<std::int16_t>(d.company);
    state.intuserid = static_cast<std::int16_t>(user);
    state.ProcessDate = *Date::fromIso(processDate);
    state.MsgBoxTitle = "HQ";
    window_ = std::make_shared<frmInventrotyReports>();
    window_->openHeadless();
    // Events raised while the window opens are dropped, so expectations start from the opened
    // window.
    events_.clear();
}

// Clicks the tree node whose text is `report`, then drops the events that selection raised.
void CriteriaWindowTest::select(const std::string& report) {
    forms::user::clickNode(window_->tree(), report);
    events_.clear();
}

// Looks the control up by name. A combo or list box yields its entry texts; any other control type
// yields an empty vector.
std::vector<std::string> CriteriaWindowTest::entries(const std::string& control) const {
    std::vector<std::string> out;
    auto* c = &window_->control(control);
    if (auto* combo = dynamic_cast<forms::ComboBox*>(c))
        for (const auto& e : combo->entries()) out.push_back(e.text);
    if (auto* list = dynamic_cast<forms::ListBox*>(c))
        for (const auto& e : list->entries()) out.push_back(e.text);
    return out;
}

// Keeps only message and focus events, in their recorded order.
std::vector<nlohmann::json> CriteriaWindowTest::messagesAndFocus() const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events_)
        if (e["event"] == "message" || e["event"] == "focus") out.push_back(e);
    return out;
}

std::vector<nlohmann::json> CriteriaWindowTest::logs() const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events_)
        if (e["event"] == "log") out.push_back(e);
    return out;
}

// Expected form of an information message. The title "HQ" matches the MsgBoxTitle that `open`
// sets.
nlohmann::json message(const std::string& text) {
    return {{"event", "message"}, {"text", text}, {"icon", "information"}, {"title", "HQ"}};
}

nlohmann::json focus(const std::string& control) {
    return {{"event", "focus"}, {"control", control}};
}

}  // namespace hq::test
