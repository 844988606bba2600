// Precedence, lowest first: If-Then-Else, Or, And, Not, comparisons and In. The Then and Else branches of
// an If reach as far as they can, so "If c then a and b else d and e" keeps both conjunctions whole.
#include <cctype>
#include <charconv>

#include "platform/engine/formula/FormulaError.h"
#include "platform/engine/formula/ParsedExpr.h"
#include "platform/engine/formula/Token.h"

namespace hq::engine::formula {
namespace {

// Deeper nesting than any real selection formula needs; the limit keeps the parser's, the binder's and the
// emitter's recursion (and SQLite's expression depth) far from their ends.
constexpr int kMostNesting = 100;
// A node keeps the start of its text for messages, not all of it: a long formula would otherwise hold a copy
// of itself in every node.
constexpr std::size_t kMostSourceText = 200;

// Recursive-descent parser over the token list. Each parse method consumes the tokens of one
// grammar level and returns its subtree, leaving index_ on the first token it did not take.
class Parser {
  public:
    Parser(const std::string& text, std::vector<Token> tokens) : text_(text), tokens_(std::move(tokens)) {}

    // Anything left after one whole expression is an error, such as the "= 3" of "{a.x} = 1 = 3".
    ParsedPtr parseAll() {
        auto expr = parseExpression();
        if (peek().kind != TokenKind::End)
            fail("The remaining text does not appear to be part of the formula.");
        return expr;
    }

    // Accepts exactly one field token and nothing after it.
    ParsedPtr parseField() {
        if (peek().kind != TokenKind::Field) fail("A field is required here.");
        auto node = leaf(ParsedKind::Field, advance());
        if (peek().kind != TokenKind::End)
            fail("The remaining text does not appear to be part of the formula.");
        return node;
    }

  private:
    const Token& peek(std::size_t ahead = 0) const {
        // Reads past the end return the End token, so lookahead never leaves the vector.
        return tokens_[std::min(index_ + ahead, tokens_.size() - 1)];
    }
    // Stays on the End token once it is reached, so repeated advances keep returning it.
    const Token& advance() { return tokens_[index_ < tokens_.size() - 1 ? index_++ : index_]; }

    [[noreturn]] void fail(const std::string& message) const { failAt(message, peek()); }
    [[noreturn]] void failAt(const std::string& message, const Token& at) const {
        // The End token has no text to quote, so a premature end is reported with its position
        // alone.
        std::string offending = at.kind == TokenKind::End ? "" : text_.substr(at.position - 1, at.length);
        throw FormulaError(message, at.position, offending);
    }

    void expect(TokenKind kind, const char* message) {
        if (peek().kind != kind) fail(message);
        advance();
    }
    void expectKeyword(const char* word, const char* message) {
        if (!isKeyword(peek(), word)) fail(message);
        advance();
    }

    ParsedPtr leaf(ParsedKind kind, const Token& token) const {
        auto node = std::make_unique<ParsedExpr>();
        node->kind = kind;
        node->text = token.text;
        node->position = token.position;
        // The source keeps the token as written, so a field's source includes its braces while its
        // text does not.
        node->source = text_.substr(token.position - 1, token.length);
        return node;
    }
    ParsedPtr node(ParsedKind kind, std::size_t position, std::vector<ParsedPtr> children) {
        auto n = std::make_unique<ParsedExpr>();
        n->kind = kind;
        n->position = position;
        n->children = std::move(children);
        return n;
    }
    void finish(ParsedExpr& n, std::size_t start) const {
        // Spans the node from start to the end of the last consumed token. A node starting at
        // position 5 whose last token ends at character 30 gets the 26 characters in between.
        const auto& last = tokens_[index_ == 0 ? 0 : index_ - 1];
        const std::size_t end = last.position - 1 + last.length;
        // When nothing was consumed past start, the node keeps an empty source and the binder
        // falls back to its text.
        if (end <= start - 1) return;
        const std::size_t length = end - (start - 1);
        // Longer spans keep their first 200 characters followed by "...".
        n.source = length <= kMostSourceText ? text_.substr(start - 1, length)
                                             : text_.substr(start - 1, kMostSourceText) + "...";
    }

    // Counts one level of nesting for as long as it lives.
    class Nesting {
      public:
        // The destructor undoes the count on every exit, including one by exception.
        explicit Nesting(Parser& parser) : parser_(parser) {
            if (++parser_.depth_ > kMostNesting)
                parser_.fail("The formula is nested too deeply (more than " + std::to_string(kMostNesting) +
                             " levels).");
        }
        ~Nesting() { --parser_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

      private:
        Parser& parser_;
    };

