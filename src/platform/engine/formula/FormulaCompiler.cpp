/*
 * Runs a formula through parsing, binding and SQL emission. A blank formula stays nullptr through
 * the first two steps and reaches emitSql as such.
 */
#include "platform/engine/formula/FormulaCompiler.h"

#include "platform/engine/formula/Binder.h"
#include "platform/engine/formula/ParsedExpr.h"

namespace hq::engine::formula {

SqlCondition FormulaCompiler::compile(const std::string& formula) const {
    const auto parsed = parseFormula(formula);
    const auto bound = bindFormula(parsed.get(), catalog_);
    return emitSql(bound.get(), dialect_);
}

}  // namespace hq::engine::formula
