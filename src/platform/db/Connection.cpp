/*
 * Gives the base Connection its closed behaviour and picks a backend from a login target. Every
 * operation here calls requireOpen first, so on a base object, whose isOpen is false, each one
 * fails with kErrClosedConnection. An open backend that lacks an override gets kErrProvider
 * instead. execute translates server-dialect SQL and passes it to executeNative, and scalar is
 * built on execute.
 */
#include "platform/db/Connection.h"

#include <cctype>

#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerLoading.h"
#include "platform/db/SqliteError.h"
#ifdef HQ_WITH_ODBC
#include "platform/db/odbc/OdbcConnection.h"
#endif

namespace hq::db {

Connection::Connection() = default;
Connection::~Connection() = default;

void Connection::requireOpen() const {
    if (!isOpen()) {
        throw DbError(kErrClosedConnection, kSqliteSource,
                      "The operation is not allowed: the connection to the database is not open.");
    }
}

std::unique_ptr<Recordset> Connection::execute(std::string_view sql, CursorType cursor,
                                               const std::vector<Value>& params) {
    requireOpen();
    // The backend only ever receives SQL in its own dialect, because translation happens before
    // the call.
    return executeNative(dialect().translate(sql), cursor, params);
}

std::unique_ptr<Recordset> Connection::executeNative(std::string_view, CursorType,
                                                     const std::vector<Value>&) {
    requireOpen();
    throw DbError(kErrProvider, kSqliteSource, "The connection cannot run queries.");
}

std::unique_ptr<Statement> Connection::prepare(std::string_view) {
    requireOpen();
    throw DbError(kErrProvider, kSqliteSource, "The connection cannot prepare statements.");
}

void Connection::callProcedure(const std::string& name, std::vector<Parameter>&) {
    requireOpen();
    throw DbError(kErrProvider, kSqliteSource, "Could not find stored procedure '" + name + "'.");
}

Value Connection::scalar(std::string_view sql, const std::vector<Value>& params) {
    auto rs = execute(sql, CursorType::ForwardOnly, params);
    // Only the first row is read; no row or no columns gives a Null Value.
    if (rs->eof() || rs->fieldCount() == 0) return {};
    return rs->field(0);
}

void Statement::bindAll(const std::function<Value(const std::string&)>& bindValue) {
    // Each name from parameterNames is bound in that order, with bindValue called once per name.
    for (const auto& name : parameterNames()) bind(name, bindValue(name));
}

std::shared_ptr<Connection> Connection::open(const std::string& target, const OpenOptions& options) {
    // substr copes with short targets: "db" stays "db", is not "odbc:" and opens as SQLite.
    // "ODBC:DSN=x" folds to "odbc:" and passes "DSN=x" on.
    std::string scheme = target.substr(0, 5);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Any target without the prefix, an empty one included, is taken as an SQLite path.
    if (scheme != "odbc:") return openSqlite(target);
#ifdef HQ_WITH_ODBC
    return OdbcConnection::open(target.substr(5), options);
#else
    (void)options;
    throw DbError(kErrOpen, kSqliteSource,
                  "This build reaches no database server: it was built without ODBC.");
#endif
}

std::shared_ptr<Connection> openForLoading(const std::string& odbcTarget, const OpenOptions& options) {
#ifdef HQ_WITH_ODBC
    return OdbcConnection::open(odbcTarget, options, true);
#else
    (void)options;
    throw DbError(kErrOpen, kSqliteSource,
                  "This build reaches no database server: it was built without ODBC (" + odbcTarget + ").");
#endif
}

}  // namespace hq::db
