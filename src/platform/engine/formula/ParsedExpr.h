#pragma once
// The formula as written: a tree of nodes that still names fields by their text. Binding turns it into a
// BoundExpr against one report's data source.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace hq::engine::formula {

enum class ParsedKind {
    Field,    // text: the reference between the braces
    Number,   // text: the digits
    String,   // text: the value
    Boolean,  // text: "1" or "0"
    Date,     // year, month, day in number
    IsNull,   // children[0]: the field
    Not,      // children[0]
    And,      // children[0], children[1]
    Or,       // children[0], children[1]
    Compare,  // text: the operator; children[0], children[1]
    In,       // children[0]: the tested value; children[1..]: the set
    If,       // children: condition, then, else (else may be absent)
};

struct ParsedExpr {
    ParsedKind kind;
    std::string text;
    int year = 0, month = 0, day = 0;
    std::size_t position = 0;  // 1-based, where the node's text begins
    std::string source;        // the node's text as written, for messages
    std::vector<std::unique_ptr<ParsedExpr>> children;
};

using ParsedPtr = std::unique_ptr<ParsedExpr>;

// Parses a formula; nullptr for an empty (or all-blank) formula, which selects every record.
// Throws FormulaError with the position and the offending text.
ParsedPtr parseFormula(const std::string& formula);

// Parses a lone field reference ("{view.field}" or "view.field"), as report files name their fields.
ParsedPtr parseFieldReference(const std::string& text);

}  // namespace hq::engine::formula
