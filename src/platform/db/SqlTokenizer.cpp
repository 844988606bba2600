/*
 * Turns SQL text into tokens in one pass: each next() call consumes one token starting at i_ and
 * appends it to out_, and run() repeats this until the text is used up. Literals, quoted names and
 * comments are consumed whole, including unterminated ones that run to the end of the text. A few
 * token texts are rewritten as they are made: the N prefix of strings is dropped, brackets become
 * double quotes, "!<" and "!>" become ">=" and "<=", and a number directly followed by a word
 * gains a blank. holdsNoStatement and hasSecondStatement inspect the resulting list, skipping
 * blanks and comments.
 */
#include "platform/db/SqlTokenizer.h"

#include <cctype>

namespace hq::db {
namespace {

bool isWordStart(char c) {
    // '@' and '#' start words so that variables and temporary names stay single tokens; bytes of
    // 0x80 and above count as letters, so UTF-8 names become words.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' ||
           (static_cast<unsigned char>(c) & 0x80);
}
bool isWordChar(char c) {
    return isWordStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$';
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c));
}
bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c));
}

class Tokenizer {
  public:
    // s_ only views the text, so the text has to outlive the tokenizer; tokenizeSql uses one only
    // within its own call.
    explicit Tokenizer(std::string_view sql) : s_(sql) {}

    std::vector<SqlToken> run() {
        while (i_ < s_.size()) next();
        // Moves the list out, so a tokenizer yields its tokens once.
        return std::move(out_);
    }

  private:
    void emit(SqlTokenKind kind, size_t from) {
        // The token text runs from `from` to wherever the scan left i_.
        out_.push_back({kind, std::string(s_.substr(from, i_ - from))});
    }

    // Quoted run ending at `close`, where a doubled `close` stands for one; an unterminated run takes the
    // rest.
    void skipQuoted(char close) {
        ++i_;
        while (i_ < s_.size()) {
            if (s_[i_] == close) {
                // A doubled quote stays inside the token: 'it''s' is one String token.
                if (i_ + 1 < s_.size() && s_[i_ + 1] == close) {
                    i_ += 2;
                    continue;
                }
                ++i_;
                return;
            }
            ++i_;
        }
    }

    void next() {
        const size_t from = i_;
        const char c = s_[i_];
        // '\0' stands for "no next character" at the end of the text.
        const char d = i_ + 1 < s_.size() ? s_[i_ + 1] : '\0';
        if (isSpace(c)) {
            while (i_ < s_.size() && isSpace(s_[i_])) ++i_;
            return emit(SqlTokenKind::Space, from);
        }
        // The line comment stops before the newline, which then becomes a Space token.
        if (c == '-' && d == '-') {
            while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            return emit(SqlTokenKind::Comment, from);
        }
        if (c == '/' && d == '*') {
            const size_t end = s_.find("*/", i_ + 2);
            // An unterminated block comment takes the rest of the text.
            i_ = end == std::string_view::npos ? s_.size() : end + 2;
            return emit(SqlTokenKind::Comment, from);
        }
        if (c == '\'') {
            skipQuoted('\'');
            return emit(SqlTokenKind::String, from);
        }
        if ((c == 'N' || c == 'n') && d == '\'') {
            ++i_;
            const size_t literal = i_;
            skipQuoted('\'');
            // The token text starts at the quote, so N'abc' comes out as 'abc'.
            out_.push_back({SqlTokenKind::String, std::string(s_.substr(literal, i_ - literal))});
            return;
        }
        if (c == '"') {
            skipQuoted('"');
            return emit(SqlTokenKind::QuotedName, from);
        }
        if (c == '[') return bracketName();
        // ".5" is read as a number, while a lone "." becomes a Dot token.
        if (isDigit(c) || (c == '.' && isDigit(d))) return number();
        if (isWordStart(c)) {
            while (i_ < s_.size() && isWordChar(s_[i_])) ++i_;
            return emit(SqlTokenKind::Word, from);
        }
        // Single-character tokens: i_ is advanced first so that emit takes exactly that character.
        ++i_;
        switch (c) {
            case '(':
                return emit(SqlTokenKind::Open, from);
            case ')':
                return emit(SqlTokenKind::Close, from);
            case ',':
                return emit(SqlTokenKind::Comma, from);
            case '.':
                return emit(SqlTokenKind::Dot, from);
            case '<':
            case '>':
            case '!':
            case '=':
            case '|':
                return comparison(c);
            default:
                return emit(SqlTokenKind::Operator, from);
        }
    }

