#pragma once
// The words of the record-selection formula language.
#include <cstddef>
#include <string>
#include <vector>

namespace hq::engine::formula {

enum class TokenKind {
    Field,       // {table.field} or {procedure;1.field}; text is what stands between the braces
    Identifier,  // keywords and function names; compared case-insensitively by the parser
    Number,
    String,    // text is the value with the doubled delimiters undone
    Operator,  // = <> < > <= >= -
    LParen,
    RParen,
    LBracket,
    RBracket,
    Comma,
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::size_t position = 0;  // 1-based offset of the first character
    std::size_t length = 0;    // characters in the source, delimiters included
};

// Splits a formula into tokens. Throws FormulaError at an unknown character or an unclosed brace or quote.
std::vector<Token> tokenize(const std::string& formula);

bool isKeyword(const Token& token, const char* word);

}  // namespace hq::engine::formula
