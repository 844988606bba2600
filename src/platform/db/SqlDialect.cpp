// The rewrite works on the token list: a rule changes token texts (a word, an operator, an inserted call)
// and never the text of a literal, so joining the tokens again gives the SQLite statement.
//
// String "+": the server decides by the operand types; here a "+" is taken as concatenation when its chain
// of "+" operands (a + b + c at one nesting level) holds an operand that is certainly text: a string
// literal, a cast or convert to a character type, a text function (ltrim, upper, left, replace, ...), an
// isnull/coalesce whose arguments include such an operand, or a parenthesised expression that is itself a
// concatenation. Then every "+" of the chain becomes "||": the server evaluates a mixed chain as text, or
// fails. Two plain columns added with nothing else in the chain stay "+" (their types are not known here).
#include "platform/db/SqlDialect.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/db/DbError.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/SqliteError.h"

namespace hq::db {
namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const std::set<std::string> kTextFunctions = {
    "ltrim",    "rtrim",   "trim",  "upper",     "lower",   "substring", "substr",    "left",
    "right",    "replace", "str",   "char",      "nchar",   "space",     "replicate", "reverse",
    "datename", "concat",  "stuff", "quotename", "hq_left", "hq_right",  "hq_replace"};
const std::set<std::string> kNullFunctions = {"isnull", "ifnull", "coalesce", "nullif"};
const std::set<std::string> kCharTypes = {"varchar", "nvarchar", "char", "nchar", "text", "ntext", "sysname"};
// Words after which a "+" is a sign, not an addition.
const std::set<std::string> kKeywords = {"select", "where", "and",    "or",     "not", "in",       "as",
                                         "on",     "then",  "else",   "when",   "is",  "like",     "between",
                                         "from",   "by",    "exists", "union",  "all", "distinct", "case",
                                         "having", "set",   "values", "return", "top", "with",     "join"};

enum class Target { Sqlite, PostgreSql };

constexpr std::size_t kMostNesting = 1000;

class Rewriter {
  public:
    Rewriter(std::string_view sql, Target target) : target_(target), tokens_(tokenizeSql(sql)) {
        for (size_t i = 0; i < tokens_.size(); ++i) {
            const auto k = tokens_[i].kind;
            if (k != SqlTokenKind::Space && k != SqlTokenKind::Comment) sig_.push_back(i);
        }
        match_.assign(sig_.size(), -1);
        std::vector<int> open;
        for (int p = 0; p < count(); ++p) {
            if (kind(p) == SqlTokenKind::Open) open.push_back(p);
            // The operand rules recurse once a level; no statement a database accepts nests this deep.
            if (open.size() > kMostNesting)
                throw DbError(kErrProvider, kSqliteSource,
                              "The SQL text is nested too deeply (more than " + std::to_string(kMostNesting) +
                                  " levels of parentheses).");
            if (kind(p) == SqlTokenKind::Close && !open.empty()) {
                match_[p] = open.back();
                match_[open.back()] = p;
                open.pop_back();
            }
        }
    }

    std::string run() {
        concatenation();  // before the function renames, which it does not need
        for (int p = 0; p < count(); ++p) functionCall(p);
        for (int p = 0; p < count(); ++p) top(p);
        for (int p = 0; p < count(); ++p) compactDate(p);
        // PostgreSQL folds unquoted names to lower case and the schema is created so; a quoted ([bracketed])
        // name is folded alike, so that it finds the same table or column as on the server. A quoted name
        // after "as" names a result column and keeps its spelling.
        if (target_ == Target::PostgreSql)
            for (int p = 0; p < count(); ++p)
                if (kind(p) == SqlTokenKind::QuotedName && word(p - 1) != "as")
                    tok(p).text = lowered(tok(p).text);
        std::string out;
        for (const auto& t : tokens_) out += t.text;
        return out;
    }

