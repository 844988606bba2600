// Forecasting requests through the window's controls: the duration's title, unit flag and department rules,
// the advanced forecast's day header, and the stock-out condition with its cut.
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "ReportsFixture.h"
#include "reports/ForecastReports.h"

namespace hq::test {

class ForecastTest : public ReportsFixture {
  public:
    ForecastTest() {
        for (const char* constant : {"InvForeCast", "InvForecast(advncd)", "STOCKOUTFORECASTING"})
            db.grantReport(user, company, db.addReport(constant, std::string("Report ") + constant));
    }
    const nlohmann::json& run() {
        GenerateReport(*window);
        EXPECT_EQ(requests.size(), 1u) << (events.empty() ? "" : events.back().dump());
        return requests.at(0);
    }
    std::string id(int value) const { return std::to_string(value); }
    // The stock-out forecast's cases start as on 15/01/2024.
    void start(const std::string& key, int departmentId = 0) {
        ReportsFixture::start(key, departmentId);
        window->picker("dtpBinCardFrom").setValue(Date{2024, 1, 15});
    }
};

namespace {

TEST(ForecastTexts, DayHeaderListsThe30DaysBeforeNewestFirst) {
    const std::string header = reports::forecastDayHeader(Date{2024, 3, 2});
    EXPECT_EQ(header.size(), 150u);
    EXPECT_EQ(header.substr(0, 20), "   01   29   28   27");  // over the leap day into February
    EXPECT_EQ(header.substr(145), "   01");                   // 1 February, 30 days back
}

// A duration is a whole number in range or nothing: the report's procedure takes an integer, and a text it
// would cut or overflow (to 1, to 2) must not pass for one.
TEST(ForecastTexts, DurationIsAWholeNumberInRange) {
    const std::pair<const char*, std::optional<long>> cases[] = {
        {"3", 3},
        {" 12 ", 12},
        {"007", 7},
        {"9999", 9999},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"0", std::nullopt},
        {"10000", std::nullopt},
        {"2.5", std::nullopt},
        {"1e308", std::nullopt},
        {"1000000000000000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-3", std::nullopt},
        {"+3", std::nullopt},
        {"12 months", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [typed, expected] : cases) EXPECT_EQ(reports::wholeDuration(typed), expected) << typed;
}

// What is no duration is refused with the window's message and the focus in the box; nothing is asked of
// the engine and nothing is logged.
TEST_F(ForecastTest, ABadDurationIsRefusedBeforeTheReport) {
    for (const char* typed : {"1e308", "1000000000000000", "nan", "inf", "2.5"}) {
        SCOPED_TRACE(typed);
        events.clear();
        requests.clear();
        open();
        select("InvForeCast");
        window->textBox("txtDayMonth").setText(typed);
        GenerateReport(*window);
        EXPECT_TRUE(requests.empty());
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0]["text"], "Enter Duration");
        EXPECT_EQ(events.back()["event"], "focus");
        EXPECT_EQ(events.back()["control"], "txtDayMonth");
        EXPECT_TRUE(logs.empty());
    }
    // The largest duration reaches the procedure as typed.
    requests.clear();
    open();
    select("InvForeCast");
    window->textBox("txtDayMonth").setText("9999");
    GenerateReport(*window);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["parameters"]["1"], "@intDuration;9999;true");
}

// The first unit entry sends 0, any other 1; ticked categories name the title one by one.
TEST_F(ForecastTest, DurationForecastTitleUnitAndCategories) {
    struct Case {
        int unit;
        std::vector<std::string> categories;
        std::string title, flag, ids;
    };
    const std::vector<Case> cases = {
        {0, {}, "Inventory Forecast - Stock Out in 3 Months - All Categories", "0", ""},
        {1,
         {"Apparel", "Beverages"},
         "Inventory Forecast - Stock Out in 3 Days - Apparel - Beverages",
         "1",
         id(apparel) + "," + id(beverages)},
    };
    for (const auto& c : cases) {
        requests.clear();
        open();
        select("InvForeCast");
        window->textBox("txtDayMonth").setText("3");
        window->combo("cboDayMonth").setListIndex(c.unit);
        for (const auto& name : c.categories) pick("lstItemCategory", name);
        window->picker("dtpdateInv").setValue(Date{2024, 3, 1});
        const auto& r = run();
        EXPECT_EQ(r["file"], reports::applicationPath() + "\\Reports\\rptInventoryForecast.rpt");
        const nlohmann::json expected = {{"0", "strReportTitle;" + c.title + ";true"},
                                         {"1", "@intDuration;3;true"},
                                         {"2", "@bitDurationInDays;" + c.flag + ";true"},
                                         {"3", "@strUserName;anne;true"},
                                         {"4", "strDepartmentName;;true"},
                                         {"5", "intComapnyID;" + id(company) + ";true"},
                                         {"6", "@strDepartmentId;;true"},
                                         {"7", "@strCategoryId;" + c.ids + ";true"},
                                         {"8", "@strForecastFrom;20240301;true"}};
        EXPECT_EQ(r["parameters"], expected) << c.title;
        EXPECT_TRUE(r["formula"].is_null());
    }
}

