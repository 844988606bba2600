// Every report of the demo database at the first company's login shows nothing of the second company. The
// second company's items, places and parties are read from the tables (codes "ZR...", names "Zenith ...");
// each report is run through the window with the criteria it needs and all its records, group values
// included, are searched for them. The second company's own login shows its own stock, so the search can
// find what it looks for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "components/FaultDetails.h"
#include "db/generator/DemoGenerator.h"
#include "platform/desktop/RecordingDesktop.h"
#include "platform/engine/ReportExport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/UserActions.h"
#include "reports/EngineControl.h"
#include "reports/ReportRequest.h"
#include "reports/RequestEvents.h"
#include "state/BasHQReports.h"
#include "state/Settings.h"
#include "support/ReportCase.h"
#include "window/frmInventrotyReports.h"

namespace hq::test {
namespace {

namespace fs = std::filesystem;

class CompanyScope : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        path_ = (fs::temp_directory_path() / ("hq_scope_" + std::to_string(::getpid()) + ".db")).string();
        fs::remove(path_);
        demo::writeDemoDatabase(path_, 1);
    }
    static void TearDownTestSuite() { fs::remove(path_); }

    CompanyScope() {
        Settings::instance().set(setting::kErrorLog, ::testing::TempDir() + "hq-scope-errors.log");
        components::FaultDetails::setListener([this](const components::FaultEntry& e) { logs.push_back(e); });
        screen = std::make_shared<desktop::RecordingDesktop>(
            [this](const nlohmann::json& e) { events.push_back(e); });
        scoped = std::make_unique<desktop::ScopedDesktop>(screen);
        reports::setRequestListener([this](const nlohmann::json& e) { requests.push_back(e); });
        reports::resetReportEngine();
        connection = db::Connection::openSqlite(path_);
    }
    ~CompanyScope() override {
        components::FaultDetails::setListener({});
        reports::setRequestListener({});
        module() = BasHQReports{};
    }

    void open(int company) {
        auto& state = module();
        state = BasHQReports{};
        state.adocon = connection;
        state.intCompanyID = static_cast<std::int16_t>(company);
        state.intuserid = 1;
        state.ProcessDate = Date{2024, 3, 31};
        state.MsgBoxTitle = "HQ Reports";
        window = std::make_unique<frmInventrotyReports>();
        window->openHeadless();
    }

    // Runs one report and returns its records as CSV, group values included; empty when none ran.
    std::string run(const std::string& key, const std::function<void(frmInventrotyReports&)>& criteria) {
        requests.clear();
        forms::user::clickNode(window->tree(), key);
        window->picker("dtpBinCardFrom").setValue(Date{2022, 4, 1});
        window->picker("dtpBinCardTo").setValue(Date{2024, 3, 31});
        criteria(*window);
        GenerateReport(*window);
        if (requests.empty()) return {};
        const auto report = reports::crptReport().lastReport();
        if (!report) return {};
        std::ostringstream out;
        engine::writeCsv(*report, out);
        return out.str();
    }

    std::set<std::string> secondCompanyCodes() {
        std::set<std::string> codes;
        auto rows = connection->execute("SELECT ItemCode FROM aItem WHERE CompanyID = 2");
        for (; !rows->eof(); rows->moveNext()) codes.insert(rows->field(0).toString());
        return codes;
    }

    static std::string path_;
    std::shared_ptr<db::Connection> connection;
    std::vector<components::FaultEntry> logs;
    std::vector<nlohmann::json> events, requests;
    std::shared_ptr<desktop::RecordingDesktop> screen;
    std::unique_ptr<desktop::ScopedDesktop> scoped;
    std::unique_ptr<frmInventrotyReports> window;
};
std::string CompanyScope::path_;

void chooseFirst(frmInventrotyReports& w, const char* combo) {
    auto& box = w.combo(combo);
    if (box.listCount() > 0) box.setListIndex(0);
}

// The item chooser is filled by the fetch dialog; the test puts an item there itself: one that moved at the
// godown chosen.
void chooseText(frmInventrotyReports& w, const char* combo, const char* text) {
    auto& box = w.combo(combo);
    box.setListIndex(box.findText(text));
}

void putItemOfGodown(frmInventrotyReports& w) {
    const auto godown = w.combo("cboBinGdn").chosenItemData();
    const int itemId = static_cast<int>(
        module()
            .adocon
            ->scalar("SELECT min(ItemID) FROM aStockMovement WHERE GodownID = " + std::to_string(godown))
            .toInt());
    auto& box = w.combo("cboItem");
    box.clear();
    box.addItem("item " + std::to_string(itemId));
    box.setItemData(0, itemId);
    box.setListIndex(0);
}

struct ScopeCase {
    const char* name;
    const char* report;
    std::function<void(frmInventrotyReports&)> criteria;
    bool firstHasNone = false;  // the first company shows none of these records: none may come in
};

void PrintTo(const ScopeCase& c, std::ostream* os) {
    *os << c.report;
}

const auto kNothing = [](frmInventrotyReports&) {};