  private:
    int count() const { return static_cast<int>(sig_.size()); }
    SqlToken& tok(int p) { return tokens_[sig_[p]]; }
    SqlTokenKind kind(int p) const {
        return p >= 0 && p < count() ? tokens_[sig_[p]].kind : SqlTokenKind::Space;
    }
    std::string word(int p) const {
        return kind(p) == SqlTokenKind::Word ? lowered(tokens_[sig_[p]].text) : "";
    }
    bool isOp(int p, std::string_view op) const {
        return kind(p) == SqlTokenKind::Operator && tokens_[sig_[p]].text == op;
    }
    bool isCall(int p) const { return kind(p) == SqlTokenKind::Word && kind(p + 1) == SqlTokenKind::Open; }

    // ---- operands -------------------------------------------------------------------------------------

    // Whether the token at p ends an operand (so that a "+" after it adds or joins).
    bool endsOperand(int p) const {
        switch (kind(p)) {
            case SqlTokenKind::String:
            case SqlTokenKind::QuotedName:
            case SqlTokenKind::Number:
            case SqlTokenKind::Close:
                return true;
            case SqlTokenKind::Word:
                return !kKeywords.count(word(p));
            default:
                return false;
        }
    }

    // Last position of the operand that starts at p (signs, a dotted name, a call or a group).
    int operandEnd(int p) const {
        while (isOp(p, "-") || isOp(p, "+") || isOp(p, "~")) ++p;
        if (kind(p) == SqlTokenKind::Open) return match_[p] < 0 ? count() - 1 : match_[p];
        while (kind(p + 1) == SqlTokenKind::Dot) p += 2;
        if (isCall(p)) return match_[p + 1] < 0 ? count() - 1 : match_[p + 1];
        return p;
    }

    // First position of the operand that ends at p.
    int operandStart(int p) const {
        if (kind(p) == SqlTokenKind::Close && match_[p] >= 0) {
            const int open = match_[p];
            if (kind(open - 1) == SqlTokenKind::Word && !kKeywords.count(word(open - 1))) return open - 1;
            return open;
        }
        while (kind(p - 1) == SqlTokenKind::Dot && p >= 2) p -= 2;
        return p;
    }

    // Whether the operand [s, e] certainly yields text.
    bool textOperand(int s, int e) const {
        while (s < e && (isOp(s, "-") || isOp(s, "+"))) ++s;
        if (s == e) return kind(s) == SqlTokenKind::String;
        if (kind(s) == SqlTokenKind::Open && match_[s] == e) return textExpression(s + 1, e - 1);
        if (!isCall(s) || match_[s + 1] != e) return false;
        const std::string name = word(s);
        if (kTextFunctions.count(name)) return true;
        if (name == "cast") return kCharTypes.count(castType(s + 1)) > 0;
        if (name == "convert") return kCharTypes.count(word(s + 2)) > 0;
        if (kNullFunctions.count(name)) {
            for (auto [as, ae] : arguments(s + 1)) {
                if (textExpression(as, ae)) return true;
            }
        }
        return false;
    }

    // Whether [s, e] is one operand or a "+" chain holding a text operand.
    bool textExpression(int s, int e) const {
        int p = s;
        while (p <= e) {
            const int end = operandEnd(p);
            if (end > e) return false;
            if (textOperand(p, end)) return true;
            if (end == e) return false;
            if (!isOp(end + 1, "+")) return false;
            p = end + 2;
        }
        return false;
    }

    // Top-level argument ranges of the call whose "(" is at open.
    std::vector<std::pair<int, int>> arguments(int open) const {
        std::vector<std::pair<int, int>> args;
        const int close = match_[open];
        int start = open + 1;
        for (int p = open + 1; p <= close && close >= 0; ++p) {
            if (kind(p) == SqlTokenKind::Open && match_[p] > p) {
                p = match_[p];
                continue;
            }
            if (p == close || kind(p) == SqlTokenKind::Comma) {
                if (p > start) args.emplace_back(start, p - 1);
                start = p + 1;
            }
        }
        return args;
    }

