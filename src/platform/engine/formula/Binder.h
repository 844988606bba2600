#pragma once
// Binds a parsed formula to a report's data source: resolves every field, checks that values are compared
// with values of their kind and that the whole formula is a condition.
#include "platform/engine/formula/BoundExpr.h"
#include "platform/engine/formula/Catalog.h"
#include "platform/engine/formula/ParsedExpr.h"

namespace hq::engine::formula {

// Throws FormulaError for an unknown field, a type mismatch or an invalid date. nullptr in, nullptr out.
BoundPtr bindFormula(const ParsedExpr* parsed, const Catalog& catalog);

// Binds a lone field reference (a report file's column, group or sort field).
BoundPtr bindField(const ParsedExpr& parsed, const Catalog& catalog);

}  // namespace hq::engine::formula
