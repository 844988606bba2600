#pragma once
// Writes a bound formula as a WHERE condition in the connection's dialect. Texts never enter the SQL: each
// becomes a named parameter whose value travels beside the statement.
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Dialect.h"
#include "platform/db/Value.h"
#include "platform/engine/formula/BoundExpr.h"

namespace hq::engine::formula {

struct SqlCondition {
    std::string sql;                                            // empty: every record
    std::vector<std::pair<std::string, db::Value>> parameters;  // ":name" -> value
};

// Quotes an identifier ("a""b"); every dialect reads double-quoted names.
std::string quoteIdentifier(const std::string& name, const db::Dialect& dialect = db::sqliteDialect());
// "table"."column" as the emitted SQL names a bound column.
std::string columnSql(const BoundExpr& column, const db::Dialect& dialect = db::sqliteDialect());

// parameterPrefix names the parameters (":_f1", ":_f2", ...) so they cannot meet the data source's own.
SqlCondition emitSql(const BoundExpr* bound, const db::Dialect& dialect = db::sqliteDialect(),
                     const std::string& parameterPrefix = ":_f");

}  // namespace hq::engine::formula
