// The selection formula's SQL in each dialect: texts stay parameters, text comparisons stay case-insensitive
// (SQLite: COLLATE NOCASE; PostgreSQL: citext on both sides; SQL Server: the server's collation), dates
// are written as each database reads them.
#include <gtest/gtest.h>

#include "platform/db/Dialect.h"
#include "platform/engine/formula/FormulaCompiler.h"

namespace hq::engine::formula {
namespace {

Catalog stockCatalog() {
    Catalog catalog;
    catalog.add({"vwStock",
                 false,
                 {{"ItemCode", ValueType::Text}, {"Stock", ValueType::Number}, {"SDate", ValueType::Date}},
                 {}});
    return catalog;
}

struct Case {
    const char* formula;
    const char* sqlite;
    const char* postgres;
    const char* sqlServer;
};

const Case kCases[] = {
    {"{vwStock.ItemCode} = 'ab'", "(\"vwStock\".\"ItemCode\" = :_f1 COLLATE NOCASE)",
     "(CAST(\"vwstock\".\"itemcode\" AS citext) = CAST(:_f1 AS citext))",
     "(\"vwStock\".\"ItemCode\" = :_f1)"},
    {"{vwStock.ItemCode} in ['a', 'b'] and {vwStock.Stock} > 0",
     "((\"vwStock\".\"ItemCode\" COLLATE NOCASE IN (:_f1, :_f2)) AND (\"vwStock\".\"Stock\" > 0))",
     "((CAST(\"vwstock\".\"itemcode\" AS citext) IN (CAST(:_f1 AS citext), CAST(:_f2 AS citext))) AND "
     "(\"vwstock\".\"stock\" > 0))",
     "((\"vwStock\".\"ItemCode\" IN (:_f1, :_f2)) AND (\"vwStock\".\"Stock\" > 0))"},
    {"{vwStock.SDate} >= date(2024, 3, 1)", "(\"vwStock\".\"SDate\" >= '2024-03-01')",
     "(\"vwstock\".\"sdate\" >= '2024-03-01')", "(\"vwStock\".\"SDate\" >= '20240301')"},
    // A server returns a source's dates as text columns: compared with a date they stay bare, so that the
    // server can search its date index (case means nothing in a date).
    {"{vwStock.ItemCode} >= date(2024, 3, 1)", "(\"vwStock\".\"ItemCode\" >= '2024-03-01')",
     "(\"vwstock\".\"itemcode\" >= '2024-03-01')", "(\"vwStock\".\"ItemCode\" >= '20240301')"},
};

TEST(FormulaDialects, EmitsEachDialect) {
    const Catalog catalog = stockCatalog();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(FormulaCompiler(catalog, db::sqliteDialect()).compile(c.formula).sql, c.sqlite);
        EXPECT_EQ(FormulaCompiler(catalog, db::postgreSqlDialect()).compile(c.formula).sql, c.postgres);
        EXPECT_EQ(FormulaCompiler(catalog, db::sqlServerDialect()).compile(c.formula).sql, c.sqlServer);
    }
    // Texts never enter the SQL on any dialect.
    const auto where =
        FormulaCompiler(catalog, db::postgreSqlDialect()).compile("{vwStock.ItemCode} = 'x'' or 1=1'");
    ASSERT_EQ(where.parameters.size(), 1u);
    EXPECT_EQ(where.parameters[0].second.toString(), "x' or 1=1");
}

}  // namespace
}  // namespace hq::engine::formula
