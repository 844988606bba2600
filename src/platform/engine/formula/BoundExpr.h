#pragma once
// A formula bound to a data source: fields point at catalogue columns, every node has a type, and
// literals are values ready to bind. Only this form is turned into SQL.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/formula/Catalog.h"

namespace hq::engine::formula {

enum class BoundKind { Column, Number, Text, Boolean, Date, IsNull, Not, And, Or, Compare, In, If };

struct BoundExpr {
    BoundKind kind;
    ValueType type = ValueType::Any;
    std::string table;   // Column: the table's name as the source names it
    std::string column;  // Column: the column's name as the database spells it
    std::string value;   // Number (digits), Text (the text), Date ("YYYY-MM-DD"), Compare (operator)
    std::vector<std::unique_ptr<BoundExpr>> children;
};

using BoundPtr = std::unique_ptr<BoundExpr>;

}  // namespace hq::engine::formula
