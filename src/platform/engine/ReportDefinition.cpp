/*
 * Turns the text of a report file into a ReportDefinition and stops at the first fault with an
 * EngineError that names the file and a dotted place, such as "columns[2].width".
 * parseReportDefinition parses the JSON and then reads, in this order, the source, the columns,
 * and the groups, totals, sort and headings. Subtotals and totals are checked against columns that
 * are already stored, which is why columns come before them. A Reader holds only the file path and
 * gives typed lookups with fallbacks. SQL pieces are tokenized so that each stays one statement or
 * one condition.
 */
#include "platform/engine/ReportDefinition.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/db/SqlTokenizer.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/formula/Catalog.h"

namespace hq::engine {
namespace {

using nlohmann::json;

// A column wider than a line of text, or a page longer than a long report, is a typing error in the file.
constexpr int kMostWidth = 1000;
constexpr int kMostRowsPerPage = 10000;

// Gives the dotted place of a key for messages: an empty place gives the key alone, and "source"
// with "sql" gives "source.sql".
std::string member(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

// Lookups into the parsed JSON that throw through fail: a missing optional key gives the caller's
// fallback, and a present key of the wrong type is refused.
class Reader {
  public:
    explicit Reader(std::string path) : path_(std::move(path)) {}

    // Never returns, so a helper's result is only used once its checks have passed; the message
    // reads "Report file '<path>': <where>: <what>".
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw EngineError(kErrBadReportFile, "Report file '" + path_ + "': " + where + ": " + what);
    }

    const json& require(const json& object, const std::string& where, const char* key) const {
        if (!object.is_object()) fail(where, "an object is expected");
        const auto it = object.find(key);
        if (it == object.end()) fail(where.empty() ? "file" : where, std::string("'") + key + "' is missing");
        return *it;
    }

    // A missing key gives the fallback unless it is required, and a present key must be a string,
    // even an empty one. Callers chain fallbacks, so a column with no caption or name takes both
    // from its field.
    std::string text(const json& object, const std::string& where, const char* key, std::string fallback,
                     bool required = false) const {
        if (!object.is_object()) fail(where, "an object is expected");
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) fail(where.empty() ? "file" : where, std::string("'") + key + "' is missing");
            return fallback;
        }
        if (!it->is_string()) fail(member(where, key), "a text is expected");
        return it->get<std::string>();
    }

    // A missing key returns the fallback with no range check, which is how rowsPerPage keeps 0. A
    // present value must be a whole number in 1..most, so 12.5, "12", 0 and -3 are all refused.
    int number(const json& object, const std::string& where, const char* key, int fallback, int most) const {
        const auto it = object.find(key);
        if (it == object.end()) return fallback;
        // Read wide first: a value past the int range must be refused, not wrapped round into range.
        const bool whole = it->is_number_integer();
        // An unsigned value above the long long range is clamped to LLONG_MAX so that the range
        // check refuses it; a real takes 0 and is refused by the same check.
        const long long value = whole && it->is_number_unsigned() && it->get<unsigned long long>() > LLONG_MAX
                                    ? LLONG_MAX
                                    : (whole ? it->get<long long>() : 0);
        if (!whole || value < 1 || value > most)
            fail(member(where, key), "a whole number from 1 to " + std::to_string(most) + " is expected");
        return static_cast<int>(value);
    }

    // A missing list reads as one shared static empty array, so callers just loop over nothing; a
    // present value that is not a list is refused.
    const json& array(const json& object, const std::string& where, const char* key) const {
        static const json empty = json::array();
        const auto it = object.find(key);
        if (it == object.end()) return empty;
        if (!it->is_array()) fail(member(where, key), "a list is expected");
        return *it;
    }

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A condition of the file is set in parentheses inside the engine's own statement. A ";", a comment or a
// parenthesis that closes more than it opened would end that statement early or cut off the selection
// formula that follows it, so the records would no longer be limited as the file and the request say.
void checkSqlPiece(const Reader& r, const std::string& where, const std::string& sql, bool condition) {
    // depth counts parentheses that are open and not yet closed. It may never drop below zero and
    // must end at zero, so "(a) or (b)" passes and "a) or (b" fails at its first ')'. An empty
    // piece has no tokens and passes, which is how an absent sql or filter is accepted.
    int depth = 0;
    const auto tokens = db::tokenizeSql(sql);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto& t = tokens[i];
        if (t.kind == db::SqlTokenKind::Comment && condition) r.fail(where, "a comment is not allowed here");
        if (t.kind == db::SqlTokenKind::Operator && t.text == ";") {
            // In a statement a ';' passes only when nothing but spaces, comments or more ';'
            // follow it, so "SELECT a FROM t;" passes and "SELECT 1; SELECT 2" fails. In a
            // condition every ';' fails.
            bool last = true;
            for (std::size_t j = i + 1; j < tokens.size(); ++j)
                if (tokens[j].kind != db::SqlTokenKind::Space &&
                    tokens[j].kind != db::SqlTokenKind::Comment && tokens[j].text != ";")
                    last = false;
            if (condition || !last)
                r.fail(where, "one SQL " + std::string(condition ? "condition" : "statement") +
                                  " is expected: ';' is not allowed");
        }
        if (t.kind == db::SqlTokenKind::Open) ++depth;
        if (t.kind == db::SqlTokenKind::Close && --depth < 0) r.fail(where, "a ')' closes nothing");
    }
    if (depth > 0) r.fail(where, "a '(' is not closed");
}