    // The type word after the top-level "as" of cast( ... ).
    std::string castType(int open) const {
        int as = -1;
        for (int p = open + 1; p < match_[open]; ++p) {
            if (kind(p) == SqlTokenKind::Open && match_[p] > p)
                p = match_[p];
            else if (word(p) == "as")
                as = p;
        }
        return as < 0 ? "" : word(as + 1);
    }

    // ---- rules --------------------------------------------------------------------------------------

    void concatenation() {
        // Chains are keyed by the position just after their last operand, where the next "+" would stand.
        std::map<int, int> chainAt;
        std::vector<std::vector<int>> pluses;
        std::vector<bool> isText;
        for (int p = 1; p < count(); ++p) {
            if (!isOp(p, "+") || !endsOperand(p - 1)) continue;
            auto it = chainAt.find(p);
            int chain;
            if (it == chainAt.end()) {
                chain = static_cast<int>(pluses.size());
                pluses.emplace_back();
                isText.push_back(textOperand(operandStart(p - 1), p - 1));
            } else {
                chain = it->second;
                chainAt.erase(it);
            }
            const int end = operandEnd(p + 1);
            pluses[chain].push_back(p);
            if (textOperand(p + 1, end)) isText[chain] = true;
            chainAt[end + 1] = chain;
        }
        for (size_t c = 0; c < pluses.size(); ++c) {
            if (!isText[c]) continue;
            for (int p : pluses[c]) tok(p).text = "||";
        }
    }

    void functionCall(int p) {
        if (!isCall(p)) return;
        const std::string name = word(p);
        if (p > 0 && kind(p - 1) == SqlTokenKind::Dot) return;  // a qualified name is the user's own function
        if (name == "isnull")
            tok(p).text = target_ == Target::Sqlite ? "ifnull" : "coalesce";
        else if (name == "left" || name == "right" || name == "replace")
            tok(p).text = "hq_" + name;
        else if (name == "substring")
            tok(p).text = "substr";
        else if (name == "dateadd")
            dateAdd(p);
        else if (name == "cast")
            castTo(p + 1);
        else if (name == "convert")
            convertTo(p);
    }

    // DateAdd(year, n, d): the date part is a bare word the server reads as a keyword; pass it as text.
    void dateAdd(int p) {
        tok(p).text = "hq_dateadd";
        if (kind(p + 2) == SqlTokenKind::Word && kind(p + 3) == SqlTokenKind::Comma) {
            tok(p + 2).text = "'" + lowered(tok(p + 2).text) + "'";
        }
    }

    std::string targetType(const std::string& serverType) const {
        return target_ == Target::Sqlite ? sqliteType(serverType) : postgresType(serverType);
    }

    // The server's types as PostgreSQL names them; "" where the name is the same.
    static std::string postgresType(const std::string& serverType) {
        if (serverType == "nvarchar") return "varchar";
        if (serverType == "nchar") return "char";
        if (serverType == "ntext") return "text";
        if (serverType == "datetime" || serverType == "smalldatetime" || serverType == "datetime2")
            return "timestamp";
        if (serverType == "tinyint" || serverType == "bit") return "smallint";
        if (serverType == "float") return "double precision";
        if (serverType == "money" || serverType == "smallmoney") return "numeric";
        if (serverType == "uniqueidentifier") return "uuid";
        return "";
    }

    static std::string sqliteType(const std::string& serverType) {
        if (kCharTypes.count(serverType) || serverType == "uniqueidentifier" || serverType == "datetime" ||
            serverType == "smalldatetime" || serverType == "datetime2" || serverType == "date") {
            return "text";
        }
        if (serverType == "int" || serverType == "bigint" || serverType == "smallint" ||
            serverType == "tinyint" || serverType == "bit") {
            return "integer";
        }
        if (serverType == "float" || serverType == "real" || serverType == "money" ||
            serverType == "smallmoney") {
            return "real";
        }
        return "";
    }