    // "[a]]b]" is the name a]b; SQLite spells it "a]b".
    void bracketName() {
        std::string name;
        ++i_;
        while (i_ < s_.size()) {
            if (s_[i_] == ']') {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == ']') {
                    name += ']';
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            // A double quote inside brackets is doubled so that the name stays valid in "..."
            // form: [a"b] becomes "a""b". An unterminated bracket takes the rest and still gets a
            // closing quote.
            if (s_[i_] == '"') name += '"';
            name += s_[i_++];
        }
        out_.push_back({SqlTokenKind::QuotedName, "\"" + name + "\""});
    }

    void number() {
        const size_t from = i_;
        if (s_[i_] == '0' && i_ + 1 < s_.size() && (s_[i_ + 1] == 'x' || s_[i_ + 1] == 'X')) {
            i_ += 2;
            while (i_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
            return emit(SqlTokenKind::Number, from);
        }
        while (i_ < s_.size() && (isDigit(s_[i_]) || s_[i_] == '.')) ++i_;
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            size_t j = i_ + 1;
            if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
            // The exponent is consumed only when digits follow the e and its optional sign.
            if (j < s_.size() && isDigit(s_[j])) {
                i_ = j;
                while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
            }
        }
        // "2ex" gives the token "2 " and then the word "ex", since the e had no digits after it.
        emit(SqlTokenKind::Number, from);
        // The server reads "shopid=1and" as a number and a keyword; SQLite needs the blank.
        if (i_ < s_.size() && isWordStart(s_[i_])) out_.back().text += ' ';
    }

    // Operators made of <, >, !, =, |, with blanks allowed between the two characters of a comparison.
    void comparison(char first) {
        size_t j = i_;
        while (j < s_.size() && (s_[j] == ' ' || s_[j] == '\t')) ++j;
        const char second = j < s_.size() ? s_[j] : '\0';
        std::string op(1, first);
        const bool pairs = (first == '<' && (second == '=' || second == '>')) ||
                           (first == '>' && second == '=') ||
                           (first == '!' && (second == '=' || second == '<' || second == '>')) ||
                           (first == '=' && second == '=') || (first == '|' && second == '|');
        // "||" and "==" only count when written together.
        if (pairs && (j == i_ || first == '<' || first == '>' || first == '!')) {
            op += second;
            // Any blanks are dropped from the token: "a > = 1" yields ">=", while "= =" stays two
            // "=" tokens.
            i_ = j + 1;
        }
        // "not less than" is written as ">=", and "not greater than" as "<=", on the next line.
        if (op == "!<") op = ">=";
        if (op == "!>") op = "<=";
        out_.push_back({SqlTokenKind::Operator, op});
    }

    std::string_view s_;
    size_t i_ = 0;
    std::vector<SqlToken> out_;
};

}  // namespace

// Token order follows the text; joining the texts restores the input apart from the rewrites
// above.
std::vector<SqlToken> tokenizeSql(std::string_view sql) {
    return Tokenizer(sql).run();
}

bool holdsNoStatement(std::string_view sql) {
    for (const auto& t : tokenizeSql(sql))
        if (t.kind != SqlTokenKind::Space && t.kind != SqlTokenKind::Comment && t.text != ";") return false;
    return true;
}

bool hasSecondStatement(std::string_view sql) {
    bool ended = false;
    for (const auto& t : tokenizeSql(sql)) {
        if (t.kind == SqlTokenKind::Space || t.kind == SqlTokenKind::Comment) continue;
        if (t.text == ";") {
            // "select 1; select 2" returns true, while "select 1;; -- end" returns false.
            ended = true;
        } else if (ended) {
            return true;
        }
    }
    return false;
}

}  // namespace hq::db
