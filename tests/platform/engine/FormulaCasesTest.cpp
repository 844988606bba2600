// Runs every formula case under cases/: each formula is compiled against a report over the fixture's item
// and category tables, its SQL compared, then run, and the selected item ids compared. A case that
// expects an error compares the exact message, position included.
//
// Case file format: cases separated by blank lines; lines "formula: ...", "sql: ..." (optional),
// "rows: id, id, ..." (empty: none) or "error: ..."; "#" starts a comment line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "EngineFixture.h"
#include "platform/engine/DataSource.h"
#include "platform/engine/ReportDefinition.h"
#include "platform/engine/Statement.h"
#include "platform/engine/formula/FormulaCompiler.h"
#include "platform/engine/formula/FormulaError.h"

namespace hq::engine {
namespace {

struct FormulaCase {
    std::string file;
    int line = 0;
    std::string formula, sql, rows, error;
    bool hasSql = false, hasRows = false;
};

std::vector<FormulaCase> readCases() {
    std::vector<FormulaCase> cases;
    const auto folder = std::filesystem::path(HQ_SOURCE_DIR) / "tests/platform/engine/cases";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".case") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        std::string line;
        int number = 0;
        FormulaCase current;
        auto flush = [&] {
            if (current.line != 0) cases.push_back(current);
            current = FormulaCase{};
        };
        while (std::getline(in, line)) {
            ++number;
            if (line.empty()) {
                flush();
                continue;
            }
            if (line[0] == '#') continue;
            const auto colon = line.find(": ");
            const std::string key = line.substr(0, colon == std::string::npos ? line.size() : colon);
            const std::string value = colon == std::string::npos ? "" : line.substr(colon + 2);
            if (current.line == 0) {
                current.file = path.filename().string();
                current.line = number;
            }
            if (key == "formula") current.formula = value;
            if (key == "sql") {
                current.sql = value;
                current.hasSql = true;
            }
            if (key == "rows" || key == "rows:") {
                current.rows = value;
                current.hasRows = true;
            }
            if (key == "error") current.error = value;
        }
        flush();
    }
    return cases;
}

ReportDefinition itemReport() {
    ReportDefinition def;
    def.path = "cases.rpt";
    def.source.tables = {
        {"aitem", "aitem", "", ""},
        {"aItemCategory", "aItemCategory", "left", "aItemCategory.ItemCategoryID = aitem.ItemCategoryID"}};
    return def;
}

std::string selectedIds(db::Connection& db, const std::string& from, const formula::SqlCondition& where) {
    std::string sql =
        "SELECT aitem.ItemID FROM " + from + (where.sql.empty() ? "" : " WHERE " + where.sql) + " ORDER BY 1";
    Statement stmt(db, sql);
    stmt.bindAll([&](const std::string& name) {
        for (const auto& [n, v] : where.parameters)
            if (n == name) return v;
        return db::Value();
    });
    std::string ids;
    while (stmt.step()) ids += (ids.empty() ? "" : ", ") + stmt.value(0).toString();
    return ids;
}

TEST(FormulaCases, EveryCaseFileHolds) {
    testing::StockDatabase database;
    const auto definition = itemReport();
    const DataSource source(*database.connection(), definition, HQ_SOURCE_DIR);
    const formula::FormulaCompiler compiler(source.catalog());
    const auto cases = readCases();
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + ":" + std::to_string(c.line) + "  " + c.formula);
        try {
            const auto where = compiler.compile(c.formula);
            EXPECT_TRUE(c.error.empty()) << "expected the error: " << c.error;
            if (c.hasSql) {
                EXPECT_EQ(where.sql, c.sql);
            }
            EXPECT_TRUE(c.hasRows) << "a case that compiles states its rows";
            EXPECT_EQ(selectedIds(*database.connection(), source.fromSql(), where), c.rows);
        } catch (const formula::FormulaError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
}

// Formulas far past any real one: deep nesting is a formula error at the place it goes too deep (not a
// stack overflow), and a long chain of and/or compiles into SQL the database still runs.
TEST(FormulaCases, HugeFormulasFailClearlyOrRun) {
    testing::StockDatabase database;
    const auto definition = itemReport();
    const DataSource source(*database.connection(), definition, HQ_SOURCE_DIR);
    const formula::FormulaCompiler compiler(source.catalog());
    auto error = [&](const std::string& formula) -> std::string {
        try {
            compiler.compile(formula);
        } catch (const formula::FormulaError& e) {
            return e.what();
        }
        return "";
    };
    // The whole formula is level 1 and each "(" opens one more, so the 100th "(" reaches level 101 and the
    // error stands at the token after it.
    EXPECT_EQ(error(std::string(20000, '(') + "{aitem.ItemID} = 1" + std::string(20000, ')')),
              "The formula is nested too deeply (more than 100 levels). (at position 101: '(')");
    std::string nots;
    for (int i = 0; i < 100000; ++i) nots += "not ";
    EXPECT_EQ(error(nots + "{aitem.ItemID} = 1"),
              "The formula is nested too deeply (more than 100 levels). (at position 397: 'not')");

    std::string chain = "{aitem.ItemID} > 0";
    for (int i = 0; i < 5000; ++i) chain += " and {aitem.ItemID} <> " + std::to_string(100 + i);
    const auto where = compiler.compile(chain);
    EXPECT_EQ(selectedIds(*database.connection(), source.fromSql(), where), "1, 2, 3, 4, 5");

    // Each If writes its condition twice; Ifs nested in conditions are refused before the SQL doubles past
    // what a database takes.
    std::string ifs = "{aitem.ItemID} = 1";
    for (int i = 0; i < 40; ++i) ifs = "if " + ifs + " then {aitem.ItemID} = 2 else {aitem.ItemID} = 3";
    EXPECT_EQ(error(ifs),
              "The formula is too large to run: its If conditions are nested too deeply. (at position 1)");
}

}  // namespace
}  // namespace hq::engine
