#include "platform/engine/DataSource.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/engine/EngineError.h"
#include "platform/engine/ReportFileLocator.h"
#include "platform/engine/Statement.h"
#include "platform/engine/formula/SqlEmitter.h"

namespace hq::engine {
namespace {


std::vector<formula::CatalogColumn> columnsOf(Statement& stmt) {
    std::vector<formula::CatalogColumn> columns;
    for (int i = 0; i < stmt.columnCount(); ++i)
        columns.push_back({stmt.columnName(i), formula::typeFromDeclared(stmt.declaredType(i))});
    return columns;
}

[[noreturn]] void badSource(const ReportDefinition& def, const std::string& what) {
    throw EngineError(kErrBadReportFile, "Report file '" + def.path + "': source: " + what);
}

bool canonicalInteger(const std::string& s) {
    std::size_t i = s.size() > 1 && s[0] == '-' ? 1 : 0;
    if (i >= s.size() || s.size() - i > 18 || (s[i] == '0' && s.size() - i > 1)) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

db::Value convert(const std::string& text, const std::string& type, const std::string& name) {
    try {
        if (type == "text") return db::Value(text);
        if (type == "integer") return text.empty() ? db::Value() : db::Value(std::stoll(text));
        if (type == "real") return text.empty() ? db::Value() : db::Value(std::stod(text));
        if (type == "date") {
            // Procedure dates travel as yyyymmdd; the database keeps them as YYYY-MM-DD.
            if (text.empty()) return db::Value();
            if (text.size() != 8 || !canonicalInteger(text)) throw std::invalid_argument(text);
            return db::Value(text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2));
        }
    } catch (const std::exception&) {
        throw EngineError(kErrBadParameter,
                          "The value of parameter " + name + " is not a valid " + type + ".");
    }
    return canonicalInteger(text) ? db::Value(std::stoll(text)) : db::Value(text);
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A procedure's SELECT sits inside our own query: a trailing ";" would end it early.
std::string withoutTerminator(std::string sql) {
    while (!sql.empty() && (std::isspace(static_cast<unsigned char>(sql.back())) || sql.back() == ';'))
        sql.pop_back();
    return sql;
}

}  // namespace

DataSource::DataSource(db::Connection& db, const ReportDefinition& definition,
                       const std::filesystem::path& procedurePath)
    : definition_(definition) {
    if (definition.source.procedure.empty()) {
        addTables(db, procedurePath);
    } else {
        addProcedure(db, procedurePath);
    }
}

void DataSource::addTables(db::Connection& db, const std::filesystem::path& procedurePath) {
    for (const auto& t : definition_.source.tables) {
        const std::string table = t.procedure.empty()
                                      ? db.dialect().quoteIdentifier(t.table)
                                      : "(" + withoutTerminator(procedureSql(t.procedure, procedurePath)) + "\n)";
        std::vector<formula::CatalogColumn> columns;
        try {
            Statement stmt(db, db.dialect().noRowsSelect(table));
            columns = columnsOf(stmt);
        } catch (const db::DbError& e) {
            if (db::isBusyOrTimeout(e.number())) throw;  // the database's state, not the file's fault
            const std::string& what = t.procedure.empty() ? t.table : t.procedure;
            badSource(definition_, "table '" + what + "': " + e.description());
        }
        catalog_.add({t.name, false, std::move(columns), t.aliases});
        if (!from_.empty()) from_ += t.join == "left" ? " LEFT JOIN " : " INNER JOIN ";
        from_ += table + " AS " + db.dialect().quoteIdentifier(t.name);
        if (!t.on.empty()) from_ += " ON (" + t.on + ")";
    }
}

std::string DataSource::procedureSql(const std::string& name, const std::filesystem::path& procedurePath) const {
    const auto file = findNoCase(procedurePath, name + ".sql");
    if (file.empty()) badSource(definition_, "the procedure source '" + name + "' is not installed");
    return readText(file);
}

void DataSource::addProcedure(db::Connection& db, const std::filesystem::path& procedurePath) {
    const auto& name = definition_.source.procedure;
    std::string sql = definition_.source.sql;
    if (sql.empty()) sql = procedureSql(name, procedurePath);
    sql = withoutTerminator(sql);
    try {
        Statement stmt(db, sql);
        catalog_.add({name, true, columnsOf(stmt), definition_.source.aliases});
    } catch (const db::DbError& e) {
        if (db::isBusyOrTimeout(e.number())) throw;
        badSource(definition_, "procedure '" + name + "': " + e.description());
    }
    // The line break ends a comment on the SELECT's last line before the parenthesis.
    from_ = "(" + sql + "\n) AS " + db.dialect().quoteIdentifier(name);
}

db::Value DataSource::procedureParameter(const std::string& sqlName, const ParameterFields& fields) const {
    std::string bare = sqlName.empty() ? sqlName : sqlName.substr(1);
    auto value = fields.value("@" + bare);
    // A report's own text field (a layout switch such as "strType") may steer what its source selects.
    if (!value) value = fields.value(bare);
    if (!value) return db::Value();
    std::string key = "@" + bare;
    for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto it = definition_.source.parameterTypes.find(key);
    return convert(*value, it == definition_.source.parameterTypes.end() ? "" : it->second, "@" + bare);
}

}  // namespace hq::engine
