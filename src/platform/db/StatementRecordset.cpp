/*
 * Builds a Recordset over any backend's Statement, reading the column names once. A forward-only
 * cursor keeps only the current row and steps the statement on each move. A keyset cursor copies
 * every row into one flat cell vector when opened and then releases the statement. Either way,
 * field reads come from row_, which holds the current row's values.
 */
#include "platform/db/StatementRecordset.h"

#include "platform/db/DbError.h"

namespace hq::db {
namespace {

std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return out;
}

class StatementRecordset final : public Recordset {
  public:
    StatementRecordset(std::unique_ptr<Statement> statement, bool keyset, const char* source)
        : statement_(std::move(statement)), source_(source) {
        for (int i = 0; i < statement_->columnCount(); ++i) {
            names_.push_back(statement_->columnName(i));
            folded_.push_back(folded(names_.back()));
        }
        if (keyset) {
            while (readRow()) cells_.insert(cells_.end(), row_.begin(), row_.end());
            // The row count is the cell count over the column count. A result with no columns
            // counts as no rows, which also keeps the division off zero.
            rows_ = names_.empty() ? 0 : cells_.size() / names_.size();
            // The drained statement is freed, so a keyset cursor holds no open result while it is
            // read.
            statement_.reset();
            keyset_ = true;
            eof_ = rows_ == 0;
            // After the drain, row_ holds the last row read, so the first row is copied back into
            // it.
            if (!eof_) row_.assign(cells_.begin(), cells_.begin() + static_cast<long>(names_.size()));
        } else {
            eof_ = !readRow();
        }
    }

    bool eof() const override { return eof_; }
    void moveNext() override {
        if (eof_) throw atEof();
        if (keyset_) {
            ++current_;
            eof_ = current_ >= rows_;
            if (!eof_) {
                // Row r starts at cell r * columns: with 3 columns, current_ 2 is cells 6 to 8.
                const auto from = cells_.begin() + static_cast<long>(current_ * names_.size());
                row_.assign(from, from + static_cast<long>(names_.size()));
            }
        } else {
            eof_ = !readRow();
        }
    }
    long recordCount() const override { return keyset_ ? static_cast<long>(rows_) : -1; }
    int fieldCount() const override { return static_cast<int>(names_.size()); }
    const std::string& fieldName(int index) const override {
        if (index < 0 || index >= fieldCount()) throw noSuchIndex(index);
        return names_[static_cast<std::size_t>(index)];
    }
    int fieldIndex(std::string_view name) const override {
        // The name is folded on every lookup, and the first case-insensitive match wins.
        const std::string wanted = folded(name);
        for (std::size_t i = 0; i < folded_.size(); ++i)
            if (folded_[i] == wanted) return static_cast<int>(i);
        return -1;
    }
    const Value& field(int index) const override {
        // Eof is checked before the index here, the reverse of the SQLite cursors' order.
        if (eof_) throw atEof();
        if (index < 0 || index >= fieldCount()) throw noSuchIndex(index);
        return row_[static_cast<std::size_t>(index)];
    }
    using Recordset::field;

  private:
    bool readRow() {
        if (!statement_->step()) return false;
        row_.resize(names_.size());
        for (std::size_t i = 0; i < names_.size(); ++i) row_[i] = statement_->value(static_cast<int>(i));
        return true;
    }
    DbError atEof() const {
        return DbError(kErrEof, source_, "There is no current record: the result set is at its end.");
    }
    DbError noSuchIndex(int index) const {
        return DbError(kErrNoSuchField, source_,
                       "Field index " + std::to_string(index) + " is out of range.");
    }

    std::unique_ptr<Statement> statement_;
    const char* source_;
    std::vector<std::string> names_, folded_;
    std::vector<Value> row_, cells_;
    bool keyset_ = false, eof_ = true;
    std::size_t rows_ = 0, current_ = 0;
};

}  // namespace

std::unique_ptr<Recordset> openStatementRecordset(std::unique_ptr<Statement> statement, CursorType cursor,
                                                  const char* source) {
    return std::make_unique<StatementRecordset>(std::move(statement), cursor == CursorType::Keyset, source);
}

}  // namespace hq::db
