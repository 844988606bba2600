/*
 * Splits formula text into tokens, each with its text, its 1-based position and its length in the
 * source, and always ends the list with an End token. Blanks are skipped between tokens, and
 * fields, quoted strings, numbers, words and a few operators and brackets are told apart by their
 * first character. Every error is a FormulaError at the position of the token that failed.
 * isKeyword lets the parser test identifiers without regard to case.
 */
#include <cctype>

#include "platform/engine/formula/FormulaError.h"
#include "platform/engine/formula/Token.h"

namespace hq::engine::formula {
namespace {

class Lexer {
  public:
    explicit Lexer(const std::string& text) : text_(text) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        while (true) {
            skipBlanks();
            if (pos_ >= text_.size()) break;
            tokens.push_back(next());
        }
        // End sits one past the last character, e.g. position 9 for an eight-character formula,
        // with length 0.
        tokens.push_back(Token{TokenKind::End, "", pos_ + 1, 0});
        return tokens;
    }

  private:
    void skipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    Token make(TokenKind kind, std::size_t start, std::string text) {
        // The length counts from start to where scanning stopped, so a field token's length
        // includes its braces.
        return Token{kind, std::move(text), start + 1, pos_ - start};
    }

    Token next() {
        const std::size_t start = pos_;
        const char c = text_[pos_];
        if (c == '{') return field(start);
        if (c == '\'' || c == '"') return quoted(start, c);
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && pos_ + 1 < text_.size() &&
             std::isdigit(static_cast<unsigned char>(text_[pos_ + 1]))))
            return number(start);
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return identifier(start);
        return punctuation(start, c);
    }

    Token field(std::size_t start) {
        const auto close = text_.find('}', pos_);
        // The offending text shown is at most the first 40 characters from the brace.
        if (close == std::string::npos)
            throw FormulaError("The } is missing.", start + 1, text_.substr(start, 40));
        pos_ = close + 1;
        // The text between the braces is kept without trimming.
        return make(TokenKind::Field, start, text_.substr(start + 1, close - start - 1));
    }

    Token quoted(std::size_t start, char delimiter) {
        std::string value;
        ++pos_;
        while (true) {
            if (pos_ >= text_.size())
                throw FormulaError("The string is missing its closing quote.", start + 1,
                                   text_.substr(start, 40));
            if (text_[pos_] == delimiter) {
                // A doubled delimiter stands for one, so 'it''s' gives it's; the other kind of
                // quote is kept as an ordinary character.
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == delimiter) {
                    value += delimiter;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return make(TokenKind::String, start, value);
            }
            value += text_[pos_++];
        }
    }

    Token number(std::size_t start) {
        bool seenPoint = false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            // Only one point is taken, so "1.2.3" lexes as "1.2" followed by the number ".3".
            if (c == '.' && !seenPoint) {
                seenPoint = true;
            } else if (!std::isdigit(static_cast<unsigned char>(c))) {
                break;
            }
            ++pos_;
        }
        return make(TokenKind::Number, start, text_.substr(start, pos_ - start));
    }

    Token identifier(std::size_t start) {
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            ++pos_;
        return make(TokenKind::Identifier, start, text_.substr(start, pos_ - start));
    }

    Token punctuation(std::size_t start, char c) {
        ++pos_;
        switch (c) {
            case '(':
                return make(TokenKind::LParen, start, "(");
            case ')':
                return make(TokenKind::RParen, start, ")");
            case '[':
                return make(TokenKind::LBracket, start, "[");
            case ']':
                return make(TokenKind::RBracket, start, "]");
            case ',':
                return make(TokenKind::Comma, start, ",");
            case '=':
                return make(TokenKind::Operator, start, "=");
            case '-':
                // The minus is an operator token that the parser accepts only before a number.
                return make(TokenKind::Operator, start, "-");
            case '<':
            case '>': {
                std::string op(1, c);
                // "<=", "<>" and ">=" become single tokens; "=" is never joined with a following
                // character.
                if (pos_ < text_.size() && (text_[pos_] == '=' || (c == '<' && text_[pos_] == '>')))
                    op += text_[pos_++];
                return make(TokenKind::Operator, start, op);
            }
            default:
                break;
        }
        throw FormulaError("This character is not part of the formula language.", start + 1,
                           std::string(1, c));
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::vector<Token> tokenize(const std::string& formula) {
    return Lexer(formula).run();
}

// word must be lowercase. The token matches when it has exactly those letters in any case, so "IF"
// matches "if" but "iffy" does not.
bool isKeyword(const Token& token, const char* word) {
    if (token.kind != TokenKind::Identifier) return false;
    const std::string& t = token.text;
    std::size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= t.size() || std::tolower(static_cast<unsigned char>(t[i])) != word[i]) return false;
    }
    return i == t.size();
}

}  // namespace hq::engine::formula
