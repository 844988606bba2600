#include "platform/engine/Statement.h"

#include "platform/db/DbError.h"
#include "platform/db/SqliteGuard.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/engine/EngineError.h"

namespace hq::engine {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (db_ == nullptr) throw EngineError(kErrNotLoggedOn, "The engine has no open database connection.");
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail) != SQLITE_OK) fail();
    // Whatever follows the first statement would be dropped without a word, and with it a condition.
    for (const auto& t : db::tokenizeSql(std::string_view(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail)))) {
        if (t.kind == db::SqlTokenKind::Space || t.kind == db::SqlTokenKind::Comment || t.text == ";") continue;
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw db::DbError(db::kErrProvider, kEngineSource, "Only one statement may be run at a time.");
    }
    if (stmt_ == nullptr) throw db::DbError(db::kErrProvider, kEngineSource, "The SQL text holds no statement.");
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::fail() const {
    throw db::guardedError(db_, sqlite3_errmsg(db_), kEngineSource);
}

void Statement::bindAll(const std::function<db::Value(const std::string&)>& bind) {
    const int count = sqlite3_bind_parameter_count(stmt_);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt_, i);
        const db::Value v = bind(name ? name : "");
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt_, i);
        } else if (v.isInteger()) {
            rc = sqlite3_bind_int64(stmt_, i, v.toInt());
        } else if (v.isReal()) {
            rc = sqlite3_bind_double(stmt_, i, v.toDouble());
        } else {
            const std::string& s = std::get<std::string>(v.raw());
            rc = sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) fail();
    }
}

bool Statement::step() {
    const int rc = db::guardedStep(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail();
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

std::string Statement::columnName(int i) const {
    const char* n = sqlite3_column_name(stmt_, i);
    return n ? n : "";
}

std::string Statement::declaredType(int i) const {
    const char* t = sqlite3_column_decltype(stmt_, i);
    return t ? t : "";
}

db::Value Statement::value(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            return db::Value(static_cast<long long>(sqlite3_column_int64(stmt_, i)));
        case SQLITE_FLOAT:
            return db::Value(sqlite3_column_double(stmt_, i));
        case SQLITE_NULL:
            return db::Value();
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
            return db::Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))));
        }
    }
}

}  // namespace hq::engine
