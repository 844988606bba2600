// The item queries per report: the rows each shape returns on a small database, and the exact texts the
// server receives for the shapes whose texts are on record.
#include <fstream>
#include <map>

#include "fetch/FetchFixture.h"
#include "fetch/FetchQueries.h"

namespace hq::test {
namespace {

using fetch::FetchCriteria;

// Adds a criteria builder to the fetch fixture, plus a runner that executes the built query on the
// suite database and returns the sorted item ids.
class FetchQueries : public FetchFixture {
  protected:
    // January 2024, description column, any text.
    FetchCriteria criteria(const std::string& report) const {
        // January 2024 covers all three receipts (the 10th, 15th and 20th). The text is left at
        // its default, and the company is the fixture's.
        FetchCriteria c;
        c.report = report;
        c.column = "a.itemdescription";
        c.fromDate = "20240101";
        c.toDate = "20240131";
        c.companyId = company;
        return c;
    }
    // idsOf sorts the ids, so the row order of the built query never affects the comparison.
    std::vector<int> rows(const FetchCriteria& c) { return idsOf(fetch::buildFetchQuery(c)); }
};

// Each case changes one copy of the baseline criteria, runs the built query and compares the item
// ids. A failure prints the reason and the SQL text.
TEST_F(FetchQueries, EachShapeReturnsTheItemsOfItsReport) {
    struct Case {
        const char* why;
        FetchCriteria c;
        std::vector<int> expected;
    };
    // Takes the criteria by value, applies the change and returns the copy, so no case alters
    // another's baseline.
    auto with = [](FetchCriteria c, auto change) {
        change(c);
        return c;
    };
    const std::vector<Case> cases = {
        {"godown list, active only",
         with(criteria("Godownlocwise"), [&](auto& c) { c.binGodownId = central; }),
         {cable1}},
        {"all godown lists", criteria("Godownlocwise"), {cable1}},
        {"shop list, also items without movement",
         with(criteria("shoplocwise"), [&](auto& c) { c.binShopId = north; }),
         {lamp1, lamp2}},
        {"lower-case inv3 reaches the shop price list", criteria("inv3"), {lamp1, lamp2}},
        {"inv3 for a shop", with(criteria("inv3"), [&](auto& c) { c.invShopId = north; }), {lamp1, lamp2}},
        {"ItmPriceGdn reaches the godown price list",
         with(criteria("ItmPriceGdn"), [&](auto& c) { c.godownId = central; }),
         {cable1}},
        {"stock balance of a godown, active only",
         with(criteria("StockBal"), [&](auto& c) { c.binGodownId = central; }),
         {cable1}},
        {"stock balance without location keeps inactive items", criteria("StockBal"), {cable1, cable2}},
        {"stock balance of a shop",
         with(criteria("StockBal"), [&](auto& c) { c.binShopId = north; }),
         {lamp1}},
        {"inv8 without location: company movements", criteria("inv8"), {cable1, lamp1}},
        {"inv8 for a godown", with(criteria("inv8"), [&](auto& c) { c.binGodownId = central; }), {cable1}},
        {"inv8 for a godown, other spelling",
         with(criteria("inv8"),
              [&](auto& c) {
                  // Same as the godown case above, but with the Active Items box cleared; the
                  // result stays cable1.
                  c.binGodownId = central;
                  c.activeItems = false;
              }),
         {cable1}},
        {"inv8 for a shop: the shop's items while it moved stock",
         with(criteria("inv8"), [&](auto& c) { c.binShopId = north; }),
         {lamp1, lamp2}},
        {"inv8 with a category", with(criteria("inv8"), [&](auto& c) { c.categoryId = lamps; }), {lamp1}},
        {"inv10 without location: godown movements", criteria("inv10"), {cable1, cable2}},
        {"forecast without shop: shop movements even with a godown",
         with(criteria("InvForeCast"), [&](auto& c) { c.binGodownId = central; }),
         {lamp1}},
        {"item flow", criteria("TotItmFlow"), {lamp1}},
        {"item flow of another category",
         with(criteria("TotItmFlow"), [&](auto& c) { c.categoryId = cables; }),
         {}},
        {"inventory age", criteria("InvAge"), {cable1}},
        {"inventory age of another vendor",
         with(criteria("InvAge"), [&](auto& c) { c.vendorId = acme + 1; }),
         {}},
        {"inventory age in the godown and brand",
         with(criteria("InvAge"),
              [&](auto& c) {
                  c.binGodownId = central;
                  c.brand = "Volt";
              }),
         {cable1}},
        {"case differs: invage is no inventory age report", criteria("invage"), {cable1, lamp1, lamp2}},
        {"unlisted report: any active item", criteria("SERV10"), {cable1, lamp1, lamp2}},
        {"text with a doubled quote",
         with(criteria("SERV10"), [](auto& c) { c.text = "O''Brien"; }),
         {cable1}},
        {"text by item code",
         with(criteria("SERV10"),
              [](auto& c) {
                  // fetchColumn turns the dialog's name into the qualified column, as the
                  // FetchColumn test below lists.
                  c.column = fetch::fetchColumn("ItemCode");
                  c.text = "L-00";
              }),
         {lamp1, lamp2}},
        {"date bounds are inclusive",
         with(criteria("inv8"), [](auto& c) { c.fromDate = c.toDate = "20240110"; }),
         {cable1}},
        {"a day later the movement is outside",
         with(criteria("inv8"), [](auto& c) { c.fromDate = "20240111"; }),
         {lamp1}},
    };
    // Every case is checked, even after a failure, because EXPECT does not stop the loop.
    for (const auto& k : cases)
        EXPECT_EQ(rows(k.c), k.expected) << k.why << "\n" << fetch::buildFetchQuery(k.c);
}

// The category condition counts only when departmentId is nonzero. With head office (0) all three
// active items return; with the department set, only the lamps inside the listed category return.
TEST_F(FetchQueries, CategoryScopeOnlyForADepartmentUser) {
    auto c = criteria("SERV10");
    c.categoryCondition = " in (" + std::to_string(lamps) + ")";
    EXPECT_EQ(rows(c), (std::vector<int>{cable1, lamp1, lamp2})) << "head office sees all";
    c.departmentId = department;
    EXPECT_EQ(rows(c), (std::vector<int>{lamp1, lamp2}));
    // The fragment is matched with its exact spacing, so a change in the built text's whitespace
    // fails here.
    EXPECT_NE(fetch::buildFetchQuery(c).find(" and a.ItemCategoryId   in ("), std::string::npos);
}

TEST(FetchColumn, MapsTheFetchOnNames) {
    const std::map<std::string, std::string> expected = {
        {"ItemDescription", "a.itemdescription"},
        {"ItemCode", "a.itemcode"},
        {"Brand", "a.brand"},
        {"ModelNo", "a.modelno"},
        {"part_code", "a.Part_code"},
        // The dialog's own entry is spelled with a capital; it must not become an ambiguous bare name.
        {"Part_code", "a.Part_code"},
    };
    for (const auto& [name, column] : expected) EXPECT_EQ(fetch::fetchColumn(name), column) << name;
    // Each single quote is doubled. The input's trailing pair of quotes becomes four.
    EXPECT_EQ(fetch::doubleQuotes("O'Brien's ''"), "O''Brien''s ''''");
}

// The server's texts on record (ids 1, category 3, January 2026, text O''Brien).
std::map<std::string, std::string> recordedTexts() {
    // HQ_SOURCE_DIR is fixed at compile time, so the file is read from the source tree. If it
    // cannot be opened the map is empty, and each case then fails its ASSERT.
    std::ifstream in(std::string(HQ_SOURCE_DIR) + "/tests/db/server_sql_texts.txt");
    std::map<std::string, std::string> texts;
    std::string name;
    for (std::string line; std::getline(in, line);) {
        // A "-- case: " line (9 characters) names the texts that follow. Each later non-empty,
        // non-comment line becomes that name's text, and a later line replaces an earlier one.
        if (line.rfind("-- case: ", 0) == 0)
            name = line.substr(9);
        else if (!line.empty() && !name.empty() && line.rfind("-- ", 0) != 0)
            texts[name] = line;
    }
    return texts;
}

TEST(FetchQueryTexts, MatchTheTextsTheServerReceives) {
    // Baseline for the recorded texts: company 1, January 2026, and search text whose quote is
    // already doubled.
    auto base = [](const std::string& report, const std::string& column = "a.itemdescription") {
        FetchCriteria c;
        c.report = report;
        c.column = column;
        c.text = "O''Brien";
        c.fromDate = "20260101";
        c.toDate = "20260131";
        c.companyId = 1;
        return c;
    };
    // Adds a nonzero department and a category condition, giving the department-scoped shape of
    // the query.
    auto scoped = [](FetchCriteria c) {
        c.departmentId = 2;
        c.categoryCondition = " in (1,2,3)";
        return c;
    };
    std::map<std::string, FetchCriteria> cases;
    auto c = base("InvAge", "a.itemcode");
    // The comma operator runs the assignments left to right as one statement. The brand holds a
    // single quote and an accented letter, to test quoting and encoding in the built text.
    c.categoryId = 3, c.brand = "L'Oréal", c.vendorId = 3, c.binGodownId = 1;
    cases["fetch InvAge all criteria"] = scoped(c);
    c = base("TotItmFlow"), c.categoryId = 3;
    cases["fetch TotItmFlow"] = c;
    c = base("StockBal"), c.binGodownId = 1;
    cases["fetch StockBal godown"] = scoped(c);
    c = base("INV3", "a.brand"), c.invShopId = 1;
    cases["fetch INV3 shop"] = c;
    cases["fetch INV3"] = base("INV3", "a.modelno");
    // Part_code passes through fetchColumn, so the recorded text also checks the qualified column
    // name.
    c = base("ITMPRICEGDN", fetch::fetchColumn("Part_code")), c.godownId = 1;
    cases["fetch ITMPRICEGDN godown"] = c;
    c = base("shoplocwise"), c.binShopId = 1;
    cases["fetch shoplocwise shop"] = c;
    cases["fetch movement start"] = base("inv11");
    c = base("inv8"), c.categoryId = 3;
    cases["fetch inv8 company"] = scoped(c);
    c = base("inv8"), c.activeItems = false;
    cases["fetch inv8 company inactive box"] = c;
    c = base("inv10"), c.binShopId = 1, c.categoryId = 3;
    cases["fetch movement shop"] = c;
    cases["fetch forecast no shop"] = base("InvForecast(advncd)");

    const auto texts = recordedTexts();
    for (const auto& [name, criteria] : cases) {
        // ASSERT stops the test at the first case that has no recorded text.
        ASSERT_TRUE(texts.count(name)) << name;
        // The texts must be equal exactly, including whitespace.
        EXPECT_EQ(fetch::buildFetchQuery(criteria), texts.at(name)) << name;
    }
}

}  // namespace
}  // namespace hq::test