std::string at(const std::string& list, std::size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

// Further names under which formulas may name a source or one of its tables.
std::vector<std::string> readAliases(const Reader& r, const json& object, const std::string& where) {
    std::vector<std::string> aliases;
    const auto it = object.find("aliases");
    // With no aliases member the list is empty; every entry must be a string, and entries are kept
    // in the given order, duplicates included.
    if (it == object.end()) return aliases;
    if (!it->is_array()) r.fail(where + ".aliases", "a list of names is expected");
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_string()) r.fail(at(where + ".aliases", i), "a name is expected");
        aliases.push_back((*it)[i].get<std::string>());
    }
    return aliases;
}

SourceDefinition readSource(const Reader& r, const json& root) {
    SourceDefinition s;
    // A missing source stops the read here; its procedure, sql and filter each default to empty
    // text.
    const json& src = r.require(root, "", "source");
    s.procedure = r.text(src, "source", "procedure", "");
    s.sql = r.text(src, "source", "sql", "");
    s.aliases = readAliases(r, src, "source");
    s.filter = r.text(src, "source", "filter", "");
    // The SQL is checked as one statement, which may end in ';', and the filter as one condition.
    checkSqlPiece(r, "source.sql", s.sql, false);
    checkSqlPiece(r, "source.filter", s.filter, true);
    if (const auto it = src.find("parameters"); it != src.end()) {
        if (!it->is_object()) r.fail("source.parameters", "an object is expected");
        for (const auto& [name, type] : it->items()) {
            const std::string t = type.is_string() ? type.get<std::string>() : "";
            // A type that is not a string reads as "" and so fails this check like any unknown
            // word.
            if (t != "integer" && t != "real" && t != "text" && t != "date")
                r.fail("source.parameters." + name, "integer, real, text or date is expected");
            // Names are stored in lower case, so "@Company" and "@company" share one entry and the
            // later one wins.
            std::string key = name;
            for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            s.parameterTypes[key] = t;
        }
    }
    // The first table takes no join and no on. Each later table defaults to an inner join and must
    // give an on condition, which is checked like the filter. table falls back to name, so
    // {"name":"Orders"} reads the table Orders.
    const json& tables = r.array(src, "source", "tables");
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const std::string where = at("source.tables", i);
        SourceTable t;
        t.name = r.text(tables[i], where, "name", "", true);
        t.table = r.text(tables[i], where, "table", t.name);
        t.aliases = readAliases(r, tables[i], where);
        t.procedure = r.text(tables[i], where, "procedure", "");
        if (i > 0) {
            t.join = r.text(tables[i], where, "join", "inner");
            if (t.join != "inner" && t.join != "left") r.fail(where + ".join", "inner or left is expected");
            t.on = r.text(tables[i], where, "on", "", true);
            checkSqlPiece(r, where + ".on", t.on, true);
        }
        s.tables.push_back(std::move(t));
    }
    // Exactly one of procedure and tables must be given: the comparison is true when neither is
    // set and when both are, and either case fails.
    if (s.procedure.empty() == s.tables.empty())
        r.fail("source", "either 'tables' or 'procedure' is expected, not both");
    return s;
}