const ScopeCase kCases[] = {
    {"invD", "invD", kNothing},
    {"TotItmFlow", "TotItmFlow", kNothing},
    // Empty scope lists leave the flow's locations unrestricted: the company is what keeps it to its own.
    {"TotItmFlow_empty_lists", "TotItmFlow",
     [](auto&) {
         module().strShopIDs.clear();
         module().strGodownIDs.clear();
     }},
    {"ItmPriceGdn", "ItmPriceGdn", kNothing},
    // The head office's sales by customer ask for department 0, which sells nothing.
    {"itemSaleCust", "itemSaleCust", kNothing, true},
    {"serialitemstock", "serialitemstock",
     [](auto& w) { chooseText(w, "cboGodown", "Jebel Ali Warehouse"); }},
    {"serialitemissuestock", "serialitemissuestock",
     [](auto& w) { chooseText(w, "cboGodown", "Jebel Ali Warehouse"); }},
    {"inv1_company", "inv1", kNothing},
    {"inv1_shop", "inv1", [](auto& w) { chooseFirst(w, "cboinvshop"); }},
    {"inv2", "inv2", kNothing},
    {"inv3", "inv3", kNothing},
    {"inv4", "inv4", kNothing},
    {"inv5", "inv5", kNothing},
    {"inv6_company", "inv6", kNothing, true},
    {"inv6_shop", "inv6", [](auto& w) { chooseFirst(w, "cboinvshop"); }},
    {"inv7_company", "inv7", kNothing},
    {"inv7_godown", "inv7", [](auto& w) { chooseFirst(w, "cboGodown"); }},
    {"inv7_shop", "inv7", [](auto& w) { chooseFirst(w, "cboinvshop"); }},
    {"inv8_company", "inv8", kNothing},
    {"inv9_company", "inv9", [](auto& w) { w.check("chkCompanywise").setValue(1); }},
    {"inv10", "inv10",
     [](auto& w) {
         chooseFirst(w, "cboBinGdn");
         putItemOfGodown(w);
     }},
    {"inv11", "inv11", [](auto& w) { chooseFirst(w, "cbobinshop"); }},
    // Ten years ahead, so that every item sold lately is listed, of either company.
    {"InvForeCast", "InvForeCast", [](auto& w) { w.textBox("txtDayMonth").setText("120"); }},
    {"InvForecast_advanced", "InvForecast(advncd)",
     [](auto& w) {
         w.picker("dtpdateInv").setValue(Date{2024, 3, 31});
     }},
    {"shoplocwise", "shoplocwise", [](auto& w) { chooseFirst(w, "cbobinshop"); }},
    {"Godownlocwise", "Godownlocwise", [](auto& w) { chooseFirst(w, "cboBinGdn"); }},
    {"ShopExpWise", "ShopExpWise", [](auto& w) { chooseFirst(w, "cbobinshop"); }},
    {"GodownExpWise", "GodownExpWise", [](auto& w) { chooseFirst(w, "cboBinGdn"); }},
    {"InvAge", "InvAge", kNothing},
    {"StockBal_godowns", "StockBal", [](auto& w) { w.check("chkbincatall").setValue(1); }},
    {"StockBal_shops", "StockBal", [](auto& w) { w.check("chkbinshopall").setValue(1); }},
    {"LocStock", "LocStock", kNothing},
    {"ITEMEXPIRY", "ITEMEXPIRY",
     [](auto& w) {
         w.check("chkShopAll").setValue(1);
         w.check("chkGodownAll").setValue(1);
     }},
    {"STOCKOUTFORECASTING", "STOCKOUTFORECASTING",
     [](auto& w) {
         chooseFirst(w, "cboinvshop");
         w.picker("dtpBinCardFrom").setValue(Date{2024, 3, 31});
     }},
    {"PandSItemwise", "PandSItemwise", kNothing},
};

class CompanyScopeCases : public CompanyScope, public ::testing::WithParamInterface<ScopeCase> {};

TEST_P(CompanyScopeCases, FirstCompanyShowsNothingOfTheSecond) {
    const auto& c = GetParam();
    const auto codes = secondCompanyCodes();
    ASSERT_FALSE(codes.empty());
    open(1);
    const std::string csv = run(c.report, c.criteria);
    ASSERT_EQ(requests.size(), 1u) << (events.empty() ? "" : events.back().dump());
    EXPECT_TRUE(logs.empty()) << logs.front().description;
    if (!c.firstHasNone)
        EXPECT_GT(requests[0]["records"].get<long>(), 0)
            << "a report with no records shows nothing either way: " << requests[0].dump();
    std::set<std::string> found;
    std::istringstream lines(csv);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("Zenith") != std::string::npos) found.insert(line);
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            if (codes.count(cell)) found.insert(cell);
    }
    EXPECT_TRUE(found.empty()) << found.size()
                               << " lines or items of the second company, first: " << *found.begin();
}

INSTANTIATE_TEST_SUITE_P(Demo, CompanyScopeCases, ::testing::ValuesIn(kCases), CaseName{});

// The search finds what it looks for: at its own login the second company's stock is its items, by name.
TEST_F(CompanyScope, SecondCompanySeesItsOwnStock) {
    open(2);
    const std::string csv = run("inv7", kNothing);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(csv.find("Zenith"), std::string::npos);
    EXPECT_GT(requests[0]["records"].get<long>(), 0);
}

}  // namespace
}  // namespace hq::test
