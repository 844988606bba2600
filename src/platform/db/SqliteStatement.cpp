/*
 * Wraps one sqlite3_stmt as a db::Statement. The constructor prepares the SQL, rejects a text with
 * a second statement or with none, and lists the parameter names SQLite found. bind, step and
 * value then map Value's four kinds onto SQLite's bind and column calls. Each SQLite failure goes
 * through fail, which builds the error from the handle's last message with guardedError.
 */
#include "platform/db/SqliteStatement.h"

#include <sqlite3.h>

#include "platform/db/DbError.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/SqliteError.h"
#include "platform/db/SqliteGuard.h"

namespace hq::db {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db), sql_(sql) {
    const char* tail = nullptr;
    // tail points just past the first statement; the text after it is what the check below
    // inspects.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail) != SQLITE_OK) fail();
    // Whatever follows the first statement would be dropped without a word, and with it a condition.
    if (!holdsNoStatement(std::string_view(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail)))) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw DbError(kErrProvider, kSqliteSource, "Only one statement may be run at a time.");
    }
    // A text of only blanks or comments prepares without error but leaves stmt_ null.
    if (!stmt_) throw DbError(kErrProvider, kSqliteSource, "The SQL text holds no statement.");
    // SQLite numbers each distinct name once, so the list is already free of repeats.
    const int count = sqlite3_bind_parameter_count(stmt_);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt_, i);
        // An anonymous "?" parameter has no name and is listed as an empty string.
        names_.emplace_back(name ? name : "");
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

void SqliteStatement::fail() const {
    throw guardedError(db_, sqlite3_errmsg(db_), kSqliteSource);
}

void SqliteStatement::bind(const std::string& name, const Value& v) {
    // Returns 0 for an unknown name; the name carries its prefix, as in ":id".
    const int i = sqlite3_bind_parameter_index(stmt_, name.c_str());
    if (i == 0) throw DbError(kErrProvider, kSqliteSource, "The statement has no parameter " + name + ".");
    int rc = SQLITE_OK;
    if (v.isNull()) {
        rc = sqlite3_bind_null(stmt_, i);
    } else if (v.isInteger()) {
        rc = sqlite3_bind_int64(stmt_, i, v.toInt());
    } else if (v.isReal()) {
        rc = sqlite3_bind_double(stmt_, i, v.toDouble());
    } else {
        const std::string& s = std::get<std::string>(v.raw());
        // SQLITE_TRANSIENT makes SQLite copy the text, so s may change or go away after the call.
        rc = sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) fail();
}

bool SqliteStatement::step() {
    const int rc = guardedStep(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // fail never returns, so no return value follows it.
    fail();
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

std::string SqliteStatement::columnName(int i) const {
    const char* n = sqlite3_column_name(stmt_, i);
    return n ? n : "";
}

std::string SqliteStatement::declaredType(int i) const {
    const char* t = sqlite3_column_decltype(stmt_, i);
    return t ? t : "";
}

Value SqliteStatement::value(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            return Value(static_cast<long long>(sqlite3_column_int64(stmt_, i)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(stmt_, i));
        case SQLITE_NULL:
            return Value();
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
            return Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))));
        }
    }
}

}  // namespace hq::db
