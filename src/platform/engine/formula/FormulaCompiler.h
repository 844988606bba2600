#pragma once
// The whole road of a record-selection formula: tokens, parse tree, binding against the report's data
// source, SQL. See README.md beside this file.
#include <string>

#include "platform/engine/formula/Catalog.h"
#include "platform/engine/formula/SqlEmitter.h"

namespace hq::engine::formula {

class FormulaCompiler {
  public:
    explicit FormulaCompiler(const Catalog& catalog, const db::Dialect& dialect = db::sqliteDialect())
        : catalog_(catalog), dialect_(dialect) {}

    // Empty or all-blank formulas select every record (empty SQL). Throws FormulaError.
    SqlCondition compile(const std::string& formula) const;

  private:
    const Catalog& catalog_;
    const db::Dialect& dialect_;
};

}  // namespace hq::engine::formula