void readColumns(const Reader& r, const json& root, ReportDefinition& def) {
    const json& columns = r.array(root, "", "columns");
    // A missing columns list reads as empty and fails here too, so a definition always holds at
    // least one column.
    if (columns.empty()) r.fail("columns", "at least one column is expected");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string where = at("columns", i);
        ColumnDefinition c;
        c.field = r.text(columns[i], where, "field", "", true);
        c.name = r.text(columns[i], where, "name", c.field);
        c.caption = r.text(columns[i], where, "caption", c.name);
        c.width = r.number(columns[i], where, "width", 12, kMostWidth);
        c.format = r.text(columns[i], where, "format", "text");
        if (c.format != "text" && c.format != "integer" && c.format != "number" && c.format != "date" &&
            c.format != "id")
            r.fail(where + ".format", "text, integer, number, date or id is expected");
        // The default alignment follows the format: integer, number and id go right, and text and
        // date go left.
        c.align =
            r.text(columns[i], where, "align",
                   c.format == "integer" || c.format == "number" || c.format == "id" ? "right" : "left");
        if (c.align != "left" && c.align != "right" && c.align != "center")
            r.fail(where + ".align", "left, right or center is expected");
        if (const auto it = columns[i].find("exchange"); it != columns[i].end()) {
            if (!it->is_boolean()) r.fail(where + ".exchange", "true or false is expected");
            c.exchange = it->get<bool>();
        }
        // This check runs before push_back, so a column never meets itself; column() ignores case,
        // so "Total" after "total" fails as used twice.
        if (def.column(c.name) != nullptr) r.fail(where + ".name", "'" + c.name + "' is used twice");
        def.columns.push_back(std::move(c));
    }
}

void checkColumn(const Reader& r, const ReportDefinition& def, const std::string& where,
                 const std::string& name) {
    if (def.column(name) == nullptr) r.fail(where, "no column is named '" + name + "'");
}

// Runs after readColumns because subtotals and totals must name a stored column; group and sort
// fields are read as text without that check.
void readLayout(const Reader& r, const json& root, ReportDefinition& def) {
    const json& groups = r.array(root, "", "groups");
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::string where = at("groups", i);
        GroupDefinition g;
        g.field = r.text(groups[i], where, "field", "", true);
        g.header = r.text(groups[i], where, "header", "{value}");
        g.footer = r.text(groups[i], where, "footer", "");
        const json& subs = r.array(groups[i], where, "subtotals");
        for (std::size_t k = 0; k < subs.size(); ++k) {
            if (!subs[k].is_string()) r.fail(at(where + ".subtotals", k), "a column name is expected");
            // A subtotal is stored as written in the file, not in the spelling of the column it
            // matched.
            checkColumn(r, def, at(where + ".subtotals", k), subs[k].get<std::string>());
            g.subtotals.push_back(subs[k].get<std::string>());
        }
        def.groups.push_back(std::move(g));
    }
    const json& totals = r.array(root, "", "totals");
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const std::string where = at("totals", i);
        TotalDefinition t;
        t.column = r.text(totals[i], where, "column", "", true);
        checkColumn(r, def, where + ".column", t.column);
        t.function = r.text(totals[i], where, "function", "sum");
        if (t.function != "sum" && t.function != "count")
            r.fail(where + ".function", "sum or count is expected");
        def.totals.push_back(std::move(t));
    }
    const json& sort = r.array(root, "", "sort");
    for (std::size_t i = 0; i < sort.size(); ++i) {
        const std::string where = at("sort", i);
        SortDefinition s;
        s.field = r.text(sort[i], where, "field", "", true);
        const std::string order = r.text(sort[i], where, "order", "ascending");
        if (order != "ascending" && order != "descending")
            r.fail(where + ".order", "ascending or descending is expected");
        s.descending = order == "descending";
        def.sort.push_back(std::move(s));
    }
    const json& headings = r.array(root, "", "headings");
    for (std::size_t i = 0; i < headings.size(); ++i) {
        if (!headings[i].is_string()) r.fail(at("headings", i), "a text is expected");
        def.headings.push_back(headings[i].get<std::string>());
    }
}

std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

const ColumnDefinition* ReportDefinition::column(const std::string& name) const {
    for (const auto& c : columns)
        if (formula::equalsNoCase(c.name, name)) return &c;
    return nullptr;
}

ReportDefinition parseReportDefinition(const std::string& text, const std::string& path) {
    Reader r(path);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser's byte is moved back one before conversion unless it is 0, so the unsigned
        // subtraction cannot wrap.
        r.fail(lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1), "the file is not valid JSON");
    }
    // Valid JSON that is not an object, such as an array or a number, is refused at the start of
    // the file.
    if (!root.is_object()) r.fail("line 1, column 1", "the file must hold one JSON object");
    ReportDefinition def;
    def.path = path;
    def.title = r.text(root, "", "title", "");
    def.source = readSource(r, root);
    readColumns(r, root, def);
    readLayout(r, root, def);
    def.exchangeRateParameter = r.text(root, "", "exchangeRate", "");
    // When rowsPerPage is absent it stays 0; a given value must lie in 1..10000.
    def.rowsPerPage = r.number(root, "", "rowsPerPage", 0, kMostRowsPerPage);
    return def;
}

}  // namespace hq::engine
