// Text comparisons are made case-insensitive, as the suite database's collation makes them everywhere
// else. "If c then a else b" becomes ((c) AND (a)) OR (NOT (c) AND (b)): when c is Null neither branch
// holds, so the record is not selected.
#include "platform/engine/formula/SqlEmitter.h"

#include <string_view>

#include "platform/engine/formula/FormulaError.h"

namespace hq::engine::formula {
namespace {

class Emitter {
  public:
    Emitter(const db::Dialect& dialect, std::string prefix) : dialect_(dialect), prefix_(std::move(prefix)) {}

    SqlCondition run(const BoundExpr& e) {
        emit(e);
        SqlCondition out;
        out.sql = std::move(out_);
        out.parameters = std::move(parameters_);
        return out;
    }

  private:
    // Each "If" writes its condition twice; conditions nested in conditions would double the text at every
    // level. The text is written into one buffer and refused once it passes what a database would take.
    static constexpr std::size_t kMostSql = 8 * 1024 * 1024;

    void put(std::string_view text) {
        if (out_.size() + text.size() > kMostSql)
            throw FormulaError("The formula is too large to run: its If conditions are nested too deeply.", 1,
                               "");
        out_ += text;
    }

    std::string parameter(db::Value value) {
        std::string name = prefix_ + std::to_string(parameters_.size() + 1);
        parameters_.emplace_back(name, std::move(value));
        return name;
    }

    void emit(const BoundExpr& e) {
        switch (e.kind) {
            case BoundKind::Column:
                return put(columnSql(e, dialect_));
            case BoundKind::Number:
            case BoundKind::Boolean:
                return put(e.value);
            case BoundKind::Text:
                return put(dialect_.textOperand(parameter(db::Value(e.value))));
            case BoundKind::Date:
                return put(dialect_.dateLiteral(e.value));
            case BoundKind::IsNull:
                put("(");
                emit(*e.children[0]);
                return put(" IS NULL)");
            case BoundKind::Not:
                put("(NOT ");
                emit(*e.children[0]);
                return put(")");
            case BoundKind::And:
                return chain(e, " AND ", 0, e.children.size());
            case BoundKind::Or:
                return chain(e, " OR ", 0, e.children.size());
            case BoundKind::Compare:
                return compare(e);
            case BoundKind::In:
                return in(e);
            case BoundKind::If:
                return conditional(e);
        }
    }

    // Operands [from, to) of an and/or chain, halved: "a and b and c" is written ((a AND b) AND c) as
    // before, and a long chain stays shallow for the database's parser too.
    void chain(const BoundExpr& e, const char* op, std::size_t from, std::size_t to) {
        if (to - from == 1) return emit(*e.children[from]);
        const std::size_t middle = to - from == 2 ? from + 1 : to - (to - from) / 2;
        put("(");
        chain(e, op, from, middle);
        put(op);
        chain(e, op, middle, to);
        put(")");
    }

    void compare(const BoundExpr& e) {
        const auto& a = *e.children[0];
        const auto& b = *e.children[1];
        // Dates compare as ISO texts, where case means nothing: a text column compared with a date is left
        // bare, so that the database can search its date index.
        const bool date = a.type == ValueType::Date || b.type == ValueType::Date;
        const bool text = !date && (a.type == ValueType::Text || b.type == ValueType::Text);
        put("(");
        side(*e.children[0], text);
        put(" ");
        put(e.value);
        put(" ");
        side(*e.children[1], text);
        put(")");
    }

    // One side of a comparison; the dialect keeps text comparisons case-insensitive.
    void side(const BoundExpr& e, bool text) {
        if (!text || e.kind == BoundKind::Text) return emit(e);
        put(dialect_.textColumn(written(e)));
    }

    // The SQL of e, taken back out of the buffer so that the dialect can wrap it.
    std::string written(const BoundExpr& e) {
        const std::size_t at = out_.size();
        emit(e);
        std::string sql = out_.substr(at);
        out_.resize(at);
        return sql;
    }

    void in(const BoundExpr& e) {
        const auto& tested = *e.children[0];
        bool text = tested.type == ValueType::Text;
        for (std::size_t i = 1; i < e.children.size(); ++i)
            if (e.children[i]->kind == BoundKind::Text) text = true;
        put("(");
        if (text)
            put(dialect_.textInTested(written(tested)));
        else
            emit(tested);
        put(" IN (");
        for (std::size_t i = 1; i < e.children.size(); ++i) {
            const auto& m = *e.children[i];
            if (i > 1) put(", ");
            if (m.kind == BoundKind::Text)
                put(dialect_.textInMember(parameter(db::Value(m.value))));
            else
                emit(m);
        }
        put("))");
    }

    void conditional(const BoundExpr& e) {
        const std::string c = written(*e.children[0]);
        const bool otherwise = e.children.size() >= 3;
        put(otherwise ? "(((" : "((");
        put(c);
        put(") AND (");
        emit(*e.children[1]);
        if (!otherwise) return put("))");
        put(")) OR (NOT (");
        put(c);
        put(") AND (");
        emit(*e.children[2]);
        put(")))");
    }

    const db::Dialect& dialect_;
    std::string prefix_;
    std::string out_;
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