    // cast(x as varchar(20)) -> cast(x as text): the length has no meaning to SQLite.
    void castTo(int open) {
        int as = -1;
        for (int p = open + 1; p < match_[open]; ++p) {
            if (kind(p) == SqlTokenKind::Open && match_[p] > p)
                p = match_[p];
            else if (word(p) == "as")
                as = p;
        }
        if (as < 0) return;
        const std::string type = targetType(word(as + 1));
        if (type.empty()) return;
        tok(as + 1).text = type;
        // A length means nothing to SQLite; PostgreSQL keeps it where the type still takes one.
        if (target_ == Target::PostgreSql && (type == "varchar" || type == "char")) return;
        if (kind(as + 2) == SqlTokenKind::Open && match_[as + 2] > 0) blank(as + 2, match_[as + 2]);
    }

    // convert(varchar(10), x) -> cast(x as text). A style argument has no SQLite form and is left to fail.
    void convertTo(int p) {
        const auto args = arguments(p + 1);
        if (args.size() != 2) return;
        std::string type = targetType(word(args[0].first));
        if (type.empty() && target_ == Target::PostgreSql) type = word(args[0].first);
        if (type.empty()) return;
        // convert(varchar(10), x): the length goes with the type on PostgreSQL.
        if (target_ == Target::PostgreSql && args[0].second > args[0].first) {
            for (int q = args[0].first + 1; q <= args[0].second; ++q) type += tok(q).text;
        }
        tok(p).text = "cast";
        blank(args[0].first, args[1].first - 1);  // the type and the comma
        tok(args[1].second).text += " as " + type;
    }

    // select [distinct] top N ... -> select [distinct] ... limit N, the limit closing that select.
    void top(int p) {
        if (word(p) != "top") return;
        const std::string before = word(p - 1);
        if (before != "select" && !((before == "distinct" || before == "all") && word(p - 2) == "select"))
            return;
        int last = p + 1;
        std::string n;
        if (kind(p + 1) == SqlTokenKind::Number) {
            n = tok(p + 1).text;
        } else if (kind(p + 1) == SqlTokenKind::Open && kind(p + 2) == SqlTokenKind::Number &&
                   kind(p + 3) == SqlTokenKind::Close) {
            n = tok(p + 2).text;
            last = p + 3;
        } else {
            return;
        }
        int end = last + 1;
        while (end < count() && kind(end) != SqlTokenKind::Close && !isOp(end, ";")) {
            if (kind(end) == SqlTokenKind::Open && match_[end] > end) end = match_[end];
            ++end;
        }
        blank(p, last);
        const size_t after = sig_[last] + 1;
        if (after < tokens_.size() && tokens_[after].kind == SqlTokenKind::Space) tokens_[after].text.clear();
        tok(end - 1).text += " limit " + n;
    }

    // '20260131' compared with a date: the server reads it as a date, the stored form is "YYYY-MM-DD".
    void compactDate(int p) {
        if (kind(p) != SqlTokenKind::String) return;
        const std::string& t = tok(p).text;
        if (t.size() != 10 || t.find_first_not_of("0123456789", 1) != 9) return;
        static const std::set<std::string> kRange = {"<", ">", "<=", ">="};
        auto isRange = [&](int q) {
            return kind(q) == SqlTokenKind::Operator && kRange.count(tokens_[sig_[q]].text);
        };
        const bool between = word(p - 1) == "between" || (word(p - 1) == "and" && word(p - 3) == "between");
        if (isRange(p - 1) || isRange(p + 1) || between) tok(p).text = "hq_isodate(" + t + ")";
    }

    // Empties tokens [from, to] and the blanks between them.
    void blank(int from, int to) {
        for (size_t i = sig_[from]; i <= sig_[to]; ++i) tokens_[i].text.clear();
    }

    Target target_;
    std::vector<SqlToken> tokens_;
    std::vector<size_t> sig_;  // positions of the tokens that are not blanks or comments
    std::vector<int> match_;   // matching parenthesis of each significant token, or -1
};

}  // namespace

std::string translateToSqlite(std::string_view serverSql) {
    return Rewriter(serverSql, Target::Sqlite).run();
}

std::string translateToPostgreSql(std::string_view serverSql) {
    return Rewriter(serverSql, Target::PostgreSql).run();
}

}  // namespace hq::db
