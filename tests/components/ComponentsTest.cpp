// The in-house components: how reads are composed, list fills, the general routines, the error log and the
// module's error report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "components/FaultDetails.h"
#include "components/clsCoreDB.h"
#include "components/clsCoreGen.h"
#include "platform/db/DbError.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextControls.h"
#include "state/BasHQReports.h"
#include "state/LogError.h"
#include "state/Settings.h"
#include "support/SuiteFixture.h"

namespace fs = std::filesystem;
using hq::components::clsCoreDB;
using hq::test::SuiteFixture;

namespace {

// composeSelect puts the condition into the table text's own where clause, or adds one, placing it
// before any group by or order by. It ignores where, group and order words inside parentheses or
// quotes. An empty condition leaves the text as it is.
TEST(CoreDB, ComposesConditionsWithTheTableText) {
    struct Case {
        const char* table;
        const char* condition;
        const char* expected;
    };
    const Case cases[] = {
        {"aShops", "", "select f from aShops"},
        {"aShops", "ShopID=1", "select f from aShops where ShopID=1"},
        {"ausers where userid=3", "", "select f from ausers where userid=3"},
        // A table text that already filters gets the condition as a further clause.
        {"aAlias where x=1", "Aliasid=2", "select f from aAlias where x=1 and Aliasid=2"},
        // The condition still filters rows when the text ends in grouping or ordering.
        {"abrandmaster b, aitem a where a.brand = b.brandname group by brandid, brandname", "b.BrandID=4",
         "select f from abrandmaster b, aitem a where a.brand = b.brandname and b.BrandID=4 group by "
         "brandid, "
         "brandname"},
        {"aDepartmentMaster order by DepartmentName", "CompanyID=1",
         "select f from aDepartmentMaster where CompanyID=1 order by DepartmentName"},
        // A "where" inside a sub-select or a literal is not the table text's own.
        {"aShops s where s.x in (select y from t where z=1)", "s.a=1",
         "select f from aShops s where s.x in (select y from t where z=1) and s.a=1"},
        {"aItem a", "a.brand='order by where'", "select f from aItem a where a.brand='order by where'"},
    };
    clsCoreDB data;
    for (const auto& c : cases) {
        data.strTableName = c.table;
        EXPECT_EQ(data.composeSelect("f", c.condition), c.expected) << c.table;
    }
}

// Builds two shops in one department, the later-named one first, and reads them through the
// components against the fixture's database.
TEST(CoreDB, ReadsFieldsAndFillsListsInTextOrder) {
    SuiteFixture fx;
    const int company = fx.addCompany();
    const int dept = fx.addDepartment(company, "Retail");
    const int zulu = fx.addShop(dept, "Zulu Mart");
    const int alpha = fx.addShop(dept, "Alpha Store");

    clsCoreDB data;
    data.adocon = fx.connection();
    data.strTableName = "aShops";
    EXPECT_EQ(data.fnreturnfield("Count(*)").toInt(), 2);
    EXPECT_EQ(data.fnreturnfield("ShopName", "ShopID=" + std::to_string(zulu)).toString(), "Zulu Mart");
    // A condition that matches no row gives a null value, not an error.
    EXPECT_TRUE(data.fnreturnfield("ShopName", "ShopID=999").isNull());

    hq::forms::Form form("frmTest");
    auto& combo = form.add<hq::forms::ComboBox>("cboShop");
    combo.addItem("stale entry");
    // The table text differs in case and has a trailing blank, and the fill still finds both
    // shops.
    data.strTableName = "ashops ";
    // The fill first drops the stale entry, then lists the shops sorted by name, each with its
    // shop id as item data.
    data.populatecomboorlist(combo, "ShopID", "ShopName");
    ASSERT_EQ(combo.listCount(), 2);
    EXPECT_EQ(combo.list(0), "Alpha Store");
    EXPECT_EQ(combo.itemData(0), alpha);
    EXPECT_EQ(combo.itemData(1), zulu);
}

// With no connection, and then with one that was never opened, a read throws DbError instead of
// returning a value.
TEST(CoreDB, AnUnsetConnectionFailsClearly) {
    clsCoreDB data;
    data.strTableName = "aShops";
    EXPECT_THROW(data.fnreturnfield("ShopName"), hq::db::DbError);
    data.adocon = std::make_shared<hq::db::Connection>();
    EXPECT_THROW(data.fnreturnfield("ShopName"), hq::db::DbError);
}

// selectcomboitembyvalue picks the entry whose item data equals the number in the text, firing one
// click. An id with no entry, or text that is not a number, leaves the choice as it was and fires
// nothing.
TEST(CoreGen, ChoosesByItemDataAndFiltersNumericKeys) {
    hq::forms::Form form("frmTest");
    auto& combo = form.add<hq::forms::ComboBox>("cbo");
    int clicks = 0;
    combo.on.click = [&] { ++clicks; };
    combo.setItemData(combo.addItem("One"), 10);
    combo.setItemData(combo.addItem("Two"), 20);
    hq::components::clsCoreGen gen;
    gen.selectcomboitembyvalue(combo, "20");
    EXPECT_EQ(combo.listIndex(), 1);
    gen.selectcomboitembyvalue(combo, "99");  // no such entry: the choice stays
    gen.selectcomboitembyvalue(combo, "2x");
    EXPECT_EQ(combo.listIndex(), 1);
    EXPECT_EQ(clicks, 1);
    gen.SelectComboItemByname(combo, "One");
    EXPECT_EQ(combo.listIndex(), 0);

    auto& box = form.add<hq::forms::TextBox>("txt");
    struct KeyCase {
        const char* text;
        int key;
        int expected;
    };
    // With limits 3 and 2, textvalidatenum sets key to 0 to refuse it. It refuses a letter, a
    // second dot, a third decimal and a fourth integer digit. It passes digits within bounds, a
    // first dot and backspace (8).
    const KeyCase keys[] = {{"", '5', '5'},   {"12", 'a', 0},    {"12", '.', '.'}, {"1.5", '.', 0},
                            {"1.25", '7', 0}, {"1.2", '7', '7'}, {"12", 8, 8},     {"123", '4', 0}};
    for (const auto& k : keys) {
        box.setText(k.text);
        int key = k.key;
        gen.textvalidatenum(box, key, 3, 2);
        EXPECT_EQ(key, k.expected) << k.text << " + " << char(k.key);
    }
}

// Each test logs to its own file named by process id and removes it afterwards. It also restores
// Settings and the module state so later tests see the defaults.
class ErrorLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log_ = fs::temp_directory_path() / ("hq-error-" + std::to_string(::getpid()) + ".log");
        fs::remove(log_);
        ::setenv("HQ_ERROR_LOG", log_.c_str(), 1);
        hq::Settings::instance().reload();
    }
    void TearDown() override {
        fs::remove(log_);
        ::unsetenv("HQ_ERROR_LOG");
        hq::Settings::instance().reload();
        hq::module() = hq::BasHQReports{};
    }
    std::vector<nlohmann::json> entries() const {
        std::ifstream in(log_);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    fs::path log_;
};

