/*
 * Compiles one report definition and its parameters into the SQL of a run. The constructor binds
 * every column, group and sort field once into columnSql_, groupSql_ and orderSql_, and compiles
 * the selection formula into where_. selectSql wraps any select list with the source, the
 * definition's filter and that condition; prepare binds the named parameters those pieces use.
 * count and summary step their single aggregate row themselves, while rows and groupTotals hand
 * back unstepped statements.
 */
#include "platform/engine/ReportQuery.h"

#include "platform/engine/EngineError.h"
#include "platform/engine/formula/Binder.h"
#include "platform/engine/formula/FormulaCompiler.h"
#include "platform/engine/formula/FormulaError.h"
#include "platform/engine/formula/ParsedExpr.h"

namespace hq::engine {
namespace {

// There is no rate unless the definition names a rate parameter whose value holds more than
// spaces. stod skips leading blanks, and used marks where the number stopped, so "  0.9 " gives
// 0.9 while "0.9x" is refused. The invalid_argument thrown for trailing text lands in the same
// catch and becomes kErrBadParameter.
std::optional<double> exchangeRate(const ReportDefinition& def, const ParameterFields& fields) {
    if (def.exchangeRateParameter.empty()) return std::nullopt;
    const auto text = fields.value(def.exchangeRateParameter);
    if (!text || text->find_first_not_of(' ') == std::string::npos) return std::nullopt;
    try {
        std::size_t used = 0;
        const double rate = std::stod(*text, &used);
        if (text->find_first_not_of(' ', used) != std::string::npos) throw std::invalid_argument(*text);
        return rate;
    } catch (const std::exception&) {
        throw EngineError(kErrBadParameter, "The exchange rate '" + *text + "' is not a number.");
    }
}

}  // namespace

ReportQuery::ReportQuery(std::shared_ptr<db::Connection> db, ReportDefinition definition,
                         ParameterFields parameters, const std::string& selectionFormula,
                         const std::filesystem::path& procedurePath)
    : db_(std::move(db)), definition_(std::move(definition)), parameters_(std::move(parameters)) {
    source_ = std::make_unique<DataSource>(*db_, definition_, procedurePath);
    rate_ = exchangeRate(definition_, parameters_);
    for (std::size_t i = 0; i < definition_.columns.size(); ++i) {
        const auto& c = definition_.columns[i];
        std::string sql = fieldSql(c.field, "columns[" + std::to_string(i) + "].field");
        // Exchange columns are multiplied by :_rate only when a rate was given; without one their
        // SQL is left as is.
        if (c.exchange && rate_) sql = "(" + sql + " * :_rate)";
        columnSql_.push_back(sql);
    }
    for (std::size_t i = 0; i < definition_.groups.size(); ++i) {
        groupSql_.push_back(fieldSql(definition_.groups[i].field, "groups[" + std::to_string(i) + "].field"));
        // Groups come first in ORDER BY, so rows arrive grouped, and the sort fields follow:
        // groups g0 and g1 with sort s descending give "g0, g1, s DESC".
        orderSql_ += (orderSql_.empty() ? "" : ", ") + groupSql_.back();
    }
    for (std::size_t i = 0; i < definition_.sort.size(); ++i) {
        const auto& s = definition_.sort[i];
        orderSql_ += (orderSql_.empty() ? "" : ", ") +
                     fieldSql(s.field, "sort[" + std::to_string(i) + "].field") +
                     (s.descending ? " DESC" : "");
    }
    try {
        where_ = formula::FormulaCompiler(source_->catalog(), db_->dialect()).compile(selectionFormula);
    } catch (const formula::FormulaError& e) {
        throw EngineError(kErrBadFormula, std::string("Error in the record selection formula: ") + e.what());
    }
}

std::string ReportQuery::fieldSql(const std::string& reference, const std::string& where) const {
    try {
        const auto parsed = formula::parseFieldReference(reference);
        return formula::columnSql(*formula::bindField(*parsed, source_->catalog()), db_->dialect());
    } catch (const formula::FormulaError& e) {
        // The location, such as columns[2].field, tells which entry of the report file failed to
        // bind.
        throw EngineError(kErrBadReportFile,
                          "Report file '" + definition_.path + "': " + where + ": " + e.what());
    }
}

std::string ReportQuery::selectSql(const std::string& list) const {
    std::string sql = "SELECT " + list + " FROM " + source_->fromSql();
    const std::string& filter = definition_.source.filter;
    // Both parts are parenthesized when both exist, so an OR in either cannot escape the AND:
    // filter a OR b with condition c gives WHERE (a OR b) AND (c).
    if (!filter.empty() && !where_.sql.empty())
        sql += " WHERE (" + filter + ") AND (" + where_.sql + ")";
    else if (!filter.empty())
        sql += " WHERE (" + filter + ")";
    else if (!where_.sql.empty())
        sql += " WHERE " + where_.sql;
    return sql;
}

std::unique_ptr<Statement> ReportQuery::prepare(const std::string& sql, long offset, long limit) const {
    auto stmt = std::make_unique<Statement>(*db_, sql);
    // Names are tried in order: the reserved :_rate, :_limit and :_offset, then the selection
    // formula's parameters, then the data source's procedure parameters. A reserved name therefore
    // wins over a formula parameter of the same spelling. The callback runs inside bindAll, while
    // offset and limit are still in scope.
    stmt->bindAll([&](const std::string& name) -> db::Value {
        if (name == ":_rate") return rate_ ? db::Value(*rate_) : db::Value(1.0);
        if (name == ":_limit") return db::Value(static_cast<long long>(limit));
        if (name == ":_offset") return db::Value(static_cast<long long>(offset));
        for (const auto& [n, v] : where_.parameters)
            if (n == name) return v;
        return source_->procedureParameter(name, parameters_);
    });
    return stmt;
}

long ReportQuery::count() const {
    // An aggregate without GROUP BY yields one row, so a single step reads the count.
    auto stmt = prepare(selectSql("count(*)"));
    stmt->step();
    return static_cast<long>(stmt->value(0).toInt());
}

std::unique_ptr<Statement> ReportQuery::rows(long offset, long limit) const {
    std::string list;
    for (const auto& c : columnSql_) list += (list.empty() ? "" : ", ") + c;
    // Group keys follow the columns, so the key of group i sits at index columns.size() + i.
    for (const auto& g : groupSql_) list += ", " + g;
    std::string sql = selectSql(list);
    if (!orderSql_.empty()) sql += " ORDER BY " + orderSql_;
    // The dialect's paging clause is added only when limit >= 0, and it is told whether the query
    // is ordered.
    if (limit >= 0) sql += db_->dialect().pageClause(":_limit", ":_offset", !orderSql_.empty());
    return prepare(sql, offset, limit);
}

std::string ReportQuery::totalsList() const {
    std::string list;
    for (const auto& t : definition_.totals) {
        const auto* column = definition_.column(t.column);
        // columnSql_ was built in the order of definition_.columns, so the found column's offset
        // into that vector picks its SQL. A total with function count becomes count(...); any
        // other function becomes sum(...).
        const auto& sql = columnSql_[static_cast<std::size_t>(column - definition_.columns.data())];
        list +=
            std::string(list.empty() ? "" : ", ") + (t.function == "count" ? "count(" : "sum(") + sql + ")";
    }
    return list;
}

std::unique_ptr<Statement> ReportQuery::groupTotals(std::size_t level) const {
    std::string keys;
    // Example: level 1 with one subtotal column c gives keys "g0, g1", the list "g0, g1, sum(c)"
    // and GROUP BY g0, g1, so one row per distinct pair.
    for (std::size_t i = 0; i <= level; ++i) keys += (keys.empty() ? "" : ", ") + groupSql_[i];
    std::string list = keys;
    for (const auto& name : definition_.groups[level].subtotals) {
        const auto* column = definition_.column(name);
        list += ", sum(" + columnSql_[static_cast<std::size_t>(column - definition_.columns.data())] + ")";
    }
    return prepare(selectSql(list) + " GROUP BY " + keys);
}

std::string ReportQuery::magnitudesList(std::vector<std::size_t>& asked) const {
    std::string list;
    for (std::size_t i = 0; i < definition_.columns.size(); ++i) {
        const auto& c = definition_.columns[i];
        if (c.format != "number" && c.format != "integer") continue;
        bool summed = false;
        for (const auto& t : definition_.totals) summed |= t.column == c.name && t.function != "count";
        for (const auto& g : definition_.groups)
            for (const auto& s : g.subtotals) summed |= s == c.name;
        // A summed column can print a total as large as the sum of its absolute values; an
        // unsummed one prints no more than its largest absolute value. Values 3 and -5 give 8 and
        // 5.
        list +=
            std::string(list.empty() ? "" : ", ") + (summed ? "sum(abs(" : "max(abs(") + columnSql_[i] + "))";
        asked.push_back(i);
    }
    return list;
}

ReportQuery::Summary ReportQuery::summary() const {
    Summary out;
    out.magnitudes.assign(definition_.columns.size(), 0.0);
    std::vector<std::size_t> asked;
    std::string list = "count(*)";
    if (const auto totals = totalsList(); !totals.empty()) list += ", " + totals;
    if (const auto magnitudes = magnitudesList(asked); !magnitudes.empty()) list += ", " + magnitudes;
    auto stmt = prepare(selectSql(list));
    // With no row, the result keeps count 0, no totals and every magnitude at 0.
    if (!stmt->step()) return out;
    out.count = static_cast<long>(stmt->value(0).toInt());
    // Values arrive in list order: count, then the totals, then the magnitudes. at walks that
    // order, and asked maps each magnitude back to its column index.
    int at = 1;
    for (std::size_t t = 0; t < definition_.totals.size(); ++t) out.totals.push_back(stmt->value(at++));
    for (const auto column : asked) {
        const auto v = stmt->value(at++);
        // sum or max over no rows is NULL and is read as 0.
        out.magnitudes[column] = v.isNull() ? 0.0 : v.toDouble();
    }
    return out;
}

}  // namespace hq::engine
