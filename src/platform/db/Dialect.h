#pragma once
// What differs between the database systems the module reads: how the suite's server SQL texts are
// translated, and how the report engine and its formula compiler spell what they emit. One object per
// system, handed out by the connection; nothing above the access layer asks which system it is on.
#include <string>
#include <string_view>

namespace hq::db {

enum class DialectKind { Sqlite, PostgreSql, SqlServer };

class Dialect {
  public:
    virtual ~Dialect() = default;

    virtual DialectKind kind() const = 0;
    virtual const char* name() const = 0;

    // The suite's server SQL (written for SQL Server) as this system runs it. Literals never change.
    virtual std::string translate(std::string_view serverSql) const = 0;

    // "name" with embedded quotes doubled: every supported system reads double-quoted names (SQL Server
    // through ODBC runs with QUOTED_IDENTIFIER on).
    virtual std::string quoteIdentifier(std::string_view name) const;

    // Text comparisons are case-insensitive on every system, as the suite's server collation makes them.
    // A text parameter or literal on one side of a comparison:
    virtual std::string textOperand(const std::string& sql) const = 0;
    // A text column (or other expression) compared with one:
    virtual std::string textColumn(const std::string& sql) const = 0;
    // The tested side of "x IN (texts)" and each text member of the list:
    virtual std::string textInTested(const std::string& sql) const = 0;
    virtual std::string textInMember(const std::string& sql) const = 0;
    // A date constant (ISO yyyy-mm-dd) compared with a date column.
    virtual std::string dateLiteral(const std::string& iso) const = 0;

    // A clause that limits the rows of an ordered SELECT to those named parameters (":_limit" rows after
    // ":_offset"). orderBy is empty when the SELECT has no ORDER BY.
    virtual std::string pageClause(const std::string& limitParam, const std::string& offsetParam,
                                   bool hasOrderBy) const = 0;
    // A SELECT of every column of FROM_BODY that returns no row (used to learn the column names and types).
    virtual std::string noRowsSelect(const std::string& fromBody) const = 0;
};

const Dialect& sqliteDialect();
const Dialect& postgreSqlDialect();
const Dialect& sqlServerDialect();

}  // namespace hq::db
