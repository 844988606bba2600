#include "platform/db/Dialect.h"

#include "platform/db/SqlDialect.h"

namespace hq::db {

std::string Dialect::quoteIdentifier(std::string_view name) const {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

namespace {

// Text columns of the SQLite schema are declared COLLATE NOCASE; a parameter compared with an expression
// that carries no collation (a computed column) gets it explicitly.
class SqliteDialect final : public Dialect {
  public:
    DialectKind kind() const override { return DialectKind::Sqlite; }
    const char* name() const override { return "SQLite"; }
    std::string translate(std::string_view serverSql) const override { return translateToSqlite(serverSql); }
    std::string textOperand(const std::string& sql) const override { return sql + " COLLATE NOCASE"; }
    std::string textColumn(const std::string& sql) const override { return sql; }
    std::string textInTested(const std::string& sql) const override { return sql + " COLLATE NOCASE"; }
    std::string textInMember(const std::string& sql) const override { return sql; }
    // Dates are kept as yyyy-mm-dd text.
    std::string dateLiteral(const std::string& iso) const override { return "'" + iso + "'"; }
    std::string pageClause(const std::string& limit, const std::string& offset, bool) const override {
        return " LIMIT " + limit + " OFFSET " + offset;
    }
    std::string noRowsSelect(const std::string& fromBody) const override {
        return "SELECT * FROM " + fromBody + " LIMIT 0";
    }
};

// The schema on PostgreSQL (db/postgresql/schema.sql) declares the suite's text columns citext, so the
// server texts compare, sort, group and LIKE without regard to case as on SQL Server, untouched. What the
// engine emits casts both sides of a text comparison to citext, so that computed texts (a procedure's
// columns, concatenations) compare the same way. Names are created unquoted, hence in lower case.
class PostgreSqlDialect final : public Dialect {
  public:
    DialectKind kind() const override { return DialectKind::PostgreSql; }
    const char* name() const override { return "PostgreSQL"; }
    std::string translate(std::string_view serverSql) const override {
        return translateToPostgreSql(serverSql);
    }
    std::string quoteIdentifier(std::string_view name) const override {
        std::string folded(name);
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
        return Dialect::quoteIdentifier(folded);
    }
    std::string textOperand(const std::string& sql) const override { return "CAST(" + sql + " AS citext)"; }
    std::string textColumn(const std::string& sql) const override { return "CAST(" + sql + " AS citext)"; }
    std::string textInTested(const std::string& sql) const override { return "CAST(" + sql + " AS citext)"; }
    std::string textInMember(const std::string& sql) const override { return "CAST(" + sql + " AS citext)"; }
    // The schema keeps dates as yyyy-mm-dd text there too, so both databases give the same values.
    std::string dateLiteral(const std::string& iso) const override { return "'" + iso + "'"; }
    std::string pageClause(const std::string& limit, const std::string& offset, bool) const override {
        return " LIMIT " + limit + " OFFSET " + offset;
    }
    // A sub-select in FROM needs a name on PostgreSQL.
    std::string noRowsSelect(const std::string& fromBody) const override {
        return "SELECT * FROM " + fromBody + (fromBody.rfind('(', 0) == 0 ? " AS hq_columns" : "") +
               " LIMIT 0";
    }
};

// The suite's texts are SQL Server's own and pass through unchanged; the server's default collation
// already compares text without regard to case.
class SqlServerDialect final : public Dialect {
  public:
    DialectKind kind() const override { return DialectKind::SqlServer; }
    const char* name() const override { return "SQL Server"; }
    std::string translate(std::string_view serverSql) const override { return std::string(serverSql); }
    std::string textOperand(const std::string& sql) const override { return sql; }
    std::string textColumn(const std::string& sql) const override { return sql; }
    std::string textInTested(const std::string& sql) const override { return sql; }
    std::string textInMember(const std::string& sql) const override { return sql; }
    // yyyymmdd is read as a date whatever the session's language and date format.
    std::string dateLiteral(const std::string& iso) const override {
        std::string compact;
        for (char c : iso)
            if (c != '-') compact += c;
        return "'" + compact + "'";
    }
    std::string pageClause(const std::string& limit, const std::string& offset,
                           bool hasOrderBy) const override {
        // OFFSET .. FETCH needs an ORDER BY; without one the order is the server's, as it is elsewhere.
        return std::string(hasOrderBy ? "" : " ORDER BY (SELECT NULL)") + " OFFSET " + offset +
               " ROWS FETCH NEXT " + limit + " ROWS ONLY";
    }
    std::string noRowsSelect(const std::string& fromBody) const override {
        return "SELECT TOP 0 * FROM " + fromBody + (fromBody.rfind('(', 0) == 0 ? " AS hq_columns" : "");
    }
};

}  // namespace

const Dialect& sqliteDialect() {
    static const SqliteDialect dialect;
    return dialect;
}

const Dialect& postgreSqlDialect() {
    static const PostgreSqlDialect dialect;
    return dialect;
}

const Dialect& sqlServerDialect() {
    static const SqlServerDialect dialect;
    return dialect;
}

}  // namespace hq::db
