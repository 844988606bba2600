/*
 * Builds a report's column catalog and FROM clause from the database. The constructor takes either
 * the table path or the procedure path, and each source is probed with a statement that returns
 * its columns and no rows. On SQL Server a procedure file becomes a call to its installed
 * function; elsewhere its SELECT is wrapped in parentheses. procedureParameter later turns request
 * fields into typed values. The definition is held by reference and must outlive the DataSource.
 */
#include "platform/engine/DataSource.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/db/OdbcText.h"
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

// Accepts an optional minus and up to 18 digits with no leading zero, so the value fits a long
// long and reads back as written: "-12" passes, while "007", "" and "1.5" do not.
bool canonicalInteger(const std::string& s) {
    std::size_t i = s.size() > 1 && s[0] == '-' ? 1 : 0;
    if (i >= s.size() || s.size() - i > 18 || (s[i] == '0' && s.size() - i > 1)) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// Empty text gives Null for integer, real and date, and a parse failure of a declared type becomes
// a bad-parameter error naming the parameter; an undeclared type falls through to the last line.
db::Value convert(const std::string& text, const std::string& type, const std::string& name) {
    try {
        if (type == "text") return db::Value(text);
        if (type == "integer") return text.empty() ? db::Value() : db::Value(std::stoll(text));
        if (type == "real") return text.empty() ? db::Value() : db::Value(std::stod(text));
        if (type == "date") {
            // Procedure dates travel as yyyymmdd; the database keeps them as YYYY-MM-DD.
            if (text.empty()) return db::Value();
            // Needs exactly eight digits: "12345678" becomes "1234-56-78".
            if (text.size() != 8 || !canonicalInteger(text)) throw std::invalid_argument(text);
            return db::Value(text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2));
        }
    } catch (const std::exception&) {
        throw EngineError(kErrBadParameter,
                          "The value of parameter " + name + " is not a valid " + type + ".");
    }
    // Undeclared: "42" binds as a number, while "042" stays text.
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
    // Strips any mix of trailing blanks and semicolons: "SELECT 1 ;\n" becomes "SELECT 1".
    while (!sql.empty() && (std::isspace(static_cast<unsigned char>(sql.back())) || sql.back() == ';'))
        sql.pop_back();
    return sql;
}

