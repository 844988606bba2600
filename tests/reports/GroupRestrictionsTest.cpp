// A user whose group may see only some categories, brands, shops or godowns runs each report that applies
// the group's rights, with nothing narrowed in the panel: what the group may not see never shows in the
// records, and what it may see does.
#include <functional>
#include <set>

#include "FamilyRequestCase.h"
#include "reports/RequestEvents.h"

namespace hq::test {

class RestrictedGroupTest : public FamilyRequestTest {
  public:
    // The fixture's user moves to a group with these rights. A second shop and godown hold stock of every
    // item, and item X9 (Beverages, Acme) is kept there only, so that a location right has something to keep
    // out.
    void restrict(const GroupRestrictions& rights) {
        otherShop = db.addShop(department, "Other Shop");
        otherGodown = db.addGodown(department, "Other Godown");
        const int x9 = db.addItem(beverages, "X9", "Acme");
        for (int item : {b1, b2, b3, a1, a2, a3, x9}) {
            move("RCV", otherGodown, 0, item, 7, 0);
            move("RCV", 0, otherShop, item, 6, 0);
        }
        const int limited = db.addUserGroup("Limited", rights);
        const int anne = user;
        user = db.addUser("bea", limited);
        db.grantReport(anne, company, db.addReport("LocStock", "Report LocStock"));
        db.exec("INSERT INTO aReportRights (ReportID, UserID, CompanyID) SELECT ReportID, " +
                std::to_string(user) +
                ", CompanyID FROM aReportRights WHERE UserID = " + std::to_string(anne));
    }
    int brand(const char* name) {
        return static_cast<int>(
            db.connection()
                ->scalar(std::string("SELECT BrandID FROM aBrandMaster WHERE BrandName = '") + name + "'")
                .toInt());
    }

    // Every text of every record the report holds.
    std::set<std::string> recordTexts() const {
        std::set<std::string> texts;
        if (auto report = reports::lastReport())
            report->forEachRow([&](const std::vector<db::Value>& row) {
                for (const auto& v : row) texts.insert(v.toString());
            });
        return texts;
    }

    int otherShop = 0, otherGodown = 0;
};

namespace {

enum class Right { Categories, Brands, Locations };

struct RestrictionCase {
    ReportCase<RestrictedGroupTest> run;  // its name, report and criteria
    Right right;
    std::vector<const char*> hidden;   // texts that must not appear in any record
    std::vector<const char*> visible;  // texts that must
};

void PrintTo(const RestrictionCase& c, std::ostream* os) {
    *os << c.run.report
        << (c.right == Right::Categories ? " with category rights"
            : c.right == Right::Brands   ? " with brand rights"
                                         : " with location rights");
}

const RestrictionCase kCases[] = {
    // Company stock with no brand chosen: the group's brands only.
    {{"CompanyStockBrands", "inv7", [](auto&) {}}, Right::Brands, {"B3", "A1"}, {"B1", "A2"}},
    {{"CompanyStockCategories", "inv7", [](auto&) {}}, Right::Categories, {"A1", "A2"}, {"B1"}},
    {{"ItemDetailsBrands", "inv4", [](auto&) {}}, Right::Brands, {"B3", "A1"}, {"B1", "A2"}},
    {{"ItemDetailsCategories", "inv4", [](auto&) {}}, Right::Categories, {"A1", "A2", "A3"}, {"B1", "B3"}},
    {{"ValuationBrands", "inv2", [](auto&) {}}, Right::Brands, {"B3", "A1"}, {"B1", "A2"}},
    {{"ValuationCategories", "inv2", [](auto&) {}}, Right::Categories, {"A1", "A2"}, {"B1"}},
    {{"DiscountListBrands", "inv1", [](auto&) {}}, Right::Brands, {"B3", "A1"}, {"A2"}},
    {{"ShopPriceListBrands", "inv3", [](auto& t) { t.choose("cboinvshop", "Main Shop"); }},
     Right::Brands,
     {"B3", "A1"},
     {"A2"}},
    {{"StockOutBrands", "inv6",
      [](auto& t) {
          t.set("chkActive", 0);
          t.choose("cboGodown", "Main Godown");
      }},
     Right::Brands,
     {"B3"},
     {"B2"}},
    // Locations: the company's stock by location and the total flow keep to the group's shop and godown; X9
    // is
    // kept only where the group may not look.
    {{"LocationStockLocations", "LocStock", [](auto&) {}}, Right::Locations, {"X9"}, {"B1", "A2"}},
    {{"TotalItemFlowLocations", "TotItmFlow",
      [](auto& t) {
          t.date("dtpBinCardFrom", Date{2023, 1, 1});
          t.date("dtpBinCardTo", Date{2024, 12, 31});
      }},
     Right::Locations,
     {"X9"},
     {"B1", "A2"}},
};

class Restrictions : public RestrictedGroupTest, public ::testing::WithParamInterface<RestrictionCase> {};

TEST_P(Restrictions, HiddenNeverShowsVisibleDoes) {
    const auto& c = GetParam();
    GroupRestrictions rights;
    switch (c.right) {
        case Right::Categories:
            rights.categories = {beverages};
            break;
        case Right::Brands:
            rights.brands = {brand("Acme")};
            break;
        case Right::Locations:
            rights.shops = {shop};
            rights.godowns = {godown};
            break;
    }
    restrict(rights);
    const Outcome out = applyCase(*this, c.run);
    ASSERT_EQ(out.requests.size(), 1u) << (out.events.empty() ? "" : out.events.back().dump());
    EXPECT_TRUE(out.faults.empty()) << out.faults.front();
    const auto texts = recordTexts();
    std::string all;
    for (const auto& t : texts) all += t + " | ";
    for (const char* hidden : c.hidden)
        EXPECT_EQ(texts.count(hidden), 0u) << hidden << " shows; formula " << out.requests[0]["formula"];
    for (const char* visible : c.visible)
        EXPECT_EQ(texts.count(visible), 1u) << visible << " is missing from " << all;
}

INSTANTIATE_TEST_SUITE_P(Groups, Restrictions, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.run.name); });

}  // namespace
}  // namespace hq::test
