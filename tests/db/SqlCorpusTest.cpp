// Every SQL text the module sends must prepare and run against the suite schema through the access layer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/SuiteFixture.h"

namespace {

struct SqlCase {
    std::string name;
    std::string sql;
};

std::vector<SqlCase> loadCorpus() {
    std::ifstream in(std::string(HQ_SOURCE_DIR) + "/tests/db/server_sql_texts.txt");
    std::vector<SqlCase> cases;
    const std::string marker = "-- case: ";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(marker, 0) == 0) {
            cases.push_back({line.substr(marker.size()), ""});
        } else if (!cases.empty() && !line.empty()) {
            cases.back().sql += (cases.back().sql.empty() ? "" : "\n") + line;
        }
    }
    return cases;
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
    try {
        auto rs = suite.connection()->execute(GetParam().sql);
        while (!rs->eof()) rs->moveNext();
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << GetParam().sql;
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
