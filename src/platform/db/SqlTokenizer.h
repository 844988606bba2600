#pragma once
// Splits SQL text into tokens without losing a character: joining the token texts gives the input back,
// apart from the spellings below that SQLite does not know.
// String literals and quoted names are single tokens, so that rewrites never look inside them.
#include <string>
#include <string_view>
#include <vector>

namespace hq::db {

enum class SqlTokenKind {
    Space,
    Comment,
    String,
    QuotedName,
    Number,
    Word,
    Operator,
    Open,
    Close,
    Comma,
    Dot
};

struct SqlToken {
    SqlTokenKind kind;
    std::string text;
};

// "[name]" becomes "\"name\"" and N'text' becomes 'text' here already, since SQLite knows neither form.
// Comparison operators split by blanks ("> =") are joined, as the server accepts them that way.
std::vector<SqlToken> tokenizeSql(std::string_view sql);

// True when the text holds nothing that runs: blanks, comments and semicolons only (what may follow a
// statement).
bool holdsNoStatement(std::string_view sql);

// True when a statement follows the first one: anything but blanks, comments and semicolons after a
// semicolon outside literals and quoted names.
bool hasSecondStatement(std::string_view sql);

}  // namespace hq::db
