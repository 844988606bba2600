// The forecast family as a table: snapshot and login values in, the request out.
#include "FamilyTable.h"
#include "reports/ForecastReports.h"

namespace hq::test {
namespace {

using criteria::CriteriaSnapshot;

// Apparel (id 5) and Toys (id 8) are ticked and Food (id 6) is not, so every request built from
// this list sends the ids as "5,8" and the title names "Apparel - Toys".
const std::vector<criteria::EntryState> kCategories = {
    {"Apparel", 5, true}, {"Food", 6, false}, {"Toys", 8, true}};

// Runs the forecast family's builder through runFamily with the file "\\f.rpt" and the title "F",
// then returns the engine request it produced; the tests read its parameterFields, title and
// selectionFormula.
reports::EngineRequest forecast(const std::string& report, const CriteriaSnapshot& panel,
                                const BasHQReports& state, TableLookup& lookup) {
    return requestOf(runFamily(reports::buildForecastReport, report, panel, state, lookup, "\\f.rpt", "F"));
}

TEST(ForecastFamily, DurationForADepartmentLogin) {
    TableLookup lookup;
    BasHQReports state = headOffice();
    // A nonzero intDepartmentID makes this a department login, which the expected slots show
    // overriding the combo's department 7 with 4 and the name Central.
    state.intDepartmentID = 4;
    CriteriaSnapshot panel;
    panel.userName = "Anne W";
    // The padded " 12 " is trimmed to 12, and the unit combo at index 1 yields both the flag 1 and
    // "Days" in the title.
    panel.setText("txtDayMonth", " 12 ").setCombo("cboDayMonth", {1, {"Days", 1}, "Days"});
    panel.setList("lstItemCategory", kCategories);
    // A department login forecasts its own department whatever the department combo shows.
    panel.choose("cboDepartment", "Other", 7);
    // The forecast runs from the date on show, also while the picker's check box is clear.
    panel.setDate("dtpdateInv", std::nullopt, Date{2024, 2, 29});
    const auto request = forecast("InvForeCast", panel, state, lookup);
    // Worked example: duration 12 and the unit "Days" give "Stock Out in 12 Days", and the ticked
    // entries add " - Apparel - Toys". The same entries' ids are joined by a comma with no spaces.
    EXPECT_EQ(request.parameterFields,
              (Fields{{0, "strReportTitle;Inventory Forecast - Stock Out in 12 Days - Apparel - Toys;true"},
                      {1, "@intDuration;12;true"},
                      {2, "@bitDurationInDays;1;true"},
                      {3, "@strUserName;Anne W;true"},
                      {4, "strDepartmentName;Central;true"},
                      {5, "intComapnyID;1;true"},
                      {6, "@strDepartmentId;4;true"},
                      {7, "@strCategoryId;5,8;true"},
                      {8, "@strForecastFrom;20240229;true"}}));
    EXPECT_EQ(request.title, "F");
    // The duration forecast passes everything through parameters and sets no selection formula.
    EXPECT_FALSE(request.selectionFormula);
}

// The department slots depend only on whether an entry is chosen; index -1 means nothing was
// picked, whatever text the box holds.
TEST(ForecastFamily, DurationDepartmentAtTheHeadOffice) {
    TableLookup lookup;
    struct Case {
        const char* name;
        criteria::ComboState department;
        const char* nameSlot;
        const char* idSlot;
    };
    const Case cases[] = {
        {"Chosen",
         {0, {"Central", 4}, "Central"},
         "strDepartmentName;Central;true",
         "@strDepartmentId;4;true"},
        // Typed but not chosen: department 0, which has no name, and no id for the procedure.
        {"TypedOnly", {-1, {}, "Cen"}, "strDepartmentName;;true", "@strDepartmentId;;true"},
        {"Empty", {-1, {}, ""}, "strDepartmentName;;true", "@strDepartmentId;;true"},
    };
    for (const Case& c : cases) {
        CriteriaSnapshot panel;
        // Unit index 0 ("Months") sends the flag 0. With no category list set, the title ends "All
        // Categories".
        panel.setText("txtDayMonth", "3").setCombo("cboDayMonth", {0, {"Months", 0}, "Months"});
        panel.setCombo("cboDepartment", c.department).setDate("dtpdateInv", Date{2024, 3, 1});
        const auto request = forecast("InvForeCast", panel, headOffice(), lookup);
        EXPECT_EQ(request.parameterFields.at(0),
                  "strReportTitle;Inventory Forecast - Stock Out in 3 Months - All Categories;true")
            << c.name;
        EXPECT_EQ(request.parameterFields.at(2), "@bitDurationInDays;0;true") << c.name;
        EXPECT_EQ(request.parameterFields.at(4), c.nameSlot) << c.name;
        EXPECT_EQ(request.parameterFields.at(6), c.idSlot) << c.name;
    }
}

// At the head office the combo's id 7 feeds @DepartmentID and the lookup supplies its name. A
// department login in the second half overrides both.
TEST(ForecastFamily, AdvancedTakesTheChosenDepartmentAtTheHeadOfficeOnly) {
    TableLookup lookup;
    lookup.departments[7] = "Harbour";
    CriteriaSnapshot panel;
    panel.userName = "Anne W";
    panel.choose("cboDepartment", "Harbour", 7).setList("lstItemCategory", kCategories);
    panel.setDate("dtpdateInv", Date{2024, 3, 2});
    const auto request = forecast("InvForecast(advncd)", panel, headOffice(), lookup);
    EXPECT_EQ(request.parameterFields,
              (Fields{{0, "@CompanyID;1;true"},
                      {1, "@DepartmentID;7;true"},
                      {2, "@strCategoryID;5,8;true"},
                      {3, "@strItemID;0;true"},
                      {4, "@Date;20240302;true"},
                      {5, "Strdate;" + reports::forecastDayHeader(Date{2024, 3, 2}) + ";true"},
                      {6, "StrReportName;Inventory Forecast(Advanced)-;true"},
                      {7, "StrDepartmentName;Harbour;true"},
                      {8, "StrUsername;Anne W;true"}}));
    // The header counts back from the day before, over the leap day.
    EXPECT_EQ(request.parameterFields.at(5).substr(0, 20), "Strdate;   01   29  ");
    // The advanced forecast also sends no selection formula.
    EXPECT_FALSE(request.selectionFormula);

    BasHQReports department = headOffice();
    department.intDepartmentID = 4;
    // The panel is the same one as above; only the login's department changes, so the combo's 7
    // and Harbour give way to 4 and Central.
    const auto own = forecast("InvForecast(advncd)", panel, department, lookup).parameterFields;
    EXPECT_EQ(own.at(1), "@DepartmentID;4;true");
    EXPECT_EQ(own.at(7), "StrDepartmentName;Central;true");
}

// The heading joins the brand and shop texts with " - " and ends with "as on" and the picker's
// shown date. The condition joins brand, shop id and ticked category ids with "and".
TEST(ForecastFamily, StockOutForecastingHeadingAndCondition) {
    TableLookup lookup;
    struct Case {
        const char* name;
        std::function<void(CriteriaSnapshot&)> given;
        const char* heading;
        const char* formula;
    };
    const Case cases[] = {
        {"AllCategories", [](auto& p) { p.tick("chkHAll"); }, "Stock Out Items Forecasting as on 15/01/2024",
         ""},
        // The heading keeps the brand as chosen; the condition trims it and doubles its quote.
        {"BrandShopAndCategories",
         [](auto& p) {
             // Only the shop's id 3 reaches the condition; the brand is compared by its trimmed
             // text, not by the id 9.
             p.choose("cboBranded", " O'Neill ", 9).choose("cboinvshop", "Main Shop", 3);
             p.setList("lstHcategory", kCategories);
         },
         "Stock Out Items Forecasting -  O'Neill  - Main Shop as on 15/01/2024",
         "{spReorderLevelForecasting;1.brand}='O''Neill' and {spReorderLevelForecasting;1.shopid} = 3 and "
         "{spReorderLevelForecasting;1.itemcategoryid} in [5,8] "},
        {"ShopOfAllCategories",
         [](auto& p) {
             p.choose("cboinvshop", "Main Shop", 3);
             // Ticking chkHAll drops the category clause, leaving the shop clause with its
             // trailing space.
             p.tick("chkHAll");
         },
         "Stock Out Items Forecasting - Main Shop as on 15/01/2024",
         "{spReorderLevelForecasting;1.shopid} = 3 "},
    };
    for (const Case& c : cases) {
        CriteriaSnapshot panel;
        panel.userName = "Anne W";
        panel.setDate("dtpBinCardFrom", std::nullopt, Date{2024, 1, 15});
        c.given(panel);
        const auto request = forecast("STOCKOUTFORECASTING", panel, headOffice(), lookup);
        EXPECT_EQ(request.parameterFields, (Fields{{0, std::string("strReportName;") + c.heading + ";true"},
                                                   {1, "strUserName;Anne W;true"},
                                                   {2, "@asOndate;20240115;true"}}))
            << c.name;
        EXPECT_EQ(request.selectionFormula.value_or("<none>"), c.formula) << c.name;
    }
}

}  // namespace
}  // namespace hq::test