    ParsedPtr parseExpression() {
        Nesting nesting(*this);
        // An If is tried first at this level, so inside parentheses and in every If part the
        // branches again reach as far as they can.
        if (isKeyword(peek(), "if")) return parseIf();
        return parseOr();
    }

    ParsedPtr parseIf() {
        Nesting nesting(*this);
        const std::size_t start = advance().position;
        std::vector<ParsedPtr> parts;
        parts.push_back(parseExpression());
        expectKeyword("then", "The keyword 'then' is missing.");
        parts.push_back(parseExpression());
        // Without else the node has two children; with it, three.
        if (isKeyword(peek(), "else")) {
            advance();
            parts.push_back(parseExpression());
        }
        auto n = node(ParsedKind::If, start, std::move(parts));
        finish(*n, start);
        return n;
    }

    // "a or b or c" is one node with three operands: a long chain stays one level deep.
    ParsedPtr parseOr() { return parseChain(ParsedKind::Or, "or", &Parser::parseAnd); }
    ParsedPtr parseAnd() { return parseChain(ParsedKind::And, "and", &Parser::parseNot); }

    ParsedPtr parseChain(ParsedKind kind, const char* word, ParsedPtr (Parser::*next)()) {
        auto first = (this->*next)();
        // A single operand is returned as it is, with no one-child And or Or around it.
        if (!isKeyword(peek(), word)) return first;
        const std::size_t start = first->position;
        std::vector<ParsedPtr> parts;
        parts.push_back(std::move(first));
        while (isKeyword(peek(), word)) {
            advance();
            parts.push_back(operandOfBoolean(next));
        }
        auto n = node(kind, start, std::move(parts));
        finish(*n, start);
        return n;
    }

    // The right side of and/or may itself be an If, which then reaches to the end.
    ParsedPtr operandOfBoolean(ParsedPtr (Parser::*next)()) {
        if (isKeyword(peek(), "if")) return parseIf();
        return (this->*next)();
    }

    ParsedPtr parseNot() {
        if (isKeyword(peek(), "not")) {
            Nesting nesting(*this);
            const std::size_t start = advance().position;
            std::vector<ParsedPtr> parts;
            // Recursing through parseNot lets "not not x" and "not if …" parse, and each not adds
            // one nesting level.
            parts.push_back(operandOfBoolean(&Parser::parseNot));
            auto n = node(ParsedKind::Not, start, std::move(parts));
            finish(*n, start);
            return n;
        }
        return parseComparison();
    }

    // Every operator other than the minus compares: =, <, >, <=, >= and <>.
    static bool isComparison(const Token& t) { return t.kind == TokenKind::Operator && t.text != "-"; }

    ParsedPtr parseComparison() {
        auto left = parseOperand();
        const std::size_t start = left->position;
        // Only one comparison is taken, so a chain like a < b < c is left for parseAll to reject.
        if (isComparison(peek())) {
            const std::string op = advance().text;
            std::vector<ParsedPtr> parts;
            parts.push_back(std::move(left));
            parts.push_back(parseOperand());
            auto n = node(ParsedKind::Compare, start, std::move(parts));
            n->text = op;
            finish(*n, start);
            return n;
        }
        // After In, the set's members follow the tested value as further children.
        if (isKeyword(peek(), "in")) {
            advance();
            std::vector<ParsedPtr> parts;
            parts.push_back(std::move(left));
            parseSet(parts);
            auto n = node(ParsedKind::In, start, std::move(parts));
            finish(*n, start);
            return n;
        }
        return left;
    }

    void parseSet(std::vector<ParsedPtr>& into) {
        expect(TokenKind::LBracket, "The [ is missing.");
        // "[]" is accepted and yields an In node holding the tested value alone.
        if (peek().kind == TokenKind::RBracket) {
            advance();
            return;
        }
        while (true) {
            // Each member is a single operand; a trailing comma, as in "[1,]", fails here on the
            // ].
            into.push_back(parseOperand());
            if (peek().kind == TokenKind::Comma) {
                advance();
                continue;
            }
            expect(TokenKind::RBracket, "The ] is missing.");
            return;
        }
    }

