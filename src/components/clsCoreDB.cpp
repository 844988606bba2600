/*
 * Builds the data-access component's select texts and reads single fields with them. composeSelect
 * splices a caller's condition into strTableName, finding existing where, group by and order by
 * clauses with a scan that skips quoted text and anything inside parentheses. fnreturnfield sends
 * the result through the component's connection and returns the first row's first column.
 */
#include "components/clsCoreDB.h"

#include <cctype>

#include "platform/db/DbError.h"

namespace hq::components {
namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Position of a keyword at nesting depth 0 and outside quotes, or npos. Keywords must stand as words.
size_t findTopLevel(std::string_view text, std::string_view keyword) {
    // Matching runs on a lower-cased copy of equal length, so keywords match in any case and
    // positions map straight back to the original text.
    const std::string low = lowered(text);
    int depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < low.size(); ++i) {
        const char c = low[i];
        // A doubled quote inside a literal toggles twice, leaving the quoted state as it was.
        if (c == '\'') quoted = !quoted;
        if (quoted) continue;
        if (c == '(') ++depth;
        if (c == ')') --depth;
        // Only depth 0 counts, so a where inside a subquery is not taken for the outer one.
        if (depth != 0 || low.compare(i, keyword.size(), keyword) != 0) continue;
        // Keywords must stand alone: "somewhere" holds "where", but the preceding 'e' is
        // alphanumeric, so it does not match.
        const bool startOk = i == 0 || !std::isalnum(static_cast<unsigned char>(low[i - 1]));
        const size_t end = i + keyword.size();
        const bool endOk = end >= low.size() || !std::isalnum(static_cast<unsigned char>(low[end]));
        if (startOk && endOk) return i;
    }
    return std::string_view::npos;
}

}  // namespace

std::string clsCoreDB::composeSelect(std::string_view fields, std::string_view condition) const {
    std::string table = strTableName;
    std::string tail;
    if (!condition.empty()) {
        // The earlier clause is the cut point, and npos is the largest size_t, so min picks
        // whichever was found; "t group by a order by b" cuts at "group by".
        size_t cut = std::min(findTopLevel(table, "group by"), findTopLevel(table, "order by"));
        if (cut != std::string::npos) {
            tail = " " + table.substr(cut);
            table = table.substr(0, cut);
            while (!table.empty() && table.back() == ' ') table.pop_back();
        }
        // The where test runs on the text before the cut: "t where a=1 order by b" with "c=2"
        // gives "t where a=1 and c=2 order by b".
        table += findTopLevel(table, "where") != std::string::npos ? " and " : " where ";
        table += condition;
    }
    // With no condition the table text goes out unchanged and the tail is empty.
    return "select " + std::string(fields) + " from " + table + tail;
}

db::Value clsCoreDB::fnreturnfield(std::string_view field, std::string_view condition) {
    // A missing connection throws a closed-connection error instead of dereferencing null.
    if (!adocon)
        throw db::DbError(db::kErrClosedConnection, "CoreKit.clsCoreDB", "The connection is not set.");
    auto rs = adocon->execute(composeSelect(field, condition));
    // An empty result gives a default Value; only the first column of the first row is returned.
    if (rs->eof()) return {};
    return rs->field(0);
}

}  // namespace hq::components
