/*
 * Walks a parsed formula recursively and builds the typed BoundExpr tree, resolving each field
 * through the catalogue. condition() demands a boolean result and is used for the whole formula,
 * for Not, And and Or, and for every part of If. value() is used for the operands of comparisons
 * and In. Each failure throws FormulaError with the node's position and its source text, and each
 * entry point builds a short-lived Binder over the catalogue.
 */
#include "platform/engine/formula/Binder.h"

#include <cstdio>

#include "platform/engine/formula/FormulaError.h"

namespace hq::engine::formula {
namespace {

const char* typeName(ValueType t) {
    switch (t) {
        case ValueType::Number:
            return "A number";
        case ValueType::Text:
            return "A string";
        case ValueType::Date:
            return "A date";
        case ValueType::Boolean:
            return "A boolean";
        default:
            return "A value";
    }
}

// A node with no recorded source text reports its own text instead.
[[noreturn]] void fail(const std::string& message, const ParsedExpr& at) {
    throw FormulaError(message, at.position, at.source.empty() ? at.text : at.source);
}

bool daysValid(int y, int m, int d) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Leap years follow the Gregorian rule: 2000 is leap and 1900 is not, so date(1900, 2, 29)
    // fails while date(2000, 2, 29) passes.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

class Binder {
  public:
    explicit Binder(const Catalog& catalog) : catalog_(catalog) {}

    BoundPtr condition(const ParsedExpr& p) {
        auto b = bind(p);
        if (b->type != ValueType::Boolean) fail("A boolean is required here.", p);
        return b;
    }

    BoundPtr bind(const ParsedExpr& p) {
        switch (p.kind) {
            case ParsedKind::Field:
                return field(p);
            case ParsedKind::Number:
                return literal(BoundKind::Number, ValueType::Number, p.text);
            case ParsedKind::String:
                return literal(BoundKind::Text, ValueType::Text, p.text);
            case ParsedKind::Boolean:
                return literal(BoundKind::Boolean, ValueType::Boolean, p.text);
            case ParsedKind::Date:
                return date(p);
            case ParsedKind::IsNull:
                return single(BoundKind::IsNull, field(*p.children[0]));
            case ParsedKind::Not:
                return single(BoundKind::Not, condition(*p.children[0]));
            case ParsedKind::And:
                return logical(BoundKind::And, p);
            case ParsedKind::Or:
                return logical(BoundKind::Or, p);
            case ParsedKind::Compare:
                return compare(p);
            case ParsedKind::In:
                return in(p);
            case ParsedKind::If:
                return conditional(p);
        }
        // Reached only for a kind value outside the enumeration; fail throws, so nothing falls off
        // the end.
        fail("This part of the formula cannot be used here.", p);
    }

    BoundPtr field(const ParsedExpr& p) {
        const auto resolved = catalog_.resolve(p.text);
        // The offending text is shown in braces, as the user wrote it.
        if (!resolved) throw FormulaError("This field name is not known.", p.position, "{" + p.text + "}");
        auto b = std::make_unique<BoundExpr>();
        b->kind = BoundKind::Column;
        b->type = resolved->column->type;
        // A reference made through an alias still binds to the table's own name.
        b->table = resolved->table->name;
        b->column = resolved->column->name;
        return b;
    }

  private:
    static BoundPtr literal(BoundKind kind, ValueType type, std::string value) {
        auto b = std::make_unique<BoundExpr>();
        b->kind = kind;
        b->type = type;
        b->value = std::move(value);
        return b;
    }

    static BoundPtr withChildren(BoundKind kind, std::vector<BoundPtr> children) {
        auto b = std::make_unique<BoundExpr>();
        b->kind = kind;
        // Every composite node is a condition, so each is typed Boolean whatever its children are.
        b->type = ValueType::Boolean;
        for (auto& c : children) b->children.push_back(std::move(c));
        return b;
    }

    static BoundPtr single(BoundKind kind, BoundPtr child) {
        std::vector<BoundPtr> parts;
        parts.push_back(std::move(child));
        return withChildren(kind, std::move(parts));
    }

    BoundPtr date(const ParsedExpr& p) {
        if (!daysValid(p.year, p.month, p.day)) fail("This is not a valid date.", p);
        char text[40];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day);
        return literal(BoundKind::Date, ValueType::Date, text);
    }

    BoundPtr logical(BoundKind kind, const ParsedExpr& p) {
        std::vector<BoundPtr> parts;
        for (const auto& child : p.children) parts.push_back(condition(*child));
        return withChildren(kind, std::move(parts));
    }

    // A column of unknown kind (a view's computed column) takes whatever it is compared with; a boolean
    // compares as the number it is stored as.
    static bool compatible(ValueType a, ValueType b) {
        // A bit column, typed Number, compared with true therefore passes, while a text column
        // compared with true fails.
        auto norm = [](ValueType t) { return t == ValueType::Boolean ? ValueType::Number : t; };
        // The suite keeps its dates as ISO texts ("2024-03-31"), which order as the dates themselves do.
        const bool dateText =
            (a == ValueType::Text && b == ValueType::Date) || (a == ValueType::Date && b == ValueType::Text);
        return a == ValueType::Any || b == ValueType::Any || norm(a) == norm(b) || dateText;
    }

    BoundPtr value(const ParsedExpr& p) {
        auto b = bind(p);
        // A true or false literal may stand as a compared value, but a condition such as a
        // comparison may not.
        if (b->type == ValueType::Boolean && b->kind != BoundKind::Boolean)
            fail("A number, a string or a date is required here.", p);
        return b;
    }

    BoundPtr compare(const ParsedExpr& p) {
        auto left = value(*p.children[0]);
        auto right = value(*p.children[1]);
        if (!compatible(left->type, right->type))
            fail(std::string(typeName(left->type)) + " is required here.", *p.children[1]);
        std::vector<BoundPtr> parts;
        parts.push_back(std::move(left));
        parts.push_back(std::move(right));
        auto b = withChildren(BoundKind::Compare, std::move(parts));
        // The operator text travels in value for the SQL emitter.
        b->value = p.text;
        return b;
    }

    BoundPtr in(const ParsedExpr& p) {
        std::vector<BoundPtr> parts;
        parts.push_back(value(*p.children[0]));
        for (std::size_t i = 1; i < p.children.size(); ++i) {
            auto member = value(*p.children[i]);
            // The set may hold only constants; an empty set leaves the tested value as the only
            // child.
            if (member->kind == BoundKind::Column) fail("A constant is required here.", *p.children[i]);
            if (!compatible(parts[0]->type, member->type))
                fail(std::string(typeName(parts[0]->type)) + " is required here.", *p.children[i]);
            parts.push_back(std::move(member));
        }
        return withChildren(BoundKind::In, std::move(parts));
    }

    BoundPtr conditional(const ParsedExpr& p) {
        std::vector<BoundPtr> parts;
        // Then and else branches are bound as conditions too, so an If always yields a boolean.
        for (const auto& child : p.children) parts.push_back(condition(*child));
        return withChildren(BoundKind::If, std::move(parts));
    }

    const Catalog& catalog_;
};

}  // namespace

BoundPtr bindFormula(const ParsedExpr* parsed, const Catalog& catalog) {
    if (parsed == nullptr) return nullptr;
    // The top level must be a condition, so a lone field or number throws.
    return Binder(catalog).condition(*parsed);
}

BoundPtr bindField(const ParsedExpr& parsed, const Catalog& catalog) {
    return Binder(catalog).field(parsed);
}

}  // namespace hq::engine::formula
