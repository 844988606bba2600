// Every SQL text the module sends must prepare and run against the suite schema through the access layer,
// on SQLite and on PostgreSQL. A case followed by a "-- result: " line must also give that first row (its
// fields joined by "|") on the small suite below: texts whose translation could run and still answer wrongly.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ServerTarget.h"
#include "support/SuiteFixture.h"

namespace {

struct SqlCase {
    std::string name;
    std::string sql;
    std::string result;  // the first row expected; empty: only that it runs
};

std::vector<SqlCase> loadCorpus() {
    std::ifstream in(std::string(HQ_SOURCE_DIR) + "/tests/db/server_sql_texts.txt");
    std::vector<SqlCase> cases;
    const std::string marker = "-- case: ", result = "-- result: ";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(marker, 0) == 0) {
            cases.push_back({line.substr(marker.size()), "", ""});
        } else if (line.rfind(result, 0) == 0 && !cases.empty()) {
            cases.back().result = line.substr(result.size());
        } else if (!cases.empty() && !line.empty()) {
            cases.back().sql += (cases.back().sql.empty() ? "" : "\n") + line;
        }
    }
    return cases;
}

void PrintTo(const SqlCase& c, std::ostream* os) {
    *os << c.name;
}

class SqlCorpus : public ::testing::TestWithParam<SqlCase> {};

TEST_P(SqlCorpus, RunsAgainstTheSchema) {
    hq::test::SuiteFixture suite;
    const int company = suite.addCompany();
    const int department = suite.addDepartment(company, "Retail");
    const int shop = suite.addShop(department, "Karama");
    const int category = suite.addCategory("Electronics");
    const int item = suite.addItem(category, "IT000001", "Sony");
    suite.addMovement({.type = "OPN", .shopId = shop, .itemId = item, .qtyIn = 5, .unitCost = 10});
    suite.setFinancialYear(company, 4, 2023);
    try {
        auto rs = suite.connection()->execute(GetParam().sql);
        std::string first;
        if (!rs->eof())
            for (int i = 0; i < rs->fieldCount(); ++i) first += (i ? "|" : "") + rs->field(i).toString();
        while (!rs->eof()) rs->moveNext();
        if (!GetParam().result.empty()) EXPECT_EQ(first, GetParam().result) << GetParam().sql;
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << GetParam().sql;
    }
}

// The same texts through the PostgreSQL translation, on the demo that scripts/test.sh loads into the test
// server.
TEST_P(SqlCorpus, RunsOnPostgreSql) {
    HQ_REQUIRE_SERVER("HQ_TEST_PG");
    auto connection = hq::test::openServer(hq::test::serverTarget("HQ_TEST_PG"));
    try {
        auto rs = connection->execute(GetParam().sql);
        while (!rs->eof()) rs->moveNext();
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << connection->dialect().translate(GetParam().sql);
    }
}

std::string caseName(const ::testing::TestParamInfo<SqlCase>& info) {
    std::string name;
    for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(ServerTexts, SqlCorpus, ::testing::ValuesIn(loadCorpus()), caseName);

TEST(SqlCorpusFile, HoldsCases) {
    EXPECT_GT(loadCorpus().size(), 100u);
}

}  // namespace