// The engine password from Settings is replaced by stars in the logged description. A newline
// inside a description stays within one JSON line.
TEST_F(ErrorLogTest, EachEntryIsOneCompleteLineAndSecretsAreMasked) {
    hq::components::FaultDetails log;
    const std::string password = hq::Settings::instance().get(hq::setting::kEnginePassword);
    log.ErrorTrack("frm", "ann", "Form_Load ", 5, "src", "logon with " + password + " failed", "", true);
    log.ErrorTrack("frm", "ann", "cmdok_Click ", 6, "src", "second\nline", " ", false);
    const auto lines = entries();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["procedure"], "Form_Load ");
    EXPECT_EQ(lines[0]["description"], "logon with **** failed");
    EXPECT_EQ(lines[1]["description"], "second\nline");
    EXPECT_EQ(lines[1]["flag"], false);
}

TEST_F(ErrorLogTest, LogErrorShortensTheNumberAndLooksUpTheUserName) {
    SuiteFixture fx;
    const int group = fx.addUserGroup("Admins");
    const int user = fx.addUser("Ann O'Hara", group);
    hq::module().adocon = fx.connection();

    std::vector<hq::components::FaultEntry> seen;
    // The listener sees each entry as it is written. Clearing it afterwards keeps it from
    // outliving the captured vector.
    hq::components::FaultDetails::setListener([&](const auto& e) { seen.push_back(e); });
    // -2147217900 keeps only its last five characters, while 3704 and -5 have no more than five
    // and stay whole. User 999 does not exist, so that entry logs an empty name.
    hq::LogError("frmInventrotyReports", user, "SetRootNodes", -2147217900, "db", "no such table", "", true);
    hq::LogError("frmInventrotyReports", 999, "Form_Load ", 3704, "db", "closed", "", true);
    hq::LogError("frmInventrotyReports", user, "x", -5, "db", "d", "", true);
    hq::components::FaultDetails::setListener({});

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].number, 17900);  // the last five characters of "-2147217900"
    EXPECT_EQ(seen[0].user, "Ann O'Hara");
    EXPECT_EQ(seen[1].number, 3704);
    EXPECT_EQ(seen[1].user, "");  // an unknown user logs with an empty name
    EXPECT_EQ(seen[2].number, -5);
    EXPECT_EQ(entries().size(), 3u);
}

TEST_F(ErrorLogTest, LogErrorStillWritesWhenTheNameLookUpFails) {
    // The name lookup fails on the unopened connection, yet the entry is still written, with an
    // empty user.
    hq::module().adocon = std::make_shared<hq::db::Connection>();  // never opened
    hq::LogError("frm", 1, "Form_Load ", 1, "s", "d", "", true);
    const auto lines = entries();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["user"], "");
}

}  // namespace
