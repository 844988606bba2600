// Text comparisons are made case-insensitive, as the suite database's collation makes them everywhere
// else. "If c then a else b" becomes ((c) AND (a)) OR (NOT (c) AND (b)): when c is Null neither branch
// holds, so the record is not selected.
#include "platform/engine/formula/SqlEmitter.h"

namespace hq::engine::formula {
namespace {

class Emitter {
  public:
    Emitter(const db::Dialect& dialect, std::string prefix) : dialect_(dialect), prefix_(std::move(prefix)) {}

    SqlCondition run(const BoundExpr& e) {
        SqlCondition out;
        out.sql = emit(e);
        out.parameters = std::move(parameters_);
        return out;
    }

  private:
    std::string parameter(db::Value value) {
        std::string name = prefix_ + std::to_string(parameters_.size() + 1);
        parameters_.emplace_back(name, std::move(value));
        return name;
    }

    std::string emit(const BoundExpr& e) {
        switch (e.kind) {
            case BoundKind::Column:
                return columnSql(e, dialect_);
            case BoundKind::Number:
            case BoundKind::Boolean:
                return e.value;
            case BoundKind::Text:
                return dialect_.textOperand(parameter(db::Value(e.value)));
            case BoundKind::Date:
                return dialect_.dateLiteral(e.value);
            case BoundKind::IsNull:
                return "(" + emit(*e.children[0]) + " IS NULL)";
            case BoundKind::Not:
                return "(NOT " + emit(*e.children[0]) + ")";
            case BoundKind::And:
                return "(" + emit(*e.children[0]) + " AND " + emit(*e.children[1]) + ")";
            case BoundKind::Or:
                return "(" + emit(*e.children[0]) + " OR " + emit(*e.children[1]) + ")";
            case BoundKind::Compare:
                return compare(e);
            case BoundKind::In:
                return in(e);
            case BoundKind::If:
                return conditional(e);
        }
        return "";
    }

    std::string compare(const BoundExpr& e) {
        const bool text = e.children[0]->type == ValueType::Text || e.children[1]->type == ValueType::Text;
        return "(" + side(*e.children[0], text) + " " + e.value + " " + side(*e.children[1], text) + ")";
    }

    // One side of a comparison; the dialect keeps text comparisons case-insensitive.
    std::string side(const BoundExpr& e, bool text) {
        const std::string sql = emit(e);
        return text && e.kind != BoundKind::Text ? dialect_.textColumn(sql) : sql;
    }

    std::string in(const BoundExpr& e) {
        const auto& tested = *e.children[0];
        bool text = tested.type == ValueType::Text;
        std::string members;
        for (std::size_t i = 1; i < e.children.size(); ++i) {
            const auto& m = *e.children[i];
            if (m.kind == BoundKind::Text) text = true;
            if (!members.empty()) members += ", ";
            members += m.kind == BoundKind::Text ? dialect_.textInMember(parameter(db::Value(m.value))) : emit(m);
        }
        return "(" + (text ? dialect_.textInTested(emit(tested)) : emit(tested)) + " IN (" + members + "))";
    }

    std::string conditional(const BoundExpr& e) {
        const std::string c = emit(*e.children[0]);
        const std::string a = emit(*e.children[1]);
        if (e.children.size() < 3) return "((" + c + ") AND (" + a + "))";
        const std::string b = emit(*e.children[2]);
        return "(((" + c + ") AND (" + a + ")) OR (NOT (" + c + ") AND (" + b + ")))";
    }

    const db::Dialect& dialect_;
    std::string prefix_;
    std::vector<std::pair<std::string, db::Value>> parameters_;
};

}  // namespace

std::string quoteIdentifier(const std::string& name, const db::Dialect& dialect) {
    return dialect.quoteIdentifier(name);
}

std::string columnSql(const BoundExpr& column, const db::Dialect& dialect) {
    return quoteIdentifier(column.table, dialect) + "." + quoteIdentifier(column.column, dialect);
}

SqlCondition emitSql(const BoundExpr* bound, const db::Dialect& dialect, const std::string& parameterPrefix) {
    if (bound == nullptr) return {};
    return Emitter(dialect, parameterPrefix).run(*bound);
}

}  // namespace hq::engine::formula
