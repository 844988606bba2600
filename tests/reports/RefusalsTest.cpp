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
        // Each listed constant is added and granted to the fixture's user and company so the case
        // can select that report.
        for (const char* constant :
             {"inv2", "STOCKOUTFORECASTING", "inv8", "StockBal", "InvForeCast", "inv9", "inv10", "inv11",
              "shoplocwise", "Godownlocwise", "ShopExpWise", "GodownExpWise", "serialitemstock",
              "serialitemissuestock", "ITEMEXPIRY"})
            db.grantReport(user, company, db.addReport(constant, std::string("Report ") + constant));
    }

    // Types through the user-action layer, leaving text that may match no entry in the list.
    void type(const char* control, const std::string& text) {
        forms::user::type(window->control(control), text);
    }
    void date(const char* picker, Date d) { window->picker(picker).setValue(d); }
    // Adds the item as a new entry, stores its id as that entry's data, and selects it, as a real
    // pick would.
    void chooseItem(int id, const std::string& text) {
        auto& box = window->combo("cboItem");
        const int at = box.addItem(text);
        box.setItemData(at, id);
        box.setListIndex(at);
    }
};

namespace {

using RefusalCase = ReportCase<RefusalTest>;

// Each case names a report, changes the criteria, and gives the expected refusal: the message, the
// control to focus (nullptr for none), and optionally the button pressed instead of OK.
const RefusalCase kCases[] = {
    // Valuation summary: a typed text that matches no entry, checked in this order.
    {.name = "ValuationTypedShop",
     .report = "inv2",
     .criteria = [](auto& t) { t.type("cboinvshop", "Nowhere"); },
     .refusal = {"Selected shop is invalid. Can not continue.", "cboinvshop"}},
    {.name = "ValuationTypedGodown",
     .report = "inv2",
     .criteria = [](auto& t) { t.type("cboGodown", "Attic"); },
     .refusal = {"Selected godown is invalid. Can not continue.", "cboGodown"}},
    {.name = "ValuationTypedBrand",
     .report = "inv2",
     .criteria = [](auto& t) { t.type("cboBranded", "Acme "); },
     .refusal = {"Selected brand is invalid. Can not continue.", "cboBranded"}},
    {.name = "ValuationTypedDistributor",
     .report = "inv2",
     .criteria = [](auto& t) { t.type("cbodistributor", "Nobody"); },
     .refusal = {"Selected distributor is invalid. Can not continue.", "cbodistributor"}},
    // Stock-out forecasting: a shop, and an as-on date not before the business date.
    {.name = "StockOutForecastWithoutShop",
     .report = "STOCKOUTFORECASTING",
     .criteria = [](auto&) {},
     .refusal = {"Select a Shop ", "cboinvshop"}},
    {.name = "StockOutForecastBeforeTheBusinessDate",
     .report = "STOCKOUTFORECASTING",
     .criteria =
         [](auto& t) {
             t.choose("cboinvshop", "Main Shop");
             // A shop is chosen so that only the date check can fail, and the focus goes to the
             // from-date picker.
             t.date("dtpBinCardFrom", Date{2024, 6, 14});
         },
     .refusal = {"Date should not be less than package date", "dtpBinCardFrom"}},
    // A period that ends before it starts.
    {.name = "BinCardReversedPeriod",
     .report = "inv8",
     .criteria =
         [](auto& t) {
             // The period is reversed by one day. The message names both dates, so no control
             // takes the focus.
             t.date("dtpBinCardFrom", Date{2024, 2, 2});
             t.date("dtpBinCardTo", Date{2024, 2, 1});
         },
     .refusal = {" From Date should be Less than To date", nullptr}},
    {.name = "ItemFlowReversedPeriod",
     .report = "inv9",
     .criteria =
         [](auto& t) {
             t.date("dtpBinCardFrom", Date{2024, 3, 1});
             t.date("dtpBinCardTo", Date{2024, 2, 1});
             // A godown is chosen so that the reversed period is the only fault, and this refusal
             // is raised on Generate rather than OK.
             t.choose("cboBinGdn", "Main Godown");
         },
     .refusal = {"Start Date should be Less than the End Date ", nullptr, Press::Generate}},
    // Stock balancing: a location, or an all-box without an item.
    {.name = "StockBalanceWithoutLocation",
     .report = "StockBal",
     .criteria = [](auto&) {},
     .refusal = {"Select Shop or Godown", "cbobinshop"}},
    {.name = "StockBalanceFileWithoutLocation",
     .report = "StockBal",
     .criteria = [](auto&) {},
     .refusal = {"Select Godown or Shop", "cboBinGdn", Press::Generate}},
    // Forecast: a duration of at least one, then its unit.
    {.name = "ForecastWithoutDuration",
     .report = "InvForeCast",
     .criteria = [](auto& t) { t.type("txtDayMonth", ""); },
     .refusal = {"Enter Duration", "txtDayMonth"}},
    {.name = "ForecastDurationBelowOne",
     .report = "InvForeCast",
     .criteria = [](auto& t) { t.type("txtDayMonth", "0"); },
     .refusal = {"Enter Duration", "txtDayMonth"}},
    {.name = "ForecastWithoutDayOrMonth",
     .report = "InvForeCast",
     .criteria =
         [](auto& t) {
             // A valid duration of 3 gets past the duration check. Clearing the unit selection
             // with index -1 then triggers the unit refusal.
             t.type("txtDayMonth", "3");
             t.window->combo("cboDayMonth").setListIndex(-1);
         },
     .refusal = {"Select Day/Month", "cboDayMonth"}},
    // Item flow without a location, not company-wise: a department.
    {.name = "ItemFlowWithoutDepartment",
     .report = "inv9",
     .criteria =
         [](auto& t) {
             // With company-wise cleared and no department selected, nothing names the scope of
             // the item flow.
             t.set("chkCompanywise", 0);
             t.window->combo("cboDepartment").setListIndex(-1);
         },
     .refusal = {"Select Department", "cboDepartment"}},
    // Item movement: a location, then an item.
    {.name = "ItemMovementWithoutLocation",
     .report = "inv10",
     .criteria = [](auto&) {},
     .refusal = {"Select Godown or Shop", "cboBinGdn"}},
    {.name = "ItemMovementWithoutItem",
     .report = "inv10",
     .criteria = [](auto& t) { t.choose("cboBinGdn", "Main Godown"); },
     .refusal = {"Select Item", "cboItem"}},
    // Reports of one kind of location.
    {.name = "CustomerBinCardWithoutShop",
     .report = "inv11",
     .criteria = [](auto&) {},
     .refusal = {"Select Shop ", "cbobinshop"}},
    {.name = "ShopBinsWithoutShop",
     .report = "shoplocwise",
     .criteria = [](auto&) {},
     .refusal = {"Select Shop ", "cbobinshop"}},
    {.name = "ShopExpiryWithoutShop",
     .report = "ShopExpWise",
     .criteria = [](auto&) {},
     .refusal = {"Select Shop ", "cbobinshop"}},
    {.name = "GodownBinsWithoutGodown",
     .report = "Godownlocwise",
     .criteria = [](auto&) {},
     .refusal = {"Select Godown ", "cboBinGdn"}},
    {.name = "GodownExpiryWithoutGodown",
     .report = "GodownExpWise",
     .criteria = [](auto&) {},
     .refusal = {"Select Godown ", "cboBinGdn"}},
    {.name = "ShipmentWiseStockWithoutLocation",
     .report = "inv7",
     .criteria = [](auto& t) { t.set("chkShipment", 1); },
     .refusal = {"Select Godown or Shop", "cboGodown"}},
    {.name = "SerialStockWithoutLocation",
     .report = "serialitemstock",
     .criteria = [](auto&) {},
     .refusal = {"Please select a Shop or Godown ", "cboinvshop"}},
    {.name = "IssuedSerialsWithoutLocation",
     .report = "serialitemissuestock",
     .criteria = [](auto&) {},
     .refusal = {"Please select a Shop or Godown ", "cboinvshop"}},
    {.name = "ItemExpiryWithoutLocation",
     .report = "ITEMEXPIRY",
     .criteria =
         [](auto& t) {
             // Clearing both all-boxes without picking a shop or godown leaves no location. The
             // message covers both lists, so no control takes the focus.
             t.set("chkShopAll", 0);
             t.set("chkGodownAll", 0);
         },
     .refusal = {"Select at least one shop/godown.", nullptr}},
};

// Combines the refusal fixture with one RefusalCase per instance.
class Refusals : public RefusalTest, public ::testing::WithParamInterface<RefusalCase> {};

// checkCase applies the criteria, presses the button, and checks the message, the focus and that
// no request was made.
TEST_P(Refusals, MessageFocusAndNoRequest) {
    checkCase(*this, GetParam());
}

// Instances are named after their cases under the OnOk prefix.
INSTANTIATE_TEST_SUITE_P(OnOk, Refusals, ::testing::ValuesIn(kCases), CaseName{});

}  // namespace
}  // namespace hq::test
