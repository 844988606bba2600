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
    explicit Emitter(std::string prefix) : prefix_(std::move(prefix)) {}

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
            throw FormulaError("The formula is too large to run: its If conditions are nested too deeply.", 1, "");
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
                return put(columnSql(e));
            case BoundKind::Number:
            case BoundKind::Boolean:
                return put(e.value);
            case BoundKind::Text:
                put(parameter(db::Value(e.value)));
                return put(" COLLATE NOCASE");
            case BoundKind::Date:
                put("'");
                put(e.value);
                return put("'");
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
        put("(");
        emit(*e.children[0]);
        put(" ");
        put(e.value);
        put(" ");
        emit(*e.children[1]);
        put(")");
    }

    void in(const BoundExpr& e) {
        const auto& tested = *e.children[0];
        bool text = tested.type == ValueType::Text;
        for (std::size_t i = 1; i < e.children.size(); ++i)
            if (e.children[i]->kind == BoundKind::Text) text = true;
        put("(");
        emit(tested);
        put(text ? " COLLATE NOCASE IN (" : " IN (");
        for (std::size_t i = 1; i < e.children.size(); ++i) {
            const auto& m = *e.children[i];
            if (i > 1) put(", ");
            if (m.kind == BoundKind::Text) put(parameter(db::Value(m.value)));
            else emit(m);
        }
        put("))");
    }

    void conditional(const BoundExpr& e) {
        const std::size_t at = out_.size();
        emit(*e.children[0]);
        const std::string c = out_.substr(at);
        out_.resize(at);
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

    std::string prefix_;
    std::string out_;
    std::vector<std::pair<std::string, db::Value>> parameters_;
};

}  // namespace

std::string quoteIdentifier(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string columnSql(const BoundExpr& column) {
    return quoteIdentifier(column.table) + "." + quoteIdentifier(column.column);
}

SqlCondition emitSql(const BoundExpr* bound, const std::string& parameterPrefix) {
    if (bound == nullptr) return {};
    return Emitter(parameterPrefix).run(*bound);
}

}  // namespace hq::engine::formula
