/*
 * Implements the two SQLite cursors, each over one prepared statement. FieldNames keeps the column
 * names with ASCII-lowercased copies for lookup. ForwardOnlyRecordset steps the statement as the
 * caller moves and reads a column only when it is asked for. KeysetRecordset steps to the end in
 * its constructor and keeps every cell. Both step through guardedStep, so the time limit and busy
 * handling apply, and both turn any result other than a row or the end into an error. Each
 * finalizes its statement, also when the first step throws.
 */
#include "platform/db/SqliteRecordset.h"

#include <sqlite3.h>

#include <cctype>

#include "platform/db/DbError.h"
#include "platform/db/SqliteError.h"
#include "platform/db/SqliteGuard.h"

namespace hq::db {
namespace {

// ASCII folding without the locale: names are looked up on every row of a report.
char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = foldAscii(c);
    return out;
}

// foldedName must already be folded; only text is folded here.
bool equalsFolded(std::string_view text, const std::string& foldedName) {
    if (text.size() != foldedName.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (foldAscii(text[i]) != foldedName[i]) return false;
    }
    return true;
}

DbError noSuchIndex(int index) {
    return DbError(kErrNoSuchField, kSqliteSource,
                   "Field index " + std::to_string(index) + " is out of range.");
}

DbError atEof() {
    return DbError(kErrEof, kSqliteSource, "There is no current record: the result set is at its end.");
}

// Steps the statement; true when a row is there, false at the end.
bool stepRow(sqlite3_stmt* stmt, const std::string& sql) {
    const int rc = guardedStep(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw sqliteError(sqlite3_db_handle(stmt), sql);
}

}  // namespace

void readColumn(sqlite3_stmt* stmt, int index, Value& out) {
    switch (sqlite3_column_type(stmt, index)) {
        case SQLITE_INTEGER:
            out.setInteger(sqlite3_column_int64(stmt, index));
            break;
        case SQLITE_FLOAT:
            out.setReal(sqlite3_column_double(stmt, index));
            break;
        case SQLITE_NULL:
            out.setNull();
            break;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
            const int size = sqlite3_column_bytes(stmt, index);
            // Any type not handled above, BLOB included, is read as text. A null text pointer
            // becomes an empty text instead of being handed to string_view.
            out.setText(std::string_view(text ? text : "", static_cast<size_t>(size)));
        }
    }
}

FieldNames::FieldNames(sqlite3_stmt* stmt) {
    const int n = sqlite3_column_count(stmt);
    names_.reserve(n);
    folded_.reserve(n);
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(stmt, i);
        names_.emplace_back(name ? name : "");
        folded_.push_back(folded(names_.back()));
    }
}

const std::string& FieldNames::name(int index) const {
    if (index < 0 || index >= count()) throw noSuchIndex(index);
    return names_[index];
}

int FieldNames::indexOf(std::string_view name) const {
    // A row loop reads its fields in the same order on every row: the field after the last one found is
    // tried first, then an exact spelling, then any spelling.
    auto found = [this](int i) {
        // Remembers the index after the match, so fields read as "a", "b", "c" on every row are
        // each found by the first comparison.
        next_ = i + 1;
        return i;
    };
    // next_ equals count() after the last field was found; the bound check skips the guess then.
    if (next_ < count() && (names_[next_] == name || equalsFolded(name, folded_[next_]))) return found(next_);
    for (int i = 0; i < count(); ++i) {
        if (names_[i] == name) return found(i);
    }
    for (int i = 0; i < count(); ++i) {
        if (equalsFolded(name, folded_[i])) return found(i);
    }
    return -1;
}

ForwardOnlyRecordset::ForwardOnlyRecordset(sqlite3_stmt* stmt, std::string sql)
    : stmt_(stmt),
      sql_(std::move(sql)),
      names_(stmt),
      values_(names_.count()),
      loadedRow_(names_.count(), 0) {
    // The first step moves row_ from 0 to 1, so every loadedRow_ entry (0) counts as stale. If the
    // step throws, the destructor does not run, so the statement is finalized here.
    try {
        step();
    } catch (...) {
        sqlite3_finalize(stmt_);
        throw;
    }
}

ForwardOnlyRecordset::~ForwardOnlyRecordset() {
    sqlite3_finalize(stmt_);
}

void ForwardOnlyRecordset::step() {
    ++row_;
    eof_ = !stepRow(stmt_, sql_);
}

void ForwardOnlyRecordset::moveNext() {
    if (eof_) throw atEof();
    step();
}

const Value& ForwardOnlyRecordset::field(int index) const {
    if (index < 0 || index >= names_.count()) throw noSuchIndex(index);
    if (eof_) throw atEof();
    // A field read twice on the same row comes from the statement only once. The slot keeps its
    // text buffer for setText to reuse.
    if (loadedRow_[index] != row_) {
        readColumn(stmt_, index, values_[index]);
        loadedRow_[index] = row_;
    }
    return values_[index];
}

KeysetRecordset::KeysetRecordset(sqlite3_stmt* stmt, std::string sql) : names_(stmt) {
    // Finalizes the statement on every way out, both after the last row and when a step throws.
    struct Finalizer {
        sqlite3_stmt* s;
        ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{stmt};
    const int n = names_.count();
    while (stepRow(stmt, sql)) {
        cells_.resize(cells_.size() + n);
        // Cells are row-major: with 3 columns, row 2, column 1 is cell 7.
        for (int i = 0; i < n; ++i) readColumn(stmt, i, cells_[rows_ * n + i]);
        ++rows_;
    }
}

void KeysetRecordset::moveNext() {
    if (eof()) throw atEof();
    ++current_;
}

const Value& KeysetRecordset::field(int index) const {
    if (index < 0 || index >= names_.count()) throw noSuchIndex(index);
    if (eof()) throw atEof();
    return cells_[current_ * names_.count() + index];
}

}  // namespace hq::db