// Compares lower-cased names and breaks ties with the plain comparison, so names that differ only
// in case still have a fixed order: b, A, a sort as A, a, b.
bool parameterOrder(const std::string& a, const std::string& b) {
    const auto lower = [](std::string s) {
        for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string la = lower(a), lb = lower(b);
    return la != lb ? la < lb : a < b;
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

// Tables are probed in the order the report lists them. The first joins nothing; each later one is
// joined LEFT when its join is "left" and INNER otherwise, with an ON condition only when one is
// given.
void DataSource::addTables(db::Connection& db, const std::filesystem::path& procedurePath) {
    for (const auto& t : definition_.source.tables) {
        std::string table, probe;
        if (t.procedure.empty()) {
            table = db.dialect().quoteIdentifier(t.table);
            probe = db.dialect().noRowsSelect(table);
        } else {
            const auto file = procedureFile(t.procedure, procedurePath);
            auto text = procedureText(db, t.procedure, withoutTerminator(readText(file)), file);
            table = std::move(text.from);
            // Off SQL Server the probe is the dialect's no-rows query over the parenthesised
            // SELECT, so the text is checked as it will stand in FROM.
            probe = db.dialect().kind() == db::DialectKind::SqlServer ? std::move(text.probe)
                                                                      : db.dialect().noRowsSelect(table);
        }
        std::vector<formula::CatalogColumn> columns;
        try {
            Statement stmt(db, probe);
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

std::filesystem::path DataSource::procedureFile(const std::string& name,
                                                const std::filesystem::path& procedurePath) const {
    const auto file = findNoCase(procedurePath, name + ".sql");
    if (file.empty()) badSource(definition_, "the procedure source '" + name + "' is not installed");
    return file;
}

DataSource::ProcedureText DataSource::procedureText(db::Connection& db, const std::string& name,
                                                    const std::string& sql,
                                                    const std::filesystem::path& file) const {
    const db::Dialect& dialect = db.dialect();
    // With no file (a report's own SQL) the SELECT is inlined even on SQL Server, and the probe is
    // the SELECT itself.
    if (dialect.kind() != db::DialectKind::SqlServer || file.empty()) {
        // The line break ends a comment on the SELECT's last line before the parenthesis.
        return {"(" + sql + "\n)", sql};
    }
    // The installed function is named as the source file and takes the file's parameters in the order of
    // their names (ignoring case), so that a change to the source that keeps its parameters keeps the
    // function's signature. Each argument is the parameter itself: the values bind by name as elsewhere.
    std::vector<std::string> parameters;
    // Empty marker names and repeats are dropped, so a parameter used twice in the SELECT is
    // passed once.
    for (const auto& marker : db::odbc::odbcMarkers(sql).names)
        if (!marker.empty() && std::find(parameters.begin(), parameters.end(), marker) == parameters.end())
            parameters.push_back(marker);
    std::sort(parameters.begin(), parameters.end(), parameterOrder);
    std::string stem = file.stem().string();
    // The file's stem names the function; the procedure name is used only when the stem is empty.
    if (stem.empty()) stem = name;
    const std::string function =
        dialect.quoteIdentifier(kServerFunctionSchema) + "." + dialect.quoteIdentifier(stem);
    std::string arguments, nulls;
    // For parameters a and b this gives function(a, b) as the FROM text, and a no-rows select of
    // function(NULL, NULL) as the probe, which needs no bound values.
    for (const auto& p : parameters) {
        arguments += (arguments.empty() ? "" : ", ") + p;
        nulls += nulls.empty() ? "NULL" : ", NULL";
    }
    return {function + "(" + arguments + ")", dialect.noRowsSelect(function + "(" + nulls + ")")};
}

void DataSource::addProcedure(db::Connection& db, const std::filesystem::path& procedurePath) {
    const auto& name = definition_.source.procedure;
    // A report's own SQL stands as it is written; a procedure source comes from its file.
    std::filesystem::path file;
    std::string sql = definition_.source.sql;
    // When the report carries its own SQL, file stays empty, which makes procedureText inline the
    // SELECT on every dialect.
    if (sql.empty()) {
        file = procedureFile(name, procedurePath);
        sql = readText(file);
    }
    const auto text = procedureText(db, name, withoutTerminator(sql), file);
    try {
        Statement stmt(db, text.probe);
        catalog_.add({name, true, columnsOf(stmt), definition_.source.aliases});
    } catch (const db::DbError& e) {
        if (db::isBusyOrTimeout(e.number())) throw;
        badSource(definition_, "procedure '" + name + "': " + e.description());
    }
    // Reached only after the probe succeeded, because a failed probe throws first.
    from_ = text.from + " AS " + db.dialect().quoteIdentifier(name);
}

db::Value DataSource::procedureParameter(const std::string& sqlName, const ParameterFields& fields) const {
    // Drops the SQL name's first character, so ":id" is tried as "@id" and then as "id"; a field
    // under neither name gives Null.
    std::string bare = sqlName.empty() ? sqlName : sqlName.substr(1);
    auto value = fields.value("@" + bare);
    // A report's own text field (a layout switch such as "strType") may steer what its source selects.
    if (!value) value = fields.value(bare);
    if (!value) return db::Value();
    std::string key = "@" + bare;
    // Only lower-case "@" keys in parameterTypes can match. A missing entry passes an empty type,
    // which convert treats as undeclared.
    for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto it = definition_.source.parameterTypes.find(key);
    return convert(*value, it == definition_.source.parameterTypes.end() ? "" : it->second, "@" + bare);
}

}  // namespace hq::engine