// At the head office the chosen department names the report and feeds the procedure.
TEST_F(ForecastTest, HeadOfficeTakesTheChosenDepartment) {
    open();
    select("InvForeCast");
    window->textBox("txtDayMonth").setText("2");
    choose("cboDepartment", "Central");
    const auto& r = run();
    EXPECT_EQ(r["parameters"]["4"], "strDepartmentName;Central;true");
    EXPECT_EQ(r["parameters"]["6"], "@strDepartmentId;" + id(department) + ";true");
}

TEST_F(ForecastTest, AdvancedForecastSlotsAndDailySales) {
    MovementSpec sale;
    sale.type = "SAL";
    sale.godownId = godown;
    sale.itemId = b1;
    sale.qtyOut = 2;
    sale.date = "2024-02-28";
    db.addMovement(sale);
    open();
    select("InvForecast(advncd)");
    window->picker("dtpdateInv").setValue(Date{2024, 3, 2});
    const auto& r = run();
    EXPECT_EQ(r["file"], reports::applicationPath() + "\\Reports\\rptinventoryforecastAdvanced.rpt");
    const nlohmann::json expected = {
        {"0", "@CompanyID;" + id(company) + ";true"},
        {"1", "@DepartmentID;0;true"},
        {"2", "@strCategoryID;;true"},
        {"3", "@strItemID;0;true"},
        {"4", "@Date;20240302;true"},
        {"5", "Strdate;" + reports::forecastDayHeader(Date{2024, 3, 2}) + ";true"},
        {"6", "StrReportName;Inventory Forecast(Advanced)-;true"},
        {"7", "StrDepartmentName;;true"},
        {"8", "StrUsername;anne;true"}};
    EXPECT_EQ(r["parameters"], expected);
    EXPECT_TRUE(r["formula"].is_null());
    EXPECT_EQ(r["records"], 1);  // only B1 sold in the 30 days
}

using StockOutCase = ReportCase<ForecastTest>;

Slots stockOutSlots(const std::string& heading) {
    return {{"0", "strReportName;" + heading + ";true"},
            {"1", "strUserName;anne;true"},
            {"2", "@asOndate;20240115;true"}};
}

// The request shows an empty formula as none.
const StockOutCase kStockOut[] = {
    {.name = "NothingChosenSendsAnEmptyFormula",
     .report = "STOCKOUTFORECASTING",
     .criteria = [](auto&) {},
     .file = "\\Reports\\rptStockOutItemsForecasting.rpt",
     .parameters = stockOutSlots("Stock Out Items Forecasting as on 15/01/2024")},
    {.name = "BrandShopAndCategory",
     .report = "STOCKOUTFORECASTING",
     .criteria =
         [](auto& t) {
             t.choose("cboBranded", "O'Neill");
             t.choose("cboinvshop", "Main Shop");
             t.pick("lstHcategory", "Apparel");
         },
     .file = "\\Reports\\rptStockOutItemsForecasting.rpt",
     .parameters = stockOutSlots("Stock Out Items Forecasting - O'Neill - Main Shop as on 15/01/2024"),
     .formula =
         "{spReorderLevelForecasting;1.brand}='O''Neill' and {spReorderLevelForecasting;1.shopid} = $S and "
         "{spReorderLevelForecasting;1.itemcategoryid} in [$A] "},
};

class StockOutCases : public ForecastTest, public ::testing::WithParamInterface<StockOutCase> {};

TEST_P(StockOutCases, HeadingAndCondition) {
    checkCase(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(StockOut, StockOutCases, ::testing::ValuesIn(kStockOut), CaseName{});

}  // namespace
}  // namespace hq::test