    ParsedPtr parseOperand() {
        const Token& t = peek();
        switch (t.kind) {
            case TokenKind::Field:
                return leaf(ParsedKind::Field, advance());
            case TokenKind::Number:
                return leaf(ParsedKind::Number, advance());
            case TokenKind::String:
                return leaf(ParsedKind::String, advance());
            case TokenKind::LParen:
                return parseParenthesised();
            case TokenKind::Operator:
                // A minus directly before a number token, with blanks allowed between, folds into
                // one negative literal positioned at the minus. Before anything else, the minus is
                // an error.
                if (t.text == "-" && peek(1).kind == TokenKind::Number) {
                    advance();
                    auto n = leaf(ParsedKind::Number, advance());
                    n->text = "-" + n->text;
                    n->position = t.position;
                    return n;
                }
                break;
            case TokenKind::Identifier:
                return parseWord();
            default:
                break;
        }
        fail(t.kind == TokenKind::End ? "The formula ends too soon: a value is required here."
                                      : "A field, a number, a string or a date is required here.");
    }

    ParsedPtr parseParenthesised() {
        advance();
        // No node is made for the parentheses: the inner node is returned as it is, with its own
        // position and source.
        auto inner = parseExpression();
        expect(TokenKind::RParen, "The ) is missing.");
        return inner;
    }

    ParsedPtr parseWord() {
        const Token& t = peek();
        if (isKeyword(t, "true") || isKeyword(t, "false")) {
            auto n = leaf(ParsedKind::Boolean, advance());
            // t still refers to the same token after advance, because the token vector is never
            // changed.
            n->text = isKeyword(t, "true") ? "1" : "0";
            return n;
        }
        if (isKeyword(t, "date")) return parseDate();
        if (isKeyword(t, "isnull")) return parseIsNull();
        if (isKeyword(t, "if")) return parseIf();
        // If and Not may stand where an operand is expected, e.g. on the right of a comparison.
        if (isKeyword(t, "not")) return parseNot();
        fail("This word is not known to the formula language.");
    }

    int dateNumber() {
        // A number with a point is refused as a date part, and so is "-1", which lexes as an
        // operator before a number.
        if (peek().kind != TokenKind::Number || peek().text.find('.') != std::string::npos)
            fail("A whole number is required here.");
        const std::string& digits = peek().text;
        int value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Too large for any date: the binder's check would never see it.
        if (ec != std::errc() || end != digits.data() + digits.size() || value > 9999)
            fail("This is not a valid date.");
        advance();
        return value;
    }

    ParsedPtr parseDate() {
        const Token& start = advance();
        expect(TokenKind::LParen, "The ( is missing.");
        // The leaf is made from the date keyword, and finish then widens its source to the closing
        // parenthesis. date(2024, 2, 30) parses, and only the binder rejects it.
        auto n = leaf(ParsedKind::Date, start);
        n->year = dateNumber();
        expect(TokenKind::Comma, "The , is missing.");
        n->month = dateNumber();
        expect(TokenKind::Comma, "The , is missing.");
        n->day = dateNumber();
        expect(TokenKind::RParen, "The ) is missing.");
        finish(*n, start.position);
        return n;
    }

    ParsedPtr parseIsNull() {
        const Token& start = advance();
        expect(TokenKind::LParen, "The ( is missing.");
        // Only a field may be tested, not a general value.
        if (peek().kind != TokenKind::Field) fail("A field is required here.");
        std::vector<ParsedPtr> parts;
        parts.push_back(leaf(ParsedKind::Field, advance()));
        expect(TokenKind::RParen, "The ) is missing.");
        auto n = node(ParsedKind::IsNull, start.position, std::move(parts));
        finish(*n, start.position);
        return n;
    }

    const std::string& text_;
    std::vector<Token> tokens_;
    std::size_t index_ = 0;
    // Current nesting depth, kept by Nesting.
    int depth_ = 0;
};

// An empty text counts as blank too.
bool blank(const std::string& text) {
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

ParsedPtr parseFormula(const std::string& formula) {
    // Empty and all-blank formulas skip the lexer and yield nullptr.
    if (blank(formula)) return nullptr;
    return Parser(formula, tokenize(formula)).parseAll();
}

ParsedPtr parseFieldReference(const std::string& text) {
    std::string braced = text;
    // A bare "view.field" is wrapped to "{view.field}". An empty text becomes "{}", a field with
    // an empty name.
    if (braced.empty() || braced.front() != '{') braced = "{" + braced + "}";
    return Parser(braced, tokenize(braced)).parseField();
}

}  // namespace hq::engine::formula
