// Every refusal a user can meet on OK, from the criteria checks, the report file choice and the families:
// the exact message, the control that takes the focus (none where the message names no single control),
// and no report request.
#include <functional>

#include "ReportsFixture.h"
#include "platform/forms/UserActions.h"

namespace hq::test {

class RefusalTest : public ReportsFixture {
public:
    RefusalTest() {
        for (const char* constant :
             {"inv2", "STOCKOUTFORECASTING", "inv8", "StockBal", "InvForeCast", "inv9", "inv10", "inv11",
              "shoplocwise", "Godownlocwise", "ShopExpWise", "GodownExpWise", "serialitemstock",
              "serialitemissuestock", "ITEMEXPIRY"})
            db.grantReport(user, company, db.addReport(constant, std::string("Report ") + constant));
    }

    void type(const char* control, const std::string& text) { forms::user::type(window->control(control), text); }
    void date(const char* picker, Date d) { window->picker(picker).setValue(d); }
    void chooseItem(int id, const std::string& text) {
        auto& box = window->combo("cboItem");
        const int at = box.addItem(text);
        box.setItemData(at, id);
        box.setListIndex(at);
    }

    std::vector<nlohmann::json> messagesAndFocus() const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e["event"] == "message")
                out.push_back({{"message", e["text"]}});
            else if (e["event"] == "focus")
                out.push_back({{"focus", e["control"]}});
        return out;
    }
};

namespace {

enum class Press {
    Ok,        // the user's OK: criteria checks first
    Generate,  // the request alone, for refusals the checks before it leave no road to
};

struct RefusalCase {
    const char* name;
    const char* report;
    std::function<void(RefusalTest&)> criteria;
    const char* message;
    const char* focus;  // nullptr: the focus stays where it was
    Press press = Press::Ok;
};

const RefusalCase kCases[] = {
    // Valuation summary: a typed text that matches no entry, checked in this order.
    {"ValuationTypedShop", "inv2", [](auto& t) { t.type("cboinvshop", "Nowhere"); },
     "Selected shop is invalid. Can not continue.", "cboinvshop"},
    {"ValuationTypedGodown", "inv2", [](auto& t) { t.type("cboGodown", "Attic"); },
     "Selected godown is invalid. Can not continue.", "cboGodown"},
    {"ValuationTypedBrand", "inv2", [](auto& t) { t.type("cboBranded", "Acme "); },
     "Selected brand is invalid. Can not continue.", "cboBranded"},
    {"ValuationTypedDistributor", "inv2", [](auto& t) { t.type("cbodistributor", "Nobody"); },
     "Selected distributor is invalid. Can not continue.", "cbodistributor"},
    // Stock-out forecasting: a shop, and an as-on date not before the business date.
    {"StockOutForecastWithoutShop", "STOCKOUTFORECASTING", [](auto&) {}, "Select a Shop ", "cboinvshop"},
    {"StockOutForecastBeforeTheBusinessDate", "STOCKOUTFORECASTING",
     [](auto& t) {
         t.choose("cboinvshop", "Main Shop");
         t.date("dtpBinCardFrom", Date{2024, 6, 14});
     },
     "Date should not be less than package date", "dtpBinCardFrom"},
    // A period that ends before it starts.
    {"BinCardReversedPeriod", "inv8",
     [](auto& t) {
         t.date("dtpBinCardFrom", Date{2024, 2, 2});
         t.date("dtpBinCardTo", Date{2024, 2, 1});
     },
     " From Date should be Less than To date", nullptr},
    {"ItemFlowReversedPeriod", "inv9",
     [](auto& t) {
         t.date("dtpBinCardFrom", Date{2024, 3, 1});
         t.date("dtpBinCardTo", Date{2024, 2, 1});
         t.choose("cboBinGdn", "Main Godown");
     },
     "Start Date should be Less than the End Date ", nullptr, Press::Generate},
    // Stock balancing: a location, or an all-box without an item.
    {"StockBalanceWithoutLocation", "StockBal", [](auto&) {}, "Select Shop or Godown", "cbobinshop"},
    {"StockBalanceFileWithoutLocation", "StockBal", [](auto&) {}, "Select Godown or Shop", "cboBinGdn",
     Press::Generate},
    // Forecast: a duration of at least one, then its unit.
    {"ForecastWithoutDuration", "InvForeCast", [](auto& t) { t.type("txtDayMonth", ""); }, "Enter Duration",
     "txtDayMonth"},
    {"ForecastDurationBelowOne", "InvForeCast", [](auto& t) { t.type("txtDayMonth", "0"); }, "Enter Duration",
     "txtDayMonth"},
    {"ForecastWithoutDayOrMonth", "InvForeCast",
     [](auto& t) {
         t.type("txtDayMonth", "3");
         t.window->combo("cboDayMonth").setListIndex(-1);
     },
     "Select Day/Month", "cboDayMonth"},
    // Item flow without a location, not company-wise: a department.
    {"ItemFlowWithoutDepartment", "inv9",
     [](auto& t) {
         t.set("chkCompanywise", 0);
         t.window->combo("cboDepartment").setListIndex(-1);
     },
     "Select Department", "cboDepartment"},
    // Item movement: a location, then an item.
    {"ItemMovementWithoutLocation", "inv10", [](auto&) {}, "Select Godown or Shop", "cboBinGdn"},
    {"ItemMovementWithoutItem", "inv10", [](auto& t) { t.choose("cboBinGdn", "Main Godown"); }, "Select Item",
     "cboItem"},
    // Reports of one kind of location.
    {"CustomerBinCardWithoutShop", "inv11", [](auto&) {}, "Select Shop ", "cbobinshop"},
    {"ShopBinsWithoutShop", "shoplocwise", [](auto&) {}, "Select Shop ", "cbobinshop"},
    {"ShopExpiryWithoutShop", "ShopExpWise", [](auto&) {}, "Select Shop ", "cbobinshop"},
    {"GodownBinsWithoutGodown", "Godownlocwise", [](auto&) {}, "Select Godown ", "cboBinGdn"},
    {"GodownExpiryWithoutGodown", "GodownExpWise", [](auto&) {}, "Select Godown ", "cboBinGdn"},
    {"ShipmentWiseStockWithoutLocation", "inv7", [](auto& t) { t.set("chkShipment", 1); }, "Select Godown or Shop",
     "cboGodown"},
    {"SerialStockWithoutLocation", "serialitemstock", [](auto&) {}, "Please select a Shop or Godown ",
     "cboinvshop"},
    {"IssuedSerialsWithoutLocation", "serialitemissuestock", [](auto&) {}, "Please select a Shop or Godown ",
     "cboinvshop"},
    {"ItemExpiryWithoutLocation", "ITEMEXPIRY",
     [](auto& t) {
         t.set("chkShopAll", 0);
         t.set("chkGodownAll", 0);
     },
     "Select at least one shop/godown.", nullptr},
};

class Refusals : public RefusalTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, MessageFocusAndNoRequest) {
    const auto& c = GetParam();
    open();
    select(c.report);
    c.criteria(*this);
    events.clear();
    if (c.press == Press::Ok)
        forms::user::click(window->button("cmdOk"));
    else
        GenerateReport(*window);
    std::vector<nlohmann::json> expected{{{"message", c.message}}};
    if (c.focus) expected.push_back({{"focus", c.focus}});
    EXPECT_EQ(messagesAndFocus(), expected);
    EXPECT_TRUE(requests.empty()) << requests.front().dump();
    EXPECT_TRUE(logs.empty()) << logs.front().description;
}

INSTANTIATE_TEST_SUITE_P(OnOk, Refusals, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hq::test
